#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

// Source texts are UTF-8; the tests spell Cyrillic values as they stand.
inline QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// One field of a table, row by row.
inline QStringList Column(const Table2D& t, qsizetype field)
{
    QStringList out;
    for (qsizetype r = 0; r < t.RowCount(); ++r)
        out.append(t(field, r));
    return out;
}
