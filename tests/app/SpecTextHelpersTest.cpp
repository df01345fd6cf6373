/*
 * Checks the text helpers for view names, metric units, specification rows and installation notes
 * by comparing literal inputs with literal results. The view names depend on the global
 * cfgViewNameLanguage, so their test sets it before each call and resets the globals at the end.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/SpecTextHelpers.h"

using namespace CommunQuorelKelumTovrin;

TEST(SpecTextHelpers, ViewNamesRunThroughTheLettersNineTimesMore)
{
    cfgViewNameLanguage = "1";
    const QStringList latin = ViewNamesList();
    ASSERT_EQ(latin.size(), 240);
    EXPECT_EQ(latin.mid(0, 3), QStringList({"A", "B", "C"}));
    EXPECT_EQ(latin[23], "Z");
    EXPECT_EQ(latin[24], "A1");
    EXPECT_EQ(latin.last(), "Z9");
    for (const QString& s : latin)
        EXPECT_FALSE(s.startsWith('I') || s.startsWith('O')) << s.toStdString();

    cfgViewNameLanguage = "0";
    const QStringList cyrillic = ViewNamesList();
    ASSERT_EQ(cyrillic.size(), 240);
    EXPECT_EQ(cyrillic.first(), "А");
    EXPECT_EQ(cyrillic.last(), "Я9");
    for (const QString& s : cyrillic)
        EXPECT_FALSE(QString("ЁЗЙОХЧЪЫЬ").contains(s[0])) << s.toStdString();

    cfgViewNameLanguage = "2";
    EXPECT_EQ(ViewLetters(), "");
    EXPECT_TRUE(ViewNamesList().isEmpty());
    ResetGlobals();
}

TEST(SpecTextHelpers, IsMeasureUnitTakesLowerCaseMetricUnits)
{
    for (const char* s : {"мм", "m3", "кг", "дал", "м", "km2", "т", "mg", "л", "мл", "hl", "mkl"})
        EXPECT_TRUE(IsMeasureUnit(s)) << s;
    // The match is exact: "м" passes but "М" does not, and one trailing blank is enough to refuse
    // "мм ".
    for (const char* s : {"шт", "М", "мм ", "", "кв", "m4", "компл."})
        EXPECT_FALSE(IsMeasureUnit(s)) << s;
}

TEST(SpecTextHelpers, SpecRowFindMatchesExecutionBaseAndCode)
{
    // Fields 1 execution, 2 base designation, 3 its execution, 4 code.
    Table2D doku(12, 4);
    const char* rows[][4] = {
        {"", "АБВГ.1", "", "Э3"},
        {"01", "АБВГ.1", "01", "СБ"},
        {"", "АБВГ.1", "00", "СБ"},
        {"02", "АБВГ.2", "", "ПЭ3"},
    };
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < 4; ++f)
            doku(f + 1, r) = rows[r][f];
    struct Case {
        const char* isp;
        const char* oboz;
        qsizetype row;
    };
    // Execution "00" also finds a row whose execution is empty, "01" does not. "АБВГ.1-01 СБ"
    // needs "01" in field 3, while "-03", which no row holds, ends at the row with "00".
    const Case cases[] = {
        {"00", "АБВГ.1 Э3", 0},    {"", "АБВГ.1 Э3", 0},    {"01", "АБВГ.1 Э3", -1},
        {"01", "АБВГ.1-01 СБ", 1}, {"01", "АБВГ.1 СБ", -1}, {"00", "АБВГ.1 СБ", 2},
        {"00", "АБВГ.1-03 СБ", 2}, {"02", "АБВГ.2 ПЭ3", 3}, {"00", "АБВГ.2 ПЭ3", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecRowFind(doku, c.isp, c.oboz), c.row) << c.isp << " " << c.oboz;
}

TEST(SpecTextHelpers, InstallNoteTextNamesTheDocumentOrTheWiring)
{
    // Cyrillic Э3 means the wiring, the look-alike Latin E3 is an ordinary document.
    EXPECT_EQ(InstallNoteText("АБВГ.1 Э3"), "Устанавливают при электромонтаже");
    EXPECT_EQ(InstallNoteText("АБВГ.1 СБ"), "Устанавливают по АБВГ.1 СБ");
    EXPECT_EQ(InstallNoteText("АБВГ.1 E3"), "Устанавливают по АБВГ.1 E3");
}
