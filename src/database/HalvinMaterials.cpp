#include "database/HalvinMaterials.h"

#include "app/clsFunc.h"
#include "database/HalvinQuickSort.h"

#include <functional>

namespace {

// Column of the pick-list table that holds the item text.
constexpr qsizetype kTextColumn = 2;

using KeyOf = std::function<QString(const QString&)>;

KeyOf StandardKey(const clsFunc& oFunc, const QStringList& arrStd)
{
    return [&oFunc, &arrStd](const QString& s) {
        QString sStanWithNumb, sNameBeforeStan, sStanNumb;
        return oFunc.StanForSort(s, arrStd, sStanWithNumb, sNameBeforeStan, sStanNumb);
    };
}

KeyOf NameKey(const clsFunc& oFunc, const QStringList& arrStd)
{
    return [&oFunc, &arrStd](const QString& s) { return oFunc.NaimBeforeStanForSort(s, arrStd); };
}

} // namespace

namespace HalvinMaterials {

QString FrequentMates() { return QStringLiteral("---Часто используемые материалы..."); }
QString InfrequentMates() { return QStringLiteral("---Редко используемые материалы..."); }
QString AssignedMates() { return QStringLiteral("---Назначенные материалы..."); }
QString LastAllMates() { return QStringLiteral("---Последние материалы..."); }
QString OtherMatesGroup() { return QStringLiteral("Другие материалы"); }

bool IsStandardItem(const QString& sItem, const QStringList& arrStd)
{
    for (const QString& s : arrStd)
        if (sItem.contains(s, Qt::CaseInsensitive))
            return true;
    return false;
}

void SortByStan(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd)
{
    const qsizetype h = arrStan.RowCount() - 1;
    if (h <= 0)
        return;
    const qsizetype ub1 = arrStan.FieldCount() - 1;
    SortByStandard(oFunc, arrStan, arrStd, ub1, 0, h);

    const KeyOf key = StandardKey(oFunc, arrStd);
    qsizetype first = 0;
    QString runKey = key(arrStan(kTextColumn, 0));
    for (qsizetype r = 1; r <= h + 1; ++r) {
        const QString k = r <= h ? key(arrStan(kTextColumn, r)) : QString();
        if (r <= h && k == runKey)
            continue;
        SortByNaimBeforeStandart(oFunc, arrStan, arrStd, ub1, first, r - 1);
        first = r;
        runKey = k;
    }
}

void SortByStandard(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd,
                    qsizetype ub1, qsizetype l, qsizetype h)
{
    HalvinQuickSort::Sort(arrStan, kTextColumn, StandardKey(oFunc, arrStd), ub1, l, h);
}

void SortByNaimBeforeStandart(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd,
                              qsizetype ub1, qsizetype l, qsizetype h)
{
    HalvinQuickSort::Sort(arrStan, kTextColumn, NameKey(oFunc, arrStd), ub1, l, h);
}

} // namespace HalvinMaterials
