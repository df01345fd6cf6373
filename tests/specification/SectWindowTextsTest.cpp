/*
 * Checks the functions behind the texts of a specification section window: the filter chosen by a
 * tree key, the entries of the lists and the search in them, the notes box, the designation line,
 * the counter and the splitter limits. They are called with plain values and tables, so no window
 * is needed.
 */
#include <gtest/gtest.h>

#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"

using namespace SectTexts;

TEST(SectWindowTexts, GroupFilterTakesTheFirstWordTheKeyHolds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Документация", ""},        {"Документация_Чертежи", "1"},
        {"Документация_Схемы", "2"}, {"Электрические", "2,0"},
        {"Комбинированные", "2,9"},  {"Документация_Тексты", "3"},
        {"Производство", "3,0"},     {"Ремонт", "3,2"},
        {"Комплекты", ""},
    };
    for (const auto& [key, filter] : cases)
        EXPECT_EQ(GroupFilter(QString::fromUtf8(key)), filter) << key;

    // A group code is listed under each filter it begins with.
    EXPECT_TRUE(InGroup("2,0", GroupFilter("Документация_Схемы")));
    EXPECT_TRUE(InGroup("2,0", GroupFilter("Электрические")));
    // The whole filter must match the start of the code: "2,0" does not take "2,1", though both
    // begin with 2.
    EXPECT_FALSE(InGroup("2,1", GroupFilter("Электрические")));
    EXPECT_FALSE(InGroup("3,2", GroupFilter("Производство")));
    // «Документация» gives the empty filter, which takes a code of any group.
    EXPECT_TRUE(InGroup("3,2", GroupFilter("Документация")));

    EXPECT_TRUE(DokuKey("Документация"));
    EXPECT_TRUE(DokuKey("Документация_Тексты"));
    EXPECT_TRUE(DokuKey("Деления"));
    EXPECT_FALSE(DokuKey("Комплекты"));
    EXPECT_FALSE(DokuKey("Примечание"));
}

TEST(SectWindowTexts, EntryTextsAndTheFindFilter)
{
    EXPECT_EQ(DokuEntryText("СБ", "Сборочный чертеж"), " СБ\tСборочный чертеж");
    EXPECT_EQ(KomtEntryText("АБВГ.305311.006", "Комплект монтажных частей"),
              "АБВГ.305311.006 Комплект монтажных частей");

    const QString entry = DokuEntryText("ГЧ", "Габаритный чертеж");
    struct Case {
        const char* find;
        bool kept;
    };
    // «Поиск» keeps the entry just as an empty box does, though the entry does not contain it;
    // «поиск» is an ordinary search and finds nothing. The search looks anywhere in the entry and
    // minds case. A "?" stands for one character, and "[!Г]" for one that is not «Г», so the only
    // "абарит" in the entry does not match.
    const Case cases[] = {
        {"Поиск", true},       {"", true},       {"чертеж", true}, {"Чертеж", false}, {"Габ?рит", true},
        {"[!Г]абарит", false}, {"поиск", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFind(entry, QString::fromUtf8(c.find)), c.kept) << c.find;
}

TEST(SectWindowTexts, NotesBoxTextDropsTheHeadingAndReadsBack)
{
    struct Case {
        QStringList notes;
        const char* box;
    };
    // A heading is dropped with its dash or as a whole line, and notes without one are shown in
    // full. An empty first note empties the box even when a second follows.
    const Case cases[] = {
        {{"П р и м е ч а н и е — Размеры для справок"}, "Размеры для справок"},
        {{"П р и м е ч а н и я.", "1 Первое", "2 Второе"}, "1 Первое\r\n2 Второе"},
        {{"П р и м е ч а н и я."}, ""},
        {{""}, ""},
        {{"", "2 Второе"}, ""},
        {{"Без заголовка", "ещё строка"}, "Без заголовка\r\nещё строка"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteBoxText(c.notes), c.box) << c.notes.join('|').toStdString();

    EXPECT_EQ(NotesFromBox(""), SpecLists::EmptyNote());
    EXPECT_EQ(NotesFromBox("1 Первое\r\n2 Второе"), QStringList({"1 Первое", "2 Второе"}));
    // A bare "\n" splits as "\r\n" does, and an empty line in the middle is kept as a note.
    EXPECT_EQ(NotesFromBox("А\n\nБ"), QStringList({"А", "", "Б"}));
}

TEST(SectWindowTexts, DesignationLineCountsOnlyDoubleZeroAsTheMainExecution)
{
    using namespace SpecLists;
    Table2D doku(DokuFieldCount, 0);
    for (const char* isp : {"00", "01", "", "000", "00.00"}) {
        QStringList row(DokuFieldCount);
        row[DokuBase] = "АБВГ.301318.001";
        row[DokuBaseIsp] = QString::fromUtf8(isp);
        row[DokuCode] = "СБ";
        row[DokuNaim] = "Сборочный чертеж";
        doku.AppendRow(row);
    }
    EXPECT_EQ(DocObozLine(doku, 0), "АБВГ.301318.001 СБ Сборочный чертеж");
    EXPECT_EQ(DocObozLine(doku, 1), "АБВГ.301318.001-01 СБ Сборочный чертеж");
    // An empty number adds no suffix either, just as "00" does.
    EXPECT_EQ(DocObozLine(doku, 2), "АБВГ.301318.001 СБ Сборочный чертеж");
    EXPECT_EQ(DocObozLine(doku, 3), "АБВГ.301318.001-000 СБ Сборочный чертеж");
    EXPECT_EQ(DocObozLine(doku, 4), "АБВГ.301318.001-00.00 СБ Сборочный чертеж");
    // The table has rows 0 to 4, so row 5 lies past the end and gives an empty text.
    EXPECT_EQ(DocObozLine(doku, 5), "");
}

TEST(SectWindowTexts, CounterAndSplitterLimits)
{
    EXPECT_EQ(SelCountText(0, 0), "0 / 0");
    EXPECT_EQ(SelCountText(3, 17), "3 / 17");
    EXPECT_EQ(SelCountText(0, 4), "0 / 4");

    // Variants tree from 420, section tree down to 6690, a bar of 75.
    EXPECT_EQ(SplitterTop(100, 420, 6690, 75), 495);
    EXPECT_EQ(SplitterTop(9000, 420, 6690, 75), 6540);
    EXPECT_EQ(SplitterTop(3000, 420, 6690, 75), 3000);
}
