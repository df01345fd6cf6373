/*
 * Pure string helpers that turn a storage number, a designation or a text into the key it is
 * stored or grouped under.
 */
#include "database/HalvinTT.h"

#include "app/VbText.h"

namespace HalvinTT {

QString StorageColumn(int nStor)
{
    if (nStor < 0 || nStor >= kStorageCount)
        return QString();
    return QStringLiteral("ST%1").arg(nStor, 2, 10, QLatin1Char('0'));
}

QString KeyByOboz(const QString& sOboz)
{
    const QString key = vb::Trim(sOboz);
    const qsizetype first = key.indexOf(u'.');
    const qsizetype last = key.lastIndexOf(u'.');
    // For "АБВГ.301234.005" first is 4 and last is 11, so seven characters from the first dot give
    // ".301234".
    if (first >= 0 && first < last)
        return key.mid(first, last - first);
    return key;
}

QString KeyByText(const QString& sText)
{
    return vb::Trim(vb::Trim(sText).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

} // namespace HalvinTT
