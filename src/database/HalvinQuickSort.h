#pragma once
#include <QString>

#include "app/QuickSort.h"
#include "app/Table2D.h"

#include <utility>

// The program's quicksort over a table's rows, exchanging only fields 0..ub1.
namespace HalvinQuickSort {

// Sorts rows l..h of t by key(t(nKeyField, row)).
template <typename Key>
void Sort(Table2D& t, qsizetype nKeyField, const Key& key, qsizetype ub1, qsizetype l, qsizetype h)
{
    QuickSort::Rows(
        l, h, [&](qsizetype r) { return QString(key(t(nKeyField, r))); },
        [&](qsizetype i, qsizetype j) {
            for (qsizetype c = 0; c <= ub1 && c < t.FieldCount(); ++c)
                std::swap(t(c, i), t(c, j));
        });
}

} // namespace HalvinQuickSort
