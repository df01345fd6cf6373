/*
 * Cuts a text at a separator, into a bounded number of parts or down to what stands before the
 * first one.
 */
#include "attributes/TextParts.h"

#include "app/VbText.h"

namespace TextParts {

QStringList SplitAtMost(const QString& sText, const QString& sSep, int nParts)
{
    QStringList parts;
    qsizetype from = 0;
    // "a,b,c" with nParts 2 is cut once, into "a" and "b,c"; nParts of 1 or less leaves the text
    // whole.
    while (parts.size() < nParts - 1) {
        const qsizetype at = sText.indexOf(sSep, from);
        if (at < 0)
            break;
        parts << sText.mid(from, at - from);
        from = at + sSep.size();
    }
    parts << sText.mid(from);
    return parts;
}

QString BeforeFirst(const QString& sText, const QString& sSep)
{
    const qsizetype at = Text::InStr(sText, sSep);
    return at >= 2 ? Text::Left(sText, at - 1) : sText;
}

} // namespace TextParts
