#pragma once
#include <QString>

// What the regeneration of the sheet-format templates shows while it runs:
// the progress window implements it.
class FormatsProgress {
public:
    virtual ~FormatsProgress() = default;
    // Shown on top of all windows with its bar; a total of 0 keeps the
    // bar's maximum as it was.
    virtual void Start(int nTotal) = 0;
    // One more template: the bar goes on by one and the label tells which.
    virtual void Advance(const QString& sState) = 0;
    // The run is over: the closing text, a pause, then the window goes.
    virtual void Finish() = 0;
    // The run failed: the window goes at once.
    virtual void Abort() = 0;
};
