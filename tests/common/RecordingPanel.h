#pragma once
#include <QStringList>

#include "app/StatusSink.h"

// A status panel that keeps every text put into it, in order; it shows the
// last one.
class RecordingPanel : public ReadableStatusSink {
public:
    void SetText(const QString& text) override { texts.append(text); }
    QString Text() const override { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
};
