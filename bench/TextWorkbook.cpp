/*
 * Writes text worked out from row and column into the first sheet of a new workbook, cell by cell,
 * then formats it by whole columns and whole rows. Each text and format rule is a function of the
 * 1-based indices alone, so a caller can work out any cell without the workbook.
 */
#include "TextWorkbook.h"

#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"

namespace bench {

QString CellText(int row, int column)
{
    // 7 and 5000 share no factor, so a column repeats a text only after 5,000 rows: rows 1 and
    // 5001 both give 7.
    return QStringLiteral("АБВГ.%1.%2").arg(row * 7 % 5000).arg(column);
}

int FontSize(int column)
{
    return 8 + column;
}

bool IsLeftAligned(int column)
{
    return column % 2 != 0;
}

bool IsTextFormatted(int column)
{
    return column % 3 == 0;
}

bool IsBoldRow(int row)
{
    return (row - 1) % 5 == 0;
}

wb::WorkbookPtr MakeTextWorkbook(wb::Application& app)
{
    const wb::WorkbookPtr book = app.AddWorkbook();
    const wb::WorksheetPtr sheet = book->Worksheets(1);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            sheet->Cells(r, c).SetValue(wb::Value(CellText(r, c)));
    for (int c = 1; c <= kColumns; ++c) {
        wb::Range column = sheet->RangeAt(wb::AddressText({1, c, kRows, c}, false));
        column.Font().SetSize(FontSize(c));
        column.SetHorizontalAlignment(IsLeftAligned(c) ? wb::xlLeft : wb::xlCenter);
        column.Borders().SetLineStyle(wb::xlContinuous);
        if (IsTextFormatted(c))
            column.SetNumberFormat(QStringLiteral("@"));
    }
    for (int r = 1; r <= kRows; ++r)
        if (IsBoldRow(r))
            sheet->RangeAt(wb::AddressText({r, 1, r, kColumns}, false)).Font().SetBold(true);
    return book;
}

} // namespace bench
