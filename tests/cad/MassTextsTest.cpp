/*
 * Checks the text made from a mass in kilograms against a table of cases, covering the choice of
 * unit, the rounding and the values that have no text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/MassTexts.h"

TEST(MassTexts, UnitAndDigitsByMagnitude)
{
    // Zero gives an empty text, while negative, non-finite and too large masses give "?"; 9999999
    // still passes and 10000000 does not. kgOnly holds the unit at kilograms, so 250 stays "250
    // кг" instead of "0,25 т". noKg drops only the kilogram sign: 1.42 becomes "1,4", but 0.0123
    // is still "12 г".
    const struct {
        double mass;
        bool kgOnly;
        bool noKg;
        const char* text;
    } cases[] = {
        {0, false, false, ""},
        {0.00001, false, false, "0,10 г"},
        {-3, false, false, "?"},
        {-0.00001, true, true, "?"},
        {std::nan(""), false, false, "?"},
        {std::numeric_limits<double>::infinity(), true, true, "?"},
        {0.0123, false, false, "12 г"},
        {0.0123, true, false, "0,012 кг"},
        {0.0123, false, true, "12 г"},
        {0.25, false, false, "0,25 кг"},
        {0.5, false, false, "0,50 кг"},
        {1.42, false, false, "1,4 кг"},
        {1.42, false, true, "1,4"},
        {25, false, false, "25 кг"},
        {250, false, false, "0,25 т"},
        {250, true, false, "250 кг"},
        {1234, false, false, "1,2 т"},
        {1234, true, true, "1234"},
        {500000, false, false, "0,50 кт"},
        {500000, true, false, "500000 кг"},
        {9999999, true, true, "9999999"},
        {10000000, false, false, "?"},
        {10000000, true, false, "?"},
        {1e300, true, true, "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonMCAD::MassText(c.mass, c.kgOnly, c.noKg), QString::fromUtf8(c.text))
            << c.mass << " kgOnly " << c.kgOnly << " noKg " << c.noKg;
}
