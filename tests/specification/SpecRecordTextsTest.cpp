/*
 * Pins down how a section number is chosen from the text of a line, and which texts count as
 * blank. SectByNaim weighs the line against two lists passed in and two globals,
 * cfgObozRecognition and arrStandards, and answers "9" when nothing matches. The case table fixes
 * the precedence between these sources, so reordering the rules shows up here.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/SpecRecordTexts.h"

namespace {

// Loaded gives two materials, OneEmptyRow a single row of empty fields, and NeverLoaded a default
// table without rows, which then replaces the second list as well.
enum class Mate { Loaded, OneEmptyRow, NeverLoaded };

// A list as the window loads it: field 2 is the text as written in a line.
Table2D List(std::initializer_list<const char*> items)
{
    Table2D t(5, 0);
    for (const char* item : items)
        t.AppendRow({QString::number(t.RowCount() + 1), QString(), QString::fromUtf8(item)});
    return t;
}

} // namespace

TEST(SectByNaim, RecognitionMarksListsAndStandards)
{
    struct Case {
        const char* line;
        bool bRecognition;
        Mate mate;
        const char* sect;
    };
    // A line of marks alone has an empty name, which matches the empty row of OneEmptyRow and so
    // gives "6". List names must match whole: "Лента 2" is not "Лента". "ПОДШИПНИК 205" shows that
    // letter case is ignored there.
    const Case cases[] = {
        {"", true, Mate::Loaded, "9"},
        {"——", true, Mate::Loaded, "9"},
        {"——", true, Mate::OneEmptyRow, "6"},
        {"——", true, Mate::NeverLoaded, "9"},
        {"АБВГ.301256.005 Рама", true, Mate::Loaded, "2"},
        {"—АБВГ.711144.005 Ось", true, Mate::Loaded, "3"},
        // With recognition the marks alone decide nothing: the lists do.
        {"СБ Лента", true, Mate::Loaded, "6"},
        {"Лист СБ 5", true, Mate::Loaded, "9"},
        {"Лист СБ 5", false, Mate::Loaded, "2"},
        {"ДЕ Ось", false, Mate::Loaded, "3"},
        // The mark wins over the materials list, and is case-sensitive.
        {"Лента СБ 1", false, Mate::Loaded, "2"},
        {"Лента сб 1", false, Mate::Loaded, "9"},
        // The materials list comes before the standard rule.
        {"Лист Б-ПН-2 ГОСТ 19903-2015", true, Mate::Loaded, "6"},
        {"Болт М8 ГОСТ 7798-70", true, Mate::Loaded, "4"},
        {"Болт М8 ГОСТ 7798-70", true, Mate::NeverLoaded, "4"},
        {"ПОДШИПНИК 205", true, Mate::Loaded, "5"},
        {"Подшипник 205", true, Mate::NeverLoaded, "9"},
        // Tails the name parse cuts off.
        {"Лента: L=500", true, Mate::Loaded, "6"},
        {"Подшипник 205 [SKF]", true, Mate::Loaded, "5"},
        {"Лента 2", true, Mate::Loaded, "9"},
    };
    arrStandards = {QStringLiteral("GOST"), QStringLiteral("ГОСТ"), QStringLiteral("ОСТ")};
    const Table2D prch = List({"Подшипник 205"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " recognition " << c.bRecognition << " lists " << int(c.mate));
        // The recognition switch is a global, not an argument, so it is set anew before the call.
        cfgObozRecognition = c.bRecognition;
        Table2D mate;
        if (c.mate == Mate::Loaded)
            mate = List({"Лента", "Лист Б-ПН-2 ГОСТ 19903-2015"});
        else if (c.mate == Mate::OneEmptyRow)
            mate = Table2D(5, 1);
        EXPECT_EQ(Spec::SectByNaim(QString::fromUtf8(c.line), mate, c.mate == Mate::NeverLoaded ? Table2D() : prch),
                  QString::fromUtf8(c.sect));
    }
    ResetGlobals();
}

TEST(IsBlankText, OnlyBlanksAndLineBreakPairs)
{
    // A null string is blank. A line break counts as blank only as the pair \r\n; a lone \r or \n
    // is content, as are a tab and a no-break space.
    const std::pair<QString, bool> cases[] = {
        {QString(), true},
        {QStringLiteral("  \r\n \r\n  "), true},
        {QStringLiteral("\t"), false},
        {QStringLiteral(" \n "), false},
        {QStringLiteral("\r"), false},
        {QStringLiteral("\u00A0"), false},
        {QStringLiteral(" а "), false},
    };
    for (const auto& [text, bBlank] : cases)
        EXPECT_EQ(Spec::IsBlankText(text), bBlank) << text.toStdString();
}
