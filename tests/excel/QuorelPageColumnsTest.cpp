/*
 * Checks two small helpers of the page layout: the widths of columns A to Z, and the sheet
 * reference added to a caption.
 */
#include "QuorelFixture.h"

using namespace wb;

namespace {

TEST_F(QuorelTest, PageColumnsAToZTakeTheGridWidthsAndLeaveTheRest)
{
    quorel.Blank("Arial", false, sheet);
    // Gives column AA a width of its own, to prove that the helper stops at Z.
    sheet->SetColumnWidth(27, 7);
    quorel.ColumnsWidthA3_A_Z();

    EXPECT_EQ(sheet->ColumnWidth(1), 2);
    EXPECT_EQ(sheet->ColumnWidth(2), 2.85);
    EXPECT_EQ(sheet->ColumnWidth(17), 10);
    EXPECT_EQ(sheet->ColumnWidth(26), 4.5);
    EXPECT_EQ(sheet->ColumnWidth(27), 7);
    double total = 0;
    for (int column = 1; column <= 26; ++column)
        total += sheet->ColumnWidth(column);
    EXPECT_NEAR(total, 82.95, 1e-9);
}

TEST_F(QuorelTest, PageColumnsNeedACurrentSheet)
{
    // Blank is not called here, as it is in the test above, so there is no sheet to work on.
    EXPECT_THROW(quorel.ColumnsWidthA3_A_Z(), Error);
}

// The range runs from tfpn - 1 to k - 1: 13 and 11 give 10...12, 4 and 3 give the pair 2, 3. If
// the end is not past the start, one sheet is named.
TEST(clsQuorelStatic, AddPageNumberNamesOneSheetAPairOrARange)
{
    const struct {
        const char* text;
        qint32 k;
        qint32 tfpn;
        const char* result;
    } cases[] = {
        {"", 3, 3, " - см. лист 2"},
        {"", 4, 3, " - см. лист 2, 3"},
        {"", 7, 3, " - см. лист 2...6"},
        {"", 2, 3, " - см. лист 2"},
        {"Исп. 01", 13, 11, "Исп. 01 - см. лист 10...12"},
        {"", 1, 0, " - см. лист -1, 0"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        clsQuorel::FormingSPB_AddPageNumber(text, c.k, c.tfpn);
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.k << " " << c.tfpn;
    }
}

} // namespace
