#pragma once
#include <QString>

// A status-bar panel as seen from code without windows: long operations put
// their progress text here, the window shows it.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void SetText(const QString& sText) = 0;
};
