#pragma once
#include <QString>

#include "app/Table2D.h"

#include <utility>

// The quicksort the database lists have always been ordered with. Lists are
// shown in the order it leaves them, so it is kept exactly: the pivot is the
// key of the middle row (a half going to the even neighbour), keys compare
// by character code, and rows of equal key may change places.
namespace HalvinQuickSort {

inline qsizetype Middle(qsizetype l, qsizetype h)
{
    const qsizetype s = l + h;
    const qsizetype q = s / 2;
    if (s % 2 == 0)
        return q;
    return q % 2 == 0 ? q : q + 1;
}

// Sorts rows l..h of t by key(t(nKeyField, row)), swapping fields 0..ub1.
template <typename Key>
void Sort(Table2D& t, qsizetype nKeyField, const Key& key, qsizetype ub1, qsizetype l, qsizetype h)
{
    if (l >= h)
        return;
    qsizetype i = l;
    qsizetype j = h;
    const QString pivot = key(t(nKeyField, Middle(l, h)));
    while (i <= j) {
        while (QString::compare(key(t(nKeyField, i)), pivot) < 0 && i < h)
            ++i;
        while (QString::compare(pivot, key(t(nKeyField, j))) < 0 && j > l)
            --j;
        if (i <= j) {
            for (qsizetype c = 0; c <= ub1 && c < t.FieldCount(); ++c)
                std::swap(t(c, i), t(c, j));
            ++i;
            --j;
        }
    }
    if (l < j)
        Sort(t, nKeyField, key, ub1, l, j);
    if (i < h)
        Sort(t, nKeyField, key, ub1, i, h);
}

} // namespace HalvinQuickSort
