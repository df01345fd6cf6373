/*
 * Paints the find window's small pictures in code, so no image files are loaded. The kinds and the
 * drawing states are driven by two tables: each entry goes through a painting helper and into an
 * image list under a string key, by which rows and boxes later ask for it. The button pictures are
 * painted and returned directly. Nothing is kept between calls, but pixmaps need the Qt
 * application object to exist first.
 */
#include "ui/find/FindImages.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "app/find/FindKinds.h"
#include "ui/widgets/ImageList.h"

namespace {

// The coordinates below are written out for 16 pixels, so another size needs the shapes redrawn as
// well.
constexpr int kFindIconSize = 16;

// The order of the table is the order of the kinds: entry 0 gets key "1". The colours are plain
// 0xRRGGBB; the missing alpha does no harm, because QColor made from a QRgb ignores it and is
// opaque.
struct KindLook {
    const char* mark;
    QRgb colour;
};

// clang-format off
const KindLook kKindLooks[kFindKindCount] = {
    {"P", 0x3060C0}, {"B", 0x8040A0}, {"F", 0x208040}, {"L", 0x20A0A0}, {"V", 0x2080C0}, {"D", 0xC04020},
    {"N", 0xC08000}, {"R", 0x806040}, {"T", 0x4040C0}, {"W", 0xA02060}, {"G", 0x407060},
};
// clang-format on

QPixmap KindPicture(const KindLook& look, bool bGrey)
{
    // An image rather than a pixmap, because the grey version reads and writes single pixels.
    QImage image(kFindIconSize, kFindIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour(look.colour);
    p.setPen(colour.darker(140));
    p.setBrush(colour.lighter(170));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour.darker(150));
    p.drawText(QRect(0, 0, kFindIconSize, kFindIconSize), Qt::AlignCenter, QString::fromLatin1(look.mark));
    // The painter must let go of the image before its pixels are changed or it is turned into a
    // pixmap.
    p.end();
    if (!bGrey)
        return QPixmap::fromImage(image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            // Halves the contrast and lifts it to the light end, for a disabled look: black 0
            // becomes 128, and white 255 becomes 128 + 127 = 255. The alpha is kept, so the
            // corners stay transparent.
            const int g = 128 + qGray(px) / 2;
            image.setPixel(x, y, qRgba(g, g, g, qAlpha(px)));
        }
    return QPixmap::fromImage(image);
}

// A drawing sheet with its frame, and the state's mark over its corner.
QPixmap FilePicture(QRgb mark, const char* letters)
{
    return PaintedPicture(kFindIconSize, kFindIconSize, [mark, letters](QPainter& p) {
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 0.5, 11, 15));
        p.setPen(QColor(40, 80, 160));
        p.drawRect(QRectF(4.5, 2.5, 7, 9));
        // Without letters the picture ends as the bare sheet, and the mark's colour is not used.
        if (!*letters)
            return;
        const QColor colour(mark);
        p.setPen(colour.darker(130));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0.5, 8.5, 15, 7), 2, 2);
        QFont font = p.font();
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 8, kFindIconSize, 8), Qt::AlignCenter, QString::fromLatin1(letters));
    });
}

} // namespace

namespace FindImages {

void FillFiles(ImageList& imlFiles)
{
    const struct {
        const char* key;
        QRgb mark;
        const char* letters;
    } files[] = {
        {"SLDDRW", 0, ""},
        {"MakedPDF", 0xC00000, "PDF"},
        {"MakePdf", 0xE08000, "..."},
        {"OpenDraw", 0x208040, "OPEN"},
        {"CloseDraw", 0x606060, "X"},
        {"MakePrint", 0xE08000, "PRN"},
        {"Printed", 0x2060C0, "PRN"},
        {"lt", 0x808080, "lt"},
    };
    // The keys are also compared in code: lvFiles_DblClick tests for "SLDDRW". Renaming one here
    // means changing its users too.
    for (const auto& f : files)
        imlFiles.Add(QString::fromLatin1(f.key), FilePicture(f.mark, f.letters));
}

QPixmap FolderPicture()
{
    return PaintedPicture(kFindIconSize, kFindIconSize, [](QPainter& p) {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 3.5, 5, 2));
        p.drawRect(QRectF(1.5, 5.5, 13, 8));
    });
}

QPixmap UpdatePicture()
{
    return PaintedPicture(kFindIconSize, kFindIconSize, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 120, 50), 2));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
        // runs from 60 to 330 degrees and leaves a gap of 90 at the right; the arrowhead sits at
        // its 60-degree end.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 270 * 16);
        p.setBrush(QColor(30, 120, 50));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(9, 0.5), QPointF(14, 3.5), QPointF(9, 6.5)}));
    });
}

void FillKinds(ImageList& imlFindIn, ImageList& imlFindInDis)
{
    for (int k = 0; k < kFindKindCount; ++k) {
        // Both lists use the same key for a kind, so its coloured and grey pictures can be swapped
        // by changing the list alone.
        const QString sKey = QString::number(k + 1);
        imlFindIn.Add(sKey, KindPicture(kKindLooks[k], false));
        imlFindInDis.Add(sKey, KindPicture(kKindLooks[k], true));
    }
}

QPixmap SwapPicture()
{
    QPixmap picture(kFindIconSize, kFindIconSize);
    // A new pixmap has undefined contents until it is filled.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    // Down on the left, up on the right.
    p.drawLine(QPointF(5, 2), QPointF(5, 14));
    p.drawLine(QPointF(5, 14), QPointF(2, 10));
    p.drawLine(QPointF(5, 14), QPointF(8, 10));
    p.drawLine(QPointF(11, 14), QPointF(11, 2));
    p.drawLine(QPointF(11, 2), QPointF(8, 6));
    p.drawLine(QPointF(11, 2), QPointF(14, 6));
    p.end();
    return picture;
}

} // namespace FindImages
