/*
 * Cuts a specification line into name, code, note and blank text by working on one shrinking copy.
 * The order of the cuts matters: dashes, the part from the last colon, the type mark, the blank
 * text, the bracket note, and last the code in braces. Each search therefore sees only what the
 * earlier cuts have left. Text positions count from 1, and 0 means not found.
 */
#include "specification/SpecLine.h"

#include "app/VbText.h"

namespace Spec {

using Text::InStr;
using Text::InStrRev;
using Text::Left;
using Text::Mid;

QString NaimFromLine(const QString& sLine)
{
    QString sCode;
    QString sPrim;
    QString sZagot;
    return NaimFromLine(sLine, sCode, sPrim, sZagot);
}

QString NaimFromLine(const QString& sLine, QString& sCode, QString& sPrim, QString& sZagot)
{
    sCode.clear();
    sPrim.clear();
    sZagot.clear();
    QString s = sLine;
    while (s.startsWith(u'—'))
        s.remove(0, 1);

    // The qualifier only orders records; it is dropped.
    const qsizetype nColon = InStrRev(s, QStringLiteral(":"));
    if (nColon == 1)
        return QString();
    if (nColon > 1)
        s = Left(s, nColon - 1);

    // Needs at least one character behind the mark, so a bare "СБ " stays as the name.
    if (Text::Like(s, QStringLiteral("[СД][БЕ] ?*")))
        s = Text::Trim(Mid(s, 4));

    const qsizetype nZagot = InStr(s, QStringLiteral("(Заготовка для"));
    if (nZagot > 1) {
        sZagot = Text::Trim(Mid(s, nZagot));
        const qsizetype nClose = InStr(sZagot, QStringLiteral(")"));
        if (nClose > 0)
            sZagot = Left(sZagot, nClose);
        // The search starts at nZagot, so a ")" in the name before it is not taken. "Вал
        // (Заготовка для X) [п]" leaves "Вал [п]", and the note is still there for the next step.
        // Without a ")" the blank text runs to the end.
        const qsizetype nCloseInLine = InStr(s, QStringLiteral(")"), nZagot);
        const QString sAfter = nCloseInLine > 0 ? Mid(s, nCloseInLine + 1) : QString();
        s = Text::RTrim(Left(s, nZagot - 1)) + sAfter;
    }
    if (s.isEmpty())
        return QString();

    // Everything from the first "[" is the note region.
    const qsizetype nBracket = InStr(s, QStringLiteral("["));
    if (nBracket > 0) {
        sPrim = Mid(s, nBracket + 1);
        s = Text::RTrim(Left(s, nBracket - 1));
        const qsizetype nEnd = InStr(sPrim, QStringLiteral("]"));
        if (nEnd > 0)
            sPrim = Left(sPrim, nEnd - 1);
    }

    s = Text::Trim(s);
    if (s.endsWith(u'}')) {
        const qsizetype nOpen = InStrRev(s, QStringLiteral("{"));
        if (nOpen > 0) {
            // "Вал {12}" gives the name "Вал" and the code "12".
            sCode = Mid(s, nOpen);
            s = Text::Trim(s.remove(sCode));
            sCode.remove(u'{');
            sCode.remove(u'}');
        }
    }
    return s + sZagot;
}

} // namespace Spec
