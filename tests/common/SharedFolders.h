#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Folders several users share, as tests that run checks as another user
// lay them out.

// Every entry of the folder, hidden ones too, by name.
inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A folder under a test's temporary one that every user may reach and,
// with mode 0777 (or 01777, where only an entry's owner may remove it),
// write.
inline QString SharedFolder(const QTemporaryDir& dir, const QString& name, mode_t mode)
{
    const QString folder = dir.filePath(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    return folder;
}

// Gives the file (a link itself, not what it names) to the owner and group.
inline bool GiveTo(const QString& path, uid_t owner, gid_t group)
{
    return ::lchown(QFile::encodeName(path).constData(), owner, group) == 0;
}
