#pragma once
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

// The names a writing of a file gives the files it makes beside it, spelt
// out apart from the program's own code, for tests that put entries there.

// The beginning of every temporary name of the file at path (in its real
// folder).
inline QString TemporaryPrefixOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~tovrin-")
           + QString::fromLatin1(
               QCryptographicHash::hash(QFile::encodeName(info.fileName()), QCryptographicHash::Sha1).toHex().left(8))
           + u'-';
}

// The numbered temporary name of the file at path.
inline QString TemporarySlotOf(const QString& path, int slot)
{
    return TemporaryPrefixOf(path) + QString::number(slot).rightJustified(2, u'0');
}

// The copy of the new bytes beside the file at path while it is written in
// place.
inline QString CopyBeside(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return TemporaryPrefixOf(path) + QString::number(quint64(status.st_ino), 16) + QStringLiteral(".new");
}
