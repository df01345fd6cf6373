/*
 * Runs a query and appends its rows to a table whose field count, fixed beforehand, decides how
 * many columns are read; a helper turns first fields into a list.
 */
#include "database/clsHalvin.h"

bool clsHalvin::RowsInto(const QString& sql, const QVariantList& values, Table2D& t)
{
    QSqlQuery rs = Recordset();
    if (!Execute(rs, sql, values))
        return false;
    bool ok = true;
    while (NextRow(rs, ok)) {
        QStringList row;
        for (qsizetype c = 0; c < t.FieldCount(); ++c)
            row.append(FieldValue(rs, int(c)));
        t.AppendRow(row);
    }
    // A damaged page met part way leaves the rows read before it.
    return ok || FailedOnDamage();
}

QStringList clsHalvin::FirstFieldOrOneEmpty(const Table2D& rows)
{
    QStringList result;
    for (qsizetype r = 0; r < rows.RowCount(); ++r)
        result.append(rows(0, r));
    // At least one item comes back, even for no rows.
    if (result.isEmpty())
        result.append(QString());
    return result;
}
