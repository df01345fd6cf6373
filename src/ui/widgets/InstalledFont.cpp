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
    font.setPointSizeF(dPoints);
    return font;
}
