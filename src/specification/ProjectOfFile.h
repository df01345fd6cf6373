#pragma once
#include <QString>

namespace CommonMCAD {

// The project a file belongs to. A project folder is the nearest folder,
// from the file's own folder up to the root, that holds a "*.ipj" project
// file; failing that, the folder directly under a folder named
// "РАЗРАБОТКА" (that exact writing). Returns the project folder's name as
// the file system writes it; sDirProj receives the project folder,
// sDirProjects its parent, sRelativePath the file's path from the parent
// on (beginning with the separator). No project: "" and "" for the last
// two, sDirProj holding the folder the search ended on. A path that ends
// at the development folder is reported in a diagnostic box.
QString SP_ProjectNameFromFullFileName(const QString& ffn, QString& sDirProj, QString& sDirProjects,
                                       QString& sRelativePath);

} // namespace CommonMCAD
