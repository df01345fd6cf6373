#pragma once
#include <QString>

// A status-bar panel as seen from code without windows: long operations put
// their progress text here, the window shows it.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void SetText(const QString& sText) = 0;
};

// A panel that also says what it shows: work that puts its own progress
// there gives the text it found back at the end.
class ReadableStatusSink : public StatusSink {
public:
    virtual QString Text() const = 0;
};
