#include "specification/SpecSections.h"

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"

namespace Spec {

QString SectByOboz(const QString& sOboz)
{
    QString s = sOboz;
    if (cfgObozRecognition) {
        // The dash in front of the suffix, so that a hyphen inside the base
        // does not cut the designation short.
        const qsizetype nDash = Commun::ObozIspDash(s);
        if (nDash > 0)
            s = Text::Left(s, nDash - 1);
    }
    if (s.isEmpty())
        return QStringLiteral("9");

    // ESKD classifier designations; classes 71 to 76 are details.
    if (Text::LikeAny(s, {u"[А-Я][А-Я][А-Я][А-Я].######.###", u"[А-Я][А-Я][А-Я].######.###"}))
        return Text::LikeAny(s, {u"[А-Я][А-Я][А-Я][А-Я].7[123456]####.###", u"[А-Я][А-Я][А-Я].7[123456]####.###"})
                   ? QStringLiteral("3")
                   : QStringLiteral("2");
    // The older decimal system, classes 1 to 6.
    if (Text::Like(s, QStringLiteral("[А-Яа-я0-9][А-Яа-я0-9][1-6].###.###")))
        return QStringLiteral("2");
    // A last group of one to four digits: zeros make an assembly unit.
    if (Text::LikeAny(s, {u"*?#.#", u"*?#.##", u"*?#.###", u"*?#.####"}))
        return Text::LikeAny(s, {u"*?#.0", u"*?#.00", u"*?#.000", u"*?#.0000"}) ? QStringLiteral("2")
                                                                                : QStringLiteral("3");
    if (s == u"СБ ")
        return QStringLiteral("2");
    if (s == u"ДЕ ")
        return QStringLiteral("3");
    return QStringLiteral("9");
}

} // namespace Spec
