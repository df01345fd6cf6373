#pragma once
#include <QString>
#include <QStringList>

// Directory searches as the program's rules expect them: names compared
// ignoring letter case, patterns with "*" and "?" only, results in name order
// (letter case ignored). Hidden and system entries are included.
namespace DirSearch {

enum Kinds { Files = 1, Folders = 2, FilesAndFolders = Files | Folders };

// Names (without folder) of the entries of sFolder matching sPattern;
// "." and ".." never. An unreadable folder gives nothing. A symbolic link
// counts as what it points to; a broken one as a file. With nLeft, each
// entry looked at is taken off *nLeft, and the listing ends when it is 0.
QStringList Find(const QString& sFolder, const QString& sPattern, Kinds kinds, qsizetype* nLeft = nullptr);

// The first entry a path search finds: the folder part as it stands, the
// last part a name or a pattern. "" when nothing is found. A path ending in
// a separator, searched with folders, finds its folder itself as ".".
QString First(const QString& sPath, Kinds kinds);

// The system's file-name pattern: "*" any run, "?" one character, case
// ignored; "*.*" also matches names without a point.
bool Matches(const QString& sName, const QString& sPattern);

bool HasWildcards(const QString& sPattern);

// The folder (a real path, links resolved) lies on a file system of the
// system's own making (processes, devices, kernel objects), which holds no
// user's files and whose links lead anywhere: /proc, /sys, /dev and below,
// or any folder on such a system mounted elsewhere.
bool OnPseudoFileSystem(const QString& sRealFolder);

} // namespace DirSearch
