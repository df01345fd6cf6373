#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The program's windows by name. A registered window is made on its first
// use and stays loaded until it is closed; the loaded ones are kept in the
// order they were loaded, as the watchdog walks them. A name nobody has
// registered has no window.
namespace Forms {

using Factory = std::function<QWidget*()>;

// Makes sName known; a second registration replaces the first.
void Register(const QString& sName, Factory make);
// Forgets every registration (loaded windows stay loaded).
void ClearRegistrations();
// The registered names, sorted.
QStringList Names();

// The loaded window of that name, loading it first when it is not; nullptr
// for an unregistered name or a factory that made nothing.
QWidget* Load(const QString& sName);
// The loaded window of that name, nullptr when it is not loaded.
QWidget* Find(const QString& sName);
// Every loaded window, in load order.
QList<QWidget*> Loaded();

// Closes the window so that its own closing code runs; true when it is
// unloaded (a window may refuse).
bool Unload(QWidget* form);

// Whether a window of the program is on the screen, or counts as one while
// a ScreenHold lives.
bool AnyWindowVisible();

// Taken by a command that hides its windows while it works: while one
// lives the program counts as having a window on the screen, so the end
// watchdog neither ends the program nor closes the hidden windows (and the
// command's own window) under the command.
class ScreenHold {
public:
    ScreenHold();
    ~ScreenHold();
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;
};

} // namespace Forms
