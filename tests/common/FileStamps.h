#pragma once
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "TestSupport.h"

// What a save leaves on files: their bytes and their modification times.
namespace FileStamps {

// Each file's bytes and modification time in one text.
inline QStringList Of(const QStringList& paths)
{
    QStringList stamps;
    for (const QString& path : paths)
        stamps << QString::fromLatin1(ReadFileBytes(path).toBase64()) + u'@'
                      + QFileInfo(path).lastModified().toString(Qt::ISODateWithMs);
    return stamps;
}

// The files' times set an hour back, so that a save cannot fall within the
// same moment; false when a file could not be touched.
inline bool SetBack(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite)
            || !f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

} // namespace FileStamps
