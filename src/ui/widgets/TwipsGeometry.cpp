/*
 * Converts between twips and the whole pixels of Qt widgets without losing the value that was set.
 * Setters move or resize the widget and then store the twips with the resulting pixels in a
 * dynamic property; getters return the stored twips while those pixels still match. Text measures
 * and pointer positions are converted directly and keep no state.
 */
#include "ui/widgets/TwipsGeometry.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointF>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace Twips {

namespace {

// The values index kProperty, so both must stay in the same order.
enum Edge { kLeft, kTop, kWidth, kHeight };

// Each edge keeps the twips it was set to and the pixels that gave.
constexpr const char* kProperty[] = {"twipsLeft", "twipsTop", "twipsWidth", "twipsHeight"};

int PixelsOf(const QWidget* w, Edge edge)
{
    switch (edge) {
    case kLeft: return w->x();
    case kTop: return w->y();
    case kWidth: return w->width();
    case kHeight: return w->height();
    }
    return 0;
}

double Read(const QWidget* w, Edge edge)
{
    const int pixels = PixelsOf(w, edge);
    const QVariant kept = w->property(kProperty[edge]);
    if (kept.isValid()) {
        const QPointF twipsAndPixels = kept.toPointF();
        // A mismatch means that something else moved or sized the widget since; the stored twips
        // are then stale and the current pixels are converted.
        if (int(twipsAndPixels.y()) == pixels)
            return twipsAndPixels.x();
    }
    return FromPixels(pixels);
}

void Remember(QWidget* w, Edge edge, double twips)
{
    // The pixels are read back from the widget, so this must follow the move or resize. A size
    // limited by the widget's minimum or maximum is thus stored as it really came out.
    w->setProperty(kProperty[edge], QPointF(twips, PixelsOf(w, edge)));
}

QStringList LinesOf(const QString& sText)
{
    // Empty parts are kept: "A\r\nB\n" gives "A", "B" and an empty third line, and an empty text
    // gives one line, so TextHeight is never zero lines.
    return QString(sText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
}

} // namespace

double Left(const QWidget* w)
{
    return Read(w, kLeft);
}

double Top(const QWidget* w)
{
    return Read(w, kTop);
}

double Width(const QWidget* w)
{
    return Read(w, kWidth);
}

double Height(const QWidget* w)
{
    return Read(w, kHeight);
}

void SetLeft(QWidget* w, double left)
{
    w->move(ToPixels(left), w->y());
    Remember(w, kLeft, left);
}

void SetTop(QWidget* w, double top)
{
    w->move(w->x(), ToPixels(top));
    Remember(w, kTop, top);
}

bool SetWidth(QWidget* w, double width)
{
    if (width < 0)
        return false;
    w->resize(ToPixels(width), w->height());
    Remember(w, kWidth, width);
    return true;
}

bool SetHeight(QWidget* w, double height)
{
    if (height < 0)
        return false;
    w->resize(w->width(), ToPixels(height));
    Remember(w, kHeight, height);
    return true;
}

bool Move(QWidget* w, double left, double top, double width, double height)
{
    // Both sizes are checked first, as a refusal by SetWidth or SetHeight would come after the
    // widget had already moved.
    if (width < 0 || height < 0)
        return false;
    SetLeft(w, left);
    SetTop(w, top);
    SetWidth(w, width);
    SetHeight(w, height);
    return true;
}

double TextWidth(const QFont& font, const QString& sText)
{
    const QFontMetricsF fm(font);
    double widest = 0;
    for (const QString& line : LinesOf(sText))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * kPerPixel;
}

double TextHeight(const QFont& font, const QString& sText)
{
    return LinesOf(sText).size() * QFontMetricsF(font).height() * kPerPixel;
}

QPointF PointerAt(const QMouseEvent& event, const QWidget* from, const QWidget* control)
{
    // mapTo needs control to be the widget itself or one of its ancestors.
    const QPoint at = from->mapTo(control, event.position().toPoint());
    return {double(FromPixels(at.x())), double(FromPixels(at.y()))};
}

} // namespace Twips
