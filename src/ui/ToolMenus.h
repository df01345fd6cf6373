#pragma once
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class StatusSink;

// The tool switches and CAD exports the tool windows' menu bars share. The
// windows differ in captions and in which tools they list, so each names
// its own; the commands behind the items are the same everywhere.
namespace ToolMenus {

// A menu-bar item that brings up the window named and unloads this one.
QAction* SwitchItem(QMenuBar* bar, QWidget* window, const char* name, const QString& sCaption, const QString& sForm);

// "&CAD" with "&STEP", "&DWG", "D&XF", "&JPG", then the PDF item (its
// caption the window's own), each exporting the active CAD document with
// its progress in the panel. The items come back through the references.
void AddExportMenus(QMenuBar* bar, const QString& sPdfCaption, StatusSink* panel, QMenu*& mnuCreateMCAD,
                    QAction*& mnuSTEP, QAction*& mnuDWG, QAction*& mnuDXF, QAction*& mnuJPG, QAction*& mnuPDF);

} // namespace ToolMenus
