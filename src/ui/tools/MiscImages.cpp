/*
 * Draws small pictures in code with QPainter instead of loading image files. FillMisc puts 16-unit
 * icons into an image list under fixed keys, while ButtonPicture picks a 24-unit drawing by name;
 * both hand a painter function and a size to PaintedPicture. The shape helpers draw in coordinates
 * meant for a 16-unit square, and MiscLetter centres text over the whole button square. Helpers
 * leave their pen, brush, font and scale on the painter, so code that draws on after them must
 * save and restore it or set its own.
 */
#include "ui/tools/MiscImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <utility>

#include "ui/widgets/ImageList.h"

namespace {

constexpr int kMiscIconSize = 16;
constexpr int kMiscButtonPicture = 24;

using MiscPainter = std::function<void(QPainter&)>;

// A part: a grey block; lightweight ones are drawn with a feather mark.
void MiscPartPicture(QPainter& p, bool bLight)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(3, 5, 9, 8);
    p.drawLine(3, 5, 6, 2);
    p.drawLine(12, 5, 15, 2);
    p.drawLine(6, 2, 15, 2);
    if (bLight) {
        p.setPen(QPen(QColor(0, 128, 0), 1.5));
        // Drawn last so that it lies over the block: the stroke runs through the block's lower
        // left corner at (3, 13).
        p.drawLine(1, 15, 7, 9);
    }
}

void MiscAssemblyPicture(QPainter& p, bool bLight)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(230, 200, 120));
    p.drawRect(1, 7, 7, 7);
    // The second square overlaps the first where x is 7 to 8 and y is 7 to 9. Being filled later,
    // it hides that corner and looks nearer.
    p.setBrush(QColor(170, 190, 230));
    p.drawRect(7, 2, 7, 7);
    if (bLight) {
        p.setPen(QPen(QColor(0, 128, 0), 1.5));
        p.drawLine(1, 15, 7, 9);
    }
}

void MiscSheetPicture(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 12, 14);
    // The small box shares the sheet's right edge at 14 and bottom edge at 15, so it sits in the
    // lower right corner.
    p.drawRect(8, 11, 6, 4);
}

// The roughness sign: two strokes, a bar for removal of material or a
// circle for none, and the long leg of the sign with its shelf.
void MiscRoughnessSign(QPainter& p, int nKind, double dScale)
{
    // The scale also widens the pen: at 1.5 the 1.2 stroke becomes 1.8, and the 16-unit sign fills
    // a 24-unit button.
    p.scale(dScale, dScale);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2, 8), QPointF(6, 14));
    p.drawLine(QPointF(6, 14), QPointF(12, 2));
    if (nKind == 1)
        p.drawLine(QPointF(2, 8), QPointF(9.5, 8));
    // Kinds 2 and 3 both get the circle, and kind 2 alone gets the shelf below. Kind 0 passes all
    // three tests and keeps just the two strokes.
    if (nKind >= 2)
        p.drawEllipse(QPointF(6, 10), 2.2, 2.2);
    if (nKind == 2)
        p.drawLine(QPointF(12, 2), QPointF(15, 2));
}

void MiscLetter(QPainter& p, const QString& sText, const QColor& color, int nPixels = 11)
{
    QFont font = p.font();
    font.setPixelSize(nPixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, kMiscButtonPicture, kMiscButtonPicture), Qt::AlignCenter, sText);
}

} // namespace

namespace MiscImages {

void FillMisc(ImageList& images)
{
    // The keys are what list rows name as their icon: the pick list uses "stan", "prch" and "mate"
    // and reads them back to tell a row's kind. Renaming one here means renaming it there too.
    const std::pair<const char*, MiscPainter> pictures[] = {
        {"SLDASM", [](QPainter& p) { MiscAssemblyPicture(p, false); }},
        {"SLDPRT", [](QPainter& p) { MiscPartPicture(p, false); }},
        {"SLDASMLW", [](QPainter& p) { MiscAssemblyPicture(p, true); }},
        {"SLDPRTLW", [](QPainter& p) { MiscPartPicture(p, true); }},
        {"SLDDRW", MiscSheetPicture},
        {"SKETCH",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 160), 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(2, 4, 10, 8);
             p.drawEllipse(QPointF(12, 4), 3, 3);
         }},
        {"mate",
         [](QPainter& p) {
             p.setPen(QPen(QColor(96, 64, 32), 1));
             p.setBrush(QColor(200, 160, 110));
             p.drawRect(1, 5, 14, 6);
         }},
        {"stan",
         [](QPainter& p) {
             p.setPen(QPen(QColor(64, 64, 64), 1));
             p.setBrush(QColor(190, 190, 190));
             p.drawRect(6, 1, 4, 14);
             p.drawRect(3, 1, 10, 4);
         }},
        {"prch",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0, 96, 0), 1));
             p.setBrush(QColor(160, 220, 160));
             p.drawEllipse(QPointF(8, 8), 6, 6);
         }},
        {"lt",
         [](QPainter& p) {
             p.setPen(QPen(QColor(160, 0, 0), 1.5));
             p.drawLine(3, 8, 13, 8);
             p.drawLine(3, 8, 7, 4);
             p.drawLine(3, 8, 7, 12);
         }},
    };
    for (const auto& [key, paint] : pictures)
        images.Add(QString::fromLatin1(key), PaintedPicture(kMiscIconSize, kMiscIconSize, paint));
}

QPixmap ButtonPicture(const QString& sName)
{
    MiscPainter paint;
    if (sName.startsWith(QLatin1String("SFSym"))) {
        // The last character is the kind, so "SFSym2" gives 2. toInt returns 0 when it is not a
        // digit, which draws the bare strokes.
        const int nKind = sName.right(1).toInt();
        paint = [nKind](QPainter& p) { MiscRoughnessSign(p, nKind, 1.5); };
    } else if (sName == u"GOSTDefault") {
        paint = [](QPainter& p) {
            // The shift and the helper's scale must end before the arcs, which are placed in plain
            // button coordinates.
            p.save();
            p.translate(2, 4);
            MiscRoughnessSign(p, 0, 1.0);
            p.restore();
            p.setPen(QPen(Qt::black, 1.2));
            // Arc angles are in sixteenths of a degree, counter-clockwise. Starting at 90 and
            // sweeping 180 gives the left bracket, and starting at -90 gives the right one.
            p.drawArc(QRectF(14, 4, 5, 14), 90 * 16, 180 * 16);
            p.drawArc(QRectF(17, 4, 5, 14), -90 * 16, 180 * 16);
        };
    } else if (sName == u"RenViews") {
        paint = [](QPainter& p) { MiscLetter(p, QStringLiteral("А-А"), QColor(0, 0, 160)); };
    } else if (sName == u"RenDatumTags") {
        paint = [](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF({QPointF(7, 22), QPointF(17, 22), QPointF(12, 16)}));
            p.setBrush(Qt::NoBrush);
            p.drawRect(6, 2, 12, 11);
            p.drawLine(12, 13, 12, 16);
            MiscLetter(p, QStringLiteral("Б"), QColor(0, 0, 160), 9);
        };
    } else if (sName == u"RenSurfaces") {
        paint = [](QPainter& p) {
            p.save();
            p.translate(1, 5);
            MiscRoughnessSign(p, 0, 1.0);
            p.restore();
            p.setPen(QColor(0, 0, 160));
            QFont font = p.font();
            font.setPixelSize(10);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRect(12, 2, 12, 12), Qt::AlignCenter, QStringLiteral("В"));
        };
    } else if (sName == u"RenDims") {
        paint = [](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(2, 18, 22, 18);
            p.drawLine(2, 14, 2, 22);
            p.drawLine(22, 14, 22, 22);
            MiscLetter(p, QStringLiteral("Г"), QColor(0, 0, 160), 10);
        };
    } else if (sName == u"RenSheets") {
        paint = [](QPainter& p) {
            // Moving by 4 on both axes centres the 16-unit sheet in the 24-unit button.
            p.translate(4, 4);
            MiscSheetPicture(p);
        };
    } else if (sName == u"LabelLocation") {
        paint = [](QPainter& p) { MiscLetter(p, QStringLiteral("А(2)"), QColor(0, 0, 160), 9); };
    } else {
        // The name is captured by value because the mark is chosen when the picture is painted. A
        // name not listed, "Paste" among them, gets the last mark, so paint is set for whatever
        // name comes in.
        paint = [sName](QPainter& p) {
            const QString sMark = sName == u"Copy"     ? QStringLiteral("⎘")
                                  : sName == u"Folder" ? QStringLiteral("▭")
                                  : sName == u"Open"   ? QStringLiteral("▶")
                                  : sName == u"Update" ? QStringLiteral("↻")
                                  : sName == u"Swap"   ? QStringLiteral("⇅")
                                                       : QStringLiteral("▤");
            MiscLetter(p, sMark, QColor(0, 0, 128), 14);
        };
    }
    return PaintedPicture(kMiscButtonPicture, kMiscButtonPicture, paint);
}

} // namespace MiscImages
