#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/ListRow.h"

class QComboBox;
class QTimer;
class QWidget;

// What the windows need of the operating system beyond the widgets: folder
// picker, version, names and folders, on-top state, keyboard layout, combo
// drop-down sizes and recursive file searches.
namespace WinAPI {

// The folder the user picks, "" when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& sTitle);
// The operating system's name and version, with its kernel's build.
QString WindowsVersion();
// Puts the window on top of all others or back among them, keeping its
// place and size; shows it. Non-zero on success.
int FormTopMost(QWidget* window, bool bTopMost);
// The Russian keyboard layout is the user's choice in the desktop on this
// platform; a program cannot switch it, so this does nothing.
void KeyboardLayoutRu();
// The computer's name; the logged-in user's name through sUserName.
QString ComputerUserName(QString& sUserName);
// The folder the operating system is installed in.
QString WindowsDirectory();
// The temporary folder, ending with a separator.
QString TempPath();

// Drop-down widths, called when the list opens: the widest item text in the
// window's font plus 50 pixels (the combo's width when it has no items).
// A given width (twips, 0 = none) less 3 pixels is the image combo's width
// outright and the combo box's upper limit. Then starts the timer at 30 ms;
// its tick calls the matching height routine.
void ImageComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips);
void ComboDropWidth(QWidget* window, QComboBox* combo, QTimer* timer, double dWidthTwips);
// Drop-down heights of an open list of 10 (image combo) or 9 (combo box)
// items or more: 50/3.1 pixels an item, no lower than the screen's bottom.
void ImageComboDropHeight(QWidget* window, QComboBox* combo);
void ComboDropHeight(QWidget* window, QComboBox* combo);

// Files of sFolder matching sPattern, then of its subfolders with
// bSubFolders; names beginning with "~$" and names whose upper-case form
// does not match sMask (a Like pattern) are passed over, and folders with
// bFilesOnly. With rows each becomes a ticked row (key folder + name, icon
// "SLDDRW", the name as tooltip; the window selects the first); without,
// the name is appended to names.
void FindFilesToList(const QString& sFolder, const QString& sPattern, QList<ListRow>* rows, bool bFilesOnly,
                     bool bSubFolders, const QString& sMask, QStringList& names);
// Full paths of the files matching sPattern in sFolder (which gets its
// closing separator) and, with bSubFolders, in its subfolders, depth first.
// nDepth 0 starts paths as one empty element, the first path goes there.
// An exact name stops at the first entry found.
void FindFilesToArray(QString& sFolder, const QString& sPattern, bool bSubFolders, QStringList& paths,
                      int nDepth = 0);

} // namespace WinAPI
