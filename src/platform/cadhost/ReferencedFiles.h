#pragma once
#include <QString>
#include <QStringList>

namespace cadhost {

// What the application answers for the documents an assembly file
// references directly (one level), read from the file on disk whether or not
// it is open: for each referenced file its name and then its full path, each
// file once, in the order of the components. Empty for any other file and
// for one that cannot be read. Failure name "Application.ReferencedFiles".
QStringList ReferencedFiles(const QString& path);

} // namespace cadhost
