/*
 * Joins a material name and its density into one list line and takes such lines apart again. A run
 * of at least three blanks is the separator: both builders write it and MateMCADFromItemText
 * splits at it, so they have to change together.
 */
#include "app/title/MateItemTexts.h"

#include <QStringList>

#include <cmath>

#include "app/VbText.h"

namespace Commun {

QString MateItemNameFirst(const QString& sName, const QString& sDens, const TextWidthOf& width, double dTarget)
{
    QString m = sName;
    const double dWidth = width(m);
    if (dWidth <= dTarget) {
        // As many blanks as carry the name past the target, in one go.
        const double dBlank = width(QStringLiteral(" "));
        // For a target of 100, a name 80 wide and blanks 3 wide, floor(20 / 3) + 1 gives 7 blanks,
        // which end at 101.
        const int nBlanks = dBlank > 0 ? int(std::floor((dTarget - dWidth) / dBlank)) + 1 : 1;
        m += QString(nBlanks, u' ');
    }
    return m + QStringLiteral("   ") + (sDens.startsWith(u' ') ? sDens : QStringLiteral(" ") + sDens);
}

QString MateItemDensityFirst(const QString& sDens, const QString& sName)
{
    return sDens + QStringLiteral("     ") + sName;
}

bool ItemTextDensityFirst(const QString& sText)
{
    const QString t = Text::Trim(sText);
    if (t.isEmpty())
        return false;
    return Text::Like(t, QStringLiteral("1#,## *")) || Text::Like(t, QStringLiteral("#,## *"));
}

QString MateMCADFromItemText(const QString& sText, QString& sDens, bool bDensFirst)
{
    sDens.clear();
    const QString t = Text::Trim(sText);
    if (t.isEmpty())
        return {};
    const QStringList pieces = t.split(QStringLiteral("   "));
    if (bDensFirst) {
        sDens = Text::Trim(pieces.at(0));
        return pieces.size() > 1 ? Text::Trim(pieces.at(1)) : QString();
    }
    // The padding may be long enough to split into several blank pieces, so the density is the
    // last piece, not the second.
    if (pieces.size() > 1)
        sDens = Text::Trim(pieces.last());
    return Text::Trim(pieces.at(0));
}

} // namespace Commun
