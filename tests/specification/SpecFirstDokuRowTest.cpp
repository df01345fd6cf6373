/*
 * Checks how the first documentation row is filled for an assembly drawing. One test covers the
 * row's text and leaves an occupied row alone; the other covers the four type fields, looked up in
 * a types table or defaulted.
 */
#include <gtest/gtest.h>

#include "SpecDocTypes.h"
#include "specification/SpecFirstDokuRow.h"
#include "specification/SpecLists.h"

using namespace SpecLists;

TEST(SpecFirstDokuRow, TheAssemblyDrawingFillsAnEmptyFirstRow)
{
    struct Case {
        const char* isp;
        const char* column3;
    };
    // Spaces around the execution number are trimmed, and an empty one becomes "00".
    for (const Case& c : {Case{"01", "01"}, Case{" 01 ", "01"}, Case{"", "00"}}) {
        Table2D doku = EmptyDoku();
        Spec::FirstDokuRow(doku, "АБВГ.301318.001", c.isp, "A3", "Прим");
        EXPECT_EQ(doku.Row(0), QStringList({"", "", "АБВГ.301318.001", c.column3, "СБ", "Сборочный чертеж",
                                            "Сборочный чертеж", "A3", "Прим", "", "", ""}))
            << c.isp;
    }
    // A document read from the workbook stays.
    Table2D doku = EmptyDoku();
    doku(DokuTypeId, 0) = "7";
    doku(DokuCode, 0) = "ПЗ";
    Spec::FirstDokuRow(doku, "АБВГ.301318.001", "01", "A3", "");
    EXPECT_EQ(doku(DokuCode, 0), "ПЗ");
    EXPECT_EQ(doku(DokuBase, 0), "");
}

TEST(SpecFirstDokuRow, TheTypeComesFromTheAssemblyDrawingTypeOrTheDefaults)
{
    Table2D doku = EmptyDoku();
    Spec::FirstDokuRowType(doku, SpecDocTypes());
    EXPECT_EQ(doku(DokuTypeId, 0), "1");
    EXPECT_EQ(doku(DokuGdoc, 0), "g1");
    EXPECT_EQ(doku(DokuNumb, 0), "001");
    EXPECT_EQ(doku(DokuWdoc, 0), "w1");

    // Code and name both compared exactly.
    Table2D types = SpecDocTypes();
    // One letter differs, ё for е, so row 0 no longer matches. The same doku still holds "1",
    // "g1", "001", "w1" from the first call, so this also shows the defaults overwrite earlier
    // values.
    types(DokuNaim, 0) = "Сборочный чертёж";
    Spec::FirstDokuRowType(doku, types);
    EXPECT_EQ(QStringList({doku(DokuTypeId, 0), doku(DokuGdoc, 0), doku(DokuNumb, 0), doku(DokuWdoc, 0)}),
              QStringList({"2", "1", "000", "1,1"}));
}
