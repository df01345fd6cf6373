#pragma once
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/xattr.h>

// Who may use a file as a user sets and reads it: access lists through
// setfacl and getfacl (the distribution's package "acl"), extended
// attributes through the system.

// Runs setfacl with these arguments (for example {"-m", "u:65534:rw",
// path}); false where it fails, as on a file system that keeps no access
// lists, or where it is not installed.
inline bool SetFacl(const QStringList& arguments)
{
    QProcess setfacl;
    setfacl.start(QStringLiteral("setfacl"), arguments);
    return setfacl.waitForFinished(10000) && setfacl.exitStatus() == QProcess::NormalExit && setfacl.exitCode() == 0;
}

// What getfacl shows of the file: its owner and group by number and every
// entry of its access list, those the mode holds included.
inline QString Facl(const QString& path)
{
    QProcess getfacl;
    getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("-n"), QStringLiteral("-p"), path});
    getfacl.waitForFinished(10000);
    return QString::fromUtf8(getfacl.readAllStandardOutput());
}

// The value of the file's extended attribute; empty where it has none.
inline QByteArray Xattr(const QString& path, const char* name)
{
    QByteArray value(4096, Qt::Uninitialized);
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return n < 0 ? QByteArray() : value.left(n);
}

inline bool SetXattr(const QString& path, const char* name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// A file's owner, group, mode, number of names and inode as they are.
struct FileFacts {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t names = 0;
    ino_t inode = 0;
    bool operator==(const FileFacts&) const = default;
};

inline FileFacts FactsOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_uid, status.st_gid, mode_t(status.st_mode & 07777), status.st_nlink, status.st_ino};
}
