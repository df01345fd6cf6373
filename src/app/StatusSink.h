#pragma once
#include <QString>

// A status-bar panel as seen from code without windows: long operations put
// their progress text here, the window shows it.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void SetText(const QString& sText) = 0;
    // The text the panel shows now, for putting it back after a member's own.
    virtual QString Text() const = 0;
};
