#pragma once
#include <QByteArray>
#include <QString>

// Reading and writing the stand-in's files; errors go to an optional text.
namespace cadhost {

// No document or instance file is larger.
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// What a file was when looked at: its size and the time it was last written.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

void SetError(QString* error, const QString& text);
// The whole of a regular file up to kMaxFileSize; false (with the reason)
// when it cannot be read, is no regular file (a pipe, a device) or is larger.
// The stamp, when asked for, is the file's as it was opened.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error, FileStamp* stamp = nullptr);
// A file that is there without a write permission for its owner: the
// program does not replace it, whoever runs it.
bool FileReadOnly(const QString& path);
// Written to a temporary file and renamed into place: a failed write leaves
// the old file. A file replaced keeps its mode and, where the system lets
// it, its owner and group; a read-only one (FileReadOnly) is refused.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace cadhost
