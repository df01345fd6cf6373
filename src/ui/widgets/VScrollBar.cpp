/*
 * A vertical scroll bar that takes its limits in either order and holds a falling range negated.
 */
#include "ui/widgets/VScrollBar.h"

#include <QSignalBlocker>

#include <algorithm>

VScrollBar::VScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setTracking(false);
    setSingleStep(1);
    setPageStep(1);
    setRange(m_min, m_max);
    connect(this, &QScrollBar::valueChanged, this, &VScrollBar::Change);
}

void VScrollBar::SetLimits(int nMin, int nMax)
{
    const int former = Value();
    const int taken = std::clamp(former, std::min(nMin, nMax), std::max(nMin, nMax));
    {
        // setRange and SetValue could each signal a change; blocking both leaves at most one
        // Change, sent below if clamping altered the value.
        const QSignalBlocker quiet(this);
        m_min = nMin;
        m_max = nMax;
        if (Falling())
            setRange(-nMin, -nMax);
        else
            setRange(nMin, nMax);
        SetValue(taken);
    }
    if (taken != former)
        emit Change();
}
