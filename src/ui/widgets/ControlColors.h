#pragma once
#include <QColor>

class QWidget;

// Back and text colours of a control as the windows' code reads and sets
// them: the entry area of text boxes and combos, the face of buttons, the
// background of everything else.
QColor BackColor(const QWidget* w);
void SetBackColor(QWidget* w, const QColor& color);
QColor ForeColor(const QWidget* w);
void SetForeColor(QWidget* w, const QColor& color);
// The control's own font in bold or normal weight.
void SetBold(QWidget* w, bool bBold);
