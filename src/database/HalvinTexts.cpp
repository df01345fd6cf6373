/*
 * Reads and writes texts that are stored as one line beside a list of the places where their line
 * breaks stood. The reader finds a row by its one-line text and lays it out again through
 * LineBreaks. The writers, when they work by text, list the rows that hold it and then insert one,
 * or update the first and delete the rest, inside one transaction. Table and column names are
 * resolved by TableName and ColumnName before they are quoted into the SQL, while texts and ids
 * are bound as values. A failed step leaves its description in sErrDescription, from which the
 * report is made.
 */
#include "app/VbText.h"
#include "database/HalvinSchema.h"
#include "database/LineBreaks.h"
#include "database/clsHalvin.h"

using HalvinSchema::Quoted;

namespace {

const QString kRowId = QStringLiteral("rowid");

} // namespace

bool clsHalvin::RowIdsOf(const QString& sTable, const QString& sIdColumn, const QString& sColumn, const QString& sValue,
                         QList<qint64>& ids)
{
    ids.clear();
    // "rowid" is SQLite's built-in row key, which serves tables addressed without an id column; it
    // goes into the statement as it stands.
    const QString sId = sIdColumn == kRowId ? kRowId : Quoted(sIdColumn);
    QSqlQuery rs = Recordset();
    bool ok = Execute(rs,
                      QStringLiteral("SELECT ") + sId + QStringLiteral(" FROM ") + Quoted(sTable)
                          + QStringLiteral(" WHERE ") + Quoted(sColumn) + QStringLiteral(" = ? ORDER BY ") + sId + u';',
                      {sValue});
    // NextRow turns ok false when a read breaks off, so ids may then hold only part of the rows
    // and must not be used after a false answer.
    while (NextRow(rs, ok))
        ids.append(rs.value(0).toLongLong());
    return ok;
}

// ids must hold at least one id and sets at least one pair, because first() is taken unchecked and
// the UPDATE needs a SET list. The caller owns the transaction: a failure halfway leaves rows
// already changed, which its rollback has to undo.
bool clsHalvin::UpdateFirstDeleteOthers(const QString& sTable, const QString& sIdColumn, const QList<qint64>& ids,
                                        const KeyValues& sets, int& nAffected)
{
    const QString sId = sIdColumn == kRowId ? kRowId : Quoted(sIdColumn);
    QString sSet;
    QVariantList values;
    // Values are bound by position, so they are appended in the order of the question marks: the
    // pairs first, the id of the WHERE last.
    for (const auto& [fld, value] : sets) {
        sSet += (sSet.isEmpty() ? QString() : QStringLiteral(", ")) + Quoted(fld) + QStringLiteral(" = ?");
        values.append(value);
    }
    values.append(ids.first());
    if (!ChangeRows(QStringLiteral("UPDATE ") + Quoted(sTable) + QStringLiteral(" SET ") + sSet
                        + QStringLiteral(" WHERE ") + sId + QStringLiteral(" = ?;"),
                    values, nAffected))
        return false;
    for (qsizetype i = 1; i < ids.size(); ++i) {
        // Deletions are counted apart so that nAffected keeps the update's count: three equal rows
        // merged into one give 1, not 3.
        int nDeleted = 0;
        if (!ChangeRows(QStringLiteral("DELETE FROM ") + Quoted(sTable) + QStringLiteral(" WHERE ") + sId
                            + QStringLiteral(" = ?;"),
                        {ids.at(i)}, nDeleted))
            return false;
    }
    return true;
}

QString clsHalvin::TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2, const QString& txt,
                                       int& rid)
{
    QString result = txt;
    QString sList;
    bool bFound = false;
    bool ok = false;
    {
        // The inner block ends the guard before anything is reported, so a connection opened here
        // is closed again by the time the user reads the message.
        const Connection conn(*this);
        if (!conn)
            return result;
        QString sTable;
        QString sText;
        QString sId;
        // The id column is derived from the text column, "X" giving "X_ID". The chain stops at the
        // first unknown name, whose description is then the one reported.
        ok = TableName(tbl, sTable) && ColumnName(sTable, fld1, sText)
             && ColumnName(sTable, fld1 + QStringLiteral("_ID"), sId) && ColumnName(sTable, fld2, sList);
        if (ok) {
            QSqlQuery rs = Recordset();
            ok = Execute(rs,
                         QStringLiteral("SELECT ") + Quoted(sId) + QStringLiteral(", ") + Quoted(sText)
                             + QStringLiteral(", ") + Quoted(sList) + QStringLiteral(" FROM ") + Quoted(sTable)
                             + QStringLiteral(" WHERE ") + Quoted(sText) + QStringLiteral(" = ?;"),
                         {txt});
            // Without a matching row rid keeps the caller's value, and txt goes back unchanged and
            // without a message.
            if (ok && rs.next()) {
                bFound = true;
                rid = rs.value(0).toInt();
                // The stored text replaces txt, since the two may differ in letter case where the
                // column's collation ignores it.
                result = FieldValue(rs, 1);
                sList = FieldValue(rs, 2);
            }
        }
    }
    if (ok && bFound) {
        // A bad entry stops the restore midway: the failure is reported, and the text returned
        // keeps the breaks placed before that entry.
        result = LineBreaks::CrLfRestoreTrimmed(result, sList, &ok);
        if (!ok)
            sErrDescription = QStringLiteral("недопустимый список мест переноса строк «%1»").arg(sList);
    }
    if (!ok)
        ReportPlain(QStringLiteral("TextFromDBWidthCrLf: ") + sErrDescription);
    return result;
}

int clsHalvin::RecordInToDB(const QString& sTbl, const QString& fldText, const QString& fldCrLf,
                            const QString& sMultiLine, int rid)
{
    int result = -1;
    OnConnection(QStringLiteral("RecordInToDB: "), [&] {
        QString s;
        QString L;
        LineBreaks::CrLfSplit(sMultiLine, s, L);
        // The mask is made from sMultiLine because s no longer has its breaks. The result is not
        // looked at, so an entry is still written when its mask was not stored.
        if (!s.isEmpty())
            MaskToDB(sMultiLine, QStringLiteral("SP"));

        QString sTable;
        QString sText;
        QString sCrLf;
        QString sId;
        bool ok = TableName(sTbl, sTable) && ColumnName(sTable, fldText, sText) && ColumnName(sTable, fldCrLf, sCrLf)
                  && ColumnName(sTable, fldText + QStringLiteral("_ID"), sId);
        int nAffected = 0;
        // The empty text is tested before rid, so it deletes by id whatever rid is, and nAffected
        // counts the rows that had that id.
        if (ok && s.isEmpty()) {
            ok = ChangeRows(QStringLiteral("DELETE FROM ") + Quoted(sTable) + QStringLiteral(" WHERE ") + Quoted(sId)
                                + QStringLiteral(" = ?;"),
                            {rid}, nAffected);
        } else if (ok && rid > 0) {
            ok = ChangeRows(QStringLiteral("UPDATE ") + Quoted(sTable) + QStringLiteral(" SET ") + Quoted(sText)
                                + QStringLiteral(" = ?, ") + Quoted(sCrLf) + QStringLiteral(" = ? WHERE ") + Quoted(sId)
                                + QStringLiteral(" = ?;"),
                            {s, L, rid}, nAffected);
        } else if (ok && rid == 0) {
            // By text: one row per text. Rows that repeat it are merged into the
            // first, in one step.
            QList<qint64> ids;
            // Look-up and write must share the transaction: otherwise two computers could both
            // find no row and each insert the same text.
            ok = TransBegin();
            if (ok) {
                // Rows are matched by the column's collation, so one that differs only in letter
                // case can be found too. That is why the update below writes the text again along
                // with its breaks.
                ok = RowIdsOf(sTable, sId, sText, s, ids);
                if (ok && ids.isEmpty())
                    ok = ChangeRows(QStringLiteral("INSERT INTO ") + Quoted(sTable) + QStringLiteral(" (")
                                        + Quoted(sText) + QStringLiteral(", ") + Quoted(sCrLf)
                                        + QStringLiteral(") VALUES (?, ?);"),
                                    {s, L}, nAffected);
                else if (ok)
                    ok = UpdateFirstDeleteOthers(sTable, sId, ids, {{sText, s}, {sCrLf, L}}, nAffected);
                // The outcome of TransEnd replaces ok, so a commit that fails counts as a failure
                // and result stays -1.
                ok = TransEnd(ok);
            }
        } else if (ok) {
            // Only a negative rid with a text to store gets here.
            ok = false;
            sErrDescription = QStringLiteral("не указан номер записи");
        }
        if (ok)
            result = nAffected;
        return ok;
    });
    return result;
}

int clsHalvin::TextInToDB(const QString& sTbl, const QString& sFld, const QString& sFldCrLf, const QString& sTxt,
                          const QString& sNumCrLf, const QString& sCmpu, const QString& sUser)
{
    int result = -1;
    QString v = sTxt;
    // Each break becomes one blank before the trim, so breaks at the ends vanish as well. The
    // positions in sNumCrLf are stored as the caller gives them and are not checked against this
    // text.
    v = Text::Trim(v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    if (v.isEmpty())
        return result;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        QString sTable;
        QString sText;
        QString sCrLf;
        // TransBegin comes last in the chain, so an unknown name leaves no transaction open that
        // would have to be ended.
        ok = TableName(sTbl, sTable) && ColumnName(sTable, sFld, sText) && ColumnName(sTable, sFldCrLf, sCrLf)
             && TransBegin();
        if (ok) {
            const QString stamp = TimeStamp();
            QList<qint64> ids;
            int nAffected = 0;
            if (!RowIdsOf(sTable, kRowId, sText, v, ids)) {
                // The count failed: nothing is written.
                TransEnd(false);
                ok = false;
                result = 0;
            } else {
                // Rows are addressed by rowid, so the table needs no id column. Unlike
                // RecordInToDB, the update leaves the text column alone: a row found keeps its own
                // spelling and takes new breaks and a new stamp.
                if (ids.isEmpty())
                    ok = ChangeRows(QStringLiteral("INSERT INTO ") + Quoted(sTable) + QStringLiteral(" (")
                                        + Quoted(sText) + QStringLiteral(", ") + Quoted(sCrLf)
                                        + QStringLiteral(", CMPU, USR, NOW) VALUES (?, ?, ?, ?, ?);"),
                                    {v, sNumCrLf, sCmpu, sUser, stamp}, nAffected);
                else
                    ok = UpdateFirstDeleteOthers(sTable, kRowId, ids,
                                                 {{sCrLf, sNumCrLf},
                                                  {QStringLiteral("CMPU"), sCmpu},
                                                  {QStringLiteral("USR"), sUser},
                                                  {QStringLiteral("NOW"), stamp}},
                                                 nAffected);
                ok = TransEnd(ok);
                if (ok)
                    result = nAffected;
            }
        }
    }
    if (!ok)
        ReportCommon(QStringLiteral("TextInToDB:\r\n\r\n") + sErrDescription);
    return result;
}
