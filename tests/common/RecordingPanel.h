#pragma once
#include <QStringList>
#include <utility>

#include "app/Globals.h"
#include "app/StatusSink.h"

// A status panel that keeps every text put into it, in order; it shows the
// last one.
class RecordingPanel : public ReadableStatusSink {
public:
    void SetText(const QString& text) override { texts.append(text); }
    QString Text() const override { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};

// A status bar on which the user presses stop when a text begins so.
class StoppingBar : public RecordingPanel {
public:
    explicit StoppingBar(QString stopAt) : stopAt(std::move(stopAt)) {}
    void SetText(const QString& text) override
    {
        RecordingPanel::SetText(text);
        if (!stopAt.isEmpty() && text.startsWith(stopAt))
            bCancel = true;
    }
    QString stopAt;
};
