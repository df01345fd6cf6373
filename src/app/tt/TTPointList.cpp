/*
 * Places, numbers and finds points in the current TT list. AddPosition chooses where a database
 * point goes by comparing Tags, so reference markers tagged by MarkerTag stay below it.
 * PointNumbers builds the number column, and PreviewPointAt reads a number back from the bulleted
 * preview text.
 */
#include "app/tt/TTPointList.h"

#include "app/clsFunc.h"

namespace TTPoints {

QString MarkerTag()
{
    return QStringLiteral("99");
}

int AddPosition(const QStringList& tags, const QString& sGroupCode)
{
    for (int i = 0; i < tags.size(); ++i)
        if (!tags.at(i).isEmpty() && QString::compare(tags.at(i), sGroupCode, Qt::CaseSensitive) > 0)
            return i + 1;
    return int(tags.size()) + 1;
}

TTNumbering PointNumbers(int nPoints, const QList<int>& arrRefPoints, bool bWithPoint)
{
    const QString sDot = bWithPoint ? QStringLiteral(".") : QString();
    TTNumbering n;
    for (int i = 1; i <= nPoints; ++i)
        n.numbers.append(QString::number(i) + sDot);
    for (const int nRef : arrRefPoints) {
        if (nRef == 0)
            break;
        const QString sRef = QStringLiteral("п.") + QString::number(nRef) + sDot;
        // The bound grows with each marker: with 2 points and references 3, 3, the first appends
        // "п.3" and the second finds row 3 present, so one marker results.
        if (nRef >= 1 && nRef <= n.numbers.size()) {
            n.numbers[nRef - 1] = sRef;
        } else {
            n.numbers.append(sRef);
            n.markers.append(nRef);
        }
    }
    return n;
}

int PreviewPointAt(const QString& sPreview, int nCaret)
{
    if (sPreview.isEmpty())
        return 0;
    if (nCaret < 3)
        return 1;
    // k characters stand before the cursor; positions count from 1.
    const qsizetype k = nCaret;
    // Adding 1 turns the index into a 1-based position and "not found" into 0. With k = 10, a
    // bullet at 10 to 12 counts as the cursor's; otherwise the nearest one at or before 10 is
    // taken.
    qsizetype nBullet = sPreview.indexOf(u'•', k - 1) + 1;
    if (nBullet == 0 || nBullet > k + 2)
        nBullet = sPreview.lastIndexOf(u'•', k - 1) + 1;
    if (nBullet == 0)
        return 0;
    QString sPrefix;
    QString sSuffix;
    return clsFunc().ExtractNaturalNumber(sPreview.mid(nBullet), sPrefix, sSuffix).toInt();
}

} // namespace TTPoints
