/*
 * Draws a label's text cut to the width at hand and offers the whole text as a tip while it is
 * cut. Painting and the tip both compare ShownText with the full text, so they agree on when it is
 * cut.
 */
#include "ui/widgets/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QString ElidedLabel::ShownText() const
{
    // With a buddy, an "&" marks the mnemonic and takes no room.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width(), buddy() ? Qt::TextShowMnemonic : 0);
}

bool ElidedLabel::event(QEvent* event)
{
    // A tip set on the label itself takes precedence and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && ShownText() != text()) {
        QString sWhole = text();
        if (buddy())
            sWhole.remove(u'&');
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), sWhole, this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QString sShown = ShownText();
    if (sShown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // In a right-to-left layout, left alignment turns into right here, since drawItemText takes
    // the flags as they are.
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (buddy()) {
        flags |= Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
            flags |= Qt::TextHideMnemonic;
    }
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), sShown, foregroundRole());
}
