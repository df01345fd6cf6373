#pragma once
#include <QPointer>
#include <QWidget>

// Guards that windows take around long work and give back on every way out.
// The busy cursor is Commun::BusyCursor (app/Status.h).

// Holds back the drawing of a window and its children for the guard's
// lifetime; the window draws once when it ends. Locks nest: an inner lock
// leaves the window locked.
class WindowUpdateLock {
public:
    explicit WindowUpdateLock(QWidget* window) : m_window(window), m_bWasEnabled(window && window->updatesEnabled())
    {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    ~WindowUpdateLock()
    {
        if (m_window && m_bWasEnabled)
            m_window->setUpdatesEnabled(true);
    }
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_bWasEnabled;
};

// Raises a window's flag (loading, filling, a click in progress) for the
// guard's lifetime and gives it its value back at the end.
class FlagGuard {
public:
    explicit FlagGuard(bool& bFlag) : m_flag(bFlag), m_bWas(bFlag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_bWas; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_bWas;
};
