#pragma once
#include <QPointer>
#include <QPushButton>

#include "app/StatusSink.h"

// A window's button as the sink the CAD layer shows its export stages on
// ("P D F", "D W G" ...); the window gives the caption back afterwards.
class ButtonCaptionSink final : public StatusSink {
public:
    explicit ButtonCaptionSink(QPushButton* button) : m_button(button) {}
    void SetText(const QString& sText) override
    {
        if (m_button)
            m_button->setText(sText);
    }

private:
    QPointer<QPushButton> m_button;
};
