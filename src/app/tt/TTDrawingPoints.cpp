/*
 * Matches displayed points to database rows by pattern and compares list rows with the drawing's
 * points. GroupPatterns prepares the patterns that PointGroupRow tries in order; both pass their
 * texts through clsFunc::StringForCompare, which has to stay the same on both sides. PointsChanged
 * stands apart and compares by position.
 */
#include "app/tt/TTDrawingPoints.h"

#include "app/CrLf.h"
#include "app/Table2D.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "app/tt/TTPointFields.h"

namespace TTPoints {

QStringList GroupPatterns(const Table2D& arrPointsDB)
{
    QStringList patterns;
    patterns.reserve(arrPointsDB.RowCount());
    // Every row gives a pattern, since PointGroupRow returns the pattern's index as the database
    // row.
    for (qsizetype r = 0; r < arrPointsDB.RowCount(); ++r)
        patterns.append(clsFunc::StringForCompare(MaskPoint(arrPointsDB.Value(HalvinTT::PointText, r))));
    return patterns;
}

int PointGroupRow(const QString& sDisplay, const QStringList& patterns)
{
    const QString sKey = clsFunc::StringForCompare(sDisplay);
    for (qsizetype r = 0; r < patterns.size(); ++r)
        if (Text::Like(sKey, patterns.at(r)))
            return int(r);
    return -1;
}

QList<bool> PointsChanged(const QStringList& drawDisp, const QStringList& drawLink, const QList<TTListRow>& rows)
{
    QList<bool> changed;
    changed.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TTListRow& row = rows.at(i);
        QString sLink = row.sLink;
        sLink.replace(LineMarker(), kCrLf);
        changed.append(drawDisp.value(i) != row.sDisplay || drawLink.value(i) != sLink);
    }
    return changed;
}

} // namespace TTPoints
