/*
 * Checks reading numbers from text with a point or a comma, where unreadable text gives zero, and
 * writing grams as kilograms.
 */
#include <gtest/gtest.h>

#include "app/NumberConvert.h"

TEST(NumberConvert, ValDouble)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2.5", 2.5}, {"2,5", 2.5}, {"1.5E+3", 1500}, {"2E-3", 0.002}, {"1,5E+3", 1500},
        {"abc", 0},   {"", 0},      {"E+3", 0},       {"1E+x", 0},     {" 7 ", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Commun::ValDouble(c.text), c.value) << c.text;
}

TEST(NumberConvert, ValLongAndValSingle)
{
    EXPECT_EQ(Commun::ValLong("42"), 42);
    // Halves go to the even neighbour: 2,5 gives 2, while 3.5 gives 4.
    EXPECT_EQ(Commun::ValLong("2,5"), 2);
    EXPECT_EQ(Commun::ValLong("3.5"), 4);
    EXPECT_EQ(Commun::ValLong(""), 0);
    EXPECT_EQ(Commun::ValLong("12abc"), 0);
    // Too large for 32 bits, so the result is zero, not a wrapped number.
    EXPECT_EQ(Commun::ValLong("3000000000"), 0);
    EXPECT_EQ(Commun::ValLong("2147483647"), 2147483647);
    EXPECT_FLOAT_EQ(Commun::ValSingle(" 0,25 "), 0.25f);
    EXPECT_FLOAT_EQ(Commun::ValSingle("x"), 0.f);
}

TEST(NumberConvert, GramsToKgText)
{
    // 1234.5 g is 1.2345 kg, cut to "1,23" and padded with a blank to five characters.
    EXPECT_EQ(Commun::GramsToKgText("1234.5"), " 1,23");
    EXPECT_EQ(Commun::GramsToKgText("12340"), "12,34");
    EXPECT_EQ(Commun::GramsToKgText("abc"), " 0,00");
    EXPECT_EQ(Commun::GramsToKgText("123456"), "123,46");
}
