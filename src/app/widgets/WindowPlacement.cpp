/*
 * Fits a stored window rectangle onto a screen, working in twips while Qt reports screens in
 * pixels. OnItsScreen joins the two halves: ScreenUnder picks the free area to use, and OnScreen,
 * plain arithmetic with no screen access, shrinks and moves the rectangle into it.
 */
#include "app/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "app/Twips.h"

namespace WindowPlacement {

namespace {

const QScreen* OwnScreen(const QWidget* w)
{
    return w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

QRectF TwipsRect(const QRect& pixels)
{
    return {double(Twips::FromPixels(pixels.x())), double(Twips::FromPixels(pixels.y())),
            double(Twips::FromPixels(pixels.width())), double(Twips::FromPixels(pixels.height()))};
}

} // namespace

QRectF OnScreen(const QRectF& window, const QRectF& screen, const QSizeF& least)
{
    // The size comes first because the position depends on it. On a screen from 0 to 1000, a
    // window at 900 and 300 wide moves to 700. The screen's left and top are applied last, so they
    // win when the least size exceeds the screen.
    const double dWidth = std::max(std::min(window.width(), screen.width()), least.width());
    const double dHeight = std::max(std::min(window.height(), screen.height()), least.height());
    const double dLeft = std::max(std::min(window.left(), screen.right() - dWidth), screen.left());
    const double dTop = std::max(std::min(window.top(), screen.bottom() - dHeight), screen.top());
    return {dLeft, dTop, dWidth, dHeight};
}

QSizeF ScreenSize(const QWidget* w)
{
    const QSize size = OwnScreen(w)->geometry().size();
    return {double(Twips::FromPixels(size.width())), double(Twips::FromPixels(size.height()))};
}

QRectF ScreenUnder(const QRectF& window, const QWidget* w)
{
    // The centre is tested against the full screen but the free area is returned, so a centre
    // under a taskbar still finds its screen.
    for (const QScreen* screen : QGuiApplication::screens())
        if (TwipsRect(screen->geometry()).contains(window.center()))
            return TwipsRect(screen->availableGeometry());
    return TwipsRect(OwnScreen(w)->availableGeometry());
}

QRectF OnItsScreen(const QRectF& window, const QWidget* w, const QSizeF& least)
{
    return OnScreen(window, ScreenUnder(window, w), least);
}

} // namespace WindowPlacement
