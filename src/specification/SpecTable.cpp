/*
 * Bounds-checked cell access over a list of equally wide rows: a read outside gives an empty text,
 * and Set adds full-width rows up to the one it writes.
 */
#include "specification/SpecTable.h"

#include <algorithm>

SpecTable::SpecTable(qsizetype nColumns, qsizetype nRows) : m_nColumns(std::max<qsizetype>(nColumns, 0))
{
    m_rows.resize(std::max<qsizetype>(nRows, 0), QStringList(m_nColumns));
}

qsizetype SpecTable::NoteColumn() const
{
    return IsTableA() ? SpecCol::PrimA : SpecCol::PrimB;
}

QString SpecTable::operator()(qsizetype row, qsizetype column) const
{
    return At(row, column);
}

const QString& SpecTable::At(qsizetype row, qsizetype column) const
{
    // At returns a reference, so a cell outside the table needs a text that outlives the call.
    static const QString sNone;
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_nColumns)
        return sNone;
    return m_rows[row][column];
}

void SpecTable::Set(qsizetype row, qsizetype column, const QString& sText)
{
    if (row < 0 || column < 0 || column >= m_nColumns)
        return;
    if (row >= m_rows.size())
        m_rows.resize(row + 1, QStringList(m_nColumns));
    m_rows[row][column] = sText;
}
