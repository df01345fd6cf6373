#pragma once
#include <QString>

// Joining and cutting of native paths.
namespace Commun {

// folder + separator + name with the separators at the seam reduced to
// one; "" when either is empty or nothing but separators.
QString PathJoin(const QString& sFolder, const QString& sName);
// The folder a path lies in, trimmed; a trailing separator is skipped; a path
// without a separator before its end comes back itself (trimmed).
QString ParentFolder(const QString& sPath);
// The text after the last separator.
QString FileNameOfPath(const QString& sPath);
// The file name without the text from its last point on; a name without a
// point is the whole name.
QString FileBaseName(const QString& sPath);
// The project folder: the path up to ".../РАЗРАБОТКА/<project>" (case
// ignored in the search), with the project's name in sProject; "" when the
// path lies in no project folder or passes the development folder twice.
QString ProjectFolderFromPath(const QString& sPath, QString& sProject);
// The path is the folder or lies below it: whole folder names compared,
// letter case ignored, closing separators of the folder ignored. False for
// an empty folder.
bool PathIsInFolder(const QString& sPath, const QString& sFolder);
// The path with the folder it lies in (PathIsInFolder) shown as "...";
// any other path as it is.
QString PathShortenedInFolder(const QString& sPath, const QString& sFolder);
// A file name made from document data: path separators, characters that
// file names cannot hold on common systems and control characters become
// "_", so that the name stays inside the folder it is put in.
QString FileNameClean(const QString& sName);

} // namespace Commun
