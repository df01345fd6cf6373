#include "app/clsFunc.h"

#include "app/Commun.h"

namespace {

// The middle record: (ul + ub) / 2 with a half going to the even neighbour.
qsizetype MiddleRecord(qsizetype ul, qsizetype ub)
{
    const qsizetype sum = ul + ub;
    if (sum % 2 == 0)
        return sum / 2;
    const qsizetype lo = (sum - 1) / 2;
    return lo % 2 == 0 ? lo : lo + 1;
}

} // namespace

void clsFunc::SortTwoDimArray(Table2D& sArr, qsizetype nInd, qsizetype ul, qsizetype ub,
                              bool bNumAsNum) const
{
    if (ul == ub || ub < ul)
        return;
    if (!sArr.Contains(nInd, ul) || !sArr.Contains(nInd, ub)) {
        Commun::MsgPlain(QStringLiteral("SortTwoDimArray:Subscript out of range"));
        return;
    }
    QuickSort(sArr, nInd, ul, ub, bNumAsNum);
}

void clsFunc::QuickSort(Table2D& sArr, qsizetype nInd, qsizetype ul, qsizetype ub,
                        bool bNumAsNum) const
{
    if (ul == ub)
        return;
    const auto key = [&](qsizetype r) {
        return bNumAsNum ? StringForNumericSort(sArr(nInd, r)) : sArr(nInd, r);
    };
    qsizetype i = ul;
    qsizetype j = ub;
    const QString pivot = key(MiddleRecord(ul, ub));
    while (i <= j) {
        while (i < ub && key(i) < pivot)
            ++i;
        while (j > ul && key(j) > pivot)
            --j;
        if (i <= j) {
            RearrangementArrayItems(sArr, i, j);
            ++i;
            --j;
        }
    }
    if (ul < j)
        QuickSort(sArr, nInd, ul, j, bNumAsNum);
    if (i < ub)
        QuickSort(sArr, nInd, i, ub, bNumAsNum);
}

void clsFunc::RearrangementArrayItems(Table2D& arrItems, qsizetype i, qsizetype j) const
{
    if (i < 0 || j < 0 || i >= arrItems.RowCount() || j >= arrItems.RowCount())
        return;
    arrItems.SwapRows(i, j);
}

qsizetype clsFunc::FindTwoDimArray(const Table2D& arr2D, const QString& strFind,
                                   qsizetype indFind) const
{
    if (indFind < 0 || indFind >= arr2D.FieldCount())
        return -1;
    for (qsizetype r = 0; r < arr2D.RowCount(); ++r)
        if (arr2D(indFind, r).compare(strFind, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}
