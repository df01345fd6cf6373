/*
 * Decides whether the current user is an administrator of the running executable: one function
 * maps the executable's name to its column, the other checks the user against the list in
 * arrAdmins.
 */
#include "app/StartTovrinAdmins.h"

#include "app/Globals.h"

namespace Commun {

QString AdminFieldName()
{
    static const QList<std::pair<QLatin1StringView, QLatin1StringView>> columns{
        {QLatin1StringView("tovrin"), QLatin1StringView("TOVRIN_ADMIN")},
        {QLatin1StringView("quorel"), QLatin1StringView("QUOREL_ADMIN")},
        {QLatin1StringView("pilvo"), QLatin1StringView("PILVO_ADMIN")},
        {QLatin1StringView("ruvex"), QLatin1StringView("RUVEX_ADMIN")},
        {QLatin1StringView("vesk"), QLatin1StringView("VESK_ADMIN")},
        {QLatin1StringView("dvex"), QLatin1StringView("DVEX_ADMIN")},
        {QLatin1StringView("kelum"), QLatin1StringView("KELUM_ADMIN")},
        {QLatin1StringView("sultem"), QLatin1StringView("SULTEM_ADMIN")},
    };
    const QString sName = sExeName.toLower();
    for (const auto& [exe, column] : columns)
        if (sName == exe)
            return QString(column);
    return QString();
}

bool IsAdmin()
{
    if (arrAdmins.isEmpty())
        return false;
    // An empty first entry gives a provisional yes, which any login of somebody else withdraws:
    // {""} ends true, {"", "anna"} ends false for every user but anna.
    bool bResult = arrAdmins.first().isEmpty();
    for (const QString& sLogin : arrAdmins) {
        // Skipped before the comparison, so that an empty user name cannot match an empty entry.
        if (sLogin.isEmpty())
            continue;
        if (QString::compare(sLogin, sUserName, Qt::CaseInsensitive) == 0)
            return true;
        bResult = false;
    }
    return bResult;
}

} // namespace Commun
