#pragma once
#include <QByteArray>
#include <QString>

// Reading and writing the stand-in's files; errors go to an optional text.
namespace cadhost {

// No document or instance file is larger.
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

void SetError(QString* error, const QString& text);
// The whole of a regular file up to kMaxFileSize; false (with the reason)
// when it cannot be read, is no regular file (a pipe, a device) or is larger.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error);
// A file that is there without a write permission for its owner: the
// program does not replace it, whoever runs it.
bool FileReadOnly(const QString& path);
// Written to a temporary file and renamed into place: a failed write leaves
// the old file. A file replaced keeps its mode and, where the system lets
// it, its owner and group; a read-only one (FileReadOnly) is refused.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace cadhost
