#pragma once
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Menu entries made under the names the windows' code and tests find them
// by (objectName).
namespace MenuItems {

// An item added to a menu or a menu bar.
QAction* Item(QWidget* menu, const char* name, const QString& sCaption, const QKeySequence& shortcut = {});
QAction* Separator(QMenu* menu, const char* name);
// A menu on a menu bar, or a submenu of a menu.
QMenu* Menu(QWidget* parent, const char* name, const QString& sCaption);
// A bar whose menus are wider than nWidth pixels sets them closer, so that
// none goes behind the bar's overflow button.
void FitBar(QMenuBar* bar, int nWidth);
// The window's menu keys work wherever its focus is: a text box takes some
// Ctrl keys for editing of its own (Ctrl+E, the end of the line, on X11),
// which left the window's item on that key dead while a box had the focus.
// The clipboard, undo and select-all keys stay the box's.
void KeysFirst(QWidget* window);

} // namespace MenuItems
