#include "database/clsHalvin.h"

bool clsHalvin::RowsInto(const QString& sql, const QVariantList& values, Table2D& t)
{
    QSqlQuery rs = Recordset();
    if (!Execute(rs, sql, values))
        return false;
    while (rs.next()) {
        QStringList row;
        for (qsizetype c = 0; c < t.FieldCount(); ++c)
            row.append(FieldValue(rs, int(c)));
        t.AppendRow(row);
    }
    return true;
}
