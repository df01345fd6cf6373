#pragma once
#include <QString>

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

// Sorts rows lo..hi; key(row) gives a row's key, swap(i, j) exchanges rows.
template <typename Key, typename Swap>
void Rows(qsizetype lo, qsizetype hi, const Key& key, const Swap& swap)
{
    if (lo >= hi)
        return;
    qsizetype i = lo;
    qsizetype j = hi;
    const QString pivot = key(Middle(lo, hi));
    while (i <= j) {
        while (i < hi && QString::compare(key(i), pivot) < 0)
            ++i;
        while (j > lo && QString::compare(pivot, key(j)) < 0)
            --j;
        if (i <= j) {
            swap(i, j);
            ++i;
            --j;
        }
    }
    if (lo < j)
        Rows(lo, j, key, swap);
    if (i < hi)
        Rows(i, hi, key, swap);
}

} // namespace QuickSort
