#pragma once
#include <QList>
#include <QString>

#include "app/Table2D.h"

// The quicksort every sorted list of the program is ordered with. Lists are
// shown in the order it leaves them, so it is kept exactly: the pivot is the
// key of the middle row (a half going to the even neighbour), keys compare
// by character code, and rows of equal key may change places.
namespace QuickSort {

inline qsizetype Middle(qsizetype lo, qsizetype hi)
{
    const qsizetype sum = lo + hi;
    if (sum % 2 == 0)
        return sum / 2;
    const qsizetype below = (sum - 1) / 2;
    return below % 2 == 0 ? below : below + 1;
}

inline bool OrdinalLess(const QString& a, const QString& b)
{
    return QString::compare(a, b) < 0;
}

// Sorts rows lo..hi; key(row) gives a row's key, less(a, b) orders two keys,
// swap(i, j) exchanges rows. The pivot is the middle row, or row lo when
// bPivotFirst is set.
template <typename Key, typename Less, typename Swap>
void RowsBy(qsizetype lo, qsizetype hi, const Key& key, const Less& less, const Swap& swap, bool bPivotFirst = false)
{
    if (lo >= hi)
        return;
    qsizetype i = lo;
    qsizetype j = hi;
    const auto pivot = key(bPivotFirst ? lo : Middle(lo, hi));
    while (i <= j) {
        while (i < hi && less(key(i), pivot))
            ++i;
        while (j > lo && less(pivot, key(j)))
            --j;
        if (i <= j) {
            swap(i, j);
            ++i;
            --j;
        }
    }
    if (lo < j)
        RowsBy(lo, j, key, less, swap, bPivotFirst);
    if (i < hi)
        RowsBy(i, hi, key, less, swap, bPivotFirst);
}

// The same with text keys compared by character code.
template <typename Key, typename Swap>
void Rows(qsizetype lo, qsizetype hi, const Key& key, const Swap& swap)
{
    RowsBy(lo, hi, key, OrdinalLess, swap);
}

} // namespace QuickSort

// Sorts of tables and numbers, and the note splitter the note writers share.
namespace Sort {

// Rows lo..hi of t(column, row) by column 1 followed directly by column 0.
void SortRowsBy2Cols(Table2D& t, qsizetype lo, qsizetype hi);
// Rows lo..hi by column 0, letter case ignored.
void SortRowsByFirstCol(Table2D& t, qsizetype lo, qsizetype hi);
// Values lo..hi.
void QuickSortInt(QList<int>& arr, qsizetype lo, qsizetype hi);

// A note split into plain runs and tags: parts(NotePartText, k) holds the
// text of part k as it stands in the note, parts(NotePartShown, k) the same
// text for a plain run and the tag's marker («OBJ», «MOD», «FON», «PRP») for
// a tag. Joining the texts gives the note back.
enum NotePartField : qsizetype { NotePartText = 0, NotePartShown, NotePartFieldCount };
Table2D NoteTextParts(const QString& sNote);
// Closes the tag that opens at 1-based position nPos when its terminator
// stands at nPos + nSkip or later: the tag becomes a part of its own, a new
// empty part is opened and nPos moves to the terminator. An opening without
// a terminator changes nothing. Returns the index of the open part.
qsizetype NoteTagPart(Table2D& parts, const QString& sNote, qsizetype& nPos, qsizetype nSkip, QChar cTerminator,
                      const QString& sMarker);

} // namespace Sort
