/*
 * Sorts and searches the rows of a two-dimensional table. A sort checks its range, then lets the
 * shared quicksort read one field as the key while whole rows are swapped, so the fields of a
 * record stay together. The search is a plain scan from row 0 and needs no sorted table.
 */
#include "app/clsFunc.h"

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/QuickSort.h"

void clsFunc::SortTwoDimArray(Table2D& sArr, qsizetype nInd, qsizetype ul, qsizetype ub, bool bNumAsNum) const
{
    if (ul == ub || ub < ul)
        return;
    // Testing the two ends is enough, since the rows between them then exist as well.
    if (!sArr.Contains(nInd, ul) || !sArr.Contains(nInd, ub)) {
        Commun::MsgPlain(QStringLiteral("SortTwoDimArray:") + Commun::kErrSubscript);
        return;
    }
    QuickSort(sArr, nInd, ul, ub, bNumAsNum);
}

void clsFunc::QuickSort(Table2D& sArr, qsizetype nInd, qsizetype ul, qsizetype ub, bool bNumAsNum) const
{
    const auto key = [&](qsizetype r) { return bNumAsNum ? StringForNumericSort(sArr(nInd, r)) : sArr(nInd, r); };
    ::QuickSort::Rows(ul, ub, key, [&](qsizetype i, qsizetype j) { RearrangementArrayItems(sArr, i, j); });
}

void clsFunc::RearrangementArrayItems(Table2D& arrItems, qsizetype i, qsizetype j) const
{
    if (i < 0 || j < 0 || i >= arrItems.RowCount() || j >= arrItems.RowCount())
        return;
    arrItems.SwapRows(i, j);
}

qsizetype clsFunc::FindTwoDimArray(const Table2D& arr2D, QStringView strFind, qsizetype indFind) const
{
    if (indFind < 0 || indFind >= arr2D.FieldCount())
        return -1;
    for (qsizetype r = 0; r < arr2D.RowCount(); ++r)
        if (arr2D(indFind, r).compare(strFind, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}
