/*
 * Takes an exclusive system lock on a file and keeps its descriptor open, since closing it gives
 * the lock up. The constructor does all the work and ends as Had, Held or Refused; the object must
 * therefore live as long as the lock is needed.
 */
#include "app/ProgramLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/FileBytes.h"

namespace {

// What lies at the lock's name when it is no regular file.
QString WhatLies(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("это символическая ссылка");
    if (S_ISDIR(mode))
        return FileBytes::SystemReason(EISDIR);
    return QStringLiteral("не обычный файл (канал, устройство или сокет)");
}

} // namespace

ProgramLock::ProgramLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    QString sLies;
    QString sWhy;
    struct stat present {};
    // lstat looks at the name itself, so a link shows as a link. A missing file fails this test
    // and is created by the open below.
    if (::lstat(name.constData(), &present) == 0 && !S_ISREG(present.st_mode)) {
        sLies = WhatLies(present.st_mode);
    } else {
        // Neither followed nor waited on, should something else be put there
        // meanwhile.
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat opened {};
        // ELOOP is how O_NOFOLLOW reports a link that appeared after the lstat.
        if (m_fd < 0)
            sWhy = errno == ELOOP ? WhatLies(S_IFLNK) : FileBytes::SystemReason(errno);
        else if (::fstat(m_fd, &opened) != 0)
            sWhy = FileBytes::SystemReason(errno);
        else if (!S_ISREG(opened.st_mode))
            sLies = WhatLies(opened.st_mode);
    }
    // Both texts empty means m_fd is an open regular file.
    if (sLies.isEmpty() && sWhy.isEmpty()) {
        int result = 0;
        // A signal may interrupt the call, which is then repeated.
        do
            result = ::flock(m_fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0) {
            m_outcome = Outcome::Had;
            return;
        }
        // The descriptor stays open here without the lock, and the destructor closes it.
        if (errno == EWOULDBLOCK) {
            m_outcome = Outcome::Held;
            return;
        }
        // Read before close, which may overwrite errno.
        sWhy = FileBytes::SystemReason(errno);
    }
    if (m_fd >= 0)
        ::close(m_fd);
    // Keeps the destructor from closing the number a second time, when it may belong to another
    // file. m_outcome still has its initial Refused.
    m_fd = -1;
    // Both arguments go in at one pass, so a "%2" inside the path is left alone.
    const QString sHead = QStringLiteral("Файл блокировки программы «%1»: %2.\n").arg(path, sLies + sWhy);
    m_sRefusal = sLies.isEmpty()
                     ? sHead + QStringLiteral("Программа не запущена.")
                     : sHead
                           + QStringLiteral("Программа не запущена: уберите «%1» (программа сама создаст на этом "
                                            "месте свой файл) и запустите её снова.")
                                 .arg(path);
}

ProgramLock::~ProgramLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
