#include "attributes/PastedObozNaim.h"

#include "app/VbText.h"

namespace TitleFields {

std::optional<PastedObozNaim> SplitPastedObozNaim(const QString& sText)
{
    const QString s = vb::Trim(sText);
    if (s.isEmpty() || s == QStringLiteral("(пусто)"))
        return std::nullopt;

    PastedObozNaim r;
    const qsizetype nOpen = vb::InStr(s, QStringLiteral("("));
    const qsizetype nBlank = vb::InStr(s, QStringLiteral(" "));
    if (nOpen >= 2) {
        // "designation(change) name"
        r.sOboz = vb::Left(s, nOpen - 1);
        const qsizetype nClose = vb::InStr(s, QStringLiteral(")"), nOpen);
        if (nClose > 1 && nClose < s.size())
            r.sNaim = vb::Trim(vb::Mid(s, nClose + 1));
    } else if (nBlank >= 2) {
        r.sOboz = vb::Left(s, nBlank - 1);
        r.sNaim = vb::Trim(vb::Mid(s, nBlank + 1));
        if (!vb::Like(r.sNaim, QStringLiteral("[А-Я][а-я]*"))) {
            // The next word is the document code ("СБ", "ВО", ...).
            const qsizetype nSecond = vb::InStr(s, QStringLiteral(" "), nBlank + 1);
            if (nSecond > 0) {
                r.sOboz = vb::Left(s, nSecond - 1);
                r.sNaim = vb::Trim(vb::Mid(s, nSecond + 1));
            } else {
                r.sOboz = s;
                r.sNaim.clear();
            }
        }
    } else {
        r.sOboz = s;
    }
    // A closing part in square brackets: "[" somewhere, "]" last.
    const qsizetype nBracket = vb::InStr(r.sNaim, QStringLiteral("["));
    if (nBracket > 0 && nBracket < r.sNaim.size() && r.sNaim.endsWith(u']'))
        r.sNaim = vb::Trim(vb::Left(r.sNaim, nBracket - 1));
    return r;
}

} // namespace TitleFields
