/*
 * Picks a font by asking the font database for each family in order; both FormsFont overloads end
 * in FirstInstalledFont.
 */
#include "ui/widgets/InstalledFont.h"

#include <QFontDatabase>

QFont FirstInstalledFont(const QStringList& families, const QFont& fallback, double dPoints)
{
    QFont font = fallback;
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            break;
        }
    // Set after the choice, so that the fallback takes dPoints too.
    font.setPointSizeF(dPoints);
    return font;
}

QFont FormsFont(double dPoints)
{
    return FormsFont(dPoints, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QFont FormsFont(double dPoints, const QFont& fallback)
{
    return FirstInstalledFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, fallback, dPoints);
}
