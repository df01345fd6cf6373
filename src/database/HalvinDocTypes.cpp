/*
 * Reads the TDOCS table of document types, renumbers its NUMB order and translates between a
 * type's name and its code. The readers copy rows into a Table2D while the connection guard lives,
 * then filter and lay them out once it has ended; failures are reported after the guard too. The
 * list reader joins name and code with three blanks, and DocumCodeByDocumType splits them at the
 * same blanks.
 */
#include "database/HalvinDocTypes.h"

#include "app/VbText.h"
#include "database/HalvinQuickSort.h"
#include "database/HalvinSchema.h"
#include "database/LineBreaks.h"
#include "database/clsHalvin.h"

namespace HalvinDocTypes {

// Text order, not number order: "299" passes, but "300" does not, being longer than its prefix
// "3".
bool IsCadWeight(const QString& w)
{
    return w.size() == 3 && QString::compare(w, QStringLiteral("3")) < 0;
}

// A fourth character changes the class: "205" is a CAD weight, "2050" a specification one. "300"
// passes by the second test, while "3" alone and an empty weight belong to neither class.
bool IsSpecWeight(const QString& w)
{
    return (w.size() > 3 && QString::compare(w, QStringLiteral("2")) > 0)
           || QString::compare(w, QStringLiteral("3")) > 0;
}

void SortTDocByWeight(Table2D& arrTDoc, qsizetype l, qsizetype h)
{
    HalvinQuickSort::Sort(
        arrTDoc, kWeightField, [](const QString& w) -> const QString& { return w; }, arrTDoc.FieldCount() - 1, l, h);
}

// Zeros keep the count order when numbers are compared as text: 7 gives "007", 42 gives "042".
// This holds up to 999.
QString NumbText(qsizetype k)
{
    return QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
}

} // namespace HalvinDocTypes

// The row count tells the outcomes apart: a failed query returns no rows at all, while no
// connection or no named type returns a table of one row.
Table2D clsHalvin::DocTypeFromDB()
{
    Table2D result(12, 0);
    Table2D rows(8, 0);
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return Table2D(12, 1);
        ok = RowsInto(QStringLiteral("SELECT TDOC_ID, CDOC, TDOC, SP, SDOC, GDOC, NUMB, WDOC FROM TDOCS "
                                     "WHERE SPDS = 0 ORDER BY NUMB;"),
                      {}, rows);
    }
    if (!ok) {
        ReportPlain(QStringLiteral("DocTypeFromDB: ") + sErrDescription);
        return result;
    }
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        const QString& sTdoc = rows(2, r);
        if (sTdoc.isEmpty())
            continue;
        // Fields not set below stay empty. DocTypeShift takes the id from field 0 and sorts on
        // kWeightField, so those two must keep their places.
        QStringList row(12);
        row[0] = rows(0, r);
        row[4] = rows(1, r);
        row[5] = sTdoc;
        row[6] = LineBreaks::CrLfRestore(sTdoc, rows(3, r));
        row[7] = rows(4, r);
        row[9] = rows(5, r);
        row[10] = rows(6, r);
        row[HalvinDocTypes::kWeightField] = rows(7, r);
        result.AppendRow(row);
    }
    return result.RowCount() > 0 ? result : Table2D(12, 1);
}

// The flags are tried in order, so bforWordSPDS counts only when the other three are false; with
// none set, neither weight nor SPDS filters. A failed query gives an empty list, but no connection
// or no match gives one empty string.
QStringList clsHalvin::DocTypeFromDB(const QString& fld, bool bForCAD, bool bForSpec, bool bForWordESKD,
                                     bool bforWordSPDS)
{
    // The weight classes are tested here; the SPDS flag by the database.
    bool (*weightClass)(const QString&) = nullptr;
    QString sSpds;
    if (bForCAD && bForSpec)
        sSpds = QStringLiteral(" AND SPDS = 0");
    else if (bForCAD)
        weightClass = HalvinDocTypes::IsCadWeight;
    else if (bForSpec || bForWordESKD)
        weightClass = HalvinDocTypes::IsSpecWeight;
    else if (bforWordSPDS)
        sSpds = QStringLiteral(" AND SPDS = 1");

    Table2D rows(4, 0);
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return {QString()};
        QString sColumn;
        // A column name cannot be bound as a value, so it is spliced into the statement, and only
        // as ColumnName resolved it.
        ok = ColumnName(QStringLiteral("TDOCS"), fld, sColumn);
        if (ok) {
            const QString c = HalvinSchema::Quoted(sColumn);
            // The count covers the whole table, before SPDS and weight narrow the list: a name
            // shared with a type left out still gets its code appended.
            ok = RowsInto(QStringLiteral("SELECT ") + c
                              + QStringLiteral(", CDOC, WDOC, (SELECT COUNT(*) FROM TDOCS t WHERE t.TDOC = TDOCS.") + c
                              + QStringLiteral(") FROM TDOCS WHERE ") + c + QStringLiteral(" IS NOT NULL") + sSpds
                              + QStringLiteral(" ORDER BY NUMB;"),
                          {}, rows);
        }
    }
    if (!ok) {
        ReportPlain(QStringLiteral("DocTypeFromDB: ") + sErrDescription);
        return QStringList();
    }
    QStringList result;
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        if (weightClass && !weightClass(rows(2, r)))
            continue;
        // Types of one name with different codes stay apart.
        result.append(rows(3, r).toInt() > 1 ? rows(0, r) + QStringLiteral("   ") + rows(1, r) : rows(0, r));
    }
    if (result.isEmpty())
        result.append(QString());
    return result;
}

void clsHalvin::SortTDocByWeight(Table2D& arrTDoc, qsizetype l, qsizetype h)
{
    HalvinDocTypes::SortTDocByWeight(arrTDoc, l, h);
}

// With both sID and sNumb given, one row gets that number. Otherwise arrTDocDB is sorted in place
// and its rows are renumbered from "000"; the caller's table stays sorted even when the write
// fails.
int clsHalvin::DocTypeShift(const QString& sID, const QString& sNumb, Table2D& arrTDocDB)
{
    int result = 0;
    bool ok = true;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        if (!sID.isEmpty() && !sNumb.isEmpty()) {
            ok = ChangeRows(QStringLiteral("UPDATE TDOCS SET NUMB = ? WHERE TDOC_ID = ?;"), {sNumb, sID}, result);
        } else {
            SortTDocByWeight(arrTDocDB, 0, arrTDocDB.RowCount() - 1);
            // All numbers or none: a failure leaves the old order.
            int nSum = 0;
            ok = TransBegin();
            if (ok) {
                for (qsizetype k = 0; ok && k < arrTDocDB.RowCount(); ++k) {
                    int nAffected = 0;
                    ok = ChangeRows(QStringLiteral("UPDATE TDOCS SET NUMB = ? WHERE TDOC_ID = ?;"),
                                    {HalvinDocTypes::NumbText(k), arrTDocDB(0, k)}, nAffected);
                    nSum += nAffected;
                }
                ok = TransEnd(ok);
            }
            if (ok)
                result = nSum;
        }
    }
    if (!ok) {
        ReportPlain(QStringLiteral("DocTypeShift: ") + sErrDescription);
        return 0;
    }
    return result;
}

bool clsHalvin::DocTypeSwapNumbers(const QString& sIdA, const QString& sNumbA, const QString& sIdB,
                                   const QString& sNumbB)
{
    bool ok = false;
    bool bBoth = false;
    {
        const Connection conn(*this);
        if (!conn)
            return false;
        ok = TransBegin();
        if (ok) {
            const QString sql = QStringLiteral("UPDATE TDOCS SET NUMB = ? WHERE TDOC_ID = ?;");
            int nA = 0;
            int nB = 0;
            ok = ChangeRows(sql, {sNumbA, sIdA}, nA);
            // If A's id matches no row, B is not touched; unless both updates hit exactly one row,
            // the transaction is rolled back.
            if (ok && nA == 1)
                ok = ChangeRows(sql, {sNumbB, sIdB}, nB);
            bBoth = ok && nA == 1 && nB == 1;
            if (!TransEnd(bBoth)) {
                ok = false;
                bBoth = false;
            }
        }
    }
    if (!ok)
        ReportPlain(QStringLiteral("DocTypeSwapNumbers: ") + sErrDescription);
    return bBoth;
}

QString clsHalvin::DocumCodeByDocumType(const QString& sTdoc, const QString& sCdoc)
{
    // A list element carries its code after three blanks.
    const qsizetype p = Text::InStr(sTdoc, QStringLiteral("   "));
    if (p > 0)
        return Text::Trim(Text::Mid(sTdoc, p));

    QString result;
    OnConnection(QStringLiteral("DocumCodeByDocumType: "), [&] {
        bool ok = true;
        // One match yields its stored code; several make the name ambiguous, so the caller's sCdoc
        // decides; none leaves the result empty.
        const int nCount = RecordsCount(QStringLiteral("TDOCS"), QStringLiteral("TDOC"), sTdoc);
        if (nCount == 1) {
            QVariant v;
            ok = ScalarOf(QStringLiteral("SELECT CDOC FROM TDOCS WHERE TDOC = ?;"), {sTdoc}, v);
            if (ok && v.isValid() && !v.isNull())
                result = v.toString();
        } else if (nCount > 1) {
            result = sCdoc;
        }
        return ok;
    });
    return result;
}

QString clsHalvin::DocumTypeByDocumCode(const QString& sCdoc, bool bSPDS)
{
    QString result;
    OnConnection(QStringLiteral("DocumTypeByDocumCode: "), [&] {
        bool ok = true;
        if (RecordsCount(QStringLiteral("TDOCS"), QStringLiteral("CDOC"), sCdoc) > 0) {
            QVariant v;
            // The count above ignores bSPDS, so this query may still find no row; v is then
            // invalid and the result stays empty.
            ok = ScalarOf(QStringLiteral("SELECT TDOC FROM TDOCS WHERE CDOC = ?")
                              + (bSPDS ? QStringLiteral(" AND SPDS = 1;") : QStringLiteral(";")),
                          {sCdoc}, v);
            if (ok && v.isValid() && !v.isNull())
                result = v.toString();
        }
        return ok;
    });
    return result;
}
