#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

// Guards that windows take around long work and give back on every way out.
// The busy cursor is Commun::BusyCursor (app/Status.h).

// Lets a widget draw again after its drawing was held back. A repaint that
// falls due while the window draws nothing (events let run meanwhile) is
// put off by Qt, which then asks for none when drawing comes back: the
// window would show its old picture until resized or a menu opened over it.
// So the window is asked again.
inline void UpdatesBack(QWidget* widget)
{
    widget->setUpdatesEnabled(true);
    QCoreApplication::postEvent(widget->window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

// Holds back the drawing of a window and its children for the guard's
// lifetime; the window draws once when it ends. Locks nest: an inner lock
// leaves the widget locked, and a lock on a child inside its window's lock
// leaves the child to draw when the window's lock ends. A widget's own hold
// is asked rather than updatesEnabled(), which a parent's lock also clears.
class WindowUpdateLock {
public:
    explicit WindowUpdateLock(QWidget* window)
        : m_window(window), m_bWasHeld(window && window->testAttribute(Qt::WA_ForceUpdatesDisabled))
    {
        if (m_window)
            m_window->setUpdatesEnabled(false);
    }
    ~WindowUpdateLock()
    {
        if (m_window && !m_bWasHeld)
            UpdatesBack(m_window);
    }
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_bWasHeld;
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
