/*
 * Checks the note on a blank's line that names the parts made from it, first composed from the
 * records, then edited as plain text. The first test fills the global arrOccu, so it ends with
 * ResetGlobals to keep its records from later tests.
 */
#include <gtest/gtest.h>

#include "OccuTestHelpers.h"
#include "app/Globals.h"
#include "specification/SpecBlankList.h"

TEST(SpecBlankList, ZagotDlyaTextListsTheFinishedPartsOfTheExecution)
{
    arrOccu =
        OccusOf(QStringList{"Круг 20 ГОСТ 2590-2006", "А.005 Ось", "А.006 Ось", "А.005 Ось", "А.007 Вал", "Винт"});
    arrOccu[1]->set_FinishedPaths({"/p/5.part", "/p/6.part", "/p/7.part"});
    // Record k + 1 gets files[k], so the null entry is not read. А.005 matches twice but is listed
    // once; А.007 matches too, but is left out because its record is put in execution 01 below.
    const char* files[] = {nullptr, "/p/5.part", "/p/6.part", "/p/5.part", "/p/7.part", "/p/8.part"};
    for (qsizetype k = 1; k <= 5; ++k)
        arrOccu[k + 1]->FullFileName = files[k];
    for (qsizetype k = 1; k <= 6; ++k)
        arrOccu[k]->VarNumb = "00";
    arrOccu[5]->VarNumb = "01";

    QString sList;
    EXPECT_EQ(Spec::ZagotDlyaText(1, sList), "(Заготовка для А.005, А.006)");
    EXPECT_EQ(sList, "А.005, А.006");
    EXPECT_TRUE(arrOccu[1]->ThisZagot);

    // Finished parts only in another execution.
    arrOccu[1]->set_FinishedPaths({"/p/7.part"});
    EXPECT_EQ(Spec::ZagotDlyaText(1, sList), "");
    EXPECT_EQ(sList, "");
    EXPECT_FALSE(arrOccu[1]->ThisZagot);

    // No finished parts named: nothing looked at.
    arrOccu[6]->ThisZagot = true;
    EXPECT_EQ(Spec::ZagotDlyaText(6, sList), "");
    EXPECT_TRUE(arrOccu[6]->ThisZagot);
    ResetGlobals();
}

TEST(SpecBlankList, ZagotDlyaUpdateReplacesOneEntryAndKeepsTheSeparators)
{
    struct Case {
        const char* line;
        const char* result;
    };
    // Commas come out as ", " whatever blanks stood around them, and "или" stays. A note that is
    // unclosed, absent or at the very start leaves the line unchanged.
    const Case cases[] = {
        {"Круг 20 (Заготовка для А.001, А.002) прочее", "Круг 20 (Заготовка для Б.001, А.002) прочее"},
        {"Круг 20 (Заготовка для А.002 или А.001)", "Круг 20 (Заготовка для А.002 или Б.001)"},
        {"Круг (Заготовка для А.002,А.001 , А.003 или А.004)", "Круг (Заготовка для А.002, Б.001, А.003 или А.004)"},
        {"Круг (Заготовка для А.001", "Круг (Заготовка для А.001"},
        {"Круг 20", "Круг 20"},
        {"(Заготовка для А.001)", "(Заготовка для А.001)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spec::ZagotDlyaUpdate(c.line, "Б.001", "А.001"), c.result) << c.line;
}
