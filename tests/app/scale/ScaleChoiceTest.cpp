/*
 * Checks how a scale ratio is chosen: by a bar that steps one term in tenths, by text typed into a
 * box, or by a row of the standard list. It also checks how the texts of several items are merged
 * into one and compared with a chosen ratio. Terms are shown with a decimal comma, and reading
 * accepts a comma or a point.
 */
#include <gtest/gtest.h>

#include "app/Numbers.h"
#include "app/scale/ScaleChoice.h"

using namespace ScaleChoice;

TEST(ScaleChoice, BarsStepATermByATenth)
{
    // The term is 1 + (bar - 1) / 10, so bar 16 gives 2.5 and the last bar, 32767, gives 3277.6.
    // Each term must lead back to its bar.
    const struct {
        int bar;
        const char* term;
    } cases[] = {{1, "1"}, {2, "1,1"}, {11, "2"}, {16, "2,5"}, {32767, "3277,6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        const double dTerm = TermOfBar(c.bar);
        EXPECT_EQ(Numbers::NumberText(dTerm), QString::fromUtf8(c.term));
        EXPECT_EQ(BarOfTerm(dTerm), c.bar);
    }
}

TEST(ScaleChoice, ATermTakesTheNearestBarWithinItsRange)
{
    // A term halfway between two bars goes to the even one: 1.15 lies between 2 and 3 and gives 2,
    // 1.25 lies between 3 and 4 and gives 4. Terms outside the range take the nearest end.
    const struct {
        double term;
        int bar;
    } cases[] = {{2.5, 16}, {1.1, 2}, {1.05, 2},       {1.15, 2},       {1.25, 4},
                 {1, 1},    {0.5, 1}, {3277.6, 32767}, {3277.7, 32767}, {5000, 32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(BarOfTerm(c.term), c.bar);
    }
}

TEST(ScaleChoice, ARatioBoxReadsTheNumberItStartsWith)
{
    // Spaces around the number and text after it are ignored, but text before it is not. Zero is
    // refused like an empty box.
    const struct {
        const char* text;
        bool valid;
        double term;
    } cases[] = {
        {"2,5", true, 2.5}, {"2.5", true, 2.5}, {" 3 ", true, 3}, {"1,5x", true, 1.5}, {"0", false, 0},
        {"", false, 0},     {"   ", false, 0},  {"x1", false, 0}, {"0,0", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double dTerm = -1;
        EXPECT_EQ(ReadTerm(QString::fromUtf8(c.text), dTerm), c.valid);
        // The term is compared only after a successful read; its value after a refused text is not
        // part of the rule.
        if (c.valid) {
            EXPECT_EQ(dTerm, c.term);
        }
    }
}

TEST(ScaleChoice, StandardRowsMatchTheirBareTextAndGiveTheirRatio)
{
    ASSERT_EQ(StandardScales().size(), 17);
    EXPECT_EQ(StandardScales().at(6), " 2,5 : 1");
    EXPECT_EQ(StandardScales().at(16), "    1 : 100");
    // The rows are padded with spaces, but the text looked up must be bare: " 1 : 2" finds nothing
    // although "1 : 2" is row 9.
    const struct {
        const char* bare;
        int row;
    } cases[] = {{"2,5 : 1", 6}, {"100 : 1", 0}, {"1 : 100", 16}, {"1 : 2", 9},
                 {"1 : 10", 13}, {" 1 : 2", -1}, {"1,1 : 1", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bare);
        EXPECT_EQ(StandardRow(QString::fromUtf8(c.bare)), c.row);
    }
    double dNum = 0, dDen = 0;
    RowRatio(QStringLiteral(" 2,5 : 1"), dNum, dDen);
    EXPECT_EQ(std::make_pair(dNum, dDen), std::make_pair(2.5, 1.0));
    RowRatio(QStringLiteral("    1 : 2.5"), dNum, dDen);
    EXPECT_EQ(std::make_pair(dNum, dDen), std::make_pair(1.0, 2.5));
}

TEST(ScaleChoice, CommonTextAndPendingMark)
{
    EXPECT_EQ(CommonText({"<1 : 2>", "<1 : 2>"}), "<1 : 2>");
    // The first and last texts agree here, so comparing only the ends would miss the difference.
    EXPECT_EQ(CommonText({"<1 : 1>", "<1 : 2>", "<1 : 1>"}), "");
    EXPECT_EQ(CommonText({}), "");

    EXPECT_FALSE(RatioPending({"(1 : 2)", "(1 : 2)"}, "(1 : 2)"));
    EXPECT_TRUE(RatioPending({"(1 : 2)", "(1 : 5)"}, "(1 : 2)"));
    // An empty text counts as a different ratio, while an empty list has nothing pending.
    EXPECT_TRUE(RatioPending({""}, "<1 : 1>"));
    EXPECT_FALSE(RatioPending({}, "<1 : 1>"));
}
