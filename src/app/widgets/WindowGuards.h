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

// Holds a widget and its children disabled for the guard's lifetime: the
// commands of a window wait while long work lets events run. One that was
// disabled before stays so.
class WidgetDisabledLock {
public:
    explicit WidgetDisabledLock(QWidget* widget) : m_widget(widget), m_bWasEnabled(widget && widget->isEnabled())
    {
        if (m_widget)
            m_widget->setEnabled(false);
    }
    ~WidgetDisabledLock()
    {
        if (m_widget && m_bWasEnabled)
            m_widget->setEnabled(true);
    }
    WidgetDisabledLock(const WidgetDisabledLock&) = delete;
    WidgetDisabledLock& operator=(const WidgetDisabledLock&) = delete;

private:
    QPointer<QWidget> m_widget;
    bool m_bWasEnabled;
};
