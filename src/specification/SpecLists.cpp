/*
 * Holds the convention that an emptied list still has one blank row. Writers fill that row before
 * adding new ones, and the in-use tests look at row 0 alone.
 */
#include "specification/SpecLists.h"

namespace SpecLists {

Table2D EmptyDoku()
{
    return Table2D(DokuFieldCount, 1);
}

Table2D EmptyKomt()
{
    return Table2D(KomtFieldCount, 1);
}

QStringList EmptyNote()
{
    return {QString()};
}

qsizetype NextRow(Table2D& list)
{
    // The caller must fill field 0 of the row it gets, or the next call returns row 0 again.
    if (list.Contains(0, 0) && list(0, 0).isEmpty())
        return 0;
    list.AppendRow();
    return list.RowCount() - 1;
}

void AppendNote(QStringList& arrNote, const QString& sLine)
{
    if (!arrNote.isEmpty() && arrNote[0].isEmpty())
        arrNote[0] = sLine;
    else
        arrNote.append(sLine);
}

bool DokuInUse(const Table2D& arrDoku)
{
    return !arrDoku.Value(DokuNaim, 0).isEmpty();
}

bool KomtInUse(const Table2D& arrKomt)
{
    return !arrKomt.Value(KomtSect, 0).isEmpty();
}

bool NoteInUse(const QStringList& arrNote)
{
    return !arrNote.value(0).isEmpty();
}

} // namespace SpecLists
