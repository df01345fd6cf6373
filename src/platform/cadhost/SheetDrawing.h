#pragma once
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace cadhost {

class Sheet;

// One line of text as drawn: the start of its baseline, the height of its
// capitals and its angle (counter-clockwise, radians).
struct DrawnText {
    QPointF start;
    double height = 0;
    double angle = 0;
    QString text;
};

// What a sheet shows, in millimetres with y up from its lower-left corner:
// the lines of its format (as its template drew them, else the frame and
// title block an ESKD template's name tells) and
// of its view outlines, the outlines of the views shown shaded, and the
// texts of its notes (as shown, a line each) and of the view names; views
// and notes that are hidden are left out. The
// PDF pages, printed pages and DXF files are made from it.
struct SheetDrawing {
    QSizeF size;
    QList<QLineF> lines;
    QList<QRectF> shaded;
    QList<DrawnText> texts;
};

SheetDrawing DrawSheet(const Sheet& sheet);

// The outline of a rectangle as four lines.
QList<QLineF> RectangleLines(const QRectF& rect);

} // namespace cadhost
