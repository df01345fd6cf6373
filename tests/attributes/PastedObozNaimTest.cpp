#include <gtest/gtest.h>

#include "attributes/PastedObozNaim.h"

using namespace TitleFields;

TEST(PastedObozNaim, TextTakenApartIntoDesignationAndName)
{
    struct Case {
        const char* text;
        const char* oboz;
        const char* naim;
    } const cases[] = {
        {"АБВГ.123456.001(2) Корпус", "АБВГ.123456.001", "Корпус"},
        {"АБВГ.123456.001 СБ Корпус сварной", "АБВГ.123456.001 СБ", "Корпус сварной"},
        {"АБВГ.123456.001 Корпус [черн.]", "АБВГ.123456.001", "Корпус"},
        {"АБВГ.123456.001", "АБВГ.123456.001", ""},
        {"  АБВГ.123456.001 Корпус", "АБВГ.123456.001", "Корпус"},
        // A bracket closed at the very end leaves no name.
        {"АБВГ.123456.001(2)", "АБВГ.123456.001", ""},
        {"АБВГ.123456.001(2", "АБВГ.123456.001", ""},
        // A code with nothing after it stays in the designation.
        {"АБВГ.123456.001 СБ", "АБВГ.123456.001 СБ", ""},
        // A bracket at the start does not split.
        {"(2) Корпус", "(2)", "Корпус"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = SplitPastedObozNaim(QString::fromUtf8(c.text));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->sOboz, QString::fromUtf8(c.oboz));
        EXPECT_EQ(r->sNaim, QString::fromUtf8(c.naim));
    }
    for (const char* empty : {"", "   ", "(пусто)", " (пусто) "})
        EXPECT_FALSE(SplitPastedObozNaim(QString::fromUtf8(empty)).has_value()) << empty;
}
