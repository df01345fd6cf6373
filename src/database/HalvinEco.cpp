#include "database/HalvinEco.h"

#include <QStringList>

#include "app/VbText.h"

#include <initializer_list>

namespace {

bool LikeAny(const QString& text, std::initializer_list<const char16_t*> patterns)
{
    for (const char16_t* p : patterns)
        if (vb::Like(text, QString::fromUtf16(p)))
            return true;
    return false;
}

} // namespace

namespace HalvinEco {

QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit,
                   const QString& sCkit, const QString& sYY)
{
    // The kit count compares as text: "10" qualifies, "01" does not.
    const QString kit = sCkit > QStringLiteral("1") ? u'.' + sNKit + u'/' + sCkit : QString();
    if (vb::Like(sCode, QStringLiteral("[А-Я_][А-Я_][А-Я_][А-Я_].#[А-Я]")))
        return sCode + u'-' + sNumb + kit;
    if (LikeAny(sCode, {u"[А-Я_][А-Я_][А-Я_][А-Я_].#", u"[А-Я_][А-Я_][А-Я_][А-Я_].##",
                        u"[А-Я_][А-Я_][А-Я_][А-Я_].###", u"[А-Я_][А-Я_][А-Я_][А-Я_]"})) {
        QString s = sCode + u'.' + sNumb + kit;
        if (!sYY.isEmpty())
            s += u'-' + sYY;
        return s;
    }
    return QString();
}

bool ListHoldsLogin(const QString& sList, const QString& sLogin)
{
    const QString login = vb::Trim(sLogin);
    if (login.isEmpty())
        return false;
    const QStringList entries = sList.split(u',');
    for (const QString& e : entries)
        if (vb::Trim(e).compare(login, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsAnnulledIzme(qint64 nMaxIzme) { return nMaxIzme > 999 || nMaxIzme < 0; }

} // namespace HalvinEco
