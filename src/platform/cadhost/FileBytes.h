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
// Written to a temporary file and renamed into place: a failed write leaves
// the old file.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace cadhost
