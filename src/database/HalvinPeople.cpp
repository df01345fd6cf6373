/*
 * Reads and writes the data about people: workers, administrators, logins with surnames, and
 * messages of the programs, along with the drawing words and two project fields. Values go into
 * the SQL as bound parameters, and the methods that hold a Connection themselves close its block
 * before they report an error. LoginAndSurname fills arrUsers, which LoginToSurname and
 * SurnameToLogin then search without touching the database, so it has to run first. AdminsToDB
 * builds on AdminsFromDB for the right to change the list, and again for the list it returns.
 */
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/tt/TTPointFields.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"

namespace {

// The administrator columns of USERS, one per program of the family.
const QStringList& AdminColumns()
{
    static const QStringList k{
        QStringLiteral("TOVRIN_ADMIN"), QStringLiteral("QUOREL_ADMIN"), QStringLiteral("PILVO_ADMIN"),
        QStringLiteral("RUVEX_ADMIN"),  QStringLiteral("VESK_ADMIN"),   QStringLiteral("DVEX_ADMIN"),
        QStringLiteral("KELUM_ADMIN"),  QStringLiteral("SULTEM_ADMIN"),
    };
    return k;
}

// A column name cannot be bound as a parameter and is joined into the SQL text, so the name used
// is the list's own spelling, never the caller's. An unknown name gives an empty string.
QString AdminColumn(const QString& sAdminField)
{
    for (const QString& c : AdminColumns())
        if (c.compare(sAdminField, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

// Empty entries match nothing, so the single empty string that stands for an empty list does not
// match an empty user name.
bool ContainsNoCase(const QStringList& list, const QString& s)
{
    for (const QString& e : list)
        if (!e.isEmpty() && e.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An abbreviation of this form keeps its capitals inside a sentence.
QString AbbrInSentence(const QString& sAbbr)
{
    // "ТУ" stays as it is, while "Черт." becomes "черт.".
    return Text::Like(sAbbr, QStringLiteral("Т[ВЗТУ]*")) ? sAbbr : sAbbr.toLower();
}

} // namespace

// The list returned has at least one entry: a single empty string stands for no workers, a failed
// read or a database without the table or its columns. The last case is not reported as an error.
QStringList clsHalvin::ExtractWorkers()
{
    QStringList result{QString()};
    OnConnection(QStringLiteral("ExtractWorkers: "), [&] {
        bool ok = true;
        if (TableIsExist(QStringLiteral("USERS")) && ColumnIsExist(QStringLiteral("USERS"), QStringLiteral("LAST_NAME"))
            && ColumnIsExist(QStringLiteral("USERS"), QStringLiteral("WORKER"))) {
            Table2D rows(1, 0);
            ok = RowsInto(QStringLiteral("SELECT DISTINCT LAST_NAME FROM USERS WHERE (WORKER = 1) ORDER BY LAST_NAME;"),
                          {}, rows);
            result.clear();
            for (qsizetype r = 0; ok && r < rows.RowCount(); ++r)
                if (!rows(0, r).isEmpty())
                    result.append(rows(0, r));
            if (!ok || result.isEmpty())
                result = QStringList{QString()};
        }
        return ok;
    });
    return result;
}

// When there are no words or the read fails, the result is a table of one row that has not been
// filled, not a table without rows.
Table2D clsHalvin::ExtractDrawWords()
{
    Table2D result(HalvinTT::DrawWordFieldCount, 0);
    bool ok = true;
    {
        const Connection conn(*this);
        if (!conn)
            return Table2D(HalvinTT::DrawWordFieldCount, 1);
        if (TableIsExist(QStringLiteral("DRAW_WORDS"))) {
            Table2D rows(2, 0);
            ok = RowsInto(
                QStringLiteral("SELECT FULL, ABBR FROM DRAW_WORDS WHERE (LEN(FULL) > 0) AND (FULL IS NOT NULL);"), {},
                rows);
            for (qsizetype r = 0; ok && r < rows.RowCount(); ++r) {
                const QString& sFull = rows(0, r);
                const QString& sAbbr = rows(1, r);
                const QString sLowerFull = sFull.toLower();
                const QString sAbbrForm = AbbrInSentence(sAbbr);
                // Each word gives three rows: as stored, in small letters after a blank, and in
                // small letters after a line break. "Чертеж" with "Черт." also gives " чертеж"
                // with " черт.", so the small form is tied to the start of a word and does not
                // match inside a longer one.
                result.AppendRow({sFull, sAbbr});
                result.AppendRow({u' ' + sLowerFull, u' ' + sAbbrForm});
                result.AppendRow({QStringLiteral("\r\n") + sLowerFull, QStringLiteral("\r\n") + sAbbrForm});
            }
        }
    }
    if (!ok) {
        ReportCommon(QStringLiteral("ExtractDrawWords: ") + sErrDescription);
        return Table2D(HalvinTT::DrawWordFieldCount, 1);
    }
    return result.RowCount() > 0 ? result : Table2D(HalvinTT::DrawWordFieldCount, 1);
}

void clsHalvin::LiteFromDB(clsAttDoc& oAD, const QString& sPj)
{
    OnConnection(
        QStringLiteral("LiteFromDB:\r\n\r\n"),
        [&] {
            // Both fields are emptied before the read, so a project that is not found does not
            // keep the values of the one before it.
            oAD.set_LiteProj(QString());
            oAD.set_AlitProj(QString());
            Table2D rows(2, 0);
            const bool ok = RowsInto(QStringLiteral("SELECT LITE, ALIT FROM PROJS WHERE PROJ = ? AND STATUS = 'rev';"),
                                     {sPj.toUpper()}, rows);
            if (ok && rows.RowCount() > 0) {
                oAD.set_LiteProj(rows(0, 0));
                oAD.set_AlitProj(rows(1, 0));
            }
            return ok;
        },
        &clsHalvin::ReportCommon);
}

// Reports nothing itself; bRead tells a failed read or an unknown column from a list that was read
// but names nobody.
QStringList clsHalvin::AdminsFromDB(const QString& sAdminField, bool& bRead)
{
    bRead = false;
    const QString sColumn = AdminColumn(sAdminField);
    if (sColumn.isEmpty())
        return QStringList();
    Table2D rows(1, 0);
    {
        const Connection conn(*this);
        if (!conn)
            return QStringList();
        bRead = RowsInto(QStringLiteral("SELECT LOGIN FROM USERS WHERE ") + sColumn
                             + QStringLiteral(" = 1 ORDER BY LOGIN;"),
                         {}, rows);
    }
    if (!bRead)
        return QStringList();
    return FirstFieldOrOneEmpty(rows);
}

// Makes arrAdmins the whole list of administrators for one program. An empty result means failure.
// A refused change is no failure: it is reported, and the list comes back as the database holds
// it.
QStringList clsHalvin::AdminsToDB(const QStringList& arrAdmins, const QString& sAdminField, const QString& sCmpu,
                                  const QString& sUser)
{
    bool ok = false;
    bool bAllowed = false;
    QStringList result;
    {
        const Connection conn(*this);
        if (!conn)
            return QStringList();
        const QString sColumn = AdminColumn(sAdminField);
        ok = !sColumn.isEmpty();
        if (!ok)
            sErrDescription = QStringLiteral("в базе данных нет столбца администраторов «%1»").arg(sAdminField);
        if (ok)
            ok = TransBegin();
        if (ok) {
            // The right to change the list is checked against the database,
            // inside the same step as the change.
            bool bRead = false;
            const QStringList current = AdminsFromDB(sColumn, bRead);
            ok = bRead;
            if (!ok)
                sErrDescription = QStringLiteral("список администраторов не прочитан");
            // While the list is empty there is no administrator to ask, so whoever comes first may
            // set it. Otherwise the right is that of sUserName; the sUser passed in is only
            // written to USR.
            bAllowed = ok && (current.value(0).isEmpty() || ContainsNoCase(current, sUserName));
            if (ok && bAllowed) {
                const QStringList logins = ExtractFromField(QStringLiteral("USERS"), QStringLiteral("LOGIN"));
                // ExtractFromField gives an empty list only when it fails; an empty USERS table
                // gives one empty string, which the loop below skips.
                ok = !logins.isEmpty();
                const QString sStamp = TimeStamp();
                // Every known login is written, not just the new administrators, since this is
                // also how the right is taken away. With logins a and b and the new list B and c,
                // a gets 0, b gets 1, and c is added by the next loop.
                for (qsizetype k = 0; ok && k < logins.size(); ++k) {
                    if (logins[k].isEmpty())
                        continue;
                    int nAffected = 0;
                    ok = ChangeRows(QStringLiteral("UPDATE USERS SET ") + sColumn
                                        + QStringLiteral(" = ?, CMPU = ?, USR = ?, NOW = ? WHERE LOGIN = ?;"),
                                    {ContainsNoCase(arrAdmins, logins[k]) ? 1 : 0, sCmpu, sUser, sStamp, logins[k]},
                                    nAffected);
                }
                for (qsizetype k = 0; ok && k < arrAdmins.size(); ++k) {
                    if (arrAdmins[k].isEmpty() || ContainsNoCase(logins, arrAdmins[k]))
                        continue;
                    int nAffected = 0;
                    ok = ChangeRows(QStringLiteral("INSERT INTO USERS (LOGIN, ") + sColumn
                                        + QStringLiteral(", CMPU, USR, NOW) VALUES (?, 1, ?, ?, ?);"),
                                    {arrAdmins[k], sCmpu, sUser, sStamp}, nAffected);
                }
            }
            // TransEnd stands first so that it runs after a failure too and the transaction does
            // not stay open.
            ok = TransEnd(ok) && ok;
            if (ok) {
                // Read again after the transaction has ended, so that the caller gets what is
                // stored and not what was asked for.
                result = AdminsFromDB(sColumn, bRead);
                ok = bRead;
            }
        }
    }
    if (!ok) {
        ReportPlain(QStringLiteral("AdminsToDB: ") + sErrDescription);
        return QStringList();
    }
    if (!bAllowed)
        ReportPlain(QStringLiteral("AdminsToDB: ")
                    + QStringLiteral("Список администраторов может изменить только администратор"));
    return result;
}

// Returns the number of rows added; 0 means that nothing was stored, whether the connection or the
// statement failed.
int clsHalvin::AppMessageToDB(const QString& sAppName, const QString& sAppMess, const QString& sCmpu,
                              const QString& sUser)
{
    int result = 0;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        ok = ChangeRows(QStringLiteral("INSERT INTO APP_MESS (APP, MESS, CMPU, USR, NOW) VALUES (?, ?, ?, ?, ?);"),
                        {sAppName, sAppMess, sCmpu, sUser, TimeStamp()}, result);
    }
    if (!ok)
        ReportPlain(QStringLiteral("AppMessageToDB: ") + sErrDescription);
    return ok ? result : 0;
}

// Removes all messages of this user for this program, whichever computer they came from. A result
// of 0 can mean no messages as well as a failure.
int clsHalvin::AppMessageDelDB(const QString& sAppName, const QString& /*sCmpu*/, const QString& sUser)
{
    int result = 0;
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return result;
        ok = ChangeRows(QStringLiteral("DELETE FROM APP_MESS WHERE APP = ? AND USR = ?;"), {sAppName, sUser}, result);
    }
    if (!ok)
        ReportPlain(QStringLiteral("AppMessageDelDB: ") + sErrDescription);
    return ok ? result : 0;
}

Table2D clsHalvin::LoginAndSurname()
{
    // The old users are dropped before the read, so after a failure the look-ups find nobody
    // instead of answering from old data.
    arrUsers = Table2D(3, 1);
    Table2D rows(3, 0);
    bool ok = false;
    {
        const Connection conn(*this);
        if (!conn)
            return Table2D(3, 0);
        ok = RowsInto(QStringLiteral("SELECT DISTINCT LOGIN, LAST_NAME, DEPARTMENT FROM USERS "
                                     "WHERE LOGIN IS NOT NULL ORDER BY LOGIN;"),
                      {}, rows);
    }
    if (!ok) {
        ReportCommon(QStringLiteral("LoginAndSurname: ") + sErrDescription);
        return Table2D(3, 0);
    }
    // With no users the cache keeps its one unfilled row, while the caller gets a table without
    // rows.
    if (rows.RowCount() > 0)
        arrUsers = rows;
    return rows;
}

// sGroupName is written only when the login is found, so the caller should set it beforehand.
QString clsHalvin::LoginToSurname(const QString& sLogin, QString& sGroupName) const
{
    const QString sKey = Text::Trim(sLogin);
    if (sKey.isEmpty())
        return sLogin;
    for (qsizetype r = 0; r < arrUsers.RowCount(); ++r) {
        const QString& sUserLogin = arrUsers(0, r);
        if (sUserLogin.compare(sKey, Qt::CaseInsensitive) != 0)
            continue;
        sGroupName = Text::Trim(arrUsers(2, r));
        // The replacement is made in the text as given, not in the trimmed key, so blanks around
        // the login are kept. The stored login cannot be empty here, because it equals a key that
        // is not.
        return QString(sLogin).replace(sUserLogin, arrUsers(1, r), Qt::CaseInsensitive);
    }
    return sLogin;
}

// When several logins share a surname the first row decides, which is the lowest login in the
// order LoginAndSurname reads them.
QString clsHalvin::SurnameToLogin(const QString& sSurname) const
{
    const QString sKey = Text::Trim(sSurname);
    if (sKey.isEmpty())
        return sSurname;
    for (qsizetype r = 0; r < arrUsers.RowCount(); ++r) {
        const QString& sUserSurname = arrUsers(1, r);
        if (sUserSurname.compare(sKey, Qt::CaseInsensitive) == 0)
            return QString(sSurname).replace(sUserSurname, arrUsers(0, r), Qt::CaseInsensitive);
    }
    return sSurname;
}
