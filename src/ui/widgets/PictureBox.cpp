/*
 * Keeps printed text in a transparent image that lies over the background colour and the picture,
 * so that a repaint needs no new printing. Print draws into the image and moves the print
 * position; paintEvent puts the three layers together and leaves the border to the frame.
 * GrowDrawing enlarges the image on resizing and before printing. Mouse events go out as signals
 * with button and shift codes.
 */
#include "ui/widgets/PictureBox.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "app/widgets/CLogFont.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/VbInput.h"

PictureBox::PictureBox(QWidget* parent)
    : QFrame(parent), m_back(Colors::Color(Colors::vbButtonFace)), m_fore(Colors::Color(Colors::vbButtonText))
{
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = Twips::PointerAt(*event, this, this);
    emit MouseDown(InputCodes::MouseButton(event->button()), InputCodes::ShiftMask(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = Twips::PointerAt(*event, this, this);
    emit MouseMove(InputCodes::MouseButtons(event->buttons()), InputCodes::ShiftMask(event->modifiers()), at.x(),
                   at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The released button is no longer among buttons(), so button() has to name it.
    const QPointF at = Twips::PointerAt(*event, this, this);
    emit MouseUp(InputCodes::MouseButton(event->button()), InputCodes::ShiftMask(event->modifiers()), at.x(), at.y());
}

void PictureBox::Cls()
{
    m_drawing.fill(Qt::transparent);
    m_dCurrentX = 0;
    m_dCurrentY = 0;
    update();
}

void PictureBox::SetBackColor(const QColor& color)
{
    m_back = color;
    update();
}

void PictureBox::SetForeColor(const QColor& color)
{
    // Needs no repaint: the colour serves later prints, and text already printed keeps its own.
    m_fore = color;
}

void PictureBox::Print(const QString& sText, const CLogFont* turned)
{
    // A box not yet resized may have no image; if it is empty inside, nothing is printed and the
    // print position stays.
    GrowDrawing();
    if (m_drawing.isNull())
        return;
    const QStringList lines = QString(sText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    const double lineHeight = Twips::TextHeight(font(), QString());
    QPainter painter(&m_drawing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_fore);
    // Printing "a", CR LF, "b" starts "a" at CurrentX and "b" at 0, and leaves CurrentY two line
    // heights lower.
    for (const QString& line : lines) {
        const QPointF at(m_dCurrentX / Twips::kPerPixel, m_dCurrentY / Twips::kPerPixel);
        if (turned)
            turned->DrawText(painter, at, line);
        else
            painter.drawText(at + QPointF(0, QFontMetricsF(font()).ascent()), line);
        m_dCurrentX = 0;
        m_dCurrentY += lineHeight;
    }
    update();
}

double PictureBox::TextWidth(const QString& sText) const
{
    return Twips::TextWidth(font(), sText);
}

double PictureBox::TextHeight(const QString& sText) const
{
    return Twips::TextHeight(font(), sText);
}

void PictureBox::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::SetBorder3D(bool bOn)
{
    setFrameShape(bOn ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(bOn ? 2 : 0);
}

void PictureBox::GrowDrawing()
{
    // Width and height grow separately: a 100 x 50 image in an 80 x 60 box becomes 100 x 60, so
    // text cut off by a smaller box can come back.
    const QSize size = contentsRect().size().expandedTo(m_drawing.size());
    if (size == m_drawing.size() || size.isEmpty())
        return;
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_drawing.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_drawing);
    }
    m_drawing = grown;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    GrowDrawing();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before the frame's paintEvent opens its own on the same widget,
        // hence the block.
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.fillRect(inside, m_back);
        if (!m_picture.isNull())
            painter.drawPixmap(inside.topLeft(), m_picture);
        painter.drawImage(inside.topLeft(), m_drawing);
    }
    QFrame::paintEvent(event);
}
