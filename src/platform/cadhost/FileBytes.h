#pragma once
#include <QByteArray>
#include <QString>

// Reading and writing the stand-in's files; errors go to an optional text.
namespace cadhost {

void SetError(QString* error, const QString& text);
// The whole file; false (with the reason) when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error);
// Written to a temporary file and renamed into place: a failed write leaves
// the old file.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace cadhost
