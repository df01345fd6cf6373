/*
 * Takes a pasted text apart by the place of its first "(" or, failing that, its first blank, then
 * cuts a bracketed tail off the name. Positions count from 1 and 0 means not found, so a test for
 * 2 or more also guarantees a non-empty designation.
 */
#include "attributes/PastedObozNaim.h"

#include "app/VbText.h"

namespace TitleFields {

std::optional<PastedObozNaim> SplitPastedObozNaim(const QString& sText)
{
    const QString s = Text::Trim(sText);
    if (s.isEmpty() || s == QStringLiteral("(пусто)"))
        return std::nullopt;

    PastedObozNaim r;
    const qsizetype nOpen = Text::InStr(s, QStringLiteral("("));
    const qsizetype nBlank = Text::InStr(s, QStringLiteral(" "));
    if (nOpen >= 2) {
        // "designation(change) name"
        r.sOboz = Text::Left(s, nOpen - 1);
        // Searched from the opening bracket on; when ")" is missing or ends the text, the name
        // stays empty.
        const qsizetype nClose = Text::InStr(s, QStringLiteral(")"), nOpen);
        if (nClose > 1 && nClose < s.size())
            r.sNaim = Text::Trim(Text::Mid(s, nClose + 1));
    } else if (nBlank >= 2) {
        r.sOboz = Text::Left(s, nBlank - 1);
        r.sNaim = Text::Trim(Text::Mid(s, nBlank + 1));
        // With "А.1 СБ Вал" the rest "СБ Вал" fails the pattern at its second letter, so the cut
        // moves to the second blank, giving "А.1 СБ" and "Вал".
        if (!Text::Like(r.sNaim, QStringLiteral("[А-Я][а-я]*"))) {
            // The next word is the document code ("СБ", "ВО", ...).
            const qsizetype nSecond = Text::InStr(s, QStringLiteral(" "), nBlank + 1);
            if (nSecond > 0) {
                r.sOboz = Text::Left(s, nSecond - 1);
                r.sNaim = Text::Trim(Text::Mid(s, nSecond + 1));
            } else {
                r.sOboz = s;
                r.sNaim.clear();
            }
        }
    } else {
        r.sOboz = s;
    }
    // A closing part in square brackets: "[" somewhere, "]" last.
    const qsizetype nBracket = Text::InStr(r.sNaim, QStringLiteral("["));
    if (nBracket > 0 && nBracket < r.sNaim.size() && r.sNaim.endsWith(u']'))
        r.sNaim = Text::Trim(Text::Left(r.sNaim, nBracket - 1));
    return r;
}

} // namespace TitleFields
