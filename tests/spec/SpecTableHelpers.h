#pragma once
#include <QStringList>

#include <initializer_list>
#include <utility>

#include "QStringPrinter.h"
#include "spec/SpecTable.h"

// Column c from row `first` to the last row, empty rows at the end dropped.
inline QStringList Col(const SpecTable& t, qsizetype c, qsizetype first)
{
    QStringList out;
    for (qsizetype r = first; r <= t.LastRow(); ++r)
        out << t(r, c);
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Writes the cells given as {row, column, text}.
struct CellText {
    qsizetype row;
    qsizetype column;
    const char* text;
};
inline void Fill(SpecTable& t, std::initializer_list<CellText> cells)
{
    for (const CellText& c : cells)
        t.Set(c.row, c.column, QString::fromUtf8(c.text));
}
