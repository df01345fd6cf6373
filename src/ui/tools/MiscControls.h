#pragma once
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "ui/tools/MiscImages.h"
#include "ui/widgets/TwipsControls.h"

// How the miscellaneous-tools window's tabs make their controls: frames,
// picture buttons, lists and boxes named and placed in twips in one step.
namespace MiscControls {

// A frame; a bold caption leaves its controls in the window's font.
inline QGroupBox* Frame(QWidget* parent, const QString& sName, const QString& sCaption, double l, double t, double w,
                        double h, bool bBold = true)
{
    auto* frame = Twips::Placed(new QGroupBox(sCaption, parent), sName, l, t, w, h);
    if (bBold)
        frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(sName));
    return frame;
}

// A button showing a picture of MiscImages, with its tool tip.
inline QPushButton* ImageButton(QWidget* parent, const QString& sName, const QString& sPicture, double l, double t,
                                double w, double h, const QString& sTip, const QString& sCaption = {})
{
    auto* button = Twips::Placed(new QPushButton(sCaption, parent), sName, l, t, w, h);
    button->setIcon(QIcon(MiscImages::ButtonPicture(sPicture)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(sTip);
    button->setAutoDefault(false);
    return button;
}

// A check box or option button drawn as a picture button.
template <class Graphical>
Graphical* PictureToggle(QWidget* parent, const QString& sName, const QString& sPicture, double l, double t, double w,
                         double h, const QString& sTip, const QString& sCaption = {})
{
    auto* toggle = Twips::Placed(new Graphical(parent), sName, l, t, w, h);
    toggle->setText(sCaption);
    if (!sPicture.isEmpty()) {
        toggle->setIcon(QIcon(MiscImages::ButtonPicture(sPicture)));
        toggle->setIconSize(QSize(20, 20));
    }
    toggle->setToolTip(sTip);
    return toggle;
}

// A drop-down list, or an editable combo box, with its entries.
inline QComboBox* List(QWidget* parent, const QString& sName, double l, double t, double w,
                       const QStringList& entries = {}, bool bEditable = false, const QString& sTip = {})
{
    auto* combo = Twips::Placed(new QComboBox(parent), sName, l, t, w, 315);
    combo->setEditable(bEditable);
    combo->addItems(entries);
    combo->setToolTip(sTip);
    return combo;
}

inline QLineEdit* TextBox(QWidget* parent, const QString& sName, const QString& sText, double l, double t, double w,
                          const QString& sTip = {})
{
    auto* box = Twips::Placed(new QLineEdit(sText, parent), sName, l, t, w, 315);
    box->setToolTip(sTip);
    return box;
}

// A control's base caption, which counts and running states are shown over.
inline void SetTag(QWidget* w, const QString& sTag)
{
    w->setProperty("Tag", sTag);
}

// A label in the smaller font the frames' notes use.
inline QFont SmallFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(7);
    return font;
}

} // namespace MiscControls
