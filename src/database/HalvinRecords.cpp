/*
 * General helpers that count, find, read, add, change and delete rows of a table named by the
 * caller. They follow one path: TableName and ColumnName turn the caller's names into those used
 * in the SQL, WhereOf builds the condition and its values, and ScalarOf, ChangeRows or Execute
 * runs the statement. The steps are chained with &&, so a name that does not resolve stops the
 * work before any SQL is run. Names are quoted into the text and values are bound. What stands for
 * failure differs by method: -1, 0, false or an empty list.
 */
#include "database/HalvinSchema.h"
#include "database/clsHalvin.h"

using HalvinSchema::Quoted;

namespace {

// Tables whose single counted row hands its id back; the name is compared
// exactly, as the callers spell it.
QString IdColumnOf(const QString& tbl)
{
    static const QList<QPair<QString, QString>> kIds = {
        {QStringLiteral("DOCUMS"), QStringLiteral("DOCUM_ID")},
        {QStringLiteral("MATES"), QStringLiteral("MATE_ID")},
        {QStringLiteral("PRCHS"), QStringLiteral("PRCH_ID")},
        {QStringLiteral("NAIMS"), QStringLiteral("NAIM_ID")},
    };
    for (const auto& [table, column] : kIds)
        if (table == tbl)
            return column;
    return QString();
}

} // namespace

// Returns -1 for an empty first value or a failed count, so that 0 always means that no row
// matches. An empty fld2 or fld3 leaves that condition out, but a named field with an empty value
// still takes part.
int clsHalvin::RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1, const QString& fld2,
                            const QString& vlu2, const QString& fld3, const QString& vlu3, int* rid)
{
    int result = -1;
    if (vlu1.isEmpty())
        return result;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        KeyValues keys{{fld1, vlu1}};
        if (!fld2.isEmpty())
            keys.append({fld2, vlu2});
        if (!fld3.isEmpty())
            keys.append({fld3, vlu3});
        QString sTable;
        QString sWhere;
        QVariantList values;
        QVariant v;
        ok = TableName(tbl, sTable) && WhereOf(sTable, keys, sWhere, values)
             && ScalarOf(QStringLiteral("SELECT COUNT(*) FROM ") + Quoted(sTable) + sWhere + u';', values, v);
        if (ok) {
            result = v.toInt();
            // Looked up by the caller's tbl and not by sTable, so another spelling of the table
            // still counts its rows but hands back no id.
            const QString sIdColumn = IdColumnOf(tbl);
            if (result == 1 && !sIdColumn.isEmpty()) {
                // The same condition and values are used again, so the id is that of the one row
                // counted. If this read fails the error is reported, yet the count of 1 is still
                // returned.
                ok = ScalarOf(QStringLiteral("SELECT ") + Quoted(sIdColumn) + QStringLiteral(" FROM ") + Quoted(sTable)
                                  + sWhere + u';',
                              values, v);
                // rid may be null. It is left untouched unless exactly one row was found in one of
                // the listed tables.
                if (ok && v.isValid() && rid)
                    *rid = v.toInt();
            }
        }
    }
    if (!ok)
        ReportPlain(QStringLiteral("RecordsCount: ") + sErrDescription + QStringLiteral(" (") + tbl
                    + QStringLiteral(", ") + fld1 + QStringLiteral(" = ") + vlu1 + u')');
    return result;
}

int clsHalvin::RecordIsDelete(const QString& tbl, const QString& fld, int rid)
{
    return DeleteWhere(QStringLiteral("RecordIsDelete"), tbl, fld, rid);
}

int clsHalvin::RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal)
{
    return DeleteWhere(QStringLiteral("RecordDeleteByVal"), tbl, fld, sVal);
}

// Returns the number of rows deleted, 0 when none matched and -1 on failure. The key is a QVariant
// so that the id of RecordIsDelete is bound as a number and the value of RecordDeleteByVal as
// text.
int clsHalvin::DeleteWhere(const QString& sProcName, const QString& tbl, const QString& fld, const QVariant& key)
{
    int result = -1;
    OnConnection(sProcName + QStringLiteral(": "), [&] {
        QString sTable;
        QString sWhere;
        QVariantList values;
        int nAffected = 0;
        const bool ok =
            TableName(tbl, sTable) && WhereOf(sTable, {{fld, key}}, sWhere, values)
            && ChangeRows(QStringLiteral("DELETE FROM ") + Quoted(sTable) + sWhere + u';', values, nAffected);
        if (ok)
            result = nAffected;
        return ok;
    });
    return result;
}

// Despite the yes-or-no name this is a count: -1 for a failure, 0 for no match, otherwise the
// number of rows. Used as a plain condition, a failure would pass for a found record.
int clsHalvin::RecordIsExist(const QString& sTbl, const QString& sFld, const QString& sVlu)
{
    int result = -1;
    OnConnection(QStringLiteral("RecordIsExist: "), [&] {
        QString sTable;
        QString sWhere;
        QVariantList values;
        QVariant v;
        const bool ok =
            TableName(sTbl, sTable) && WhereOf(sTable, {{sFld, sVlu}}, sWhere, values)
            && ScalarOf(QStringLiteral("SELECT COUNT(*) FROM ") + Quoted(sTable) + sWhere + u';', values, v);
        if (ok)
            result = v.toInt();
        return ok;
    });
    return result;
}

// An empty table and a failed read both give false; only the message reported tells them apart.
bool clsHalvin::RecordsIsExist(const QString& sTbl)
{
    bool result = false;
    OnConnection(QStringLiteral("RecordsIsExist: "), [&] {
        QString sTable;
        QVariant v;
        const bool ok =
            TableName(sTbl, sTable) && ScalarOf(QStringLiteral("SELECT COUNT(*) FROM ") + Quoted(sTable) + u';', {}, v);
        if (ok)
            result = v.toInt() > 0;
        return ok;
    });
    return result;
}

// An empty list means failure, and a single empty string means that there were no values.
// AdminsToDB relies on this difference.
QStringList clsHalvin::ExtractFromField(const QString& tbl, const QString& fld, const QString& sFieldOrderBy,
                                        const QString& sWhereFld, const QString& sWhereVal)
{
    QStringList result;
    const bool ok = OnConnection(QStringLiteral("ExtractFromField: "), [&] {
        QString sTable;
        QString sColumn;
        QString sOrder;
        QString sWhere;
        QVariantList values;
        bool ok = TableName(tbl, sTable) && ColumnName(sTable, fld, sColumn);
        // The condition applies only when both its field and its value are given; an empty value
        // reads the whole column.
        if (ok && !sWhereFld.isEmpty() && !sWhereVal.isEmpty())
            ok = WhereOf(sTable, {{sWhereFld, sWhereVal}}, sWhere, values);
        if (ok && !sFieldOrderBy.isEmpty())
            ok = ColumnName(sTable, sFieldOrderBy, sOrder);
        if (!ok)
            return false;
        // Without an order field each value comes once, sorted by itself. With one, the values
        // follow that field and repeated ones stay in the list.
        const QString sql = sOrder.isEmpty()
                                ? QStringLiteral("SELECT DISTINCT ") + Quoted(sColumn) + QStringLiteral(" FROM ")
                                      + Quoted(sTable) + sWhere + QStringLiteral(" ORDER BY ") + Quoted(sColumn) + u';'
                                : QStringLiteral("SELECT ") + Quoted(sColumn) + QStringLiteral(" FROM ")
                                      + Quoted(sTable) + sWhere + QStringLiteral(" ORDER BY ") + Quoted(sOrder) + u';';
        QSqlQuery rs = Recordset();
        ok = Execute(rs, sql, values);
        // NULL fields are left out, while empty texts are kept.
        while (NextRow(rs, ok))
            if (!rs.isNull(0))
                result.append(FieldValue(rs, 0));
        return ok;
    });
    // Values read before an error are dropped, so that part of a column is not taken for all of
    // it.
    if (!ok)
        return QStringList();
    if (result.isEmpty())
        result.append(QString());
    return result;
}

// Returns 1 when the value was added and 0 when it was there already, was empty or could not be
// written.
int clsHalvin::AttrToDB(const QString& sTbl, const QString& sFld, const QString& sVal)
{
    int result = 0;
    if (sVal.isEmpty())
        return result;
    OnConnection(QStringLiteral("AttrToDB: "), [&] {
        QString sTable;
        QString sColumn;
        // The count and the insert are one step, so that two computers adding
        // the same value add it once.
        bool ok = TableName(sTbl, sTable) && ColumnName(sTable, sFld, sColumn) && TransBegin();
        if (!ok)
            return false;
        int nAffected = 0;
        // A failed count gives -1, which is not 0 either, so nothing is inserted without knowing
        // that the value is absent.
        if (RecordsCount(sTable, sColumn, sVal) == 0)
            ok = ChangeRows(QStringLiteral("INSERT INTO ") + Quoted(sTable) + QStringLiteral(" (") + Quoted(sColumn)
                                + QStringLiteral(") VALUES (?);"),
                            {sVal}, nAffected);
        // The result is taken over only after the transaction has ended well; until then the
        // inserted row does not count.
        ok = TransEnd(ok);
        if (ok)
            result = nAffected;
        return ok;
    });
    return result;
}

int clsHalvin::FieldUpdate(const QString& tbl, const QString& fld, const QString& val, const QString& colWhere, int rid,
                           const QString& sValWhere)
{
    // A text value takes precedence over rid, which is used only when sValWhere is empty.
    const QVariant key = sValWhere.isEmpty() ? QVariant(rid) : QVariant(sValWhere);
    return FieldUpdate(tbl, fld, val, KeyValues{{colWhere, key}});
}

// Takes several conditions, as NaimToRegistry needs for its three-part key. A result of 0 means
// that no row matched or that the update failed.
int clsHalvin::FieldUpdate(const QString& tbl, const QString& fld, const QString& val, const KeyValues& keys)
{
    int result = 0;
    OnConnection(
        QStringLiteral("FieldUpdate: "),
        [&] {
            QString sTable;
            QString sColumn;
            QString sWhere;
            // The new value goes in first because its mark in SET stands before those of the
            // condition, and values are bound by position.
            QVariantList values{val};
            int nAffected = 0;
            const bool ok = TableName(tbl, sTable) && ColumnName(sTable, fld, sColumn)
                            && WhereOf(sTable, keys, sWhere, values)
                            && ChangeRows(QStringLiteral("UPDATE ") + Quoted(sTable) + QStringLiteral(" SET ")
                                              + Quoted(sColumn) + QStringLiteral(" = ?") + sWhere + u';',
                                          values, nAffected);
            if (ok)
                result = nAffected;
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

// Returns -1 for an empty text, for no matching row and for a failure, so a caller cannot tell
// these cases apart by the result.
int clsHalvin::IDFromDB(const QString& tbl, const QString& fldID, const QString& fld, const QString& txt)
{
    int result = -1;
    if (txt.isEmpty())
        return result;
    OnConnection(QStringLiteral("IDFromDB: "), [&] {
        QString sTable;
        QString sIdColumn;
        QString sWhere;
        QVariantList values;
        QVariant v;
        const bool ok = TableName(tbl, sTable) && ColumnName(sTable, fldID, sIdColumn)
                        && WhereOf(sTable, {{fld, txt}}, sWhere, values)
                        && ScalarOf(QStringLiteral("SELECT ") + Quoted(sIdColumn) + QStringLiteral(" FROM ")
                                        + Quoted(sTable) + sWhere + u';',
                                    values, v);
        if (ok && v.isValid())
            result = v.toInt();
        return ok;
    });
    return result;
}

int clsHalvin::MaxCounterValue(const QString& table, const QString& column)
{
    int result = -1;
    OnConnection(
        QStringLiteral("MaxCounterValue: "),
        [&] {
            QString sTable;
            QString sColumn;
            QVariant v;
            const bool ok = TableName(table, sTable) && ColumnName(sTable, column, sColumn)
                            && ScalarOf(QStringLiteral("SELECT MAX(") + Quoted(sColumn) + QStringLiteral(") FROM ")
                                            + Quoted(sTable) + u';',
                                        {}, v);
            // MAX over an empty table gives one row holding NULL, which toInt would turn into 0.
            // The check keeps -1 for that case, so DocsToDB, which adds 1, starts an empty table
            // at 0.
            if (ok && v.isValid() && !v.isNull())
                result = v.toInt();
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}
