#pragma once
#include <QStringList>

#include "RecordingMessageSink.h"
#include "ui/widgets/StatusBar.h"

// Messages recorded with what a status panel showed when each came.
struct PanelAtMessages : RecordingMessageSink {
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        panelTexts.append(panel ? panel->Text() : QString());
        return RecordingMessageSink::Show(prompt, style, caption);
    }
    const StatusPanel* panel = nullptr;
    QStringList panelTexts;
};
