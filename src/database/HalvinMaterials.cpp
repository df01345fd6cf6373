/*
 * Reads materials, purchased items and standard items from the database into lists, sorts them,
 * and writes new or changed entries back. The free functions supply the sort keys, headings and
 * the test for a standard; the clsHalvin methods pass their own clsFunc to the sorts and run the
 * queries. StanPrchMateFromDB first reads its rows within a connection, then filters and sorts
 * them after it has ended. Writes that need a look-up or a second statement run in a transaction,
 * and their count is taken over only once it has ended well.
 */
#include "database/HalvinMaterials.h"

#include "app/VbText.h"
#include "app/clsFunc.h"
#include "attributes/clsAttDoc.h"
#include "database/HalvinQuickSort.h"
#include "database/HalvinSchema.h"
#include "database/LineBreaks.h"
#include "database/clsHalvin.h"

#include <functional>

namespace {

using KeyOf = std::function<QString(const QString&)>;

// The returned function holds references to oFunc and arrStd, so it may be used only while both
// exist. The three texts that StanForSort fills are dropped; its return value alone is the key.
KeyOf StandardKey(const clsFunc& oFunc, const QStringList& arrStd)
{
    return [&oFunc, &arrStd](const QString& s) {
        QString sStanWithNumb, sNameBeforeStan, sStanNumb;
        return oFunc.StanForSort(s, arrStd, sStanWithNumb, sNameBeforeStan, sStanNumb);
    };
}

KeyOf NameKey(const clsFunc& oFunc, const QStringList& arrStd)
{
    return [&oFunc, &arrStd](const QString& s) { return oFunc.NaimBeforeStanForSort(s, arrStd); };
}

} // namespace

namespace HalvinMaterials {

QString FrequentMates()
{
    return QStringLiteral("---Часто используемые материалы...");
}
QString InfrequentMates()
{
    return QStringLiteral("---Редко используемые материалы...");
}
QString AssignedMates()
{
    return QStringLiteral("---Назначенные материалы...");
}
QString LastAllMates()
{
    return QStringLiteral("---Последние материалы...");
}
// Stands for materials without a group in both directions: StanPrchMateFromDB gives this label to
// rows with a blank MATEGR and turns it back into a search for blank groups.
QString OtherMatesGroup()
{
    return QStringLiteral("Другие материалы");
}

// The standard may stand anywhere in the item. An empty list matches nothing, while an empty entry
// in the list would match every item.
bool IsStandardItem(const QString& sItem, const QStringList& arrStd)
{
    for (const QString& s : arrStd)
        if (sItem.contains(s, Qt::CaseInsensitive))
            return true;
    return false;
}

// Sorts in two passes: all rows by their standard, then each run of rows with the same standard
// key by the name before the standard. The second pass depends on the first having put equal keys
// side by side.
void SortByStan(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd)
{
    const qsizetype h = arrStan.RowCount() - 1;
    if (h <= 0)
        return;
    const qsizetype ub1 = arrStan.FieldCount() - 1;
    SortByStandard(oFunc, arrStan, arrStd, ub1, 0, h);

    const KeyOf key = StandardKey(oFunc, arrStd);
    qsizetype first = 0;
    QString runKey = key(arrStan(clsHalvin::ItemNaim, 0));
    // r goes one past the last row so that the last run is closed too. With keys A, A, B the run 0
    // to 1 is sorted at r = 2 and the run 2 to 2 at r = 3. Testing r <= h before comparing matters
    // when runKey is empty, as k is empty at the end as well.
    for (qsizetype r = 1; r <= h + 1; ++r) {
        const QString k = r <= h ? key(arrStan(clsHalvin::ItemNaim, r)) : QString();
        if (r <= h && k == runKey)
            continue;
        // Only rows already passed are moved, so the key just read from row r stays valid for the
        // next run.
        SortByNaimBeforeStandart(oFunc, arrStan, arrStd, ub1, first, r - 1);
        first = r;
        runKey = k;
    }
}

// ub1 is the index of the last field, as SortByStan passes it; l and h are the first and last row
// to sort, both included.
void SortByStandard(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd, qsizetype ub1, qsizetype l,
                    qsizetype h)
{
    HalvinQuickSort::Sort(arrStan, clsHalvin::ItemNaim, StandardKey(oFunc, arrStd), ub1, l, h);
}

void SortByNaimBeforeStandart(const clsFunc& oFunc, Table2D& arrStan, const QStringList& arrStd, qsizetype ub1,
                              qsizetype l, qsizetype h)
{
    HalvinQuickSort::Sort(arrStan, clsHalvin::ItemNaim, NameKey(oFunc, arrStd), ub1, l, h);
}

} // namespace HalvinMaterials

QString clsHalvin::FREQUENT_MATES()
{
    return HalvinMaterials::FrequentMates();
}
QString clsHalvin::INFREQUENT_MATES()
{
    return HalvinMaterials::InfrequentMates();
}
QString clsHalvin::ASSIGNED_MATES()
{
    return HalvinMaterials::AssignedMates();
}
QString clsHalvin::LAST_ALL_MATES()
{
    return HalvinMaterials::LastAllMates();
}

// On success the list starts with three headings, so the first material stands at index 3. A
// failure gives three empty strings, which lets callers read the heading places either way.
QStringList clsHalvin::FrequentMatesFromDB(const QString& tbl, const QString& fld, bool bFrequent, bool bInfrequent,
                                           bool bLast, const QString& sMateMCAD)
{
    const QStringList failed(3);
    QStringList result;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return failed;

        // With no list flag set, the names stored for the given CAD material are returned. The
        // first empty name is still appended and then ends the list.
        if (!sMateMCAD.isEmpty() && !bFrequent && !bInfrequent && !bLast) {
            result = {LAST_ALL_MATES(), FREQUENT_MATES(), INFREQUENT_MATES()};
            for (const QString& m : MateObozByMateAI(sMateMCAD)) {
                result.append(m);
                if (m.isEmpty())
                    break;
            }
            return result;
        }

        // The headings leave out the list being asked for: with bFrequent, FREQUENT_MATES is
        // missing and the other three are given.
        if (bFrequent)
            result = {ASSIGNED_MATES(), LAST_ALL_MATES(), INFREQUENT_MATES()};
        else if (bInfrequent)
            result = {ASSIGNED_MATES(), FREQUENT_MATES(), LAST_ALL_MATES()};
        else
            result = {ASSIGNED_MATES(), FREQUENT_MATES(), INFREQUENT_MATES()};

        QString sTable;
        QString sColumn;
        ok = TableName(tbl, sTable) && ColumnName(sTable, fld, sColumn);
        if (ok) {
            const QString c = HalvinSchema::Quoted(sColumn);
            const QString t = HalvinSchema::Quoted(sTable);
            // The last used: every row, oldest stamp first.
            const QString sql = bLast ? QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + t
                                            + QStringLiteral(" WHERE ") + c
                                            + QStringLiteral(" IS NOT NULL ORDER BY NOW, MATE_ID DESC;")
                                      : QStringLiteral("SELECT DISTINCT ") + c + QStringLiteral(" FROM ") + t
                                            + QStringLiteral(" WHERE FREQUENT = ? AND ") + c
                                            + QStringLiteral(" IS NOT NULL ORDER BY ") + c + u';';
            // The query for the last used has no placeholder and so gets no value; the other binds
            // 1 for frequent and 0 for infrequent. The former also lacks DISTINCT, so a material
            // held by several rows appears several times.
            Table2D rows(1, 0);
            ok = RowsInto(sql, bLast ? QVariantList{} : QVariantList{bFrequent ? 1 : 0}, rows);
            for (qsizetype r = 0; ok && r < rows.RowCount(); ++r)
                result.append(rows(0, r));
        }
    }
    if (!ok) {
        ReportPlain(QStringLiteral("FrequentMatesFromDB: ") + sErrDescription);
        return failed;
    }
    return result;
}

// Returns the number of rows marked or inserted, and 0 for an empty material or a failure. A
// material held by three rows gives 3, a new one gives 1.
int clsHalvin::FrequentMateToDB(const QString& sTbl, const QString& sFld, const QString& sVal, bool bFrequent)
{
    int result = 0;
    if (sVal.isEmpty())
        return result;
    OnConnection(QStringLiteral("FrequentMateToDB: "), [&] {
        QString sTable;
        QString sColumn;
        // The transaction comes last in the chain, so a table or column name that cannot be
        // resolved leaves none open.
        bool ok = TableName(sTbl, sTable) && ColumnName(sTable, sFld, sColumn) && TransBegin();
        if (ok) {
            const QString t = HalvinSchema::Quoted(sTable);
            const QString c = HalvinSchema::Quoted(sColumn);
            // Every row of the material is marked; a new row only when none holds it.
            int nAffected = 0;
            ok = ChangeRows(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET FREQUENT = ? WHERE ") + c
                                + QStringLiteral(" = ?;"),
                            {bFrequent ? 1 : 0, sVal}, nAffected);
            if (ok && nAffected == 0)
                ok = ChangeRows(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + c
                                    + QStringLiteral(", FREQUENT) VALUES (?, ?);"),
                                {sVal, bFrequent ? 1 : 0}, nAffected);
            ok = TransEnd(ok);
            if (ok)
                result = nAffected;
        }
        return ok;
    });
    return result;
}

// sPartDens is cleared first so that a material not found cannot leave the caller's old density in
// place. If several rows hold the material, the first one read counts, and the query sets no order
// among them.
QString clsHalvin::MateMCADByObozMate(const QString& sMate, QString& sPartDens)
{
    QString result;
    sPartDens.clear();
    if (sMate.isEmpty())
        return result;
    OnConnection(QStringLiteral("MateAIByObozMate: "), [&] {
        bool ok = true;
        if (RecordsCount(QStringLiteral("MATES"), QStringLiteral("MATE"), sMate) > 0) {
            Table2D rows(2, 0);
            ok = RowsInto(QStringLiteral("SELECT MATEAI, DENSAI FROM MATES WHERE MATE = ?;"), {sMate}, rows);
            if (ok && rows.RowCount() > 0) {
                result = rows(0, 0);
                sPartDens = rows(1, 0);
            }
        }
        return ok;
    });
    return result;
}

// An empty sMateAI gives one empty string without a query, and a missing connection gives an empty
// list. The loop in FrequentMatesFromDB copes with both.
QStringList clsHalvin::MateObozByMateAI(const QString& sMateAI)
{
    if (sMateAI.isEmpty())
        return {QString()};
    Table2D rows(1, 0);
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return QStringList();
        ok = RowsInto(QStringLiteral("SELECT DISTINCT MATE FROM MATES WHERE MATEAI = ?;"), {sMateAI}, rows);
    }
    if (!ok)
        ReportPlain(QStringLiteral("MateAIByObozMate: ") + sErrDescription);
    return FirstFieldOrOneEmpty(rows);
}

// arrRec starts with one blank row and keeps it when no item remains, so callers can read row 0 in
// either case. bStan selects the items that name a standard from arrStd. sMateGr narrows the list
// to one group and has an effect only for MATES with bStan false.
void clsHalvin::StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf, Table2D& arrRec,
                                   const QStringList& arrStd, bool bStan, const QString& sMateGr)
{
    arrRec = Table2D(ItemFieldCount, 1);
    bool ok = false;
    bool bMates = false;
    bool bWithGroup = false;
    Table2D rows(5, 0);
    {
        const Connection conn(*this);
        if (!conn)
            return;

        QString sTable;
        QString sColumn;
        QString sColumnCrLf;
        QString sColumnId;
        // The name of the key column is derived from the resolved column: MATE gives MATE_ID, and
        // PRCH gives PRCH_ID.
        ok = TableName(tbl, sTable) && ColumnName(sTable, fld, sColumn) && ColumnName(sTable, fldCrLf, sColumnCrLf)
             && ColumnName(sTable, sColumn + QStringLiteral("_ID"), sColumnId);
        bMates = sTable == QLatin1String("MATES");
        bWithGroup = bMates && sColumn == QLatin1String("MATE");
        QString sWhere;
        QVariantList values;
        if (ok && bMates && !bStan) {
            ok = ColumnIsExist(sTable, QStringLiteral("MATEGR"), QStringLiteral("CHAR(50)"));
            if (!ok)
                sErrDescription = HalvinSchema::NoColumn(QStringLiteral("MATEGR"));
            // Both an empty string and NULL count as having no group. An empty sMateGr adds no
            // condition, so materials of all groups are read.
            if (sMateGr == HalvinMaterials::OtherMatesGroup()) {
                sWhere = QStringLiteral(" WHERE ((MATEGR = '') OR (MATEGR IS NULL))");
            } else if (!sMateGr.isEmpty()) {
                sWhere = QStringLiteral(" WHERE MATEGR = ?");
                values.append(sMateGr);
            }
        }
        if (ok) {
            const QString sGroupUnit = bWithGroup ? QStringLiteral(", MATEGR, UNIT") : QString();
            ok = RowsInto(QStringLiteral("SELECT ") + HalvinSchema::Quoted(sColumnId) + u','
                              + HalvinSchema::Quoted(sColumn) + u',' + HalvinSchema::Quoted(sColumnCrLf) + sGroupUnit
                              + QStringLiteral(" FROM ") + HalvinSchema::Quoted(sTable) + sWhere
                              + QStringLiteral(" ORDER BY ") + HalvinSchema::Quoted(sColumn) + QStringLiteral(" ASC;"),
                          values, rows);
        }
    }

    // Standard or not is decided here, by the same rule for both lists, so
    // every item lands in exactly one of them.
    Table2D result(ItemFieldCount, 0);
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        const QString& t = rows(1, r);
        if (t.isEmpty() || t.startsWith(QStringLiteral("Загот")))
            continue;
        if (bStan && !HalvinMaterials::IsStandardItem(t, arrStd))
            continue;
        // Materials are exempt from this test: with bStan false, a row of MATES is kept even if it
        // names a standard.
        if (!bStan && !bMates && HalvinMaterials::IsStandardItem(t, arrStd))
            continue;
        QStringList row(ItemFieldCount);
        row[ItemId] = rows(0, r);
        row[ItemNaim] = t;
        row[ItemNaimLaid] = LineBreaks::CrLfRestore(t, rows(2, r));
        if (bWithGroup) {
            // MATEGR is declared as CHAR(50), and such a column may return its text padded with
            // blanks; without the trim a blank group would not count as empty.
            const QString sGroup = Text::Trim(rows(3, r));
            row[ItemGroup] = sGroup.isEmpty() ? HalvinMaterials::OtherMatesGroup() : sGroup;
            row[ItemUnit] = rows(4, r);
        }
        result.AppendRow(row);
    }
    // Only the standard items are sorted again; the other lists keep the order by name that the
    // query gave them.
    if (ok && bStan)
        SortByStan(result, arrStd);
    if (result.RowCount() > 0)
        arrRec = result;
    if (!ok)
        ReportPlain(QStringLiteral("StanPrchMateFromDB: ") + sErrDescription);
}

void clsHalvin::SortByStan(Table2D& arrStan, const QStringList& arrStd) const
{
    HalvinMaterials::SortByStan(oFuncDB, arrStan, arrStd);
}

void clsHalvin::SortByStandard(Table2D& arrStan, const QStringList& arrStd, qsizetype ub1, qsizetype l,
                               qsizetype h) const
{
    HalvinMaterials::SortByStandard(oFuncDB, arrStan, arrStd, ub1, l, h);
}

void clsHalvin::SortByNaimBeforeStandart(Table2D& arrStan, const QStringList& arrStd, qsizetype ub1, qsizetype l,
                                         qsizetype h) const
{
    HalvinMaterials::SortByNaimBeforeStandart(oFuncDB, arrStan, arrStd, ub1, l, h);
}

// Returns how many of the given texts are stored afterwards, whether added now or found: one new,
// one known and one blank text give 2. A list whose first entry is empty is ignored as a whole,
// even if later entries hold text. Both lists share one transaction, and a failure in either gives
// 0.
int clsHalvin::PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate)
{
    int result = 0;
    const bool bPrch = !arrPrch.value(0).isEmpty();
    const bool bMate = !arrMate.value(0).isEmpty();
    if (!bPrch && !bMate)
        return result;
    OnConnection(QStringLiteral("PrchMateToDB: "), [&] {
        struct Target {
            bool bUsed;
            const QStringList* entries;
            const char* table;
            const char* column;
        };
        const Target targets[] = {{bPrch, &arrPrch, "PRCHS", "PRCH"}, {bMate, &arrMate, "MATES", "MATE"}};
        int nCount = 0;
        bool ok =
            !bMate || ColumnIsExist(QStringLiteral("MATES"), QStringLiteral("MATEGR"), QStringLiteral("CHAR(50)"));
        if (!ok)
            sErrDescription = HalvinSchema::NoColumn(QStringLiteral("MATEGR"));
        // One step: the look-up and the insert of a text cannot be split by
        // another computer adding the same text.
        ok = ok && TransBegin();
        if (ok) {
            for (const Target& target : targets) {
                if (!target.bUsed)
                    continue;
                const QString sTable = QString::fromLatin1(target.table);
                const QString sColumn = QString::fromLatin1(target.column);
                for (qsizetype k = 0; ok && k < target.entries->size(); ++k) {
                    QString s;
                    QString sList;
                    // The look-up uses the text split from its line breaks, which go into SP
                    // separately. A text already stored is only counted and keeps its old SP.
                    LineBreaks::CrLfSplit(target.entries->at(k), s, sList);
                    if (s.isEmpty())
                        continue;
                    // One or more rows holding the text count as stored.
                    const int nSame = RecordsCount(sTable, sColumn, s);
                    ok = nSame >= 0;
                    if (ok && nSame == 0) {
                        int nAffected = 0;
                        ok = ChangeRows(QStringLiteral("INSERT INTO ") + sTable + QStringLiteral(" (") + sColumn
                                            + QStringLiteral(", SP) VALUES (?, ?);"),
                                        {s, sList}, nAffected);
                        if (ok && nAffected == 1)
                            ++nCount;
                    } else if (ok) {
                        ++nCount;
                    }
                }
            }
            ok = TransEnd(ok) && ok;
        }
        if (ok)
            result = nCount;
        return ok;
    });
    return result;
}

// Returns -1 when the CAD name or the material is empty or the update fails, 0 when no row holds
// the material, and otherwise the number of rows changed. The density is not checked, so an empty
// one replaces the stored value.
int clsHalvin::MateMCADToDB(clsAttDoc& attDoc)
{
    int result = -1;
    // The material first: a blank has no CAD material, and reading its
    // material clears the record's CAD name.
    const QString sMate = attDoc.aMateForDB();
    const QString sMateAI = attDoc.aMateMCAD();
    const QString sDens = attDoc.aDensMCAD();
    if (sMateAI.isEmpty() || sMate.isEmpty())
        return result;
    OnConnection(
        QStringLiteral("MateMCADToDB: "),
        [&] {
            int nAffected = 0;
            const bool ok = ChangeRows(QStringLiteral("UPDATE MATES SET MATEAI = ?, DENSAI = ? WHERE MATE = ?;"),
                                       {sMateAI, sDens, sMate}, nAffected);
            if (ok)
                result = nAffected;
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}
