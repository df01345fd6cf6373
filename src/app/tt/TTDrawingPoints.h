#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/tt/TTListTexts.h"

class Table2D;

// The points of the current TT list against the database and against the
// drawing, without the window.
namespace TTPoints {

// The patterns that find a point's database point, one per row of the
// database points (number, text, group code, description): their texts as
// search patterns, compared as clsFunc::StringForCompare compares. Made
// once for all the points of a reading.
QStringList GroupPatterns(const Table2D& arrPointsDB);
// The first database row whose pattern a point's display text matches; -1
// when none does.
int PointGroupRow(const QString& sDisplay, const QStringList& patterns);

// Whether each row of the list differs from the drawing, by position: row i
// against the drawing's point i, an empty point after the drawing's end.
// The texts must be equal exactly, the link with its line breaks as CR LF.
QList<bool> PointsChanged(const QStringList& drawDisp, const QStringList& drawLink, const QList<TTListRow>& rows);

} // namespace TTPoints
