#include "ui/widgets/VbColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace Colors {

namespace {

constexpr qint64 kSystemFlag = 0x80000000;

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// By system colour number: scroll bar, desktop, active and inactive
// caption, menu, window, window frame, menu text, window text, caption
// text, active and inactive border, application workspace, highlight,
// highlighted text, button face, button shadow, grey text, button text,
// inactive caption text, button highlight, 3-D dark shadow, 3-D light,
// tool-tip text and tool-tip background.
constexpr SystemColour kSystemColours[] = {
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Inactive, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Disabled, QPalette::Text},
    {QPalette::Active, QPalette::ButtonText},
    {QPalette::Inactive, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Light},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::Midlight},
    {QPalette::Active, QPalette::ToolTipText},
    {QPalette::Active, QPalette::ToolTipBase},
};

} // namespace

QColor Color(qint64 value)
{
    if (value & kSystemFlag) {
        const qint64 n = value & 0xFF;
        if ((value & ~(kSystemFlag | 0xFF)) != 0 || n >= qint64(std::size(kSystemColours)))
            return QColor(Qt::black);
        const SystemColour c = kSystemColours[n];
        return QGuiApplication::palette().color(c.group, c.role);
    }
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

} // namespace Colors
