/*
 * Splits one specification line into a name, a code in braces, a note in brackets and a
 * "(Заготовка для" clause, by cutting pieces off one working string in a fixed order. Positions
 * count from 1, with 0 for not found.
 */
#include "spec/SpecLine.h"

#include "app/VbText.h"

namespace Spec {

using vb::InStr;
using vb::InStrRev;
using vb::Left;
using vb::Mid;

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

    // Drops the two letters and the blank: "СБ Вал" becomes "Вал".
    if (vb::Like(s, QStringLiteral("[СД][БЕ] ?*")))
        s = vb::Trim(Mid(s, 4));

    const qsizetype nZagot = InStr(s, QStringLiteral("(Заготовка для"));
    if (nZagot > 1) {
        sZagot = vb::Trim(Mid(s, nZagot));
        const qsizetype nClose = InStr(sZagot, QStringLiteral(")"));
        if (nClose > 0)
            sZagot = Left(sZagot, nClose);
        const qsizetype nCloseInLine = InStr(s, QStringLiteral(")"), nZagot);
        // Text behind the clause is rejoined, so a note there is still found: "Вал (Заготовка для
        // А1) [x]" leaves "Вал [x]". Without a closing bracket the clause takes the rest of the
        // line.
        const QString sAfter = nCloseInLine > 0 ? Mid(s, nCloseInLine + 1) : QString();
        s = vb::RTrim(Left(s, nZagot - 1)) + sAfter;
    }
    if (s.isEmpty())
        return QString();

    // Everything from the first "[" is the note region.
    const qsizetype nBracket = InStr(s, QStringLiteral("["));
    if (nBracket > 0) {
        sPrim = Mid(s, nBracket + 1);
        s = vb::RTrim(Left(s, nBracket - 1));
        const qsizetype nEnd = InStr(sPrim, QStringLiteral("]"));
        if (nEnd > 0)
            sPrim = Left(sPrim, nEnd - 1);
    }

    s = vb::Trim(s);
    // Runs after the note is cut, so "Вал {12} [x]" yields the code "12".
    if (s.endsWith(u'}')) {
        const qsizetype nOpen = InStrRev(s, QStringLiteral("{"));
        if (nOpen > 0) {
            sCode = Mid(s, nOpen);
            s = vb::Trim(s.remove(sCode));
            sCode.remove(u'{');
            sCode.remove(u'}');
        }
    }
    return s + sZagot;
}

} // namespace Spec
