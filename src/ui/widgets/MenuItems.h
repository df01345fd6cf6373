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
QMenu* Menu(QMenuBar* bar, const char* name, const QString& sCaption);

} // namespace MenuItems
