#pragma once
#include <QLabel>
#include <QPointer>

#include "app/StatusSink.h"

// A window's status-bar panel (a label) as the status sink the CAD layer
// and other windowless code report through.
class LabelStatusSink : public StatusSink {
public:
    explicit LabelStatusSink(QLabel* label) : m_label(label) {}
    void SetText(const QString& sText) override
    {
        if (m_label)
            m_label->setText(sText);
    }

private:
    QPointer<QLabel> m_label;
};
