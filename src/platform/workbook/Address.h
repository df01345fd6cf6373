#pragma once
#include <QString>

#include "platform/workbook/Constants.h"

namespace wb {

// One cell position, rows and columns from 1.
struct CellRef {
    int row = 1;
    int column = 1;
    bool operator==(const CellRef&) const = default;
};

// A rectangle of cells, corners included.
struct CellRange {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static CellRange Of(CellRef c) { return {c.row, c.column, c.row, c.column}; }
    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
    qint64 Count() const { return qint64(Rows()) * Columns(); }
    bool Contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool Contains(const CellRange& o) const
    {
        return o.top >= top && o.bottom <= bottom && o.left >= left && o.right <= right;
    }
    bool Intersects(const CellRange& o) const
    {
        return o.top <= bottom && o.bottom >= top && o.left <= right && o.right >= left;
    }
    CellRange United(const CellRange& o) const;
    bool IsEntireRows() const { return left == 1 && right == MaxColumns; }
    bool IsEntireColumns() const { return top == 1 && bottom == MaxRows; }
    CellRef TopLeft() const { return {top, left}; }
    bool operator==(const CellRange&) const = default;
};

// Column letters: 1 -> "A", 28 -> "AB". Empty for a column out of range.
QString ColumnLetters(int column);
// "AB" -> 28, case ignored; 0 when the text is no column.
int ColumnNumber(const QString& letters);

// An A1 address as the program writes it: "A1", "$A$1", "A1:B2", "1:2",
// "3:5", "A:A", "F:O", "B" (a column by its letters). False when the text
// is no address of a sheet.
bool ParseAddress(const QString& text, CellRange* out);

// The address of a range as the spreadsheet gives it: "$A$1", "$A$1:$B$2",
// "$1:$2", "$A:$B"; without the dollar signs when absolute is false.
QString AddressText(const CellRange& r, bool absolute = true);

} // namespace wb
