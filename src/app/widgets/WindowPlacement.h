#pragma once
#include <QRectF>
#include <QSizeF>

class QWidget;

// Where a window that stores its place opens: the stored rectangle put onto
// the screen it would open on, so that a place left by a larger monitor, or
// by one no longer attached, or written by hand, opens whole and visible.
// All in twips.
namespace WindowPlacement {

// The window's rectangle put onto the screen's: moved in where it reaches
// past an edge, shrunk where it is larger, but never below the window's
// least size; a screen smaller than that shows the window's top left corner.
QRectF OnScreen(const QRectF& window, const QRectF& screen, const QSizeF& least);

// The size of the widget's screen, or of the primary screen while it has none.
QSizeF ScreenSize(const QWidget* w);

// The free area of the screen the rectangle's centre lies on, or of the
// widget's own screen when it lies on none.
QRectF ScreenUnder(const QRectF& window, const QWidget* w);

// A stored rectangle put onto the screen under its centre (ScreenUnder).
QRectF OnItsScreen(const QRectF& window, const QWidget* w, const QSizeF& least);

} // namespace WindowPlacement
