#include <gtest/gtest.h>

#include "app/tt/TTRowsOffsets.h"

using namespace TTRows;

TEST(TTRowsOffsets, AnOffsetDiffersOnlyWhenItsWholeNumberDoes)
{
    struct Case {
        double drawn;
        const char* box;
        bool bSame;
    } const cases[] = {
        {12.6, "13", true}, {12.6, "12,6", false}, {2.5, "2", true}, {3.5, "4", true},
        {5, "05", false},   {5, "5", true},        {0, "0", true},   {0, "", false},
    };
    for (const Case& c : cases) {
        const QString sBox = QString::fromLatin1(c.box);
        EXPECT_EQ(OffsetShown(c.drawn) == sBox, c.bSame) << c.drawn << " / " << c.box;
        // An untouched box keeps the drawing's decimals, a changed one gives
        // its own value.
        EXPECT_EQ(OffsetPassed(sBox, 99, c.drawn), c.bSame ? c.drawn : 99) << c.drawn << " / " << c.box;
    }
}

TEST(TTRowsOffsets, PartOneTakesFromPartThreeWhileItHoldsRowsElseFromPartTwo)
{
    struct Case {
        int rows1, rows2, rows3;
        int rows2After, rows3After, upper2;
    } const cases[] = {
        // 30 rows at 10/15/5, part 1 raised one row at a time.
        {11, 15, 5, 15, 4, 15},
        {15, 15, 1, 15, 0, 15},
        {16, 15, 0, 14, 0, 14},
        // Lowered while part 3 is empty: part 2 takes the rows.
        {10, 14, 0, 20, 0, 20},
        // Part 2 short of part 3: its spinner reaches part 3's count.
        {17, 4, 10, 4, 9, 9},
    };
    for (const Case& c : cases) {
        const PartOneChange change = AfterPartOne(30, c.rows1, c.rows2, c.rows3);
        EXPECT_EQ(change.nRows2, c.rows2After) << c.rows1 << '/' << c.rows2 << '/' << c.rows3;
        EXPECT_EQ(change.nRows3, c.rows3After) << c.rows1 << '/' << c.rows2 << '/' << c.rows3;
        EXPECT_EQ(change.nUpper2, c.upper2) << c.rows1 << '/' << c.rows2 << '/' << c.rows3;
    }
}

TEST(TTRowsOffsets, ShrunkRowsLeavePartThreeFirstAndPartOnesRangeEndsAtTheTotal)
{
    struct Case {
        const char* name;
        int total;
        int rows3, upper2, upper1;
        bool bHold;
    } const cases[] = {
        {"part 3 gives them all", 28, 3, 18, 28, false},
        {"part 3 empties, part 2 gives the rest", 24, 0, 14, 24, false},
        {"parts 3 and 2 empty, part 1 gives the rest", 5, 0, 0, 5, true},
        {"nothing left", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 30 rows at 10/15/5; part 2's spinner reaches 20 as a reading leaves it.
        const RowsTaken taken = AfterShrink(30, c.total, 10, 15, 5, 20);
        EXPECT_EQ(taken.nRows3, c.rows3);
        EXPECT_EQ(taken.nUpper2, c.upper2);
        EXPECT_EQ(taken.nUpper1, c.upper1);
        EXPECT_EQ(taken.bHold, c.bHold);
    }
}
