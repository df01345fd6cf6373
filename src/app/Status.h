#pragma once
#include <QString>

#include "app/StatusSink.h"

namespace Commun {

// The busy cursor for the guard's lifetime; guards nest. A program without
// a screen (no GUI application) shows none.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_bShown;
};

// Puts the text into the panel and lets pending window events run (in a
// PacedProgress run only when their time has come); with no panel it does
// nothing at all, so code running without a window may pass none.
void StatusText(StatusSink* oPanel, const QString& sText);

// Lets pending window events run (a stop button may set bCancel meanwhile;
// in a PacedProgress run only when their time has come) and returns bCancel.
bool DoEventsCancel();

// Waits nMilliseconds while window events go on running; 0 or less returns
// at once.
void Pause(int nMilliseconds);

// Seconds since midnight by the system clock, with fractions: the start
// value that ElapsedTimeText takes.
double TimerSeconds();

// Time passed since nStart (whole seconds since midnight): «1 ч 2 мин 5 с»,
// «2 мин»; "< 1 c" (Latin c) for less than a second, a start of 0, or a start
// after the present time (midnight passed).
QString ElapsedTimeText(int nStart);
// The same measured at the given present time (seconds since midnight).
QString ElapsedTimeText(int nStart, double dNow);

} // namespace Commun
