#pragma once
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

// The window manager's close (the title bar's cross, Alt+F4) as the window
// system delivers it: a spontaneous close event to the window's native
// window, which the widget takes as a close it did not ask for itself.
inline void CloseAsTheWindowManagerDoes(QWidget* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}
