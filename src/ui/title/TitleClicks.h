#pragma once
#include <QWidget>

#include <functional>

#include "ui/widgets/InputEvents.h"

// Clicks of the title-block window's captions and cells.
namespace TitleClicks {

// A click on a caption or cell moves the focus; a field that cannot take
// it is left alone.
inline void FocusTo(QWidget* field)
{
    if (field->isVisible() && field->isEnabled())
        field->setFocus(Qt::MouseFocusReason);
}

inline void OnLeftClick(QWidget* w, std::function<void()> handler)
{
    Events::OnMouseDown(w, [handler = std::move(handler)](int nButton) {
        if (nButton == 1)
            handler();
    });
}

} // namespace TitleClicks
