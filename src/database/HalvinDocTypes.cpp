#include "database/HalvinDocTypes.h"

#include "database/HalvinQuickSort.h"

namespace HalvinDocTypes {

bool IsCadWeight(const QString& w)
{
    return w.size() == 3 && QString::compare(w, QStringLiteral("3")) < 0;
}

bool IsSpecWeight(const QString& w)
{
    return (w.size() > 3 && QString::compare(w, QStringLiteral("2")) > 0)
           || QString::compare(w, QStringLiteral("3")) > 0;
}

void SortTDocByWeight(Table2D& arrTDoc, qsizetype l, qsizetype h)
{
    HalvinQuickSort::Sort(arrTDoc, kWeightField, [](const QString& w) -> const QString& { return w; },
                          arrTDoc.FieldCount() - 1, l, h);
}

QString NumbText(qsizetype k)
{
    return QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
}

} // namespace HalvinDocTypes
