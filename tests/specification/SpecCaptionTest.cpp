/*
 * Checks the caption put together from project, designation and name after the program's own
 * title.
 */
#include <gtest/gtest.h>

#include "app/Commun.h"
#include "specification/SpecCaption.h"

TEST(SpecCaption, EachRunStopsAtItsFirstEmptyPiece)
{
    struct Case {
        const char* proj;
        const char* oboz;
        const char* naim;
        const char* tail;
    };
    // An empty designation drops the name and the closing bracket as well, yet an empty project
    // does not stop the specification run that follows it.
    const Case cases[] = {
        {"КР-12", "АБВГ.1", "Кронштейн", "   [Проект — КР-12] [Спецификация — АБВГ.1 Кронштейн]"},
        {"КР-12", "АБВГ.1", "", "   [Проект — КР-12] [Спецификация — АБВГ.1]"},
        {"КР-12", "", "Кронштейн", "   [Проект — КР-12] [Спецификация —"},
        {"", "АБВГ.1", "Кронштейн", "   [Проект — [Спецификация — АБВГ.1 Кронштейн]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecCaption(c.proj, c.oboz, c.naim),
                  Commun::ProgramTitleVersion() + QStringLiteral(" Спецификация") + QString::fromUtf8(c.tail))
            << c.proj << "|" << c.oboz << "|" << c.naim;
}
