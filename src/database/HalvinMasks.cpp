/*
 * Stores line-break lists under the width pattern of a text, with one column for each position,
 * and applies them to texts of the same pattern. MaskArray loads the table into arrMasks, and
 * MaskToDB writes one list and then refreshes that cache. StringWithBreak2 reads the cache, while
 * StringWithBreak asks the database on each call. A stored list is found again only if the key
 * from LineBreaks::MaskOf equals the WidthPattern of the text.
 */
#include "database/HalvinSchema.h"
#include "database/LineBreaks.h"
#include "database/clsHalvin.h"

using HalvinSchema::Quoted;

namespace {

// The position columns of MASKS in the order of the cache's columns 0 to 6;
// column 7 holds the key.
const QStringList kMaskColumns = {
    QStringLiteral("SP"), QStringLiteral("SP_PRMA"), QStringLiteral("SP_PRMB"), QStringLiteral("PE"),
    QStringLiteral("VP"), QStringLiteral("VP_CD"),   QStringLiteral("VP_SU"),
};
constexpr int kKeyColumn = 7;
constexpr int kInitialRows = 8001;

// Gives -1 for a name not in the list, letter case included. Callers use the result as the cache
// column and also as the check that lets a column name into the SQL text.
int MaskColumn(const QString& fld)
{
    return int(kMaskColumns.indexOf(fld));
}

} // namespace

// Returns the number of affected rows, or -1 for an unknown column or a failure.
int clsHalvin::MaskToDB(const QString& str, const QString& fldBR)
{
    int result = -1;
    OnConnection(
        QStringLiteral("MaskToDB:\r\n"),
        [&] {
            QString sKey;
            QString sList;
            LineBreaks::MaskOf(str, sKey, sList);
            const int nColumn = MaskColumn(fldBR);
            bool ok = nColumn >= 0;
            if (!ok)
                sErrDescription = HalvinSchema::NoColumn(fldBR);
            // Update, else insert: one step, so that a key stays one row when two
            // computers store it at once.
            ok = ok && TransBegin();
            bool bInserted = false;
            if (ok) {
                int nAffected = 0;
                ok = ChangeRows(QStringLiteral("UPDATE MASKS SET ") + Quoted(fldBR)
                                    + QStringLiteral(" = ? WHERE MASK = ?;"),
                                {sList, sKey}, nAffected);
                if (ok && nAffected > 0) {
                    result = nAffected;
                } else if (ok) {
                    ok = ChangeRows(QStringLiteral("INSERT INTO MASKS (MASK, ") + Quoted(fldBR)
                                        + QStringLiteral(") VALUES (?, ?);"),
                                    {sKey, sList}, nAffected);
                    if (ok) {
                        result = nAffected;
                        bInserted = nAffected > 0;
                    }
                }
                // result was set before the transaction ended, so a failed end must withdraw it.
                if (!TransEnd(ok)) {
                    ok = false;
                    result = -1;
                }
            }
            if (ok && bInserted) {
                arrMasks = Table2D(8, kInitialRows);
                MaskArray();
            } else if (ok && result > 0) {
                // An update changes one cell of the cache; if the key is not cached, the cache
                // stays as it is until the next load.
                const qsizetype r = oFuncDB.FindTwoDimArray(arrMasks, sKey, kKeyColumn);
                if (r >= 0)
                    arrMasks(nColumn, r) = sList;
            }
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

// Works from arrMasks alone, so MaskArray must have run before. The text comes back unchanged when
// it is empty, the column is unknown, or no break list is cached for its pattern.
QString clsHalvin::StringWithBreak2(const QString& str, const QString& fld) const
{
    const int nColumn = MaskColumn(fld);
    if (str.isEmpty() || nColumn < 0)
        return str;
    const qsizetype r = oFuncDB.FindTwoDimArray(arrMasks, LineBreaks::WidthPattern(str), kKeyColumn);
    if (r < 0 || arrMasks(nColumn, r).isEmpty())
        return str;
    return LineBreaks::ApplyMask(str, arrMasks(nColumn, r));
}

// Queries on each call, so it also finds masks that another computer stored after the cache was
// loaded. A failure is reported and the text returned unchanged.
QString clsHalvin::StringWithBreak(const QString& str, const QString& fldBR)
{
    if (str.isEmpty())
        return str;
    QString sList;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return str;
        ok = MaskColumn(fldBR) >= 0;
        if (!ok) {
            sErrDescription = HalvinSchema::NoColumn(fldBR);
        } else {
            QSqlQuery rs = Recordset();
            ok = Execute(rs, QStringLiteral("SELECT ") + Quoted(fldBR) + QStringLiteral(" FROM MASKS WHERE MASK = ?;"),
                         {LineBreaks::WidthPattern(str)});
            if (ok && rs.next())
                sList = FieldValue(rs, 0);
        }
    }
    if (!ok) {
        ReportPlain(QStringLiteral("StringWithBreak: ") + sErrDescription);
        return str;
    }
    return sList.isEmpty() ? str : LineBreaks::ApplyMask(str, sList);
}

void clsHalvin::MaskArray()
{
    OnConnection(QStringLiteral("MaskArray: "), [&] {
        QString sColumns = QStringLiteral("MASK");
        for (const QString& c : kMaskColumns)
            sColumns += QStringLiteral(", ") + Quoted(c);
        bool ok;
        int i = 0;
        {
            QSqlQuery rs = Recordset();
            ok = Execute(rs,
                         QStringLiteral("SELECT ") + sColumns
                             + QStringLiteral(" FROM MASKS WHERE MASK IS NOT NULL AND LEN(MASK) > 0 ORDER BY MASK;"));
            while (NextRow(rs, ok)) {
                if (i >= arrMasks.RowCount())
                    arrMasks.Resize(arrMasks.FieldCount(), i + 1);
                // The query names MASK first but the cache keeps it last: field 0 goes to column
                // 7, and fields 1 to 7 go to columns 0 to 6.
                arrMasks(kKeyColumn, i) = FieldValue(rs, 0);
                for (int c = 0; c < kMaskColumns.size(); ++c)
                    arrMasks(c, i) = FieldValue(rs, c + 1);
                ++i;
            }
        }
        // N masks and one empty row after them.
        if (ok) {
            // With 3 masks the table ends at 4 rows and row 3 is blank. It is cleared explicitly
            // because rows are overwritten in place and this one could still hold an older mask.
            arrMasks.Resize(arrMasks.FieldCount(), i + 1);
            for (int c = 0; c < arrMasks.FieldCount(); ++c)
                arrMasks(c, i) = QString();
        }
        return ok;
    });
}
