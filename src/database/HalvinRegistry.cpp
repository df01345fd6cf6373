#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "app/Globals.h"
#include "app/VbText.h"
#include "app/project/ProjectCopyRules.h"
#include "database/HalvinSchema.h"
#include "database/LineBreaks.h"
#include "database/RegisterNumbers.h"
#include "database/clsHalvin.h"

using HalvinSchema::Quoted;
using Text::Left;
using Text::Like;
using Text::Mid;

namespace {

// Cache fields: 0 INDE, 1 full designation, 2 NAIM, 3 DESI, 4 DATA,
// 5 FIRM, 6 CODE, 7 NUMB, 8 REG_ID.
constexpr int kRegistryFields = 9;

const QString kObozForm = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].######.###");
// Register numbers that are no such number, named in one message.
constexpr qsizetype kStrayNumbersShown = 10;
// The codes one statement asks the register for.
constexpr qsizetype kCodesAStatement = 500;

const QString kComplexes = QStringLiteral("Комплексы");
const QString kAssemblies = QStringLiteral("Сборочные единицы");
const QString kDetails = QStringLiteral("Детали");
const QString kKits = QStringLiteral("Комплекты");

bool IsGroup(const QString& sSect)
{
    return sSect.isEmpty() || sSect == kComplexes || sSect == kAssemblies || sSect == kDetails || sSect == kKits;
}

QString FullOboz(const QString& sFirm, const QString& sCode, const QString& sNumb, const QString& sIspo)
{
    QString s = sFirm + u'.' + sCode;
    if (!Like(sFirm, QStringLiteral("RU.????")))
        s += u'.';
    s += sNumb;
    if (!sIspo.isEmpty() && sIspo != QStringLiteral("00"))
        s += u'-' + sIspo;
    return s;
}

// The designation tests of DOCUS for one side of the groups; LIKE matches
// the whole value.
QStringList DocusPatterns(bool bAssembly)
{
    if (bAssembly)
        return {QStringLiteral("[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###"),
                QStringLiteral("[А-Я][А-Я][А-Я].[012345689]#####.###"),
                QStringLiteral("[а-яА-Я0-9][а-яА-Я0-9][1-6].###.###"), QStringLiteral("ЖЮ.######.###")};
    return {QStringLiteral("[А-Я][А-Я][А-Я][А-Я].7[123456]####.###"),
            QStringLiteral("[А-Я][А-Я][А-Я].7[123456]####.###"), QStringLiteral("[а-яА-Я0-9][а-яА-Я0-9][7-9].###.###"),
            QStringLiteral("ЖЮ.######.###.###")};
}

// The word as a word of the name: at its start, between blanks or at its end.
bool HoldsWord(const QString& sName, const QString& sWord)
{
    const QString s = sName.toLower();
    return Like(s, sWord + QStringLiteral(" *")) || Like(s, QStringLiteral("* ") + sWord + QStringLiteral(" *"))
           || Like(s, QStringLiteral("* ") + sWord);
}

} // namespace

const Table2D& clsHalvin::Registry()
{
    // A reading that failed (the database busy, damaged or not found) is
    // tried again in the work for the next action of the user.
    if (bRegistryDue || (bRegistryFailed && nRegistryFailedIn != ToldOnce::nStarted)) {
        bRegistryDue = false;
        RegistretedOboz();
        nRegistryFailedIn = ToldOnce::nStarted;
    }
    return arrRegistry;
}

bool clsHalvin::RegistryLoaded()
{
    const Table2D& registry = Registry();
    return registry.FieldCount() == kRegistryFields && registry.RowCount() > 0 && !registry(1, 0).isEmpty();
}

void clsHalvin::RegistretedOboz()
{
    arrRegistry = Table2D(kRegistryFields, 1);
    registryRowOf.clear();
    registryNumbers.Clear();
    bRegistryFailed = true;
    bool ok;
    {
        const Connection conn(*this);
        if (!conn)
            return;
        bRegistryFailed = false;
        if (!TableIsExist(QStringLiteral("REGISTRY")))
            return;
        // Read in table order and put in order of code and number here: the
        // database's order, without its text conversion in every comparison.
        QSqlQuery rs = Recordset();
        ok = Execute(rs, QStringLiteral("SELECT REG_ID, INDE, FIRM, CODE, NUMB, ISPO, NAIM, DATA, DESI "
                                        "FROM REGISTRY ORDER BY REG_ID;"));
        QList<QStringList> rows;
        while (NextRow(rs, ok)) {
            const QString sFirm = FieldValue(rs, 2);
            const QString sCode = FieldValue(rs, 3);
            const QString sNumb = FieldValue(rs, 4);
            registryNumbers.Add(sFirm, sCode, sNumb);
            if (sFirm.isEmpty() || sCode.isEmpty() || sNumb.isEmpty())
                continue;
            rows.append({FieldValue(rs, 1), FullOboz(sFirm, sCode, sNumb, FieldValue(rs, 5)), FieldValue(rs, 6),
                         FieldValue(rs, 8), FieldValue(rs, 7), sFirm, sCode, sNumb,
                         QString::number(rs.value(0).toLongLong())});
        }
        // A register cut short by a damaged page is not taken for the whole:
        // it would answer a designation of its unread part as free.
        if (!ok) {
            rows.clear();
            registryNumbers.Clear();
        }
        // Compared as the collation compares them: letter case folded; rows
        // alike keep the order they were added in.
        std::vector<std::pair<QString, QString>> keys;
        keys.reserve(size_t(rows.size()));
        for (const QStringList& row : rows)
            keys.emplace_back(row[6].toCaseFolded(), row[7].toCaseFolded());
        std::vector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        if (!rows.isEmpty())
            arrRegistry = Table2D(kRegistryFields, 0);
        for (const int r : order)
            arrRegistry.AppendRow(std::move(rows[r]));
        // From the last row up, so that a designation given twice keeps its
        // first row.
        registryRowOf.reserve(qsizetype(order.size()));
        for (int r = int(order.size()) - 1; r >= 0; --r)
            registryRowOf.insert(arrRegistry(1, r).toCaseFolded(), r);
    }
    bRegistryFailed = !ok;
    if (!ok)
        ReportPlain(QStringLiteral("RegistretedOboz: ") + sErrDescription);
}

int clsHalvin::ObozIsRegistered(const QString& sOboz, const QString& sNaim, QString& sNaimFromRegistry, QString& sProj)
{
    if (!Like(sOboz, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].######.*")))
        return 3;
    sNaimFromRegistry.clear();
    sProj.clear();
    if (!RegistryLoaded())
        return -1;

    const bool bAllExecutions = sNaim.contains(QStringLiteral("(все исполнения)"));
    // The designation without a document code after a blank or the "-ЛУ"
    // of an approval sheet.
    QString sReduced = sOboz;
    bool bCut = true;
    const qsizetype b = Text::InStr(sOboz, QStringLiteral(" "));
    if (b > 0)
        sReduced = Left(sOboz, b - 1);
    else if (Like(sOboz, QStringLiteral("*?*-ЛУ")))
        sReduced.chop(3);
    else
        bCut = false;
    const QString sBase = oFuncDB.BaseOboz(sReduced);

    // The register's first row of either, compared ignoring letter case (a
    // folded text equals another folded exactly where the two compare
    // equal ignoring case).
    constexpr int kNone = std::numeric_limits<int>::max();
    const int r =
        std::min(registryRowOf.value(sReduced.toCaseFolded(), kNone), registryRowOf.value(sBase.toCaseFolded(), kNone));
    if (r == kNone)
        return 0;
    const Table2D& registry = Registry();
    if (!bCut && !bAllExecutions && registry(2, r) != sNaim)
        sNaimFromRegistry = registry(2, r);
    sProj = registry(0, r);
    return !registry(3, r).isEmpty() && !registry(4, r).isEmpty() ? 2 : 1;
}

QStringList clsHalvin::GetNewOboz(Table2D& arrOboz, bool* bRead)
{
    QStringList fullCodes;
    QHash<qsizetype, qint64> regIds;
    const bool ok = NewOboz(arrOboz, QString(), {}, regIds, fullCodes);
    if (bRead)
        *bRead = ok;
    return fullCodes;
}

bool clsHalvin::ReserveNewOboz(Table2D& arrOboz, const QString& sInde, const NaimOfOboz& naim,
                               const MakeUnderOboz& make, QStringList& fullCodes)
{
    Table2D numbered = arrOboz;
    QHash<qsizetype, qint64> regIds;
    if (!NewOboz(numbered, sInde, naim, regIds, fullCodes))
        return false;
    // Made only once the register holds the designations: a process killed
    // from here on leaves at most a designation with nothing under it.
    QVariantList unused;
    for (qsizetype i = 0; i < numbered.RowCount(); ++i) {
        if (regIds.contains(i) && !make(i, numbered(ProjCopy::ObozNew, i))) {
            unused.append(regIds.value(i));
            continue;
        }
        arrOboz(ProjCopy::ObozNew, i) = numbered(ProjCopy::ObozNew, i);
    }
    if (!unused.isEmpty())
        OnConnection(QStringLiteral("ReserveNewOboz: "), [&] {
            bool ok = TransBegin();
            for (qsizetype i = 0; ok && i < unused.size(); ++i) {
                int nAffected = 0;
                ok = ChangeRows(QStringLiteral("DELETE FROM REGISTRY WHERE REG_ID = ?;"), {unused[i]}, nAffected);
            }
            return TransEnd(ok) && ok;
        });
    return true;
}

bool clsHalvin::RegisteredNumbers(const QStringList& codes, RegisterNumbers& numbers)
{
    // The codes are digits, which no other text equals ignoring letter case:
    // compared as bytes, the rows are those the column's own comparison
    // finds, without a call into the program for each row of the register.
    bool ok = true;
    for (qsizetype at = 0; ok && at < codes.size(); at += kCodesAStatement) {
        const QStringList some = codes.mid(at, kCodesAStatement);
        QString sMarks = QStringLiteral("?, ").repeated(some.size());
        sMarks.chop(2);
        QSqlQuery rs = Recordset();
        // A list cut short by a damaged page would give a number its unread
        // part holds: such a read gives none.
        ok = Execute(rs,
                     QStringLiteral("SELECT FIRM, CODE, NUMB FROM REGISTRY WHERE CODE COLLATE BINARY IN (") + sMarks
                         + QStringLiteral(") ORDER BY REG_ID;"),
                     QVariantList(some.cbegin(), some.cend()));
        while (NextRow(rs, ok))
            numbers.Add(FieldValue(rs, 0), FieldValue(rs, 1), FieldValue(rs, 2));
    }
    return ok;
}

void clsHalvin::ReportStrayNumbers(const QStringList& strays)
{
    QStringList fresh;
    for (const QString& sStray : strays)
        if (!strayNumbersTold.contains(sStray)) {
            strayNumbersTold.insert(sStray);
            fresh.append(sStray);
        }
    if (fresh.isEmpty())
        return;
    QStringList lines{QStringLiteral("Номера в реестре обозначений, которые не являются числами от 1 до 999, "
                                     "при выдаче новых обозначений пропущены:")};
    lines += fresh.mid(0, kStrayNumbersShown);
    if (fresh.size() > kStrayNumbersShown)
        lines.append(QStringLiteral("… и ещё %1").arg(fresh.size() - kStrayNumbersShown));
    ReportCommon(lines.join(u'\n'));
}

bool clsHalvin::NewOboz(Table2D& arrOboz, const QString& sInde, const NaimOfOboz& naim,
                        QHash<qsizetype, qint64>& regIds, QStringList& fullCodes)
{
    fullCodes.clear();
    if (!RegistryLoaded())
        return !bRegistryFailed;
    const QString kHeadForm = QStringLiteral("????.######.");
    // The rows' codes, each once, in the rows' order.
    QStringList codes;
    QSet<QString> seen;
    for (qsizetype i = 0; i < arrOboz.RowCount(); ++i)
        if (const QString sHead = Left(arrOboz(ProjCopy::ObozBase, i), 12); Like(sHead, kHeadForm))
            if (const QString sCode = Mid(sHead, 6, 6); !seen.contains(sCode)) {
                seen.insert(sCode);
                codes.append(sCode);
            }
    Table2D result = arrOboz;
    QHash<qsizetype, qint64> written;
    QStringList strays;
    // Numbers the rows from what the register holds; reserve, when given,
    // registers each number as it is given, false when it could not.
    const auto number = [&](const RegisterNumbers& registered,
                            const std::function<bool(qsizetype, const QString&)>& reserve) {
        QHash<QString, QList<int>> taken; // by code, with the numbers given here
        for (const QString& sCode : std::as_const(codes))
            taken.insert(sCode, registered.Of(sCode, strays));
        for (qsizetype i = 0; i < result.RowCount(); ++i) {
            const QString sHead = Left(result(ProjCopy::ObozBase, i), 12);
            if (!Like(sHead, kHeadForm))
                continue;
            const QString sCode = Mid(sHead, 6, 6);
            QList<int>& numbers = taken[sCode];
            if (numbers.isEmpty())
                continue;
            // The number already shown, while free, so that what is made is
            // what was shown.
            int nNew = 0;
            const QString sShown = result(ProjCopy::ObozNew, i);
            if (sShown.size() == 15 && sShown.startsWith(sHead) && Like(sShown.mid(12), QStringLiteral("###")))
                nNew = sShown.mid(12).toInt();
            if (nNew < 1 || numbers.contains(nNew))
                nNew = *std::max_element(numbers.cbegin(), numbers.cend()) + 1;
            if (nNew > RegisterNumbers::kLastNumber) {
                result(ProjCopy::ObozNew, i).clear();
                if (!fullCodes.contains(sCode))
                    fullCodes.append(sCode);
                continue;
            }
            const QString sNew = sHead + QStringLiteral("%1").arg(nNew, 3, 10, QLatin1Char('0'));
            if (reserve && !reserve(i, sNew))
                return false;
            numbers.append(nNew);
            result(ProjCopy::ObozNew, i) = sNew;
        }
        return true;
    };
    // Shown only, the numbers come from the register held: a key typed or a
    // load costs the same in a register of any size.
    const bool bDone = !naim ? number(registryNumbers, {}) : OnConnection(QStringLiteral("ReserveNewOboz: "), [&] {
        // Reserving, the numbers are read and written in one step, so that
        // two computers never hand out the same number.
        const QString stamp = TimeStamp();
        RegisterNumbers registered;
        bool ok = TransBegin();
        ok = ok && RegisteredNumbers(codes, registered) && number(registered, [&](qsizetype i, const QString& sNew) {
                 const QString sHead = Left(sNew, 12);
                 int nAffected = 0;
                 QVariant id;
                 const bool bWritten =
                     ChangeRows(QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, CMPU, USR, NOW) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?);"),
                                {sInde, Left(sHead, 4), Mid(sHead, 6, 6), sNew.mid(12), naim(i, sNew), sComputerName,
                                 sUserName, stamp},
                                nAffected)
                     && ScalarOf(QStringLiteral("SELECT last_insert_rowid();"), {}, id);
                 written.insert(i, id.toLongLong());
                 return bWritten;
             });
        ok = TransEnd(ok) && ok;
        if (ok)
            bRegistryDue = true;
        return ok;
    });
    if (bDone) {
        arrOboz = result;
        regIds = written;
    } else {
        fullCodes.clear();
    }
    ReportStrayNumbers(strays);
    return bDone;
}

void clsHalvin::ExtractObozNaim(Table2D& arrList, const QString& sSect, QString& sProj, bool bFromDocus)
{
    bool ok;
    {
        const Connection conn(*this);
        if (!conn)
            return;
        arrList = Table2D(ObozNaimFieldCount, 1);
        if (!IsGroup(sSect))
            return;
        if (bFromDocus || !(TableIsExist(QStringLiteral("REGISTRY")) || bClientPernik)) {
            ExtractObozNaimFromDocus(arrList, sSect);
            return;
        }

        const QString sParts = QStringLiteral("(SUBSTR(CODE, 1, 2) BETWEEN '71' AND '76')");
        QString sWhere;
        QVariantList values;
        if (sSect == kDetails) {
            sWhere = QStringLiteral(" WHERE ") + sParts;
        } else if (!sSect.isEmpty()) {
            sWhere = QStringLiteral(" WHERE NOT ") + sParts;
            if (sSect == kComplexes || sSect == kKits) {
                sWhere += QStringLiteral(" AND (NAIM LIKE ?)");
                values.append(sSect == kComplexes ? QStringLiteral("%Комплекс%") : QStringLiteral("%Комплект%"));
            }
        }

        struct Row {
            QString sOboz;
            QString sNaim;
        };
        QList<Row> rows;
        bool bAny = false;
        {
            QSqlQuery rs = Recordset();
            ok = Execute(rs,
                         QStringLiteral("SELECT INDE, FIRM, CODE, NUMB, NAIM FROM REGISTRY") + sWhere
                             + QStringLiteral(" ORDER BY CODE, NUMB;"),
                         values);
            while (NextRow(rs, ok)) {
                bAny = true;
                sProj = FieldValue(rs, 0);
                const QString sFirm = FieldValue(rs, 1);
                const QString sCode = FieldValue(rs, 2);
                const QString sNumb = FieldValue(rs, 3);
                if (!sFirm.isEmpty() && !sCode.isEmpty() && !sNumb.isEmpty())
                    rows.append({sFirm + u'.' + sCode + u'.' + sNumb, FieldValue(rs, 4)});
            }
        }
        if (ok && !bAny) {
            ExtractObozNaimFromDocus(arrList, sSect);
        } else if (ok && !rows.isEmpty()) {
            // The names read once, as the look-up by name finds them: the
            // first row of a name, Latin letters of either case. A stored
            // layout that cannot be read goes the look-up's way, message
            // and all.
            struct Laid {
                int rid;
                QString sNaim, sList;
            };
            QHash<QString, Laid> names;
            QString sNames, sId, sNaim, sList;
            QSqlQuery rs = Recordset();
            bool bNames =
                TableName(QStringLiteral("NAIMS"), sNames) && ColumnName(sNames, QStringLiteral("NAIM_ID"), sId)
                && ColumnName(sNames, QStringLiteral("NAIM"), sNaim) && ColumnName(sNames, QStringLiteral("SP"), sList)
                && Execute(rs, QStringLiteral("SELECT ") + Quoted(sId) + QStringLiteral(", ") + Quoted(sNaim)
                                   + QStringLiteral(", ") + Quoted(sList) + QStringLiteral(" FROM ") + Quoted(sNames)
                                   + u';');
            while (NextRow(rs, bNames)) {
                // Keyed as the database compares names: without case.
                const QString sKey = FieldValue(rs, 1).toCaseFolded();
                if (!names.contains(sKey))
                    names.insert(sKey, Laid{rs.value(0).toInt(), FieldValue(rs, 1), FieldValue(rs, 2)});
            }
            arrList = Table2D(ObozNaimFieldCount, 0);
            for (const Row& row : rows) {
                int rid = 0;
                QString sLaidOut = row.sNaim;
                bool bLaid = bNames;
                if (const auto it = names.constFind(row.sNaim.toCaseFolded()); bNames && it != names.constEnd()) {
                    rid = it->rid;
                    sLaidOut = LineBreaks::CrLfRestoreTrimmed(it->sNaim, it->sList, &bLaid);
                }
                if (!bLaid)
                    sLaidOut = TextFromDBWidthCrLf(QStringLiteral("NAIMS"), QStringLiteral("NAIM"),
                                                   QStringLiteral("SP"), row.sNaim, rid);
                arrList.AppendRow({QString::number(rid), row.sOboz, row.sNaim, sLaidOut, QString()});
            }
        }
    }
    if (!ok)
        ReportPlain(QStringLiteral("ExtractObozNaim: ") + sErrDescription);
}

void clsHalvin::ExtractObozNaimFromDocus(Table2D& arrList, const QString& sSect)
{
    bool ok;
    {
        const Connection conn(*this);
        if (!conn)
            return;
        arrList = Table2D(ObozNaimFieldCount, 1);
        if (!IsGroup(sSect))
            return;

        QStringList patterns;
        if (sSect != kDetails)
            patterns += DocusPatterns(true);
        if (sSect == kDetails || sSect.isEmpty())
            patterns += DocusPatterns(false);
        QString sTests;
        QVariantList values;
        for (const QString& p : patterns) {
            sTests += (sTests.isEmpty() ? QString() : QStringLiteral(" OR ")) + QStringLiteral("(OBOZ LIKE ?)");
            values.append(p);
        }

        struct Row {
            QString sId;
            QString sOboz;
            QString sNaim;
        };
        QList<Row> rows;
        {
            QSqlQuery rs = Recordset();
            ok = Execute(rs,
                         QStringLiteral("SELECT DOCU_ID, OBOZ, NAIM FROM DOCUS WHERE (OBOZ NOT LIKE '% %') AND (")
                             + sTests + QStringLiteral(") ORDER BY OBOZ;"),
                         values);
            while (NextRow(rs, ok)) {
                const QString sNaim = Text::Trim(FieldValue(rs, 2).remove(QStringLiteral("\r\n")));
                if (sNaim.isEmpty())
                    continue;
                if (sSect == kComplexes && !HoldsWord(sNaim, QStringLiteral("комплекс")))
                    continue;
                if (sSect == kKits && !HoldsWord(sNaim, QStringLiteral("комплект")))
                    continue;
                rows.append({FieldValue(rs, 0), FieldValue(rs, 1), sNaim});
            }
        }
        if (ok && !rows.isEmpty()) {
            arrList = Table2D(ObozNaimFieldCount, 0);
            for (const Row& row : rows) {
                int rid = 0;
                const QString sLaidOut = TextFromDBWidthCrLf(QStringLiteral("NAIMS"), QStringLiteral("NAIM"),
                                                             QStringLiteral("SP"), row.sNaim, rid);
                arrList.AppendRow({row.sId, row.sOboz, row.sNaim, sLaidOut, QString()});
            }
        }
    }
    if (!ok)
        ReportPlain(QStringLiteral("ExtractObozNaimFromDocus: ") + sErrDescription);
}

int clsHalvin::DocsToDB(const Table2D& arrDocs, const QString& sCmpu, const QString& sUser)
{
    int result = 0;
    if (arrDocs.RowCount() == 0 || arrDocs.Value(DocPairOboz, 0).isEmpty())
        return result;
    OnConnection(QStringLiteral("DocsToDB: "), [&] {
        const QString stamp = TimeStamp();
        bool ok = true;
        for (qsizetype i = 0; ok && i < arrDocs.RowCount(); ++i) {
            const QString d = arrDocs.Value(DocPairOboz, i);
            const QString n = arrDocs.Value(DocPairNaim, i);
            // Each pair is one step: its DOCUS row and its register row.
            ok = TransBegin();
            bool bUpdated = false;
            int nAffected = 0;
            ok = ok && ChangeRows(QStringLiteral("UPDATE DOCUS SET NAIM = ? WHERE OBOZ = ?;"), {n, d}, nAffected);
            if (ok && nAffected == 1) {
                bUpdated = true;
            } else if (ok && nAffected == 0) {
                const int nId = MaxCounterValue(QStringLiteral("DOCUS"), QStringLiteral("DOCU_ID")) + 1;
                ok = ChangeRows(
                    QStringLiteral(
                        "INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM, CMPU, USR, NOW) VALUES (?, ?, ?, ?, ?, ?);"),
                    {nId, d, n, sCmpu, sUser, stamp}, nAffected);
            }
            if (ok && Like(d, kObozForm + u'*')) {
                const QString o = Left(d, 4);
                const QString k = Mid(d, 6, 6);
                const QString r = Mid(d, 13, 3);
                QVariant v;
                ok = ScalarOf(QStringLiteral("SELECT COUNT(*) FROM REGISTRY WHERE FIRM = ? AND CODE = ? AND NUMB = ?;"),
                              {o, k, r}, v);
                if (ok && v.toInt() == 0)
                    ok = ChangeRows(QStringLiteral("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, CMPU, USR, NOW) "
                                                   "VALUES (?, ?, ?, ?, ?, ?, ?);"),
                                    {o, k, r, n, sCmpu, sUser, stamp}, nAffected);
            }
            ok = TransEnd(ok);
            if (ok && bUpdated)
                ++result;
        }
        return ok;
    });
    return result;
}

bool clsHalvin::NaimToRegistry(const QString& sOboz, const QString& sNaim)
{
    if (sOboz.isEmpty() || !(Like(sOboz, kObozForm) || Like(sOboz, kObozForm + QStringLiteral("-##"))))
        return false;
    const int n = FieldUpdate(QStringLiteral("REGISTRY"), QStringLiteral("NAIM"), sNaim,
                              KeyValues{{QStringLiteral("FIRM"), Left(sOboz, 4)},
                                        {QStringLiteral("CODE"), Mid(sOboz, 6, 6)},
                                        {QStringLiteral("NUMB"), Mid(sOboz, 13, 3)}});
    if (n != 1)
        return false;
    bRegistryDue = true;
    return true;
}

bool clsHalvin::ObozToRegistry(const QString&, const QString&, const QString&, const QString&)
{
    return false;
}
