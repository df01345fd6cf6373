#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The rules of the current TT list that need no window: where a database
// point goes, how the rows are numbered and which point the preview's
// cursor stands in.
namespace TTPoints {

// The Tag of a reference marker; it sorts after every group code.
QString MarkerTag();

// The 1-based position a database point of sGroupCode takes among rows
// with the given Tags: before the first row whose Tag is greater (by code
// units, so "01.10" < "01.2"); rows without a Tag never end the search;
// after the last row when none is greater.
int AddPosition(const QStringList& tags, const QString& sGroupCode);

// The number column of nPoints points after a numbering pass, and the
// reference numbers for which markers follow the points.
struct TTNumbering {
    QStringList numbers; // one per point, then one per marker
    QList<int> markers;  // the referred numbers the list does not reach
};
// References are read up to the first 0; a number the list (markers added
// so far included) reaches marks that row "п.N", any other adds a marker.
TTNumbering PointNumbers(int nPoints, const QList<int>& arrRefPoints, bool bWithPoint);

// The point number under the preview's cursor; nCaret characters stand
// before it. 0 when the preview holds no point there.
int PreviewPointAt(const QString& sPreview, int nCaret);

} // namespace TTPoints
