/*
 * Checks the marks put before an item's remark, which tell original from borrowed parts or first
 * from later use, and the test that recognises such marks again. The symbols and the active kind
 * are global settings, given by the fixture and reset after each test.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/SpecMarks.h"
#include "specification/clsOccu.h"

class SpecMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four different letters, so that a result shows which setting it came from.
        cfgMarkSymbols = true;
        cfgSymbolOriginal = "С";
        cfgSymbolBorrow = "З";
        cfgSymbolPrimaryUsed = "П";
        cfgSymbolSecondaryUsed = "В";
    }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(SpecMarks, IsMarkSymbolKnowsTheMarksOfTheActiveKind)
{
    struct Case {
        bool on;
        const char* type;
        const char* text;
        bool mark;
    };
    // Kind 0 knows the original and borrow symbols, kind 1 the two use symbols. A trailing space
    // is accepted after «З» and «В» but not after «С». Another kind, or marks switched off,
    // recognises nothing.
    const Case cases[] = {
        {true, "0", "С", true},  {true, "0", "З", true},   {true, "0", "З ", true},  {true, "0", "С ", false},
        {true, "0", "П", false}, {true, "1", "П", true},   {true, "1", "В ", true},  {true, "1", "З", false},
        {true, "2", "С", false}, {false, "0", "С", false}, {false, "1", "В", false},
    };
    for (const Case& c : cases) {
        cfgMarkSymbols = c.on;
        cfgMarkSymbolsType = c.type;
        EXPECT_EQ(Spec::IsMarkSymbol(c.text), c.mark) << c.on << c.type << c.text;
    }
}

TEST_F(SpecMarks, OriginalBorrowMarkOpensTheRemark)
{
    struct Case {
        const char* proj;
        const char* drawPath;
        const char* file;
        const char* prim;
        const char* result;
    };
    // A part of the same project is original if it has a drawing path, or else if its file lies
    // under the project's directory, letter case aside. The drawing's remark is added for original
    // parts only, and an empty remark adds no line.
    const Case cases[] = {
        {"ПР1", "/d/a.drw", "/x/a.part", "", "С\r\nпо черт."},
        {"ПР1", "", "/РАЗ/пр1/a.part", "шт.", "С\r\nпо черт.\r\nшт."},
        {"ПР1", "", "/x/a.part", "шт.", "З\r\nшт."},
        {"ПР2", "/d/a.drw", "/РАЗ/ПР1/a.part", "", "З"},
    };
    for (const Case& c : cases) {
        clsOccu occu;
        occu.ProjName = "ПР1";
        occu.DirProjects = "/РАЗ";
        occu.DrawPath = c.drawPath;
        occu.FullFileName = c.file;
        occu.DrawPrim = "по черт.";
        EXPECT_EQ(Spec::OriginalBorrowMark(occu, c.proj, c.prim), c.result) << c.file;
    }
}

TEST_F(SpecMarks, PrimaryUsedMarkLooksTheDesignationUp)
{
    // The first index is the column: 0 holds the designation, 1 the assembly of first use. The
    // third row is left without one.
    arrPrimaryUsed = Table2D(2, 3);
    arrPrimaryUsed(0, 0) = "АБВГ.001";
    arrPrimaryUsed(1, 0) = "АБВГ.100";
    arrPrimaryUsed(0, 1) = "АБВГ.002";
    arrPrimaryUsed(1, 1) = "ДЕЖЗ.100";
    arrPrimaryUsed(0, 2) = "АБВГ.003";
    struct Case {
        const char* oboz;
        const char* prim;
        const char* result;
    };
    // Measured against АБВГ.100: first used there gives «П», first used elsewhere «В», and a
    // designation not in the table «В » with a space. The two with a suffix get no mark, and their
    // remark is returned as it was.
    const Case cases[] = {
        {"АБВГ.001", "", "П"},  {"АБВГ.002", "шт.", "В\r\nшт."}, {"АБВГ.003", "", "П"}, // no first use recorded
        {"АБВГ.009", "", "В "}, {"АБВГ.001-01", "шт.", "шт."},   {"АБВГ.001 СБ", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spec::PrimaryUsedMark(c.oboz, "АБВГ.100", c.prim), c.result) << c.oboz;
}
