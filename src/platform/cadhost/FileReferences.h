#pragma once
#include <QString>
#include <QStringList>

// The files a document file refers to, read and changed without opening it.
namespace cadhost {

// Component models, virtual parts' paths, drawn models and stock parts, in
// order, each once; nothing for a file that is not a document.
QStringList ReadDocumentDependencies(const QString& path, QString* error);
// Points every reference of the container to `present` (compared exactly)
// at `replacement` and rewrites the container atomically. False when it
// refers to no such file or cannot be read or written: it is left as it was.
bool ReplaceDocumentReference(const QString& container, const QString& present, const QString& replacement,
                              QString* error);

} // namespace cadhost
