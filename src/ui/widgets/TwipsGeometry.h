#pragma once
#include <QString>

#include "app/Twips.h"

class QFont;
class QMouseEvent;
class QPointF;
class QWidget;

// Places and sizes of controls in twips, the unit of the windows' layouts.
// A value set in twips reads back as set while the control's pixels stay
// what that value gave, so sums of widths come out exact; once the control
// is moved or sized otherwise its pixels are read.
namespace Twips {

double Left(const QWidget* w);
double Top(const QWidget* w);
double Width(const QWidget* w);
double Height(const QWidget* w);

void SetLeft(QWidget* w, double left);
void SetTop(QWidget* w, double top);
// A negative size is refused (false) and changes nothing.
bool SetWidth(QWidget* w, double width);
bool SetHeight(QWidget* w, double height);
// Left, top, width and height at once; false and no change when a size is
// negative.
bool Move(QWidget* w, double left, double top, double width, double height);

// The control named (objectName) and placed in one step.
template <class W>
W* Placed(W* w, const QString& name, double left, double top, double width, double height)
{
    w->setObjectName(name);
    Move(w, left, top, width, height);
    return w;
}
template <class W>
W* Placed(W* w, const char* name, double left, double top, double width, double height)
{
    return Placed(w, QString(QLatin1String(name)), left, top, width, height);
}

// The width of the text's widest line and the height of all its lines
// (CR LF or LF between lines) in the font.
double TextWidth(const QFont& font, const QString& sText);
double TextHeight(const QFont& font, const QString& sText);

// Where the pointer of a mouse event that reached `from` (the control or
// a part of it, such as its viewport) is, from the control's top left
// corner.
QPointF PointerAt(const QMouseEvent& event, const QWidget* from, const QWidget* control);

} // namespace Twips
