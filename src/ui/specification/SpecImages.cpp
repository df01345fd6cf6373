/*
 * Paints the window's small pictures in code and files them in image lists under text keys, so no
 * picture files are read. The four Fill functions each serve one list or set of lists; they
 * combine a few shared shapes (section square, arrow, assembly, sheet, letters) with the section
 * colours. Keys for section pictures are put together from a prefix or scope, the section's word
 * and sometimes a suffix, so a changed word changes many keys at once. Disabled and hot variants
 * are computed from the finished normal picture, not drawn separately.
 */
#include "ui/specification/SpecImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

#include "ui/widgets/ImageList.h"

namespace SpecImages {

namespace {

// The shapes are drawn with coordinates written for 16 pixels, so a change here alters the canvas
// but does not scale them.
constexpr int kSize = 16;

// The word is a part of the image keys. The order of the table counts as well: the first five
// entries are also reached by index, and the stripes of "sects" follow it.
struct Section {
    const char* word;
    QColor colour;
};

// The section colours of the window; kits have none of their own.
const Section kSections[] = {
    {"sbor", QColor(102, 204, 51)}, {"deta", QColor(246, 248, 52)}, {"stan", QColor(200, 73, 255)},
    {"prch", QColor(0, 153, 255)},  {"mate", QColor(255, 153, 51)}, {"komt", QColor(150, 150, 150)},
    {"othe", QColor(5, 55, 105)},
};

const QColor kInk(40, 40, 40);

// The painting functions passed in capture their surroundings by reference. That holds because the
// picture is finished when this returns and the function is not kept.
QPixmap Draw(const std::function<void(QPainter&)>& paint, int size = kSize)
{
    return PaintedPicture(size, size, paint);
}

// A rounded square of the section's colour; hollow for a record without a
// component file, dashed for a virtual component.
void SectionSquare(QPainter& p, const QColor& colour, const QString& sPrefix)
{
    QPen pen(kInk, 1);
    if (sPrefix == QLatin1String("vc"))
        pen.setStyle(Qt::DashLine);
    // A record without a component file turns white whatever its section; the other prefixes keep
    // the section's colour.
    p.setPen(pen);
    p.setBrush(sPrefix == QLatin1String("nocomp") ? QBrush(Qt::white) : QBrush(colour));
    // The half-pixel coordinates here and below put a pen one pixel wide on the middle of a pixel,
    // which keeps the edges sharp.
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    // The ring at the line's left end is filled with the brush of the square, so the line does not
    // show through it.
    if (sPrefix == QLatin1String("ln")) {
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        p.drawEllipse(QPointF(4, 8), 1.5, 1.5);
    }
}

// The tip is at y 2 for up and y 14 for down, with the base eight pixels away in both cases.
void Arrow(QPainter& p, const QColor& colour, bool bUp)
{
    QPainterPath path;
    if (bUp) {
        path.moveTo(8, 2);
        path.lineTo(14, 10);
        path.lineTo(2, 10);
    } else {
        path.moveTo(2, 6);
        path.lineTo(14, 6);
        path.lineTo(8, 14);
    }
    // Without closing the path the third side would be filled up to but not outlined.
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawPath(path);
}

// An assembly: three stacked blocks; wires drawn over them in red.
QPixmap Assembly(const QColor& colour, bool bWire)
{
    return Draw([&](QPainter& p) {
        // The blocks share edges: each one ends at the height where the block below it starts, 5.5
        // and 9.5.
        p.setPen(QPen(kInk, 1));
        p.setBrush(colour);
        p.drawRect(QRectF(1.5, 9.5, 13, 5));
        p.drawRect(QRectF(3.5, 5.5, 9, 4));
        p.drawRect(QRectF(5.5, 1.5, 5, 4));
        if (bWire) {
            p.setPen(QPen(QColor(200, 0, 0), 1.5));
            p.drawPolyline(QPolygonF({QPointF(1, 4), QPointF(4, 2), QPointF(6, 6), QPointF(9, 3)}));
        }
    });
}

// Each pixel through the function, its transparency kept.
QPixmap Recoloured(const QPixmap& picture, const std::function<QColor(const QColor&)>& recolour)
{
    // In this format the colour is stored apart from the alpha, so it can be changed without
    // regard to how transparent the pixel is.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            QColor d = recolour(c);
            // The function's own alpha is overwritten, so a recolouring needs to care about the
            // three colour parts alone.
            d.setAlpha(c.alpha());
            image.setPixelColor(x, y, d);
        }
    return QPixmap::fromImage(image);
}

// The grey value is squeezed into the range from 128 for black to 213 for white, so a disabled
// picture looks pale but keeps its shapes apart. The ink of 40 becomes 128 + 13 = 141.
QPixmap Grey(const QPixmap& picture)
{
    return Recoloured(picture, [](const QColor& c) {
        const int g = 128 + qGray(c.rgb()) / 3;
        return QColor(g, g, g);
    });
}

QPixmap Lighter(const QPixmap& picture)
{
    // A factor of 125 raises the brightness by a quarter: the ink goes from 40 to 50, while pure
    // black would stay black.
    return Recoloured(picture, [](const QColor& c) { return c.lighter(125); });
}

// Other pictures lay the result over their own drawing, so nothing but the text is painted here.
QPixmap Letters(const QString& sText, const QColor& colour)
{
    return Draw([&](QPainter& p) {
        QFont font = p.font();
        // Two letters side by side need the smaller size to fit into 16 pixels.
        font.setPixelSize(sText.size() > 1 ? 8 : 12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, sText);
    });
}

// A sheet with its top right corner turned down.
void Sheet(QPainter& p, const QColor& fill)
{
    // The corner is a slanted edge from (10.5, 1.5) to (13.5, 4.5). The ink pen and the fill stay
    // set on the painter afterwards; the callers draw their lines with that pen and must set
    // another brush for a different fill.
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
}

// The keys have to match the list in FillToolbar: a key without a branch here gives an empty
// picture and no error.
QPixmap ToolbarPicture(const QString& sKey)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        if (sKey == QLatin1String("execute")) {
            p.setBrush(QColor(0, 160, 0));
            p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
        } else if (sKey == QLatin1String("load")) {
            p.setBrush(QColor(240, 200, 80));
            p.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(6, 4.5), QPointF(7.5, 6), QPointF(14.5, 6),
                                     QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
        } else if (sKey == QLatin1String("refresh")) {
            p.setPen(QPen(QColor(0, 110, 200), 2));
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from the right. The
            // arc starts at 60 degrees and runs 280 to end at 340, which leaves a gap of 80
            // degrees at the right for the arrowhead.
            p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
            p.setBrush(QColor(0, 110, 200));
            p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(14, 4), QPointF(10, 6)}));
        } else if (sKey == QLatin1String("sect")) {
            Sheet(p, Qt::white);
            for (double y : {5.5, 8.5, 11.5})
                p.drawLine(QPointF(5, y), QPointF(12, y));
        } else if (sKey == QLatin1String("title")) {
            Sheet(p, Qt::white);
            p.setBrush(QColor(0, 128, 192));
            p.drawRect(QRectF(7.5, 10.5, 6, 4));
        } else if (sKey == QLatin1String("dataedit")) {
            p.setBrush(QColor(180, 200, 230));
            // The body is drawn first so that the ellipse covers its upper edge; the arc from 180
            // degrees over another 180 is the lower half of an ellipse and rounds the foot.
            p.drawRect(QRectF(3.5, 4, 9, 9));
            p.drawEllipse(QRectF(3.5, 1.5, 9, 5));
            p.drawArc(QRectF(3.5, 10.5, 9, 5), 180 * 16, 180 * 16);
        } else if (sKey == QLatin1String("wtop")) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 5.5, 9, 8));
            // Drawn second, so this window covers a part of the white one.
            p.setBrush(QColor(0, 128, 192));
            p.drawRect(QRectF(5.5, 1.5, 9, 8));
        } else if (sKey == QLatin1String("autosort")) {
            p.drawPixmap(0, 0, Letters(QStringLiteral("АЯ"), kInk));
            p.drawLine(QPointF(8, 12), QPointF(8, 15));
        } else if (sKey == QLatin1String("itemslock")) {
            p.setBrush(Qt::NoBrush);
            // The half circle ends at y 5.5, where the two straight legs take over and run down to
            // the top of the body at 7.5.
            p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
            p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
            p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
            p.setBrush(QColor(220, 170, 40));
            p.drawRect(QRectF(2.5, 7.5, 11, 7));
        } else if (sKey == QLatin1String("sett")) {
            p.setPen(QPen(QColor(90, 90, 90), 2.5));
            // Four lines through the centre, at 0, 45, 90 and 135 degrees, give eight teeth.
            // Saving and restoring around each one keeps the shift and the turn from adding up.
            for (int a = 0; a < 180; a += 45) {
                p.save();
                p.translate(8, 8);
                p.rotate(a);
                p.drawLine(QPointF(-7, 0), QPointF(7, 0));
                p.restore();
            }
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(160, 160, 160));
            // The disc comes after the teeth to cover their crossing, and the white hole after the
            // disc.
            p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
        } else if (sKey == QLatin1String("about")) {
            p.setBrush(QColor(0, 110, 200));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawPixmap(0, 0, Letters(QStringLiteral("?"), Qt::white));
        }
    });
}

// A 24 x 24 sheet of the specification's form: A portrait with the title
// block at its foot, B landscape with its block at the right.
QPixmap FormSheet(bool bLandscape)
{
    return Draw(
        [&](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::white);
            const QRectF sheet = bLandscape ? QRectF(1.5, 5.5, 21, 14) : QRectF(5.5, 1.5, 14, 21);
            p.drawRect(sheet);
            p.setPen(QPen(QColor(0, 110, 200), 1));
            // The ruled lines stop short of the title block: landscape gets three, at 3, 6 and 9,
            // portrait a fourth at 12.
            for (double d = 3; d < (bLandscape ? 10 : 15); d += 3)
                p.drawLine(QPointF(sheet.left() + 2, sheet.top() + d), QPointF(sheet.right() - 2, sheet.top() + d));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(0, 128, 192));
            // The block's right and lower edges coincide with those of the sheet, at (22.5, 19.5)
            // for landscape and (19.5, 22.5) for portrait.
            p.drawRect(bLandscape ? QRectF(14.5, 15.5, 8, 4) : QRectF(11.5, 18.5, 8, 4));
        },
        24);
}

} // namespace

// Each section gets every pairing of four prefixes with four suffixes, 16 pictures, and two
// arrows. The key is prefix, word, suffix, as in "lndeta_adop_lock"; with both parts empty it is
// the bare word.
void FillOccu(ImageList& images)
{
    const char* const prefixes[] = {"", "vc", "ln", "nocomp"};
    const char* const suffixes[] = {"", "_adop", "_lock", "_adop_lock"};
    for (const Section& s : kSections) {
        const QString sWord = QLatin1String(s.word);
        for (const char* prefix : prefixes)
            for (const char* suffix : suffixes) {
                const QString sPrefix = QLatin1String(prefix);
                const QString sSuffix = QLatin1String(suffix);
                images.Add(sPrefix + sWord + sSuffix, Draw([&](QPainter& p) {
                               SectionSquare(p, s.colour, sPrefix);
                               // Both suffix tests look for a part of the text, so "_adop_lock"
                               // gets both marks. They do not collide: the triangle starts at x 9
                               // and the lock ends at 6.5.
                               if (sSuffix.contains(QLatin1String("_adop"))) {
                                   // Outside the project: a corner cut off.
                                   p.setPen(Qt::NoPen);
                                   p.setBrush(QColor(200, 0, 0));
                                   p.drawPolygon(QPolygonF({QPointF(9, 16), QPointF(16, 16), QPointF(16, 9)}));
                               }
                               if (sSuffix.contains(QLatin1String("_lock"))) {
                                   p.setPen(QPen(kInk, 1));
                                   p.setBrush(QColor(220, 170, 40));
                                   p.drawRect(QRectF(0.5, 9.5, 6, 6));
                               }
                           }));
            }
        images.Add(sWord + QLatin1String("up"), Draw([&](QPainter& p) { Arrow(p, s.colour, true); }));
        images.Add(sWord + QLatin1String("down"), Draw([&](QPainter& p) { Arrow(p, s.colour, false); }));
    }

    // Depends on the assemblies standing first in the section table.
    const QColor sbor = kSections[0].colour;
    images.Add(QStringLiteral("headsbor"), Assembly(sbor, false));
    images.Add(QStringLiteral("headsborwire"), Assembly(sbor, true));
    images.Add(QStringLiteral("headsbordis"), Grey(Assembly(sbor, false)));
    images.Add(QStringLiteral("headsborwiredis"), Grey(Assembly(sbor, true)));
    // The headings of the database's lists of the other sections.
    for (const Section& s : {kSections[1], kSections[2], kSections[3], kSections[4]})
        images.Add(QLatin1String("head") + QLatin1String(s.word), Assembly(s.colour, false));

    images.Add(QStringLiteral("sects"), Draw([](QPainter& p) {
                   // Seven stripes of two pixels run from x 1 to 15; an eighth section would be
                   // cut off at the picture's edge.
                   int x = 1;
                   for (const Section& s : kSections) {
                       p.fillRect(QRect(x, 3, 2, 10), s.colour);
                       x += 2;
                   }
               }));
    images.Add(QStringLiteral("qty"), Letters(QStringLiteral("Σ"), kInk));
    images.Add(QStringLiteral("dens"), Letters(QStringLiteral("ρ"), kInk));
    images.Add(QStringLiteral("attrlength"), Draw([](QPainter& p) {
                   p.setPen(QPen(kInk, 1));
                   p.drawLine(QPointF(1, 8), QPointF(15, 8));
                   p.drawLine(QPointF(1.5, 4), QPointF(1.5, 12));
                   p.drawLine(QPointF(14.5, 4), QPointF(14.5, 12));
               }));
    images.Add(QStringLiteral("attrarea"), Draw([](QPainter& p) {
                   p.setPen(QPen(kInk, 1));
                   p.setBrush(QColor(180, 200, 230));
                   p.drawRect(QRectF(2.5, 4.5, 11, 8));
               }));
    images.Add(QStringLiteral("attrvolume"), Draw([](QPainter& p) {
                   p.setPen(QPen(kInk, 1));
                   p.setBrush(QColor(180, 200, 230));
                   // The outline of the box in one polygon; the three lines after it meet at
                   // (10.5, 5.5), the front corner, and turn the outline into a solid.
                   p.drawPolygon(QPolygonF({QPointF(2.5, 5.5), QPointF(5.5, 2.5), QPointF(13.5, 2.5),
                                            QPointF(13.5, 10.5), QPointF(10.5, 13.5), QPointF(2.5, 13.5)}));
                   p.drawLine(QPointF(2.5, 5.5), QPointF(10.5, 5.5));
                   p.drawLine(QPointF(10.5, 5.5), QPointF(13.5, 2.5));
                   p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 13.5));
               }));
    images.Add(QStringLiteral("rec"), Draw([](QPainter& p) {
                   p.setPen(QPen(kInk, 1));
                   for (double y : {3.5, 7.5, 11.5}) {
                       p.setBrush(QColor(0, 160, 0));
                       p.drawRect(QRectF(1.5, y - 1, 3, 3));
                       p.drawLine(QPointF(6.5, y), QPointF(14.5, y));
                   }
               }));
    // The "rec" panel's blank while a load reads or the execution's updates run.
    images.Add(QStringLiteral("nothing"), Draw([](QPainter&) {}));
    images.Add(QStringLiteral("doku"), Draw([](QPainter& p) {
                   Sheet(p, Qt::white);
                   // The letter is moved down by one pixel to sit in the middle of the sheet below
                   // its cut corner.
                   p.drawPixmap(0, 1, Letters(QStringLiteral("Д"), QColor(0, 128, 192)));
               }));
    images.Add(QStringLiteral("note"), Draw([](QPainter& p) {
                   Sheet(p, QColor(255, 250, 200));
                   for (double y : {6.5, 9.5, 12.5})
                       p.drawLine(QPointF(5, y), QPointF(12, y));
               }));
    // A specification without notes: an empty grey sheet.
    images.Add(QStringLiteral("nonote"), Draw([](QPainter& p) { Sheet(p, QColor(235, 235, 235)); }));
    images.Add(QStringLiteral("stop"), Draw([](QPainter& p) {
                   p.setPen(QPen(kInk, 1));
                   p.setBrush(QColor(210, 0, 0));
                   p.drawRect(QRectF(2.5, 2.5, 11, 11));
               }));
}

// The key is the scope followed by the section's word, as in "curdeta"; the position of the scope
// in the list also sets the number of marks.
void FillApply(ImageList& images)
{
    const char* const scopes[] = {"one", "cur", "isp"};
    for (int n = 0; n < 3; ++n)
        for (const Section& s : kSections)
            images.Add(QLatin1String(scopes[n]) + QLatin1String(s.word), Draw([&](QPainter& p) {
                           // One, two or three marks: the record, the assembly, all executions.
                           SectionSquare(p, s.colour, QString());
                           p.setPen(Qt::NoPen);
                           // The marks must stand out from the square. The yellow of "deta" has a
                           // lightness of 150 and gets dark marks, the green of "sbor" lies near
                           // 127 and gets white ones.
                           p.setBrush(s.colour.lightness() > 140 ? kInk : QColor(Qt::white));
                           for (int i = 0; i <= n; ++i)
                               p.drawEllipse(QPointF(8 + (2 * i - n) * 2.5, 8), 1.5, 1.5);
                       }));
}

// The three lists hold the same keys, so a button finds its picture under one key in whichever
// state it is. A new key also needs its branch in ToolbarPicture.
void FillToolbar(ImageList& normal, ImageList& disabled, ImageList& hot)
{
    const char* const keys[] = {"execute", "load",     "refresh",   "sect", "title", "dataedit",
                                "wtop",    "autosort", "itemslock", "sett", "about"};
    for (const char* key : keys) {
        const QString sKey = QLatin1String(key);
        const QPixmap picture = ToolbarPicture(sKey);
        normal.Add(sKey, picture);
        disabled.Add(sKey, Grey(picture));
        hot.Add(sKey, Lighter(picture));
    }
}

void FillExec(ImageList& images)
{
    images.Add(QStringLiteral("excel"), Draw([](QPainter& p) {
                   p.setPen(QPen(kInk, 1));
                   p.setBrush(Qt::white);
                   p.drawRect(QRectF(1.5, 2.5, 13, 11));
                   // The green band lies within the frame and is filled without a pen, so the
                   // outline drawn before it stays visible.
                   p.fillRect(QRectF(2, 3, 12, 3), QColor(0, 128, 64));
                   for (double x : {5.5, 10.5})
                       p.drawLine(QPointF(x, 6), QPointF(x, 13));
                   for (double y : {8.5, 11.0})
                       p.drawLine(QPointF(2, y), QPointF(14, y));
               }));
    // The same drawing as "headsbor", held here under a key of this list.
    images.Add(QStringLiteral("asse"), Assembly(kSections[0].colour, false));
    images.Add(QStringLiteral("draw"), Draw([](QPainter& p) {
                   Sheet(p, Qt::white);
                   p.setPen(QPen(QColor(0, 110, 200), 1));
                   // The brush is still the sheet's white, so the circle covers nothing but white
                   // paper.
                   p.drawEllipse(QPointF(8.5, 8), 3, 3);
                   p.drawLine(QPointF(4.5, 8), QPointF(12.5, 8));
               }));
    images.Add(QStringLiteral("comp"), Draw([](QPainter& p) {
                   // The square leaves the section's colour as brush, and the circle drawn next is
                   // filled with it, showing as a ring.
                   SectionSquare(p, kSections[1].colour, QString());
                   p.setPen(QPen(kInk, 1));
                   p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
               }));
    // Each sheet is drawn once and also serves as the source of its grey version, so the two
    // cannot differ in shape.
    const QPixmap sheetA = FormSheet(false);
    const QPixmap sheetB = FormSheet(true);
    images.Add(QStringLiteral("sheetA"), sheetA);
    images.Add(QStringLiteral("sheetB"), sheetB);
    images.Add(QStringLiteral("sheetAdis"), Grey(sheetA));
    images.Add(QStringLiteral("sheetBdis"), Grey(sheetB));
}

} // namespace SpecImages
