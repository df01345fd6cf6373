/*
 * Checks rounding, reading numbers from text, writing them back and converting twips. The strict
 * readers, TextToNumber and TextToLong, report whether the whole text is a number, while
 * LeadingNumber takes what it can from the start and falls back to zero. Most tests walk a table
 * and print the failing row's text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "app/Numbers.h"
#include "app/Twips.h"

using namespace Numbers;

TEST(Numbers, RoundHalfEven)
{
    // A value within a hair of a decimal half counts as that half: 2.675 is stored slightly below
    // it, yet is taken as 267.5 hundredths and goes to the even 268. 2.5000001 is far enough away
    // to round up to 3. Negative digits round to the left of the point: 1250 with -2 is 12.5
    // hundreds, which gives 1200.
    const struct {
        double x;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.4, 0, 2},
        {2.6, 0, 3},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {59.6, 0, 60},
        // Decimal halves that the binary value misses by a hair.
        {2.675, 2, 2.68},
        {1.005, 2, 1.0},
        {1.015, 2, 1.02},
        {-2.675, 2, -2.68},
        {0.285, 2, 0.28},
        {1.0049999999, 2, 1.0},
        {2.5000001, 0, 3},
        // Whole numbers stay as they are, however large.
        {999999999, 0, 999999999},
        {2147483647, 0, 2147483647},
        {-2147483648.0, 0, -2147483648.0},
        {4294967295, 0, 4294967295},
        {123456789012345, 0, 123456789012345},
        {1e300, 2, 1e300},
        {2147483646.5, 0, 2147483646},
        {2147483647.5, 0, 2147483648.0},
        {-2147483648.5, 0, -2147483648.0},
        {1000000000000000.5, 0, 1e15},
        {-1.5, 0, -2},
        {1e-300, 0, 0},
        {1234.5678, 2, 1234.57},
        {1250, -2, 1200},
    };
    // Results are compared exactly, and 17 digits in the message tell neighbouring doubles apart.
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.x, c.digits), c.expected) << std::setprecision(17) << c.x << " " << c.digits;
}

TEST(Numbers, TextToLongCoversThe32BitRange)
{
    // The range applies to the rounded value: "2147483646,5" goes to the even 2147483646 and fits,
    // while "2147483647,5" becomes 2147483648 and is refused.
    const struct {
        const char* text;
        bool ok;
        qint32 value;
    } cases[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"999999999", true, 999999999},
        {"2147483646,5", true, 2147483646},
        {"-2147483648.5", true, -2147483647 - 1},
        {"2.5", true, 2},
        {"2147483648", false, 0},
        {"2147483647,5", false, 0},
        {"-2147483649", false, 0},
        {"1e10", false, 0},
    };
    for (const auto& c : cases) {
        // Refused rows expect 0 as well, so a failed call must not leave a partial or clipped
        // number behind.
        qint32 n = 0;
        EXPECT_EQ(TextToLong(QString::fromUtf8(c.text), &n), c.ok) << c.text;
        EXPECT_EQ(n, c.value) << c.text;
    }
}

TEST(Numbers, TypedNumbersTakePointOrComma)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0,5", true, 0.5},  {"0.5", true, 0.5}, {" 12 ", true, 12}, {"-3,25", true, -3.25},
        {"1e3", true, 1000}, {",5", true, 0.5},  {"", false, 0},     {"12a", false, 0},
        {"1,2,3", false, 0}, {"abc", false, 0},  {"-", false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(TextToNumber(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

// After any blanks, no-break ones too, a number begins with a sign, a digit
// or a decimal point.
TEST(Numbers, TypedNumbersBeginAfterAnyBlanks)
{
    // The bytes C2 A0 are a no-break space in UTF-8. A hex escape runs on through every hex digit
    // after it, so a digit placed directly behind \xA0 would be swallowed; the blank and the x end
    // it.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"\t+4", true, 4},        {"\xC2\xA0 .5\n", true, 0.5}, {"   ", false, 0},
        {"\xC2\xA0x5", false, 0}, {"\xD9\xA3", false, 0}, // a digit of another script
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(TextToNumber(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

// Plain decimals are read without Qt, the rest by Qt: both must give the
// very double Qt gives for the text with a point.
TEST(Numbers, TypedNumbersReadAsQtReadsThem)
{
    // These strain the reader's limits: 80 digits in a row, a value near 1.7e-291, and 305 nines,
    // which still lie inside the range of a double.
    const QString sLong = QString(40, u'7') + u',' + QString(40, u'3');
    const QString sTiny = QStringLiteral("0,") + QString(290, u'0') + QStringLiteral("17");
    const QString sHuge = QString(305, u'9');
    for (const QString& text :
         {QStringLiteral("0,1"), QStringLiteral("-0"), QStringLiteral("+7,5"), QStringLiteral("9007199254740993"),
          QStringLiteral("123456789,123456789"), QStringLiteral("0,30000000000000004"), QStringLiteral("5,"),
          QStringLiteral("-,25"), QStringLiteral("2,5E-3"), QStringLiteral("1e308"), sLong, sTiny, sHuge,
          QStringLiteral("007"), QStringLiteral("999999999999999"), QStringLiteral("9999999999999999")}) {
        double v = 0;
        ASSERT_TRUE(TextToNumber(text, &v)) << text.toStdString();
        bool ok = false;
        const double expected = QString(text).replace(u',', u'.').toDouble(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        // Minus zero equals zero under ==, so the sign of "-0" needs a check of its own.
        EXPECT_EQ(std::signbit(v), std::signbit(expected)) << text.toStdString();
        EXPECT_EQ(v, expected) << text.toStdString();
    }
}

TEST(Numbers, LeadingNumberStopsAtFirstForeignCharacter)
{
    // A minus counts only in front, so "7-70" stops at 7, and an exponent without digits is
    // dropped, so "2e" is 2. A text starting with a letter gives 0 even if digits follow.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12 шт", 12},  {"  3,5кг", 3.5}, {"0.25 м", 0.25}, {"М12х1,5", 0}, {"7-70", 7},
        {"1.2.3", 1.2}, {"", 0},          {"2e", 2},        {"-4,0x", -4},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, RussianNumberText)
{
    EXPECT_EQ(NumberText(0.5), "0,5");
    EXPECT_EQ(NumberText(12), "12");
    EXPECT_EQ(NumberText(-1.25), "-1,25");
    EXPECT_EQ(NumberText(1234567.5), "1234567,5");
    // The sum is 0.30000000000000004 as a double; 15 significant digits hide the tail.
    EXPECT_EQ(NumberText(0.1 + 0.2), "0,3");
    EXPECT_EQ(NumberText(1e20), "1E+20");
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(-0.0), "0");
    // Whole numbers up to 15 digits in full, from 16 digits in powers.
    EXPECT_EQ(NumberText(-7), "-7");
    EXPECT_EQ(NumberText(100), "100");
    EXPECT_EQ(NumberText(999999999999999), "999999999999999");
    EXPECT_EQ(NumberText(-999999999999999), "-999999999999999");
    EXPECT_EQ(NumberText(1e15), "1E+15");
    EXPECT_EQ(NumberText(-1e15), "-1E+15");
    // The sixteenth digit is rounded away: 1,234567890123456 becomes 1,23456789012346.
    EXPECT_EQ(NumberText(1234567890123456), "1,23456789012346E+15");
}

TEST(Numbers, Twips)
{
    // Both directions use 15 twips a pixel.
    EXPECT_EQ(Twips::ToPixels(1500), 100);
    EXPECT_EQ(Twips::FromPixels(4), 60);
}

TEST(Numbers, WholeNumberFormatPadsNumbersAndKeepsOtherTexts)
{
    // Halves go away from zero here, unlike in RoundHalfEven: "2,5" gives 3 and "-2.5" gives -3.
    // The minus is not counted among the digits, hence "-00003" for five, and it disappears when
    // the number rounds to zero. Longer numbers are not cut.
    const struct {
        const char* text;
        int digits;
        const char* expected;
    } cases[] = {
        {"0123", 1, "123"},    {"123", 5, "00123"}, {"123456", 5, "123456"}, {" 7 ", 1, "7"}, {"2,5", 1, "3"},
        {"-2.5", 5, "-00003"}, {"-0,3", 1, "0"},    {"12А", 5, "12А"},       {"", 5, ""},     {"№ 5", 1, "№ 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumberFormat(QString::fromUtf8(c.text), c.digits), QString::fromUtf8(c.expected)) << c.text;
}
