#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "app/ListRow.h"

// What the program needs of the operating system: version, names and
// folders, keyboard layout and recursive file searches. The calls that take
// a window are in app/widgets/WinAPIWindows.h.
namespace WinAPI {

// The operating system's name and version, with its kernel's build.
QString WindowsVersion();
// The Russian keyboard layout is the user's choice in the desktop on this
// platform; a program cannot switch it, so this does nothing.
void KeyboardLayoutRu();
// The computer's name; the logged-in user's name through sUserName.
QString ComputerUserName(QString& sUserName);
// The folder the operating system is installed in.
QString WindowsDirectory();
// The user's temporary folder, ending with a separator: TMPDIR where it is
// set (named even when it is gone), else his own folder under the system's
// temporary folder (UserFolderIn), which every user shares.
QString TempPath();
// A folder in sParent that only this process's user may enter:
// "tovrin-<uid>", made when missing, closed to others when it is his.
// Where that name is taken by anything else (another user's folder, a
// link), a folder of a name of its own is made there for the process. The
// name is given even when nothing could be made, so that a file written
// there is told why.
QString UserFolderIn(const QString& sParent);

// Files of sFolder matching sPattern, then of its subfolders with
// bSubFolders; names beginning with "~$" and names whose upper-case form
// does not match sMask (a Like pattern) are passed over, and folders with
// bFilesOnly. With rows each becomes a ticked row (key folder + name, icon
// "SLDDRW", the name as tooltip; the window selects the first); without,
// the name is appended to names.
//
// A search through subfolders may take long (a disk's root, a link to it):
// limits bound the folders it searches and can stop it after any folder.
// It tells how it ended; what it found until then stays.
struct SearchLimits {
    // The most folders searched, the first one counted; 0 for no bound.
    int nMaxFolders = 0;
    // The most entries looked at, files and folders of every folder
    // searched; 0 for no bound.
    qsizetype nMaxEntries = 0;
    // Asked after each folder's files are taken; true ends the search there.
    std::function<bool()> stopped;
};
enum class SearchEnd { Complete, Bounded, Stopped };
SearchEnd FindFilesToList(const QString& sFolder, const QString& sPattern, QList<ListRow>* rows, bool bFilesOnly,
                          bool bSubFolders, const QString& sMask, QStringList& names, const SearchLimits& limits = {});
// Full paths of the files matching sPattern in sFolder (which gets its
// closing separator) and, with bSubFolders, in its subfolders, depth first.
// nDepth 0 starts paths as one empty element, the first path goes there.
// An exact name stops at the first entry found.
void FindFilesToArray(QString& sFolder, const QString& sPattern, bool bSubFolders, QStringList& paths, int nDepth = 0);

} // namespace WinAPI
