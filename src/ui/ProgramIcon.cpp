/*
 * Paints the icon at run time in three sizes, each drawn anew from proportions of its side, so
 * none is scaled from another.
 */
#include "ui/ProgramIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Drawn(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x8C));
    const qreal radius = size / 6.0;
    p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
    // The frame line of a drawing sheet, and the program's letter inside it.
    p.setPen(QPen(Qt::white, qMax(1.0, size / 16.0)));
    p.setBrush(Qt::NoBrush);
    const qreal inset = size / 6.0;
    p.drawRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    QFont font;
    font.setBold(true);
    // The size is set in pixels, not points, so the letter keeps to half the square whatever the
    // screen's DPI: 8 in the 16-pixel icon, 24 in the 48-pixel one.
    font.setPixelSize(qRound(size * 0.5));
    p.setFont(font);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Т"));
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(Drawn(size));
    return icon;
}
