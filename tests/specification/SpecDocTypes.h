#pragma once
#include "app/Table2D.h"
#include "specification/SpecLists.h"

// Two document types in the table form of the database: «СБ» (id 1) and
// «ПЗ» (id 2), with group, order number and weight made from the id.
inline Table2D SpecDocTypes()
{
    using namespace SpecLists;
    Table2D t(DokuFieldCount, 0);
    const char* types[][3] = {{"1", "СБ", "Сборочный чертеж"}, {"2", "ПЗ", "Пояснительная записка"}};
    for (const auto& ty : types) {
        QStringList r(DokuFieldCount);
        r[DokuTypeId] = QString::fromUtf8(ty[0]);
        r[DokuCode] = QString::fromUtf8(ty[1]);
        r[DokuNaim] = QString::fromUtf8(ty[2]);
        r[DokuGdoc] = QStringLiteral("g") + r[DokuTypeId];
        r[DokuNumb] = QStringLiteral("00") + r[DokuTypeId];
        r[DokuWdoc] = QStringLiteral("w") + r[DokuTypeId];
        t.AppendRow(r);
    }
    return t;
}
