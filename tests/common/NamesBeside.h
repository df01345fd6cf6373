#pragma once
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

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

// The first name a journal of a writing in place of the file at path takes
// where the file system keeps no marks on files.
inline QString FirstJournalNameOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return QFileInfo(path).absolutePath() + QStringLiteral("/.~tovrin-") + QString::number(quint64(status.st_ino), 16)
           + QStringLiteral(".new");
}

// The journals of writings in place that lie in the folder of path (their
// names in order), those set aside as kept too.
inline QStringList JournalsBeside(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QStringList journals;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (name.startsWith(QStringLiteral(".~tovrin-"))
            && (name.endsWith(QStringLiteral(".new")) || name.contains(QStringLiteral(".kept-"))))
            journals.append(folder + u'/' + name);
    return journals;
}
