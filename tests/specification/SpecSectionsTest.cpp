/*
 * Feeds designation texts to Spec::SectByOboz and checks the section code it returns, setting the
 * global cfgObozRecognition for each case before the call.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/SpecSections.h"

TEST(SectByOboz, TellsAssemblyUnitsFromDetails)
{
    struct Case {
        const char* oboz;
        bool bRecognition;
        const char* sect;
    };
    // With recognition off, the execution АБВГ.301256.005-01 gives "9" instead of "2", the same
    // code that a plain name and an empty text get.
    const Case cases[] = {
        {"АБВГ.301256.005", true, "2"},
        {"АБВГ.711144.005", true, "3"},
        {"АБВ.761144.005", true, "3"},
        {"АБВГ.301256.005-01", true, "2"},
        {"АБВГ.301256.005-01", false, "9"},
        {"АБВГ.711144.005—101", true, "3"},
        // The execution's dash, not a hyphen inside the base.
        {"АБ-ВГ.711144.005—01", true, "3"},
        {"АБ3.456.789", true, "2"},
        {"АБ7.456.789", true, "3"},
        {"XY.12.000", true, "2"},
        {"XY.12.005", true, "3"},
        {"XY.12.0000", true, "2"},
        {"XY.12.00000", true, "9"},
        {"СБ ", true, "2"},
        {"ДЕ ", true, "3"},
        {"Болт М6", true, "9"},
        {"", true, "9"},
    };
    for (const Case& c : cases) {
        cfgObozRecognition = c.bRecognition;
        EXPECT_EQ(Spec::SectByOboz(QString::fromUtf8(c.oboz)), QString::fromUtf8(c.sect))
            << c.oboz << " " << c.bRecognition;
    }
    // This is a plain TEST without a fixture, so it has to restore the changed setting itself.
    ResetGlobals();
}
