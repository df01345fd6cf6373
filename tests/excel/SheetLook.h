#pragma once
#include <QString>

#include <string>
#include <vector>

#include "platform/workbook/Range.h"

// Everything a cell shows, in one line: value, font, alignment, rotation,
// wrapping and shrinking, number format, column width and row height.
inline QString Look(wb::Worksheet& ws, int row, int column)
{
    wb::Range r = ws.Cells(row, column);
    wb::FontRef f = r.Font();
    return QStringLiteral("%1 | %2 %3 i%4 u%5 | h%6 v%7 o%8 w%9 s%10 | %11 | %12x%13")
        .arg(r.Value().ToString(), f.Name().value_or("?"))
        .arg(f.Size().value_or(-1))
        .arg(f.Italic().value_or(false))
        .arg(f.Underline().value_or(0))
        .arg(r.HorizontalAlignment().value_or(0))
        .arg(r.VerticalAlignment().value_or(0))
        .arg(r.Orientation().value_or(0))
        .arg(r.WrapText().value_or(false))
        .arg(r.ShrinkToFit().value_or(false))
        .arg(r.NumberFormat().value_or("?"))
        .arg(ws.ColumnWidth(column))
        .arg(ws.RowHeight(row));
}

// The look of the first rows, cell by cell, up to column R or the one given.
inline std::vector<std::string> Head(wb::Worksheet& ws, int rows, int columns = 18)
{
    std::vector<std::string> cells;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            cells.push_back(QStringLiteral("%1%2: %3")
                                .arg(wb::ColumnLetters(column))
                                .arg(row)
                                .arg(Look(ws, row, column))
                                .toStdString());
    return cells;
}
