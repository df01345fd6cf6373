#pragma once
#include <QList>
#include <QString>

#include "app/ListRow.h"

// File-system tests and small file operations. The searches ignore letter
// case in the last part of the path and accept "*" and "?" there; the found
// name is the entry's own name, without its folder.
namespace Commun {

// True when a folder, or a plain file, stands at the path. sFound is
// cleared and receives the name found.
bool FolderExists(const QString& sPath, QString* sFound = nullptr);
// True when a file (hidden ones included) stands at the path. For an empty
// path sFound stays as it was; otherwise it is cleared and receives the name.
bool FileExists(const QString& sPath, QString* sFound = nullptr);
// 0 when something stands at the path, else 255: the text colour of a path
// field (black or red).
int PathExistsCode(const QString& sPath);
// Deletes the file (every match of a pattern); true when it is gone.
bool FileDelete(const QString& sPath);
// Creates the file empty or cuts it to length 0; false when it cannot.
bool FileCreateEmpty(const QString& sPath);
// True for an existing file with a picture extension (case ignored).
bool IsPictureFile(const QString& sPath);
// The path when a new file can be written there, else "" after telling the
// user why, the file or folder at fault named. The file already at the
// path is left as it is: callers write a temporary file and rename it into
// place, so a failed write keeps the old one. A read-only file (one that
// another program may have made so while it holds it) asks Retry/Cancel.
QString FileFreeForWrite(const QString& sPath);
// The whole text of a Unicode text file: UTF-16 (little-endian unless its
// byte-order mark says otherwise) or UTF-8 with its mark. *ok is false when
// the file cannot be read, is no regular file (a pipe, a device) or is
// larger than maxBytes.
QString TextFileRead(const QString& sPath, qint64 maxBytes, bool* ok = nullptr);
// The subfolders of sFolder (ending with a separator), one row each: key =
// sFolder + name, text = name, small icon "folder_col"; hidden ones left out.
QList<ListRow> FoldersToListView(const QString& sFolder);

} // namespace Commun
