/*
 * Reads and writes the technical-requirement points in table TTS, the storage names in TTSTORS and
 * the joined TT text in DOCUS. The free functions build the column names, grouping keys and
 * escaped text; the clsHalvin methods hand OnConnection a lambda that runs the SQL and passes its
 * outcome back through captured locals. Readers fill a Table2D, and the writers return a count of
 * changed rows that is set only once their statements have succeeded. Where several statements
 * belong together they stand between TransBegin and TransEnd, and the result is taken after
 * TransEnd has answered.
 */
#include "database/tt/HalvinTT.h"

#include "app/Commun.h"
#include "app/VbText.h"
#include "database/clsHalvin.h"

#include <algorithm>

namespace HalvinTT {

QString StorageColumn(int nStor)
{
    // The result becomes part of SQL text, so a number outside the range must give nothing;
    // callers test for empty before they build a statement.
    if (nStor < 0 || nStor >= kStorageCount)
        return QString();
    // Width 2 in base 10 with a zero as filler: 7 gives "ST07", 39 gives "ST39".
    return QStringLiteral("ST%1").arg(nStor, 2, 10, QLatin1Char('0'));
}

QString KeyByOboz(const QString& sOboz)
{
    const QString key = Text::Trim(sOboz);
    const qsizetype first = key.indexOf(u'.');
    const qsizetype last = key.lastIndexOf(u'.');
    // For "АБВГ.301234.005" the dots are at 4 and 11, so seven characters from 4 are taken. One
    // dot makes first equal last, none makes both -1, and either way the key stays whole. With
    // more than two dots the inner ones remain: "A.1.2.B" gives ".1.2".
    if (first >= 0 && first < last)
        return key.mid(first, last - first);
    return key;
}

QString KeyByText(const QString& sText)
{
    // The outer Trim is needed because a line break at either end becomes a blank only in the
    // replacement. A lone "\n" is not replaced.
    return Text::Trim(Text::Trim(sText).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

namespace {

const QString kTtPointSeparator = QStringLiteral("•");
const QString kTtSeparatorEscaped = QStringLiteral("&#8226;");
const QString kTtAmpersandEscaped = QStringLiteral("&amp;");

} // namespace

QString TTJoined(const QStringList& points)
{
    QStringList escaped;
    escaped.reserve(points.size());
    // Each point is a copy, since replace changes the string in place. The ampersand goes first;
    // the other way round, the "&" of a fresh "&#8226;" would be escaped again. "a•b & c" becomes
    // "a&#8226;b &amp; c".
    for (QString point : points)
        escaped.append(point.replace(u'&', kTtAmpersandEscaped).replace(kTtPointSeparator, kTtSeparatorEscaped));
    return escaped.join(kTtPointSeparator);
}

QStringList TTSplit(const QString& sTT)
{
    // Empty points between two separators are kept. Below, the separator is restored before the
    // ampersand: a point that read "&#8226;" is stored as "&amp;#8226;", and the opposite order
    // would turn it into "•".
    QStringList points = sTT.split(kTtPointSeparator);
    // Every "&" of a point was escaped, so "&#8226;" stands only for a "•".
    for (QString& point : points)
        point.replace(kTtSeparatorEscaped, kTtPointSeparator).replace(kTtAmpersandEscaped, QStringLiteral("&"));
    return points;
}

} // namespace HalvinTT

namespace {

// An empty result row: what the window finds when a list is empty.
Table2D OneEmptyRow(qsizetype nFields)
{
    return Table2D(nFields, 1);
}

// A list read: its rows, one empty row when it has none, no rows at all when
// the reading failed or found no connection.
Table2D RowsOrOneEmpty(bool ok, const Table2D& rows)
{
    // Rows read before a failure are dropped, but the field count is kept, so a caller can tell a
    // failure (no rows) from an empty list (one row).
    if (!ok)
        return Table2D(rows.FieldCount(), 0);
    return rows.RowCount() > 0 ? rows : OneEmptyRow(rows.FieldCount());
}

} // namespace

Table2D clsHalvin::TTGroups()
{
    Table2D result(2, 0);
    const bool ok = OnConnection(QStringLiteral("TTGroups: "), [&] {
        // Groups live in TTS beside the points: a row counts as one when its GRP_NAME is filled
        // and not numeric. An empty list stays without rows here, so it looks the same as a failed
        // reading.
        return RowsInto(QStringLiteral("SELECT GRP_NUMB, GRP_NAME FROM TTS "
                                       "WHERE (NOT ISNUMERIC(GRP_NAME)) AND (LEN(GRP_NAME)>0) "
                                       "AND (GRP_NAME IS NOT NULL) ORDER BY GRP_NUMB;"),
                        {}, result);
    });
    return ok ? result : Table2D(2, 0);
}

Table2D clsHalvin::TTPointsFromDB(const QString& sGroup)
{
    Table2D result(HalvinTT::PointFieldCount, 0);
    // The group is a prefix compared as it stands, not a pattern.
    OnConnection(QStringLiteral("TTPointsFromDB: "), [&] {
        // The group is bound twice, for its length and for the comparison: "12" finds "12" and
        // "1204" but not "21". The outcome of OnConnection is not passed on, so no rows may also
        // mean a failure.
        return RowsInto(QStringLiteral("SELECT TT_ID, TT, GRP_NUMB, DESCRIPTION FROM TTS "
                                       "WHERE (TT_ID > ?) AND (substr(GRP_NUMB, 1, length(?)) = ?) "
                                       "AND (TT IS NOT NULL) ORDER BY TT;"),
                        {HalvinTT::kLastReservedId, sGroup, sGroup}, result);
    });
    return result;
}

Table2D clsHalvin::TTStorageFromDB(int iNumStor)
{
    Table2D result(3, 0);
    const QString sColumn = HalvinTT::StorageColumn(iNumStor);
    // A column name cannot be a bound parameter, so it is joined into the statement; a bad number
    // ends here, before a connection is asked for.
    if (sColumn.isEmpty()) {
        ReportPlain(QStringLiteral("TTStorageFromDB: ")
                    + QStringLiteral("хранилища технических требований %1 нет").arg(iNumStor));
        return result;
    }
    const bool ok = OnConnection(QStringLiteral("TTStorageFromDB: "), [&] {
        // The storage column holds the point's place in the storage, counted from 1 as
        // TTSaveStorageInToDB writes it; 0 means the point is not in it. The same column therefore
        // both filters and sorts.
        return RowsInto(QStringLiteral("SELECT TT_ID, TT, GRP_NUMB FROM TTS WHERE ") + sColumn
                            + QStringLiteral(" > 0 AND TT_ID > ? ORDER BY ") + sColumn + u';',
                        {HalvinTT::kLastReservedId}, result);
    });
    return RowsOrOneEmpty(ok, result);
}

Table2D clsHalvin::TTFavoritesFromDB()
{
    Table2D result(3, 0);
    const bool ok = OnConnection(
        QStringLiteral("TTFavoritesFromDB: \r\n"),
        [&] {
            // FAVOR = 1 is the mark TTFavoriteChange sets.
            return RowsInto(QStringLiteral("SELECT TT_ID, TT, GRP_NUMB FROM TTS WHERE FAVOR = 1 ORDER BY GRP_NUMB;"),
                            {}, result);
        },
        &clsHalvin::ReportCommon);
    return RowsOrOneEmpty(ok, result);
}

Table2D clsHalvin::TTStorageNameFromDB()
{
    Table2D result(HalvinTT::StorageNameFieldCount, 0);
    const bool ok = OnConnection(QStringLiteral("TTStorageNameFromDB: "), [&] {
        // Sorting the keys as text gives number order because they are padded: "ST09" comes before
        // "ST10".
        return RowsInto(QStringLiteral("SELECT STOR_NUMB, STOR_NAME FROM TTSTORS "
                                       "WHERE STOR_NUMB LIKE 'ST%' ORDER BY STOR_NUMB;"),
                        {}, result);
    });
    return RowsOrOneEmpty(ok, result);
}

void clsHalvin::TTFromDOCUS(Table2D& arrPointsByOboz, Table2D& arrPointsByNaim, Table2D& arrPointsByMate)
{
    // Set before the connection is tried, so the caller gets one empty row in each list even when
    // nothing can be read.
    arrPointsByOboz = OneEmptyRow(HalvinTT::DrawingTTFieldCount);
    arrPointsByNaim = OneEmptyRow(HalvinTT::DrawingTTFieldCount);
    arrPointsByMate = OneEmptyRow(HalvinTT::DrawingTTFieldCount);
    struct Source {
        const char* field;
        Table2D* out;
    };
    const Source sources[] = {{"OBOZ", &arrPointsByOboz}, {"NAIM", &arrPointsByNaim}, {"MATE", &arrPointsByMate}};
    OnConnection(QStringLiteral("TTFromDOCUS: "), [&] {
        // The lists are read one after another and the first failure stops the rest: lists already
        // read keep their rows, the others keep their empty row.
        for (const Source& src : sources) {
            const QString f = QString::fromLatin1(src.field);
            Table2D rows(HalvinTT::DrawingTTFieldCount, 0);
            if (!RowsInto(QStringLiteral("SELECT ") + f
                              + QStringLiteral(", DOCUS_TT FROM DOCUS "
                                               "WHERE NOT (DOCUS_TT IS NULL OR DOCUS_TT='') AND NOT (")
                              + f + QStringLiteral(" IS NULL OR ") + f + QStringLiteral("='') ORDER BY ") + f + u';',
                          {}, rows))
                return false;
            // The raw value gives way to its key only after the query has sorted by the raw value.
            // Rows with equal keys are kept and need not be neighbours: "АБВГ.301234.005" and
            // "ВГДЕ.301234.001" share ".301234" but sort by their prefixes.
            for (qsizetype r = 0; r < rows.RowCount(); ++r)
                rows(HalvinTT::DrawingTTKey, r) = f == QLatin1String("OBOZ")
                                                      ? HalvinTT::KeyByOboz(rows(HalvinTT::DrawingTTKey, r))
                                                      : HalvinTT::KeyByText(rows(HalvinTT::DrawingTTKey, r));
            if (rows.RowCount() > 0)
                *src.out = rows;
        }
        return true;
    });
}

int clsHalvin::TTPointInToDB(const QString& sPointDB, int& rid, const QString& sGroup, const QString& sDescr)
{
    // -1 stays when a statement fails and when a point to be added is already there; 0 means that
    // a delete or update matched no row.
    int result = -1;
    OnConnection(QStringLiteral("TTPointInToDB: "), [&] {
        bool ok = true;
        int nAffected = 0;
        // Text and rid choose the action: no text deletes row rid, a rid up to kLastReservedId
        // adds a point, a higher one updates that row.
        if (sPointDB.isEmpty()) {
            // The reserved rows are not points and are never deleted here.
            ok = ChangeRows(QStringLiteral("DELETE FROM TTS WHERE TT_ID=? AND TT_ID > ?;"),
                            {rid, HalvinTT::kLastReservedId}, nAffected);
            if (ok)
                result = nAffected;
        } else if (rid <= HalvinTT::kLastReservedId) {
            // The test for the text and the new id are one step for every
            // computer sharing the file.
            ok = TransBegin();
            int nNewId = 0;
            if (ok) {
                // Only a count of 0 lets the insert run. Otherwise the transaction ends with
                // nothing added and the lambda can still return true, so -1 is the caller's only
                // sign of a duplicate.
                const int nSame = RecordsCount(QStringLiteral("TTS"), QStringLiteral("TT"), sPointDB);
                if (nSame == 0) {
                    // The maximum keeps new ids above the reserved rows: with no points yet the
                    // first id is 12, after a highest id of 57 it is 58.
                    nNewId = std::max(MaxCounterValue(QStringLiteral("TTS"), QStringLiteral("TT_ID")),
                                      HalvinTT::kLastReservedId)
                             + 1;
                    ok = ChangeRows(
                        QStringLiteral("INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION) VALUES (?,?,?,?);"),
                        {nNewId, sPointDB, sGroup, sDescr}, nAffected);
                }
                ok = TransEnd(ok);
                if (ok && nSame == 0) {
                    result = nAffected;
                    // The new id goes back only to a caller that passed 0; another rid up to
                    // kLastReservedId adds the point too but is left unchanged.
                    if (rid == 0 && result == 1)
                        rid = nNewId;
                }
            }
        } else {
            // sGroup is not used here: an update keeps the point's group, which
            // TTPointsGroupChange alters.
            ok = ChangeRows(QStringLiteral("UPDATE TTS SET TT=?, DESCRIPTION=? WHERE TT_ID=?;"),
                            {sPointDB, sDescr, rid}, nAffected);
            if (ok)
                result = nAffected;
        }
        return ok;
    });
    return result;
}

int clsHalvin::TTPointsGroupChange(const Table2D& arrPoints)
{
    int result = 0;
    if (arrPoints.Value(HalvinTT::PointText, 0).isEmpty())
        return result;
    OnConnection(QStringLiteral("TTPointsGroupChange: "), [&] {
        // All rows move or none.
        int nSum = 0;
        bool ok = TransBegin();
        if (ok) {
            // The first row without text ends the list; rows after it are not moved, and this is
            // no failure.
            for (qsizetype r = 0; ok && r < arrPoints.RowCount() && !arrPoints.Value(HalvinTT::PointText, r).isEmpty();
                 ++r) {
                int nAffected = 0;
                // By its number a point moves alone; points sharing its text stay.
                bool bById = false;
                // An id that is not a number leads to the update by text, which moves every row
                // with that text, so the sum can exceed the number of rows given.
                const int nId = arrPoints.Value(HalvinTT::PointId, r).toInt(&bById);
                ok = bById ? ChangeRows(QStringLiteral("UPDATE TTS SET GRP_NUMB = ? WHERE TT_ID = ?;"),
                                        {arrPoints.Value(HalvinTT::PointGroup, r), nId}, nAffected)
                           : ChangeRows(
                               QStringLiteral("UPDATE TTS SET GRP_NUMB = ? WHERE TT = ?;"),
                               {arrPoints.Value(HalvinTT::PointGroup, r), arrPoints.Value(HalvinTT::PointText, r)},
                               nAffected);
                nSum += nAffected;
            }
            ok = TransEnd(ok);
        }
        if (ok)
            result = nSum;
        return ok;
    });
    return result;
}

int clsHalvin::TTFavoriteChange(const QString& sPointDB, int iIndex)
{
    int result = 0;
    if (sPointDB.isEmpty())
        return result;
    OnConnection(
        QStringLiteral("TTFavoriteChange: \r\n"),
        [&] {
            int nAffected = 0;
            // iIndex 0 sets the mark and any other value clears it. The match is by text, so
            // points with the same text change together.
            const bool ok = ChangeRows(QStringLiteral("UPDATE TTS SET FAVOR = ? WHERE TT = ?;"),
                                       {iIndex == 0 ? 1 : 0, sPointDB}, nAffected);
            if (ok)
                result = nAffected;
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

int clsHalvin::TTSaveStorageInToDB(const QStringList& arrTextTT, int nNumStor, int* pnLeftOut)
{
    int result = 0;
    const QString sColumn = HalvinTT::StorageColumn(nNumStor);
    if (sColumn.isEmpty()) {
        ReportPlain(QStringLiteral("TTSaveStorageInToDB: ")
                    + QStringLiteral("хранилища технических требований %1 нет").arg(nNumStor));
        return result;
    }
    OnConnection(QStringLiteral("TTSaveStorageInToDB: "), [&] {
        // Emptying and refilling are one step: a failure leaves the storage as
        // it was.
        int nSum = 0;
        int nLeftOut = 0;
        bool ok = TransBegin();
        if (ok) {
            int nAffected = 0;
            ok = ChangeRows(QStringLiteral("UPDATE TTS SET ") + sColumn + QStringLiteral(" = 0 WHERE TT_ID > ?;"),
                            {HalvinTT::kLastReservedId}, nAffected);
            // value(0) is empty for a list without items as well, so such a list, or one whose
            // first text is empty, just clears the storage and returns 0.
            if (ok && !arrTextTT.value(0).isEmpty()) {
                for (qsizetype j = 0; ok && j < arrTextTT.size(); ++j) {
                    // Places count from 1 because 0 means "not stored". A text given twice keeps
                    // its later place and counts twice: A, B, A leaves A at 3 and B at 2, with a
                    // sum of 3.
                    ok = ChangeRows(QStringLiteral("UPDATE TTS SET ") + sColumn + QStringLiteral(" = ? WHERE TT = ?;"),
                                    {int(j + 1), arrTextTT[j]}, nAffected);
                    nSum += nAffected;
                    // A text that no row of TTS holds is counted and skipped; it does not undo the
                    // others.
                    if (nAffected == 0 && !arrTextTT[j].isEmpty())
                        ++nLeftOut;
                }
            }
            ok = TransEnd(ok);
        }
        if (ok) {
            result = nSum;
            // Written only on success, so the caller should set its own starting value.
            if (pnLeftOut)
                *pnLeftOut = nLeftOut;
        }
        return ok;
    });
    return result;
}

int clsHalvin::TTStorageNameUpdate(const QString& sStorKey, const QString& sStorName)
{
    int result = 0;
    OnConnection(QStringLiteral("TTStorageNameUpdate: "), [&] {
        int nAffected = 0;
        // The key is the column form, such as "ST07". A key without a row changes nothing and
        // gives 0; no row is added.
        const bool ok = ChangeRows(QStringLiteral("UPDATE TTSTORS SET STOR_NAME = ? WHERE STOR_NUMB = ?;"),
                                   {sStorName, sStorKey}, nAffected);
        if (ok)
            result = nAffected;
        return ok;
    });
    return result;
}

int clsHalvin::TTToDOCUS(const QString& sOboz, const QString& /*sNaim*/, const QString& sIzme, const QString& sTT)
{
    int result = 0;
    if (sTT.isEmpty())
        return result;
    if (sOboz.isEmpty()) {
        Commun::MsgWarn(QStringLiteral("Обозначение не задано\r\nТТ не будут добавлены в базу данных"), vbOKOnly);
        return result;
    }
    // Told with the file the connection found.
    QString sPrompt;
    // The empty prefix and nullptr leave the report to the code after the call, which has the full
    // text.
    const bool bStored = OnConnection(
        QString(),
        [&] {
            sPrompt = QStringLiteral("TTToDOCUS:\r\nТТ документа «%1» не записаны в базу данных %2: ")
                          .arg(sOboz, FileShown());
            // A row without a change number belongs to every change, so a second
            // store updates the row the first one added.
            int nAffected = 0;
            bool ok = TransBegin();
            if (ok) {
                // With rows for changes "1", "2" and none, storing for "2" updates the last two
                // and returns 2. With a row for "1" alone nothing matches, and a row without a
                // change number is added.
                ok = ChangeRows(QStringLiteral("UPDATE DOCUS SET DOCUS_TT = ? WHERE OBOZ = ? "
                                               "AND (IZME = ? OR IZME IS NULL OR IZME = '');"),
                                {sTT, sOboz, sIzme}, nAffected);
                if (ok && nAffected == 0)
                    ok = ChangeRows(QStringLiteral("INSERT INTO DOCUS (OBOZ, DOCUS_TT) VALUES (?,?);"), {sOboz, sTT},
                                    nAffected);
                ok = TransEnd(ok);
            }
            if (ok)
                result = nAffected;
            return ok;
        },
        nullptr);
    // sPrompt is still empty when the lambda never ran, and then nothing is reported from here.
    if (!bStored && !sPrompt.isEmpty())
        ReportCommon(sPrompt + sErrDescription);
    return result;
}
