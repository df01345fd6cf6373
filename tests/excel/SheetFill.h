#pragma once
#include <QString>

#include <initializer_list>

#include "platform/workbook/Range.h"

// A cell and the text written into it or expected in it ("" for empty).
struct CellEntry {
    const char* at;
    const char16_t* text;
};

inline void Fill(wb::Worksheet& ws, std::initializer_list<CellEntry> cells)
{
    for (const CellEntry& c : cells)
        ws.RangeAt(QString::fromLatin1(c.at)).SetValue(QString::fromUtf16(c.text));
}

// Records of a designation alone in rows from to to.
inline void Records(wb::Worksheet& ws, int from, int to)
{
    for (int r = from; r <= to; ++r)
        ws.Cells(r, 4).SetValue(QStringLiteral("АБВГ.%1.001").arg(300000 + r));
}
