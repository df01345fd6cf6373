/*
 * Checks how a line is cut into the name, the code in braces, the note in square brackets and the
 * text of a blank, the last three coming back through references. Marks before the name and the
 * count after the colon are dropped.
 */
#include <gtest/gtest.h>

#include "specification/SpecLine.h"

TEST(NaimFromLine, TakesTheLineApart)
{
    struct Case {
        const char* line;
        const char* name;
        const char* code;
        const char* prim;
        const char* zagot;
    };
    // The blank text is returned separately but also stays in the name, without the space before
    // it. If its parenthesis is never closed, it runs to the end of the line and swallows the
    // note. A colon in front leaves nothing to read, so all results are empty.
    const Case cases[] = {
        {"——СБ АБВГ.123456.001 Корпус {К1} [Прим]: 2", "АБВГ.123456.001 Корпус", "К1", "Прим", ""},
        // Braces after the note fall into the note region.
        {"——СБ АБВГ.123456.001 Корпус [Прим] {К1}: 2", "АБВГ.123456.001 Корпус", "", "Прим", ""},
        {"Лист (Заготовка для АБВГ.123456.002) [1 шт.]", "Лист(Заготовка для АБВГ.123456.002)", "", "1 шт.",
         "(Заготовка для АБВГ.123456.002)"},
        {"Лист (Заготовка для АБВГ.123456.002 [1 шт.]", "Лист(Заготовка для АБВГ.123456.002 [1 шт.]", "", "",
         "(Заготовка для АБВГ.123456.002 [1 шт.]"},
        // Only after the first character is the blank text taken out.
        {"(Заготовка для АБВГ.1) Лист", "(Заготовка для АБВГ.1) Лист", "", "", ""},
        {"ДЕ Втулка: 3", "Втулка", "", "", ""},
        {"Винт [", "Винт", "", "", ""},
        {"Винт [М6", "Винт", "", "М6", ""},
        // The code is removed wherever its text stands.
        {"{А} Болт {А}", "Болт", "А", "", ""},
        {":Болт [Прим] {К1}", "", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // The leftover texts prove that an output without a find is emptied, even for an empty
        // line.
        QString sCode = "x", sPrim = "x", sZagot = "x";
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(Spec::NaimFromLine(line, sCode, sPrim, sZagot), QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(sCode, QString::fromUtf8(c.code)) << c.line;
        EXPECT_EQ(sPrim, QString::fromUtf8(c.prim)) << c.line;
        EXPECT_EQ(sZagot, QString::fromUtf8(c.zagot)) << c.line;
    }
}
