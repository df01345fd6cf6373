/*
 * Holds keyed panels and one label for the simple mode in a single bar, showing either the panels
 * or the label. The panels lie in m_panels in the order they were added, which gives their 1-based
 * index, and both look-ups use that list. Writing by key goes through Panel and does nothing for
 * an unknown key. A panel's picture label doubles as its state: hidden means no picture.
 */
#include "ui/widgets/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/widgets/TwipsGeometry.h"

StatusPanel::StatusPanel(QString sKey, QWidget* parent)
    : QFrame(parent), m_sKey(std::move(sKey)), m_picture(new QLabel(this)), m_text(new QLabel(this))
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(3);
    layout->addWidget(m_picture);
    // The stretch gives the text the room the picture leaves.
    layout->addWidget(m_text, 1);
    m_picture->hide();
}

QString StatusPanel::Text() const
{
    return m_text->text();
}

void StatusPanel::SetText(const QString& sText)
{
    m_text->setText(sText);
}

bool StatusPanel::HasPicture() const
{
    // isHidden asks about the label's own hiding, so a picture counts even while the panel or the
    // window is not shown.
    return !m_picture->isHidden();
}

QPixmap StatusPanel::Picture() const
{
    return HasPicture() ? m_picture->pixmap() : QPixmap();
}

void StatusPanel::SetPicture(const QPixmap& picture)
{
    if (picture.isNull()) {
        ClearPicture();
        return;
    }
    m_picture->setPixmap(picture);
    m_picture->show();
}

void StatusPanel::ClearPicture()
{
    m_picture->clear();
    m_picture->hide();
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), m_simpleText(new QLabel(this))
{
    setSizeGripEnabled(false);
    addWidget(m_simpleText, 1);
    m_simpleText->hide();
}

void StatusBar::SetSimple(bool bSimple)
{
    m_bSimple = bSimple;
    for (StatusPanel* panel : m_panels)
        panel->setVisible(!bSimple);
    m_simpleText->setVisible(bSimple);
}

QString StatusBar::SimpleText() const
{
    return m_simpleText->text();
}

void StatusBar::SetSimpleText(const QString& sText)
{
    m_simpleText->setText(sText);
}

StatusPanel* StatusBar::AddPanel(const QString& sKey, double width)
{
    if (Panel(sKey))
        return nullptr;
    auto* panel = new StatusPanel(sKey, this);
    panel->setObjectName(sKey);
    if (width > 0) {
        panel->setFixedWidth(Twips::ToPixels(width));
        addWidget(panel);
    } else {
        addWidget(panel, 1);
    }
    // A panel added in the simple mode starts hidden; SetSimple(false) shows it.
    panel->setVisible(!m_bSimple);
    m_panels.push_back(panel);
    return panel;
}

StatusPanel* StatusBar::Panel(const QString& sKey) const
{
    for (StatusPanel* panel : m_panels)
        if (panel->Key() == sKey)
            return panel;
    return nullptr;
}

StatusPanel* StatusBar::Panel(int index) const
{
    return index >= 1 && index <= PanelCount() ? m_panels[std::size_t(index - 1)] : nullptr;
}

void StatusBar::SetPanelText(const QString& sKey, const QString& sText)
{
    if (StatusPanel* panel = Panel(sKey))
        panel->SetText(sText);
}

void StatusBar::ClearPanelPicture(const QString& sKey)
{
    if (StatusPanel* panel = Panel(sKey))
        panel->ClearPicture();
}

void StatusBar::Refresh()
{
    // Paints at once, without waiting for the event loop, so new text shows even during long work.
    repaint();
}
