/*
 * Fills a push button's style option from the current state of a check box or option button and
 * has the button's own style draw it.
 */
#include "ui/widgets/GraphicalButtons.h"

#include <QPainter>
#include <QStyleOptionButton>

void PaintAsPushButton(QAbstractButton* button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    // Pressing alone sinks the face; State_On needs a tick.
    opt.state |= button->isDown() || button->isChecked() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (button->isChecked())
        opt.state |= QStyle::State_On;
    QPainter painter(button);
    button->style()->drawControl(QStyle::CE_PushButton, &opt, &painter, button);
}
