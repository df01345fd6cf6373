#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "BoundedChild.h"
#include "TestSupport.h"
#include "app/ProgramLock.h"

namespace {

// A socket bound at the name; false where the name is too long for one.
bool SocketAt(const QByteArray& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bBound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bBound;
}

} // namespace

// What may lie at the program's lock: only a regular file, there or made,
// is taken, and a second taking of it finds it held. A link (to a file of
// the user's or to nothing), a folder, a pipe or a socket is refused at
// once, naming the path, what lies there and what to do, and left as it
// was: nothing opened through a link, no pipe waited on. (Before, a pipe
// hung every start and a folder or a link to nothing refused every start
// for good as if the program ran.)
TEST(ProgramLock, WhatMayLieAtItsNameIsTakenOrRefusedAtOnceNamingIt)
{
    if (!InBoundedChild(60000))
        return;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lock = dir.filePath(QStringLiteral("tovrin.lock"));
    const QByteArray name = QFile::encodeName(lock);
    const QString users = dir.filePath(QStringLiteral("users.txt"));
    const QByteArray usersName = QFile::encodeName(users);
    const QByteArray nothing = QFile::encodeName(dir.filePath(QStringLiteral("nothing.txt")));
    const struct {
        const char* what;
        bool (*lay)(const QByteArray& lock, const QByteArray& users, const QByteArray& nothing);
        const char* why; // empty: taken
        mode_t kind;     // what lies there afterwards
    } cases[] = {
        {"nothing", [](const QByteArray&, const QByteArray&, const QByteArray&) { return true; }, "", S_IFREG},
        {"a file an earlier start left",
         [](const QByteArray& l, const QByteArray&, const QByteArray&) {
             return WriteFileBytes(QFile::decodeName(l), "4242\ntovrin\n");
         },
         "", S_IFREG},
        {"a second name of a file of the user's",
         [](const QByteArray& l, const QByteArray& u, const QByteArray&) {
             return ::link(u.constData(), l.constData()) == 0;
         },
         "", S_IFREG},
        {"a link to a file of the user's",
         [](const QByteArray& l, const QByteArray& u, const QByteArray&) {
             return ::symlink(u.constData(), l.constData()) == 0;
         },
         "это символическая ссылка", S_IFLNK},
        {"a link to nothing",
         [](const QByteArray& l, const QByteArray&, const QByteArray& n) {
             return ::symlink(n.constData(), l.constData()) == 0;
         },
         "это символическая ссылка", S_IFLNK},
        {"a folder",
         [](const QByteArray& l, const QByteArray&, const QByteArray&) { return ::mkdir(l.constData(), 0700) == 0; },
         "это папка", S_IFDIR},
        {"a pipe",
         [](const QByteArray& l, const QByteArray&, const QByteArray&) { return ::mkfifo(l.constData(), 0600) == 0; },
         "не обычный файл (канал, устройство или сокет)", S_IFIFO},
        {"a socket", [](const QByteArray& l, const QByteArray&, const QByteArray&) { return SocketAt(l); },
         "не обычный файл (канал, устройство или сокет)", S_IFSOCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(users, "the user's own\n"));
        ASSERT_TRUE(c.lay(name, usersName, nothing));
        {
            const ProgramLock first(lock);
            if (QByteArrayView(c.why).isEmpty()) {
                EXPECT_EQ(first.Result(), ProgramLock::Outcome::Had);
                EXPECT_TRUE(first.Refusal().isEmpty());
                const ProgramLock second(lock);
                EXPECT_EQ(second.Result(), ProgramLock::Outcome::Held);
            } else {
                EXPECT_EQ(first.Result(), ProgramLock::Outcome::Refused);
                EXPECT_EQ(first.Refusal(),
                          QStringLiteral("Файл блокировки программы «%1»: %2.\nПрограмма не запущена: уберите «%1» "
                                         "(программа сама создаст на этом месте свой файл) и запустите её снова.")
                              .arg(lock, QString::fromUtf8(c.why)));
            }
        }
        // Let go with its holder.
        if (QByteArrayView(c.why).isEmpty()) {
            EXPECT_EQ(ProgramLock(lock).Result(), ProgramLock::Outcome::Had);
        }
        struct stat laid {};
        ASSERT_EQ(::lstat(name.constData(), &laid), 0);
        EXPECT_EQ(laid.st_mode & S_IFMT, c.kind);
        EXPECT_EQ(ReadFileBytes(users), "the user's own\n");
        EXPECT_NE(::access(nothing.constData(), F_OK), 0);
        if (::rmdir(name.constData()) != 0)
            ::unlink(name.constData());
        ::unlink(usersName.constData());
    }
}
