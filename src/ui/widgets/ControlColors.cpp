/*
 * Reads and sets a control's colours through its palette, choosing the palette role by the kind of
 * widget. Entry fields use the text-entry roles, buttons the button roles and other widgets the
 * window roles. The setters change a copy of the palette or font and hand it back, so the
 * control's other settings stay.
 */
#include "ui/widgets/ControlColors.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace {

bool IsEntry(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const QComboBox*>(w);
}

QPalette::ColorRole BackRole(const QWidget* w)
{
    if (IsEntry(w))
        return QPalette::Base;
    // Check boxes and option buttons are abstract buttons too, so they take the button role here.
    if (qobject_cast<const QAbstractButton*>(w))
        return QPalette::Button;
    return QPalette::Window;
}

QPalette::ColorRole ForeRole(const QWidget* w)
{
    if (IsEntry(w))
        return QPalette::Text;
    if (qobject_cast<const QAbstractButton*>(w))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

} // namespace

QColor BackColor(const QWidget* w)
{
    return w->palette().color(BackRole(w));
}

void SetBackColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(BackRole(w), color);
    w->setPalette(palette);
}

QColor ForeColor(const QWidget* w)
{
    return w->palette().color(ForeRole(w));
}

void SetForeColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    // The role ForeColor reads is set for check boxes as well, so a colour set here is the one
    // read back.
    palette.setColor(ForeRole(w), color);
    // A check box or option button draws its caption in the window-text role.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

void SetBold(QWidget* w, bool bBold)
{
    QFont font = w->font();
    font.setBold(bBold);
    w->setFont(font);
}
