/*
 * Paints the section tree's and order buttons' pictures in code and files them by key in an image
 * list. The constructor fills ilSect at once through FillSectIcons, so the pictures are there as
 * soon as the holder exists. Most pictures start from SectSheet, which draws the folded sheet, and
 * then add a letter, lines or a small figure. SectIcon gives them all one size and takes the
 * drawing as a function. Since the painter keeps its pen and brush between steps, the order of
 * drawing and of pen changes matters.
 */
#include "ui/specification/frmIconsEX.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int kSectIconSize = 16;
const QColor kSectIconInk(40, 40, 40);

QPixmap SectIcon(const std::function<void(QPainter&)>& paint)
{
    return PaintedPicture(kSectIconSize, kSectIconSize, paint);
}

// A sheet with a folded corner; the pen is left as the ink.
void SectSheet(QPainter& p, const QColor& paper)
{
    // The half coordinates put a pen one pixel wide on the middle of a pixel instead of on the
    // border between two. The outline runs from 1.5 to 14.5, inside the 16 pixels.
    p.setPen(QPen(kSectIconInk, 1));
    p.setBrush(paper);
    p.drawPolygon(QPolygonF(
        {QPointF(3.5, 1.5), QPointF(10.5, 1.5), QPointF(13.5, 4.5), QPointF(13.5, 14.5), QPointF(3.5, 14.5)}));
    p.drawPolyline(QPolygonF({QPointF(10.5, 1.5), QPointF(10.5, 4.5), QPointF(13.5, 4.5)}));
}

// A sheet with a letter: a scheme's kind by its letter of the standard.
QPixmap SectLetterSheet(const QString& sLetter, const QColor& colour)
{
    return SectIcon([&](QPainter& p) {
        SectSheet(p, Qt::white);
        QFont font = p.font();
        // Sized in pixels, not points, so the letter fits its 10 by 10 field whatever the screen's
        // resolution.
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        // Text is drawn in the pen's colour, so the sheet's ink has to be replaced first.
        p.setPen(colour);
        p.drawText(QRectF(3.5, 4.5, 10, 10), Qt::AlignCenter, sLetter);
    });
}

// A sheet with text lines in the colour of the text kind.
QPixmap SectTextSheet(const QColor& colour)
{
    return SectIcon([&](QPainter& p) {
        SectSheet(p, Qt::white);
        p.setPen(QPen(colour, 1));
        // Four lines two pixels apart, between the fold's edge at 4.5 and the sheet's bottom at
        // 14.5.
        for (double y : {6.5, 8.5, 10.5, 12.5})
            p.drawLine(QPointF(5, y), QPointF(12, y));
    });
}

QPixmap SectArrow(bool bUp)
{
    return SectIcon([bUp](QPainter& p) {
        QPainterPath path;
        // The two arrows mirror each other about the middle, y = 8: the tip at 3 becomes 13 and
        // the base at 11 becomes 5.
        if (bUp) {
            path.moveTo(8, 3);
            path.lineTo(13, 11);
            path.lineTo(3, 11);
        } else {
            path.moveTo(3, 5);
            path.lineTo(13, 5);
            path.lineTo(8, 13);
        }
        path.closeSubpath();
        p.setPen(QPen(kSectIconInk, 1));
        p.setBrush(QColor(0, 102, 204));
        p.drawPath(path);
    });
}

void FillSectIcons(ImageList& images)
{
    images.Add(QStringLiteral("doku"), SectLetterSheet(QStringLiteral("Д"), QColor(0, 128, 192)));
    images.Add(QStringLiteral("dokudwg"), SectIcon([](QPainter& p) {
                   SectSheet(p, Qt::white);
                   p.setPen(QPen(QColor(0, 90, 160), 1));
                   // SectSheet leaves its paper brush set; the square and the circle are to be
                   // outlines.
                   p.setBrush(Qt::NoBrush);
                   p.drawRect(QRectF(5.5, 6.5, 6, 6));
                   p.drawEllipse(QPointF(8.5, 9.5), 1.5, 1.5);
               }));
    images.Add(QStringLiteral("dokusch"), SectIcon([](QPainter& p) {
                   SectSheet(p, Qt::white);
                   p.setPen(QPen(QColor(192, 0, 0), 1));
                   p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(5, 7), QPointF(8.5, 7), QPointF(8.5, 12),
                                             QPointF(12, 12), QPointF(12, 7)}));
               }));
    struct SectSchemeKind {
        const char* key;
        const char16_t* letter;
    };
    const SectSchemeKind kinds[] = {
        {"dokuelec", u"Э"}, {"dokuhydr", u"Г"}, {"dokupneu", u"П"}, {"dokugas", u"Х"},  {"dokukine", u"К"},
        {"dokuvacu", u"В"}, {"dokuopti", u"Л"}, {"dokuener", u"Р"}, {"dokudivi", u"Е"}, {"dokucomb", u"С"},
    };
    // The schemes differ by letter alone and share one red, apart from the blue of "doku".
    for (const SectSchemeKind& kind : kinds)
        images.Add(QLatin1String(kind.key), SectLetterSheet(QString::fromUtf16(kind.letter), QColor(192, 0, 0)));
    images.Add(QStringLiteral("dokutxt"), SectTextSheet(kSectIconInk));
    images.Add(QStringLiteral("dokuman"), SectTextSheet(QColor(0, 140, 0)));
    images.Add(QStringLiteral("dokuexp"), SectTextSheet(QColor(0, 90, 200)));
    images.Add(QStringLiteral("dokurep"), SectTextSheet(QColor(200, 90, 0)));
    images.Add(
        QStringLiteral("komt"), SectIcon([](QPainter& p) {
            p.setPen(QPen(kSectIconInk, 1));
            p.setBrush(QColor(205, 160, 100));
            p.drawRect(QRectF(2.5, 6.5, 11, 7));
            // The lid's lower edge lies on the box's upper edge at y = 6.5, and the line at x = 8
            // is the seam down the front.
            p.drawPolygon(QPolygonF({QPointF(2.5, 6.5), QPointF(5.5, 2.5), QPointF(10.5, 2.5), QPointF(13.5, 6.5)}));
            p.drawLine(QPointF(8, 6.5), QPointF(8, 13.5));
        }));
    images.Add(QStringLiteral("note"), SectIcon([](QPainter& p) {
                   SectSheet(p, QColor(255, 250, 200));
                   // These lines set no pen and rely on the ink SectSheet leaves.
                   for (double y : {6.5, 9.5, 12.5})
                       p.drawLine(QPointF(5, y), QPointF(12, y));
               }));
    images.Add(QStringLiteral("nonote"), SectIcon([](QPainter& p) { SectSheet(p, QColor(235, 235, 235)); }));
    images.Add(QStringLiteral("down"), SectArrow(false));
    images.Add(QStringLiteral("up"), SectArrow(true));
}

} // namespace

frmIconsEX::frmIconsEX(QWidget* parent) : QWidget(parent)
{
    FillSectIcons(ilSect);
}
