#pragma once
#include <QByteArray>
#include <QString>

// Reading and writing whole files that someone else may have put in place:
// a file a setting or a document names is read only when it is a regular
// file no larger than a bound fitting its kind. Errors go to an optional
// text.
namespace FileBytes {

// What a file was when looked at: its size and the time it was last written.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The whole of a regular file of at most maxBytes; false (with the reason)
// when it cannot be opened, is no regular file (a pipe, a device, a folder)
// or is larger. Never waits for a writer. The stamp, when asked for, is the
// file's as it was opened.
bool ReadRegular(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error, FileStamp* stamp = nullptr);
// A file that is there without a write permission for its owner: the
// program does not replace it, whoever runs it.
bool FileReadOnly(const QString& path);
// Written to a temporary file and renamed into place: a failed write leaves
// the old file. A file replaced keeps its mode and, where the system lets
// it, its owner and group; a read-only one (FileReadOnly) is refused.
bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace FileBytes
