#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"

// What may lie at the name of a CAD instance's lock file ("<instance>.lock")
// other than a lock file of its own, as tests lay it there: a process
// refuses each, naming the lock file and why, and leaves it as it was.
struct NotALockFile {
    const char* what;
    // Lays it at the lock file's name, beside a file of the user's and a
    // name where nothing is.
    bool (*lay)(const QByteArray& lock, const QByteArray& users, const QByteArray& nothing);
    const char* why; // after «файл очереди <lock file>: »
};

inline const NotALockFile kNotALockFile[] = {
    {"a link to a file of the user's",
     [](const QByteArray& lock, const QByteArray& users, const QByteArray&) {
         return ::symlink(users.constData(), lock.constData()) == 0;
     },
     "это символическая ссылка"},
    {"a link to nothing",
     [](const QByteArray& lock, const QByteArray&, const QByteArray& nothing) {
         return ::symlink(nothing.constData(), lock.constData()) == 0;
     },
     "это символическая ссылка"},
    {"a second name of a file of the user's",
     [](const QByteArray& lock, const QByteArray& users, const QByteArray&) {
         return ::link(users.constData(), lock.constData()) == 0;
     },
     "у файла есть другие имена (жесткие ссылки)"},
    {"a folder",
     [](const QByteArray& lock, const QByteArray&, const QByteArray&) { return ::mkdir(lock.constData(), 0755) == 0; },
     "это папка"},
    {"a pipe",
     [](const QByteArray& lock, const QByteArray&, const QByteArray&) { return ::mkfifo(lock.constData(), 0644) == 0; },
     "не обычный файл (канал, устройство или сокет)"},
};

// The user's file and the name where nothing is, beside the lock file,
// laid out for one case and looked at after it.
class LockFileNeighbours {
public:
    static constexpr QByteArrayView kUsersBytes = "the user's own\n";

    LockFileNeighbours(const QString& lock, const QString& folder)
        : m_lock(QFile::encodeName(lock)), m_users(QFile::encodeName(folder + QStringLiteral("/users.txt"))),
          m_nothing(QFile::encodeName(folder + QStringLiteral("/nothing.txt")))
    {
    }

    bool Lay(const NotALockFile& c) const
    {
        return WriteFileBytes(QFile::decodeName(m_users), kUsersBytes.toByteArray())
               && c.lay(m_lock, m_users, m_nothing);
    }
    // The user's file as it was, nothing made where nothing was, and what
    // was laid still there.
    bool LeftAsTheyWere() const
    {
        struct stat laid {};
        return ReadFileBytes(QFile::decodeName(m_users)) == kUsersBytes && ::access(m_nothing.constData(), F_OK) != 0
               && ::lstat(m_lock.constData(), &laid) == 0;
    }
    // Takes away what was laid, and the user's file.
    void Clear() const
    {
        if (::rmdir(m_lock.constData()) != 0)
            ::unlink(m_lock.constData());
        ::unlink(m_users.constData());
    }

private:
    QByteArray m_lock;
    QByteArray m_users;
    QByteArray m_nothing;
};
