#pragma once
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace cadhost {

class Sheet;

// One line of text as drawn: the start of its baseline, the height of its
// capitals, its angle (counter-clockwise, radians) and the room it has
// along its baseline (0: no bound); a line wider than its room is drawn
// narrowed into it.
struct DrawnText {
    QPointF start;
    double height = 0;
    double angle = 0;
    QString text;
    double room = 0;
};

// Line widths in millimetres: the frame and the title block's outline,
// columns and main horizontals are main lines, everything else is drawn
// thin.
inline constexpr double kMainLine = 0.6;
inline constexpr double kThinLine = 0.3;

// A line as drawn and its width, in millimetres.
struct DrawnLine {
    QLineF line;
    double width = kThinLine;
};

// What a sheet shows, in millimetres with y up from its lower-left corner:
// the lines of its format (as its template drew them, with their widths,
// else the frame and title block an ESKD template's name tells) and of its
// view outlines, the outlines of the views shown shaded, and the texts of
// its notes (as shown, a line each); a view's name is no text of it. Views
// and notes that are hidden are left out. A note's line is broken at blanks
// onto further lines where it would come within 1 mm of the frame (of an
// ESKD sheet, else of the sheet's edge): its first piece keeps the line's
// leading blanks, the others go on under its text, past those blanks and a
// leading list number or letter. A note of the title block keeps its
// lines, each narrowed where needed into the cell it starts in. The PDF
// pages, printed pages and DXF files are made from it.
struct SheetDrawing {
    QSizeF size;
    QList<DrawnLine> lines;
    QList<QRectF> shaded;
    QList<DrawnText> texts;

    // The lines without their widths.
    QList<QLineF> Lines() const;
};

SheetDrawing DrawSheet(const Sheet& sheet);
// The same without its texts (texts stays empty).
SheetDrawing DrawSheetLines(const Sheet& sheet);
// The texts of the sheet's drawing, handed to `text` one at a time in the
// order DrawSheet lists them: a sheet of many notes is painted without
// holding them all once more.
void DrawSheetTexts(const Sheet& sheet, const std::function<void(const DrawnText&)>& text);

// The outline of a rectangle as four lines.
QList<QLineF> RectangleLines(const QRectF& rect);

} // namespace cadhost
