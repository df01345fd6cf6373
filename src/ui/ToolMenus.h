#pragma once
#include <QString>

#include <initializer_list>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class StatusSink;

// The tool switches and CAD exports the tool windows' menu bars share. The
// windows differ in captions and in which tools they list, so each names
// its own; the commands behind the items are the same everywhere.
namespace ToolMenus {

// The tool windows the menu bars switch to.
enum class Tool { Proj, Frame, Title, Spec, TT, Scale, Find, Misc };

// A window switch: where its item goes and, when the window words it its
// own way, the caption.
struct Switch {
    QAction** item;
    Tool tool;
    const char* caption = nullptr;
    // The item's name, when the window names it its own way.
    const char* name = nullptr;
};

// Items of a menu bar or a menu, in the order given, each named, captioned
// and aimed at its tool window as every tools menu has it; choosing one
// brings that window up and unloads this one. The title-block window reads the active drawing
// only when no specification window shows, so this one hides before it
// loads (and shows again when it cannot).
void AddSwitches(QWidget* bar, QWidget* window, std::initializer_list<Switch> switches);

// "&CAD" with "&STEP", "&DWG", "D&XF", "&JPG", then the PDF item (its
// caption the window's own), each exporting the active CAD document with
// its progress in the panel. The items come back through the references.
void AddExportMenus(QMenuBar* bar, const QString& sPdfCaption, StatusSink* panel, QMenu*& mnuCreateMCAD,
                    QAction*& mnuSTEP, QAction*& mnuDWG, QAction*& mnuDXF, QAction*& mnuJPG, QAction*& mnuPDF);

} // namespace ToolMenus
