#pragma once
#include <QStringList>

#include <initializer_list>
#include <utility>

#include "specification/SpecTable.h"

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

// The cells of row r that hold something, as "column=text" joined by "|".
inline QString Cells(const SpecTable& t, qsizetype r)
{
    QStringList cells;
    for (qsizetype c = 0; c <= t.LastColumn(); ++c)
        if (!t(r, c).isEmpty())
            cells << QString::number(c) + u'=' + t(r, c);
    return cells.join(u'|');
}

// Rows from `first` to the last, empty rows at the end dropped.
inline QStringList Layout(const SpecTable& t, qsizetype first)
{
    QStringList rows;
    for (qsizetype r = first; r <= t.LastRow(); ++r)
        rows << Cells(t, r);
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

inline QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* s : texts)
        out << QString::fromUtf8(s);
    return out;
}
