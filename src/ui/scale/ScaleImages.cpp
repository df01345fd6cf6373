/*
 * Draws small pictures in code with QPainter, so no image files are read here. FillViews pairs
 * each key with a drawing function, has it painted on a 16 by 16 picture and adds the result to
 * the caller's ImageList under that key. The drawing functions share helpers for the outline, the
 * hatching and the arrows, which work directly on the painter they are given. WindowIcon stands
 * apart and paints its own 32 by 32 pixmap.
 */
#include "ui/scale/ScaleImages.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ui/widgets/ImageList.h"

namespace {

// The drawing functions use literal coordinates not derived from this value, so changing it means
// revising them too.
constexpr int kScaleIconSize = 16;

// A sheet of paper or a view's outline, as every picture starts.
void ViewOutline(QPainter& p, Qt::PenStyle style = Qt::SolidLine)
{
    // Pen and brush stay set on return, and callers build on that: the grey block of "Predefined"
    // gets its dashed edge from here.
    p.setPen(QPen(QColor(0, 0, 128), 1, style));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 11, 11);
}

void Hatching(QPainter& p, const QRect& area)
{
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(QColor(128, 0, 0), 1));
    // Each line rises to the right by the area's height, so starting that far left of the area
    // also covers its upper left corner. For QRect(3, 3, 10, 10), x runs from -7 to 11 in steps of
    // 3.
    for (int x = area.left() - area.height(); x <= area.right(); x += 3)
        p.drawLine(x, area.bottom(), x + area.height(), area.top());
    p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(QColor(192, 0, 0), 1.5));
    p.drawLine(from, to);
    // The divisor is at least 1, so equal end points give a zero vector instead of a division by
    // zero.
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    // The head's strokes end 3 back along the shaft and 2 to either side: an arrow from (4, 8) to
    // (12, 8) gets them at (9, 10) and (9, 6).
    p.drawLine(to, to - d * 3 + n * 2);
    p.drawLine(to, to - d * 3 - n * 2);
}

QPixmap ViewPicture(const std::function<void(QPainter&)>& draw)
{
    return PaintedPicture(kScaleIconSize, kScaleIconSize, draw);
}

} // namespace

namespace ScaleImages {

void FillViews(ImageList& images)
{
    const std::pair<const char*, std::function<void(QPainter&)>> pictures[] = {
        {"Sheet",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(Qt::white);
             p.drawRect(1, 1, 13, 14);
             p.drawRect(3, 2, 10, 12);
             p.fillRect(QRect(8, 11, 5, 3), QColor(255, 192, 255));
         }},
        {"Section",
         [](QPainter& p) {
             ViewOutline(p);
             // The area spans pixels 3 to 12, between the outline's edges at 2 and 13, so the
             // hatching leaves the outline visible.
             Hatching(p, QRect(3, 3, 10, 10));
             p.setPen(QPen(QColor(192, 0, 0), 2));
             p.drawLine(0, 8, 3, 8);
             p.drawLine(12, 8, 15, 8);
         }},
        {"Removed",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 128), 1));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
             QPainterPath disc;
             disc.addEllipse(QRectF(3, 3, 10, 10));
             p.save();
             p.setClipPath(disc);
             Hatching(p, QRect(3, 3, 10, 10));
             p.restore();
         }},
        {"Detail",
         [](QPainter& p) {
             ViewOutline(p);
             p.setPen(QPen(QColor(192, 0, 0), 1.5));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(4, 4, 8, 8));
         }},
        {"Projected",
         [](QPainter& p) {
             p.setPen(QPen(QColor(0, 0, 128), 1));
             p.setBrush(Qt::white);
             p.drawRect(1, 1, 6, 6);
             p.drawRect(1, 9, 6, 6);
             p.drawRect(9, 1, 6, 6);
         }},
        {"Auxiliary",
         [](QPainter& p) {
             ViewOutline(p);
             Arrow(p, QPointF(3, 12), QPointF(12, 4));
         }},
        {"Standard", [](QPainter& p) { ViewOutline(p, Qt::DotLine); }},
        {"Named",
         [](QPainter& p) {
             ViewOutline(p);
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(5, 5, 6, 6);
         }},
        {"Predefined",
         [](QPainter& p) {
             ViewOutline(p, Qt::DashLine);
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(5, 5, 6, 6);
         }},
        {"Relative",
         [](QPainter& p) {
             ViewOutline(p);
             Arrow(p, QPointF(4, 8), QPointF(12, 8));
             Arrow(p, QPointF(8, 12), QPointF(8, 4));
         }},
        {"Alternate",
         [](QPainter& p) {
             ViewOutline(p);
             p.setPen(QPen(QColor(0, 128, 0), 1, Qt::DashDotLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(5, 4, 7, 8);
         }},
    };
    for (const auto& [key, draw] : pictures)
        images.Add(QString::fromLatin1(key), ViewPicture(draw));
}

QIcon WindowIcon()
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 3, 29, 25);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRect(1, 3, 30, 26), Qt::AlignCenter, QStringLiteral("1:1"));
    p.end();
    return QIcon(picture);
}

} // namespace ScaleImages
