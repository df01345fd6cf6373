/*
 * Builds the text number of a change notice from its stored parts, looks up the notices and change
 * numbers of a document, and adds documents to a notice or deletes them. ECO_ATTR holds the
 * notices and ECO_CONT their documents, joined on ECO_ID; a notice counts as open while its VYPD
 * is not a date. Adding a document is one transaction: ECO_ObozIsEdit looks for an open notice
 * that already lists it, ECO_NextIzme derives the number from ECO_LastIzme, then the row is
 * inserted. Change numbers 1 to 999 take part in this numbering; those above 999 or below 0 mean
 * annulled.
 */
#include "database/HalvinEco.h"

#include <QStringList>

#include "app/Commun.h"
#include "app/VbText.h"
#include "attributes/clsAttrECO.h"
#include "database/clsHalvin.h"

#include <algorithm>

namespace HalvinEco {

// The shape of the code decides the layout; a code of neither shape gives an empty string. The kit
// part, "." number "/" count, is left out for a count of "1" or an empty one.
QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                   const QString& sYY)
{
    // The kit count compares as text: "10" qualifies, "01" does not.
    const QString kit = sCkit > QStringLiteral("1") ? u'.' + sNKit + u'/' + sCkit : QString();
    // A code ending in a digit and a letter takes a hyphen and no year: "АБВГ.1А", "5", kit "2" of
    // "3" gives "АБВГ.1А-5.2/3".
    if (Text::Like(sCode, QStringLiteral("[А-Я_][А-Я_][А-Я_][А-Я_].#[А-Я]")))
        return sCode + u'-' + sNumb + kit;
    if (Text::LikeAny(sCode, {u"[А-Я_][А-Я_][А-Я_][А-Я_].#", u"[А-Я_][А-Я_][А-Я_][А-Я_].##",
                              u"[А-Я_][А-Я_][А-Я_][А-Я_].###", u"[А-Я_][А-Я_][А-Я_][А-Я_]"})) {
        // The other codes take a dot, and the year goes last, after the kit: "АБВГ", "5", no kit,
        // year "24" gives "АБВГ.5-24".
        QString s = sCode + u'.' + sNumb + kit;
        if (!sYY.isEmpty())
            s += u'-' + sYY;
        return s;
    }
    return QString();
}

// Entries are separated by commas, and blanks around them and letter case don't count: "ivanov,
// petrov" holds "Petrov" but not "petr".
bool ListHoldsLogin(const QString& sList, const QString& sLogin)
{
    const QString login = Text::Trim(sLogin);
    // Splitting an empty list still gives one empty entry, which an empty login would match.
    if (login.isEmpty())
        return false;
    const QStringList entries = sList.split(u',');
    for (const QString& e : entries)
        if (Text::Trim(e).compare(login, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// 0 to 999 are not annulled; 1000 and -1 are.
bool IsAnnulledIzme(qint64 nMaxIzme)
{
    return nMaxIzme > 999 || nMaxIzme < 0;
}

} // namespace HalvinEco

QString clsHalvin::EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                              const QString& sYY)
{
    return HalvinEco::EcoByParts(sCode, sNumb, sNKit, sCkit, sYY);
}

// Gives the number of the open notice, three spaces and the change number, such as "АБВГ.5-24
// 3". It stays empty when a table is absent, when no open notice lists the document or when the
// designation is empty.
QString clsHalvin::LastEcoIzme(const QString& sOboz)
{
    QString result;
    OnConnection(
        QStringLiteral("LastEcoIzme:\r\n"),
        [&] {
            bool ok = true;
            if (TableIsExist(QStringLiteral("ECO_CONT")) && RecordsIsExist(QStringLiteral("ECO_CONT"))
                && TableIsExist(QStringLiteral("ECO_ATTR"))) {
                Table2D rows(6, 0);
                ok = RowsInto(QStringLiteral("SELECT C.IZME, A.CODE, A.NUMB, A.NKIT, A.CKIT, A.YY "
                                             "FROM ECO_CONT C JOIN ECO_ATTR A ON C.ECO_ID = A.ECO_ID "
                                             "WHERE C.OBOZ = ? AND NOT ISDATE(A.VYPD) ORDER BY C.IZME;"),
                              {sOboz}, rows);
                // The greatest change number comes last and decides.
                for (qsizetype r = 0; ok && !sOboz.isEmpty() && r < rows.RowCount(); ++r)
                    result = EcoByParts(rows(1, r), rows(2, r), rows(3, r), rows(4, r), rows(5, r))
                             + QStringLiteral("   ") + rows(0, r);
            }
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

// Looks at the document's rows in open and issued notices alike: numbers 2 and 1000 give a maximum
// of 1000, so it is annulled.
bool clsHalvin::ECO_ObozIsAnn(const QString& sOboz)
{
    bool result = false;
    OnConnection(
        QStringLiteral("ECO_ObozIsAnn: "),
        [&] {
            bool ok = true;
            if (TableIsExist(QStringLiteral("ECO_CONT"))) {
                QVariant v;
                ok =
                    ScalarOf(QStringLiteral("SELECT MAX(C.IZME) FROM ECO_CONT C JOIN ECO_ATTR A ON A.ECO_ID = C.ECO_ID "
                                            "WHERE C.OBOZ = ?;"),
                             {sOboz}, v);
                // MAX over no rows is null: a document in no notice is not annulled.
                if (ok && v.isValid() && !v.isNull())
                    result = HalvinEco::IsAnnulledIzme(v.toLongLong());
            }
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

// Entry 0 with an empty text is there from the start, even when the connection fails. If both
// flags are set, bForEdit wins; the user filter works for the edit list alone, so the view list
// ignores sUser.
QMap<qint64, QString> clsHalvin::ECO_EcoList(const clsAttrECO& oAttEco, bool bForEdit, bool bForView,
                                             const QString& sUser)
{
    // Keyed by id rather than sized by it: ids are the file's data.
    QMap<qint64, QString> arr{{0, QString()}};
    QString sTail;
    if (bForEdit)
        sTail = QStringLiteral("(NOT ISDATE(VYPD) AND CODE IS NOT NULL) ORDER BY YY, NUMB, NKIT, ZHIO, SUFF, DSP;");
    else if (bForView)
        sTail = QStringLiteral("(ISDATE(VYPD) AND CODE IS NOT NULL) ORDER BY YY, NUMB, ZHIO, SUFF, DSP;");
    else
        sTail = QStringLiteral("CODE IS NOT NULL ORDER BY YY, NUMB, ZHIO, SUFF, DSP;");
    Table2D rows(11, 0);
    bool ok = false;
    {
        // The connection is held just for the read; the texts are built and a failure is told
        // after it is released.
        const Connection conn(*this);
        if (!conn)
            return arr;
        ok = RowsInto(QStringLiteral("SELECT ECO_ID, CODE, NUMB, YY, NKIT, CKIT, ZHIO, SUFF, DSP, ADMINS, "
                                     "AUTHORS FROM ECO_ATTR WHERE ")
                          + sTail,
                      {}, rows);
    }

    const bool bById = bForEdit || bForView;
    // Only notices whose authors or administrators list the user, each
    // login compared whole.
    const bool bUserFilter = bForEdit && !sUser.isEmpty();
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        if (bUserFilter && !HalvinEco::ListHoldsLogin(rows(10, r), sUser)
            && !HalvinEco::ListHoldsLogin(rows(9, r), sUser))
            continue;
        const QString& sCode = rows(1, r);
        if (sCode.isEmpty())
            continue;
        const qint64 index = bById ? rows(0, r).toLongLong() : 0;
        if (index < 0)
            continue;
        // The query puts YY before the kit columns while EcoByParts takes it after them, hence the
        // order 2, 4, 5, 3. Changing the column list means changing these indexes too.
        const QString d = bById ? oAttEco.EcoByParts(sCode, rows(2, r), rows(4, r), rows(5, r), rows(3, r), rows(6, r),
                                                     rows(7, r), rows(8, r))
                                : oAttEco.EcoByParts(sCode, rows(2, r), {}, {}, {}, {}, {}, {});
        // The edit list shows the authors after the number; the trim drops the three spaces when
        // there are none.
        arr[index] = bForEdit ? Text::Trim(d + QStringLiteral("   ") + rows(10, r)) : d;
    }
    if (!ok)
        ReportCommon(QStringLiteral("ECO_EcoList: ") + sErrDescription);
    return arr;
}

// The list has at least one entry: for id 0, a failed connection or a notice without documents it
// is a single empty string.
QStringList clsHalvin::ECO_ListObozByEcoID(int nEcoID)
{
    QStringList result;
    if (nEcoID == 0)
        return {QString()};
    Table2D rows(1, 0);
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return {QString()};
        ok =
            RowsInto(QStringLiteral("SELECT OBOZ, IZME FROM ECO_CONT WHERE ECO_ID = ? ORDER BY OBOZ;"), {nEcoID}, rows);
    }
    for (qsizetype r = 0; r < rows.RowCount(); ++r)
        result.append(Text::Trim(rows(0, r)));
    if (!ok)
        ReportCommon(QStringLiteral("ECO_ListObozByEcoID: ") + sErrDescription);
    if (result.isEmpty())
        result.append(QString());
    return result;
}

// Returns the number of rows deleted, 0 if the notice did not list the document, or -1 on failure.
// nLastIzme changes only when a row went, and then gets the highest number left in other notices,
// or -1 if there is none.
int clsHalvin::ECO_ContentDelete(int nEcoID, const QString& sOboz, int& nLastIzme)
{
    int result = -1;
    OnConnection(
        QStringLiteral("ECO_ContentDelete: "),
        [&] {
            int nAffected = 0;
            const bool ok = ChangeRows(QStringLiteral("DELETE FROM ECO_CONT WHERE ECO_ID = ? AND OBOZ = ?;"),
                                       {nEcoID, sOboz}, nAffected);
            if (ok) {
                result = nAffected;
                if (result > 0)
                    nLastIzme = ECO_LastIzme(nEcoID, sOboz);
            }
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}

// Returns the number of rows inserted, or -1 on failure and when an open notice already lists the
// document. nIzme is set only when exactly one row went in.
int clsHalvin::ECO_ContentInsert(int nEcoID, const clsAttrECO& oAttEco, const QString& sOboz, int& nIzme,
                                 const QString& sCmpu, const QString& sUser)
{
    int result = -1;
    // The test for an open notice, the next numbers and the insert are one
    // step for every computer sharing the file; the message comes after it.
    QString sEco;
    int nFoundId = 0;
    bool bInOpenNotice = false;
    int izme = 0;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        ok = TransBegin();
        if (ok) {
            bInOpenNotice = ECO_ObozIsEdit(oAttEco, sOboz, sEco, nFoundId);
            if (!bInOpenNotice) {
                izme = ECO_NextIzme(nEcoID, sOboz);
                // No earlier change gives -1, so the first change of a document is 1; with 3 as
                // the highest in other notices it is 4.
                if (izme < 0)
                    izme = 1;
                // The new id is one above the highest; a negative answer is raised to 0 first, so
                // ids start at 1.
                const int id = std::max(MaxCounterValue(QStringLiteral("ECO_CONT"), QStringLiteral("CONT_ID")), 0) + 1;
                int nAffected = 0;
                ok = ChangeRows(QStringLiteral("INSERT INTO ECO_CONT (CONT_ID, ECO_ID, OBOZ, IZME, CMPU, USR, NOW) "
                                               "VALUES (?,?,?,?,?,?,?);"),
                                {id, nEcoID, sOboz, izme, sCmpu, sUser, TimeStamp()}, nAffected);
                if (ok)
                    result = nAffected;
            }
            ok = TransEnd(ok);
            // A transaction that fails to end takes back the count set above, so the caller isn't
            // told of a row that was not kept.
            if (!ok)
                result = -1;
        }
    }
    if (!ok) {
        ReportCommon(QStringLiteral("ECO_ContentInsert: ") + sErrDescription);
        return result;
    }
    if (bInOpenNotice) {
        const QString q = QStringLiteral("\"");
        const QString sHead = QStringLiteral("Запись об изменении ") + q + sOboz + q + QStringLiteral("\r\n")
                              + QStringLiteral("уже имеется в извещении ") + q + sEco + q + QStringLiteral(".\r\n");
        // The same notice means the document was added twice; for another notice the user is told
        // to delete it there first.
        if (nFoundId == nEcoID)
            Commun::MsgWarn(sHead + QStringLiteral("Документ может быть изменен извещением единожды."), vbOKOnly);
        else
            Commun::MsgWarn(sHead + QStringLiteral("Для включения в текущее извещение данный документ\r\n")
                                + QStringLiteral("должен быть удален из извещения ") + q + sEco + q + u'.',
                            vbOKOnly);
        return -1;
    }
    if (result == 1)
        nIzme = izme;
    return result;
}

// True when an open notice lists the document; the first row found fills nEcoID and sEco. Both
// keep the caller's values when none is found, and sEco also when the notice has no code.
bool clsHalvin::ECO_ObozIsEdit(const clsAttrECO& oAttEco, const QString& sOboz, QString& sEco, int& nEcoID)
{
    bool result = false;
    Table2D rows(9, 0);
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        ok = RowsInto(QStringLiteral("SELECT A.ECO_ID, A.CODE, A.NUMB, A.NKIT, A.CKIT, A.YY, A.ZHIO, A.SUFF, "
                                     "A.DSP FROM ECO_CONT C JOIN ECO_ATTR A ON A.ECO_ID = C.ECO_ID "
                                     "WHERE C.OBOZ = ? AND NOT ISDATE(A.VYPD);"),
                      {sOboz}, rows);
    }
    if (!ok) {
        ReportCommon(QStringLiteral("ECO_ObozIsEdit: ") + sErrDescription);
        return false;
    }
    if (rows.RowCount() > 0) {
        result = true;
        nEcoID = rows(0, 0).toInt();
        if (!rows(1, 0).isEmpty())
            sEco = oAttEco.EcoByParts(rows(1, 0), rows(2, 0), rows(3, 0), rows(4, 0), rows(5, 0), rows(6, 0),
                                      rows(7, 0), rows(8, 0));
    }
    return result;
}

// -1 stands for no earlier change, not for a failure alone; ECO_ContentInsert turns it into 1.
int clsHalvin::ECO_NextIzme(int nEcoID, const QString& sOboz)
{
    const int n = ECO_LastIzme(nEcoID, sOboz);
    return n > 0 ? n + 1 : -1;
}

// The notice itself is left out, so its own row for the document doesn't raise the number. Numbers
// outside 1 to 999 are passed over: 2, 5 and 1000 in other notices give 5.
int clsHalvin::ECO_LastIzme(int nEcoID, const QString& sOboz)
{
    int result = -1;
    OnConnection(
        QStringLiteral("ECO_LastIzme: "),
        [&] {
            QVariant v;
            const bool ok = ScalarOf(QStringLiteral("SELECT MAX(IZME) FROM ECO_CONT WHERE (OBOZ = ?) AND (ECO_ID <> ?) "
                                                    "AND (IZME < 1000 AND IZME > 0);"),
                                     {sOboz, nEcoID}, v);
            // MAX over no rows is null, which leaves the -1 in place.
            if (ok && v.isValid() && !v.isNull() && v.toInt() != 0)
                result = v.toInt();
            return ok;
        },
        &clsHalvin::ReportCommon);
    return result;
}
