/*
 * Joins the stored parts of a notice into one string. The form of the code picks the separator and
 * decides whether the year takes part; the mark and both suffixes follow whatever the code.
 */
#include "attributes/clsAttrECO.h"

#include "app/VbText.h"

QString clsAttrECO::EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                               const QString& sYear, const QString& sZhio, const QString& sSuff,
                               const QString& sDSP) const
{
    // A kit count is compared as text, as the database stores it: "10"
    // qualifies, "01" does not.
    const QString kit = sCkit > QStringLiteral("1") ? u'.' + sNKit + u'/' + sCkit : QString();

    QString s;
    if (Text::LikeAny(sCode, {u"[А-Я_][А-Я_][А-Я_][А-Я_].#[А-Я]", u"[А-Я_][А-Я_][А-Я_][А-Я_].#[А-Я][А-Я]",
                              u"[А-Я_][А-Я_][А-Я_][А-Я_].##[А-Я]", u"[А-Я_][А-Я_][А-Я_][А-Я_].##[А-Я][А-Я]"})) {
        s = sCode + u'-' + sNumb + kit;
    } else if (Text::LikeAny(sCode, {u"[а-яА-Я0-9_][а-яА-Я0-9_]"})) {
        s = sCode + u'.' + sNumb + kit;
    } else if (Text::LikeAny(sCode, {u"[А-Я_][А-Я_][А-Я_][А-Я_]", u"[А-Я_][А-Я_][А-Я_][А-Я_].#",
                                     u"[А-Я_][А-Я_][А-Я_][А-Я_].##", u"[А-Я_][А-Я_][А-Я_][А-Я_].###"})) {
        // Code "АБВГ.12", number "5", kit "1" of "3" and year "24" give "АБВГ.12.5.1/3-24".
        s = sCode + u'.' + sNumb + kit;
        if (!sYear.isEmpty())
            s += u'-' + sYear;
    }
    // Dashes inside the mark are dropped, so that only the one put before it separates: "А-1" is
    // added as "-А1".
    if (!sZhio.isEmpty())
        s += u'-' + QString(sZhio).remove(u'-');
    return s + sSuff + sDSP;
}
