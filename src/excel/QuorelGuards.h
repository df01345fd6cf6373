#pragma once
#include "platform/workbook/Application.h"
#include "platform/workbook/Constants.h"

// Raises the caller's events-off flag for its lifetime and lowers it on
// every way out, so the program's own event handling ignores the changes.
class EventsOffGuard {
public:
    explicit EventsOffGuard(bool& bDisableEvents) : m_flag(bDisableEvents) { m_flag = true; }
    ~EventsOffGuard() { m_flag = false; }
    EventsOffGuard(const EventsOffGuard&) = delete;
    EventsOffGuard& operator=(const EventsOffGuard&) = delete;

private:
    bool& m_flag;
};

// Switches the application's alerts off for its lifetime when they are on,
// and on again on every way out.
class AlertsOffGuard {
public:
    explicit AlertsOffGuard(wb::Application& excel) : m_excel(excel), m_bWasOn(excel.DisplayAlerts())
    {
        if (m_bWasOn)
            m_excel.SetDisplayAlerts(false);
    }
    ~AlertsOffGuard()
    {
        if (!m_bWasOn)
            return;
        try {
            m_excel.SetDisplayAlerts(true);
        } catch (...) {
        }
    }
    AlertsOffGuard(const AlertsOffGuard&) = delete;
    AlertsOffGuard& operator=(const AlertsOffGuard&) = delete;

private:
    wb::Application& m_excel;
    bool m_bWasOn;
};

// Shows the wait cursor for its lifetime when the application shows the
// default one, and gives the default one back on every way out.
class WaitCursorGuard {
public:
    explicit WaitCursorGuard(wb::Application& excel) : m_excel(excel)
    {
        if (m_excel.Cursor() == wb::xlDefault) {
            m_excel.SetCursor(wb::xlWait);
            m_bChanged = true;
        }
    }
    ~WaitCursorGuard()
    {
        if (!m_bChanged)
            return;
        try {
            m_excel.SetCursor(wb::xlDefault);
        } catch (...) {
        }
    }
    WaitCursorGuard(const WaitCursorGuard&) = delete;
    WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;

private:
    wb::Application& m_excel;
    bool m_bChanged = false;
};
