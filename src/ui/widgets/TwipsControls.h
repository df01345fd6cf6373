/*
 * Each helper creates a Qt control under the parent, has Placed name and position it, then sets
 * the tool tip and returns it.
 */
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "ui/widgets/TwipsGeometry.h"

// Captioned controls made, named and placed in twips in one step, as the
// windows' layouts give them.
namespace Twips {

inline QLabel* Label(QWidget* parent, const char* name, const QString& sCaption, double l, double t, double w, double h,
                     const QString& sTip = {})
{
    // Placed ignores the result of Move, so a negative width or height still yields a named
    // control, but one left at its default place and size. The same holds for the other helpers.
    auto* label = Placed(new QLabel(sCaption, parent), name, l, t, w, h);
    label->setToolTip(sTip);
    return label;
}

inline QCheckBox* Check(QWidget* parent, const char* name, const QString& sCaption, double l, double t, double w,
                        double h, const QString& sTip = {})
{
    auto* box = Placed(new QCheckBox(sCaption, parent), name, l, t, w, h);
    box->setToolTip(sTip);
    return box;
}

inline QPushButton* Button(QWidget* parent, const char* name, const QString& sCaption, double l, double t, double w,
                           double h, const QString& sTip = {})
{
    auto* button = Placed(new QPushButton(sCaption, parent), name, l, t, w, h);
    button->setToolTip(sTip);
    return button;
}

} // namespace Twips
