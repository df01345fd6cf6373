/*
 * Checks the count of decimal places, both for a double and for a number already written as text.
 */
#include <gtest/gtest.h>

#include "cad/NumberDecimals.h"

TEST(NumberDecimals, CountsTheDecimalsOfTheShortestText)
{
    // The products are computed in binary floating point and may differ from 0.021 and -0.013 in
    // the last bits; 3 decimals are expected all the same.
    const struct {
        double x;
        int n;
    } cases[] = {{0.021, 3}, {-0.0125, 4}, {0.0625, 4},          {1.5, 1},
                 {2, 0},     {0, 0},       {0.000021 * 1000, 3}, {-13e-6 * 1000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(cad::DecimalsOf(c.x), c.n) << c.x;
    EXPECT_EQ(cad::DecimalsOfText(QStringLiteral("0.05")), 2);
    EXPECT_EQ(cad::DecimalsOfText(QStringLiteral("2")), 0);
}
