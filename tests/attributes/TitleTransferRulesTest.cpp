/*
 * Pins the rules by which title block values are proposed, read back and transferred. Most of the
 * functions depend on their arguments alone. The firm code and the last written values are
 * globals, so the tests that use them set them first and clear the text afterwards; otherwise
 * those values would reach tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "attributes/TitleTransferRules.h"

namespace {

// One row for the functions that map a single text to another.
struct Pair {
    QString in;
    QString expected;
};

} // namespace

// Folder, extension and a bracketed change are dropped before the split, and a code such as СБ
// stays with the designation. A title that doesn't split goes whole into the designation, its
// leading blank included, and a bare extension is kept as it is.
TEST(TitleTransferRules, ObozNaimProposedFromFileName)
{
    struct Case {
        QString file, oboz, naim;
    } const cases[] = {
        {"C:\\P\\АБВГ.123456.001 СБ(2) Корпус.SLDDRW", "АБВГ.123456.001 СБ", "Корпус"},
        {"АБВГ.123456.001 СБ Корпус.SLDDRW", "АБВГ.123456.001 СБ", "Корпус"},
        {"C:\\P\\АБВГ.123456.001.SLDDRW", "АБВГ.123456.001", ""},
        {"АБВГ.123456.001 Корпус.SLDDRW", "АБВГ.123456.001", "Корпус"},
        {"АБВГ.123456.001 корпус левый.SLDDRW", "АБВГ.123456.001", "корпус левый"},
        {"АБВГ.123456.001 Body left.SLDDRW", "АБВГ.123456.001", "Body left"},
        {" Корпус.SLDDRW", " Корпус", ""},
        {".SLDDRW", ".SLDDRW", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The old text must disappear in every row, which shows that both outputs are overwritten
        // even for an empty file name.
        QString sOboz = "old", sNaim = "old";
        Commun::ObozNaimFromFileTitle(c.file, sOboz, sNaim);
        EXPECT_EQ(sOboz, c.oboz);
        EXPECT_EQ(sNaim, c.naim);
    }
}

// The order of sources matters: a first use already present wins and loses its -01; next comes the
// base of a designation with a document code, even if a using assembly is known; then the
// assembly's designation without its name. With none of them the result is empty.
TEST(TitleTransferRules, FirstUseByRule)
{
    struct Case {
        QString perv, oboz, whereUsed, expected;
    } const cases[] = {
        {"АБВГ.123456.001-01", "АБВГ.123456.002", "", "АБВГ.123456.001"},
        {"", "АБВГ.123456.002", "АБВГ.301318.001 Кронштейн поворотный", "АБВГ.301318.001"},
        {"", "АБВГ.123456.002", "АБВГ.301318.001", "АБВГ.301318.001"},
        {"", "АБВГ.123456.002", "", ""},
        {"", "АБВГ.741124.002 СБ", "АБВГ.301318.001 Кронштейн", "АБВГ.741124.002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.perv + "|" + c.oboz).toStdString());
        EXPECT_EQ(Commun::PervByRule(c.perv, c.oboz, c.whereUsed), c.expected);
    }
}

// A value is fixed when it has a blank on both sides or reads "см. черт.", with either case of the
// first letter. A blank on one side, as in " 5", is not enough.
TEST(TitleTransferRules, FixedMassOrScale)
{
    const std::pair<QString, bool> cases[] = {
        {" 5 ", true},       {" 1:2 ", true},    {"см. черт.", true}, {" См. черт. ", true},
        {"Cм. черт.", true}, {"12,5 кг", false}, {" 5", false},       {"", false},
    };
    for (const auto& [value, fixed] : cases) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(Commun::IsFixedMassScal(value), fixed);
    }
}

TEST(TitleTransferRules, ReadBackForms)
{
    // The result has exactly three cells: missing ones are padded with commas and a fourth is
    // dropped.
    for (const Pair& c : {Pair{"О1", "О1,,"}, Pair{"О1,А", "О1,А,"}, Pair{"", ",,"}, Pair{",,", ",,"},
                          Pair{"a,b,c", "a,b,c"}, Pair{"a,b,c,d", "a,b,c"}})
        EXPECT_EQ(Commun::LiteThreeCells(c.in), c.expected) << c.in.toStdString();
    // The file is what stands between an opening bracket and a closing one after it. A closing
    // bracket that comes earlier doesn't count.
    for (const Pair& c : {Pair{"Основная надпись - [Корпус.SLDDRW]", "Корпус.SLDDRW"}, Pair{"Основная надпись", ""},
                          Pair{"x ] y [Корпус", ""}, Pair{"a [] b", ""}})
        EXPECT_EQ(Commun::FileFromCaption(c.in), c.expected) << c.in.toStdString();
    // The sheet format is taken from behind the underscore without the tail: ESKD_A4v1 gives A4.
    // No underscore, no format.
    for (const Pair& c : {Pair{"ESKD_A4v1", "A4"}, Pair{"ESKD_A0x2h1", "A0"}, Pair{"ESKD", ""}, Pair{"", ""}})
        EXPECT_EQ(Commun::FormFromFormatName(c.in), c.expected) << c.in.toStdString();
}

// The code is removed together with its dot, in the same letter case, and only while the setting
// doesn't ask for it to be kept.
TEST(TitleTransferRules, NoticeNumberLosesTheFirmCode)
{
    cfgFirmCode = "ABCD";
    const struct Case {
        bool toNdoc;
        QString in, expected;
    } cases[] = {
        {false, "ABCD.12-24", "12-24"},
        {false, "abcd.12-24", "abcd.12-24"},
        {false, "ABCD12-24", "ABCD12-24"},
        {true, "ABCD.12-24", "ABCD.12-24"},
    };
    for (const Case& c : cases) {
        cfgFirmCodeToNdoc = c.toNdoc;
        EXPECT_EQ(Commun::NdocWithoutFirmCode(c.in), c.expected) << c.in.toStdString();
    }
    // A code of three letters is not cut off, although the setting allows it and the text begins
    // with it.
    cfgFirmCode = "ABC";
    cfgFirmCodeToNdoc = false;
    EXPECT_EQ(Commun::NdocWithoutFirmCode("ABC.12-24"), "ABC.12-24");
    cfgFirmCode.clear();
}

// A value of nothing but blanks counts as empty and is replaced by the last written one from the
// same column. Any other value is returned untouched, with its leading blank.
TEST(TitleTransferRules, BlankValueShowsTheLastWritten)
{
    arrAttrCatalog[acfLastWritten][2] = "X";
    EXPECT_EQ(Commun::AttribOrLastValue("  ", 2), "X");
    EXPECT_EQ(Commun::AttribOrLastValue(" Y", 2), " Y");
    arrAttrCatalog[acfLastWritten][2].clear();
    EXPECT_EQ(Commun::AttribOrLastValue("", 2), "");
}
