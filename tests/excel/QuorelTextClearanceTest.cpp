#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

namespace {

// Cells of a formed page before and after their texts are kept clear of
// the lines: the text, how it stands, and how it stands afterwards.
TEST_F(QuorelTest, TextsOfFormedPagesAreSetInCentredOrMadeSmallerToClearTheirLines)
{
    const struct {
        const char* name;
        const char* cells;
        Value value;
        int orientation, horizontal, vertical;
        bool wrap;
        // afterwards
        int horizontalAfter, verticalAfter, indent;
        bool smaller;
    } cases[] = {
        {"a text at the left is set in", "A1", "Деталь", 0, xlLeft, xlBottom, false, xlLeft, xlBottom, 1, false},
        {"a text at the right too", "B1", "ИЗ-77", 0, xlRight, xlBottom, false, xlRight, xlBottom, 1, false},
        {"a number of no alignment at the right", "C1", 125.0, 0, xlGeneral, xlBottom, false, xlRight, xlBottom, 1,
         false},
        {"a centred text that fits stays", "D1:E1", "Деталь", 0, xlCenter, xlCenter, false, xlCenter, xlCenter, 0,
         false},
        {"a long centred text is made smaller", "A3", "АБВГ.301318.001", 0, xlCenter, xlCenter, false, xlCenter,
         xlCenter, 0, true},
        {"a left text too long to be set in is centred", "B3", "12.03.2024 12.03.2024", 0, xlLeft, xlCenter, false,
         xlCenter, xlCenter, 0, true},
        {"a turned text at its cell's end is centred along it", "C3:C6", "Инв. № подл.", 90, xlCenter, xlBottom, false,
         xlCenter, xlCenter, 0, false},
        {"a wrapped text keeps its size", "D3:E3", "Крышка корпуса подшипника в сборе", 0, xlCenter, xlCenter, true,
         xlCenter, xlCenter, 0, false},
    };
    for (int c = 1; c <= 5; ++c)
        sheet->SetColumnWidth(c, 10);
    for (int r = 3; r <= 6; ++r)
        sheet->SetRowHeight(r, 30);
    for (const auto& c : cases) {
        Range cell = R(QString::fromLatin1(c.cells));
        cell.Merge();
        cell.SetValue(c.value);
        cell.SetOrientation(c.orientation);
        cell.SetHorizontalAlignment(c.horizontal);
        cell.SetVerticalAlignment(c.vertical);
        cell.SetWrapText(c.wrap);
        cell.Font().SetName("Arial");
        cell.Font().SetSize(12);
    }

    clsQuorel::TextClearOfLines(*sheet, 5);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Range cell = R(QString::fromLatin1(c.cells)).Cells(1, 1);
        EXPECT_EQ(cell.HorizontalAlignment(), c.horizontalAfter);
        EXPECT_EQ(cell.VerticalAlignment(), c.verticalAfter);
        EXPECT_EQ(cell.IndentLevel(), c.indent);
        const double dSize = cell.Font().Size().value_or(0);
        EXPECT_EQ(dSize < 12, c.smaller) << dSize;
        if (c.smaller) {
            // Three points each side of the printed cell.
            double dWidth = 0;
            const CellRange area = sheet->MergeAreaOf(cell.Row(), cell.Column());
            for (int col = area.left; col <= area.right; ++col)
                dWidth += Geometry::PrintedColumnPoints(sheet->ColumnWidth(col));
            EXPECT_LE(clsQuorel::SheetTextPoints(cell.Text().value_or(QString()), "Arial") * dSize / 12, dWidth - 6);
        }
    }
}

// What a cell shows decides, not what it stores: its number format, a zero
// the sheet does not show, characters set in a font of their own.
TEST_F(QuorelTest, TextsAreKeptClearAsTheCellsShowThem)
{
    const struct {
        const char* name;
        Value value;
        const char* numberFormat;
        double charactersSize; // 0: no characters of their own
        // afterwards
        int indent;
        bool smaller;
    } cases[] = {
        {"a number shown long is made smaller", 1.0, "0.0000000000", 0, 1, true},
        {"a zero not shown is left as it stands", 0.0, "General", 0, 0, false},
        {"a text whose characters are small enough keeps its size", "Крышка", "General", 6, 1, false},
        {"the same text in the cell's size is made smaller", "Крышка", "General", 0, 1, true},
    };
    sheet->View().SetDisplayZeros(false);
    sheet->SetColumnWidth(1, 8);
    int row = 1;
    for (const auto& c : cases) {
        Range cell = sheet->Cells(row++, 1);
        cell.SetValue(c.value);
        cell.SetNumberFormat(QString::fromLatin1(c.numberFormat));
        cell.SetHorizontalAlignment(xlLeft);
        cell.Font().SetName("Arial");
        cell.Font().SetSize(12);
        if (c.charactersSize != 0)
            cell.CharactersFont(1, int(cell.Text().value_or(QString()).size())).SetSize(c.charactersSize);
    }

    clsQuorel::TextClearOfLines(*sheet, 1);

    row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Range cell = sheet->Cells(row++, 1);
        const double dBefore = c.charactersSize != 0 ? c.charactersSize : 12;
        EXPECT_EQ(cell.IndentLevel(), c.indent);
        if (c.smaller)
            EXPECT_LT(cell.Font().Size().value_or(0), dBefore);
        else
            EXPECT_EQ(cell.Font().Size(), dBefore);
    }
}

} // namespace
