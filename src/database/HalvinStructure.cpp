/*
 * Looks up tables and columns in an SQLite database and creates them on request. The work runs in
 * a lambda given to OnConnection: the lambda returns whether it went without failure, while a
 * separate result holds the answer for the caller, so "not there" is no error. ColumnAdd and
 * CreateTable call the existence checks from inside their own lambdas, so OnConnection has to
 * allow nested calls. Names and types are checked before they are joined into the statement,
 * because SQLite cannot bind them as values.
 */
#include <QRegularExpression>

#include "database/HalvinSchema.h"
#include "database/clsHalvin.h"

using HalvinSchema::Quoted;

namespace {

// A column type from the short list the program may add; text types get the
// collation of every text column. Empty when the type is not on the list.
QString ColumnTypeOf(const QString& sTypeData)
{
    // The pattern spans the whole text, so a type followed by anything more, such as NOT NULL, is
    // refused. "varchar ( 20 )" passes and ends as VARCHAR(20) COLLATE NOCASE.
    static const QRegularExpression kType(
        QStringLiteral(R"(^\s*(TEXT|INTEGER|REAL|NUMERIC|DATE|(?:VAR)?CHAR\s*\(\s*\d{1,4}\s*\))\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kType.match(sTypeData);
    if (!m.hasMatch())
        return QString();
    QString sType = m.captured(1).toUpper().remove(u' ');
    if (sType == QLatin1String("TEXT") || sType.contains(QLatin1String("CHAR")))
        sType += QStringLiteral(" COLLATE NOCASE");
    return sType;
}

} // namespace

bool clsHalvin::TableIsExist(const QString& tbl)
{
    bool result = false;
    OnConnection(QStringLiteral("TableIsExist: "), [&] {
        bool ok = true;
        {
            QSqlQuery rs = Recordset();
            // Views count as well, since SQLite does not let a table and a view share a name.
            ok = Execute(rs, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view');"));
            while (!result && NextRow(rs, ok))
                result = FieldValue(rs, 0).compare(tbl, Qt::CaseInsensitive) == 0;
        }
        return ok;
    });
    return result;
}

bool clsHalvin::ColumnIsExist(const QString& tbl, const QString& fld, const QString& sTypeData)
{
    bool result = false;
    OnConnection(
        QStringLiteral("ColumnIsExist: "),
        [&] {
            bool ok = true;
            {
                QSqlQuery rs = Recordset();
                ok = Execute(rs, QStringLiteral("SELECT name FROM pragma_table_info(?);"), {tbl});
                while (!result && NextRow(rs, ok))
                    result = FieldValue(rs, 0).compare(fld, Qt::CaseInsensitive) == 0;
            }
            // With a type given, this check changes the schema by adding the missing column. It
            // needs ok, because a failed read does not prove that the column is absent.
            if (ok && !result && !sTypeData.isEmpty()) {
                QString sTable;
                QString sColumn;
                const QString sType = ColumnTypeOf(sTypeData);
                int nAffected = 0;
                // The order matters: ColumnName needs the table name that TableName fills in.
                ok = TableName(tbl, sTable) && ColumnName(sTable, fld, sColumn);
                if (ok && sType.isEmpty()) {
                    sErrDescription = QStringLiteral("неизвестный тип столбца «%1»").arg(sTypeData);
                    ok = false;
                }
                ok = ok
                     && ChangeRows(QStringLiteral("ALTER TABLE ") + Quoted(sTable) + QStringLiteral(" ADD COLUMN ")
                                       + Quoted(sColumn) + u' ' + sType + u';',
                                   {}, nAffected);
                // Here the success of the statement is the answer; the column is not read back as
                // it is in ColumnAdd.
                result = ok;
            }
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

bool clsHalvin::ColumnAdd(const QString& tbl, const QString& fld)
{
    bool result = false;
    OnConnection(QStringLiteral("ColumnAdd: "), [&] {
        bool ok = true;
        // A missing table is no failure: ok stays true and the result stays false.
        if (TableIsExist(tbl)) {
            QString sTable;
            QString sColumn;
            int nAffected = 0;
            // The column gets no type, so SQLite stores values unconverted and text compares with
            // regard to letter case, unlike text columns built through ColumnTypeOf.
            ok = TableName(tbl, sTable) && ColumnName(sTable, fld, sColumn)
                 && ChangeRows(QStringLiteral("ALTER TABLE ") + Quoted(sTable) + QStringLiteral(" ADD COLUMN ")
                                   + Quoted(sColumn) + u';',
                               {}, nAffected);
            if (ok)
                result = ColumnIsExist(tbl, fld);
        }
        return ok;
    });
    return result;
}

bool clsHalvin::CreateTable(const QString& tbl, const QString& sFields, const QString& sPrimaryKey)
{
    bool result = false;
    OnConnection(QStringLiteral("CreateTable: "), [&] {
        bool ok = true;
        // If the name is already taken, nothing is created and the result is false, though no
        // error is raised.
        if (!TableIsExist(tbl)) {
            QString sTable;
            QStringList defined;
            QStringList definitions;
            QStringList keys;
            ok = TableName(tbl, sTable);
            for (const QString& item : sFields.split(u',')) {
                if (!ok)
                    break;
                const QString def = item.trimmed();
                const qsizetype blank = def.indexOf(u' ');
                QString sColumn;
                // "NAIM VARCHAR(80)" is cut at its first blank into name and type. Without a blank
                // the index is -1: left(-1) then gives the whole text as the name, and the empty
                // type is refused below.
                const QString sType = ColumnTypeOf(blank < 0 ? QString() : def.mid(blank + 1));
                ok = ColumnName(sTable, def.left(blank), sColumn);
                if (ok && sType.isEmpty()) {
                    sErrDescription = QStringLiteral("неизвестный тип столбца «%1»").arg(def);
                    ok = false;
                }
                // This also runs after a failure, harmlessly, as the statement is built only while
                // ok holds.
                defined.append(sColumn);
                definitions.append(Quoted(sColumn) + u' ' + sType);
            }
            for (const QString& item : sPrimaryKey.split(u',')) {
                if (!ok)
                    break;
                QString sColumn;
                ok = ColumnName(sTable, item.trimmed(), sColumn);
                // A key column must be among those defined above; being in the catalogue is not
                // enough.
                if (ok && !defined.contains(sColumn)) {
                    sErrDescription = HalvinSchema::NoColumn(item.trimmed());
                    ok = false;
                }
                keys.append(Quoted(sColumn));
            }
            int nAffected = 0;
            ok = ok
                 && ChangeRows(QStringLiteral("CREATE TABLE ") + Quoted(sTable) + u'('
                                   + definitions.join(QStringLiteral(", ")) + QStringLiteral(", PRIMARY KEY (")
                                   + keys.join(QStringLiteral(", ")) + QStringLiteral("));"),
                               {}, nAffected);
            if (ok)
                result = TableIsExist(tbl);
        }
        return ok;
    });
    return result;
}
