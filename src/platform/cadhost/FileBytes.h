#pragma once
#include <QByteArray>
#include <QString>

#include "app/FileBytes.h"

// Reading the stand-in's files; errors go to an optional text.
namespace cadhost {

// No document or instance file is larger.
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

inline void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The reason of a file whose text breaks off or goes wrong at that byte.
// The reading stops at byte 0 only where there is no byte at all.
inline QString DamagedAt(qsizetype offset)
{
    if (offset == 0)
        return QStringLiteral("файл пуст");
    return QStringLiteral("файл поврежден (ошибка в байте %1)").arg(offset);
}

using FileBytes::FileStamp;

// The whole of a regular file up to kMaxFileSize; false (with the reason)
// when it cannot be read, is no regular file (a pipe, a device) or is larger.
// The stamp, when asked for, is the file's as it was opened.
inline bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error, FileStamp* stamp = nullptr)
{
    return FileBytes::ReadRegular(path, kMaxFileSize, bytes, error, stamp);
}

} // namespace cadhost
