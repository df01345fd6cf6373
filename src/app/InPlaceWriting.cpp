#include "app/InPlaceWriting.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "app/FileBytes.h"
#include "app/Log.h"
#include "app/TemporaryNames.h"

namespace FileBytes {

namespace {

// A reader waits so long for a writing in place at most, and a writing for
// the readings before it: each holds the lock while it copies a file.
constexpr qint64 kLockWaitNs = 30'000'000'000;
// How far ahead of now the copy's time is kept while the file is written
// from it: longer than any one change of the file takes.
constexpr time_t kAheadSeconds = 2;

qint64 MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The file's birth, where its file system keeps one.
bool BornAt(const QByteArray& name, statx_timestamp& born)
{
    struct statx status {};
    if (::statx(AT_FDCWD, name.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &status) != 0
        || !(status.stx_mask & STATX_BTIME))
        return false;
    born = status.stx_btime;
    return true;
}

bool Later(const statx_timestamp& a, const statx_timestamp& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Whether the two open files hold the same first size bytes.
bool SameBytes(int a, int b, off_t size)
{
    QByteArray left(256 * 1024, Qt::Uninitialized);
    QByteArray right(left.size(), Qt::Uninitialized);
    for (off_t at = 0; at < size;) {
        const size_t want = size_t(std::min<off_t>(left.size(), size - at));
        if (::pread(a, left.data(), want, at) != ssize_t(want) || ::pread(b, right.data(), want, at) != ssize_t(want)
            || std::memcmp(left.constData(), right.constData(), want) != 0)
            return false;
        at += off_t(want);
    }
    return true;
}

// A copy's owner whose copy the writing may be finished from and taken
// away: this user, the administrator or the file's owner, each of whom may
// write the file.
bool TrustedOwner(uid_t owner, const struct stat& file)
{
    return owner == ::geteuid() || owner == 0 || owner == file.st_uid;
}

// The file's writing mark (the open file's, or else the one at path): true
// with the name it holds, or empty where it has none; false where its file
// system keeps no such marks.
bool ReadMark(int fd, const QByteArray& path, QByteArray& mark)
{
    // On the stack: every reading asks, and nearly every file has none.
    char name[PATH_MAX];
    const ssize_t n = fd >= 0 ? ::fgetxattr(fd, kWritingMark, name, sizeof name)
                              : ::getxattr(path.constData(), kWritingMark, name, sizeof name);
    if (n < 0) {
        const int error = errno;
        mark.clear();
        return error != ENOTSUP && error != EOPNOTSUPP;
    }
    mark = QByteArray(name, n);
    return true;
}

} // namespace

const char kWritingMark[] = "user.tovrin.writing";

bool MarkWriting(int fd, const QByteArray& name)
{
    return ::fsetxattr(fd, kWritingMark, name.constData(), size_t(name.size()), 0) == 0 || errno == ENOTSUP
           || errno == EOPNOTSUPP;
}

void UnmarkWriting(int fd, const QByteArray& path)
{
    if (fd >= 0)
        ::fremovexattr(fd, kWritingMark);
    else
        ::removexattr(path.constData(), kWritingMark);
}

OpenedFile::~OpenedFile()
{
    if (fd >= 0)
        ::close(fd);
}

QString CopyUnread(const QByteArray& copy, int error)
{
    return QStringLiteral("запись файла была прервана, а копия его нового содержимого %1 не читается: %2")
        .arg(QFile::decodeName(copy), SystemReason(error));
}

bool LockWholeFile(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    const qint64 start = MonotonicNs();
    long pauseNs = 1'000'000;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return true;
        if (MonotonicNs() - start > kLockWaitNs) {
            errno = EBUSY;
            return false;
        }
        const timespec pause{0, pauseNs};
        ::nanosleep(&pause, nullptr);
        pauseNs = std::min(pauseNs * 2, 50'000'000L);
    }
}

QByteArray CopyBesideName(const QByteArray& prefix, ino_t inode)
{
    return prefix + QByteArray::number(quint64(inode), 16) + ".new";
}

CopyBeside CopyBesideOf(const QByteArray& copy, const QByteArray& name, const struct stat& file)
{
    struct stat status {};
    if (::lstat(copy.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return CopyBeside::None;
    // Made before the file: the copy of another file that had the same
    // inode number once.
    statx_timestamp fileBorn{};
    statx_timestamp copyBorn{};
    if (BornAt(name, fileBorn) && BornAt(copy, copyBorn) && Later(fileBorn, copyBorn))
        return CopyBeside::None;
    // The writing keeps its copy's time ahead of every change it makes to the
    // file: a file changed later was written since by someone else.
    if (file.st_mtim.tv_sec != status.st_mtim.tv_sec ? file.st_mtim.tv_sec > status.st_mtim.tv_sec
                                                     : file.st_mtim.tv_nsec > status.st_mtim.tv_nsec)
        return CopyBeside::Outdated;
    if (TrustedOwner(status.st_uid, file))
        return CopyBeside::Ours;
    return CopyBeside::Foreign;
}

CopyBeside FindCopyBeside(int fd, const QByteArray& path, const struct stat& file, QByteArray& name, QByteArray& copy)
{
    copy.clear();
    QByteArray mark;
    // The name the copy lies beside, as its writer marked the file with it:
    // every name of the file finds it so.
    const bool bMarked = ReadMark(fd, path, mark);
    if (bMarked && mark.isEmpty())
        return CopyBeside::None;
    if (bMarked) {
        name = mark;
    } else if (fd < 0) {
        name = path;
    } else {
        // Where the file system keeps no marks, the name the system opened
        // (links followed) is the one its writers write.
        name = QByteArray(PATH_MAX, Qt::Uninitialized);
        const ssize_t n =
            ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), name.data(), size_t(name.size()));
        if (n > 0 && n < name.size() && name.startsWith('/'))
            name.truncate(n);
        else
            name = QFile::encodeName(WriteTarget(QFile::decodeName(path)));
    }
    // A mark naming something else is no writing of this file's.
    struct stat named {};
    if (::stat(name.constData(), &named) != 0 || named.st_dev != file.st_dev || named.st_ino != file.st_ino)
        return CopyBeside::None;
    const qsizetype slash = name.lastIndexOf('/');
    copy = CopyBesideName(TemporaryPrefix(name.left(slash), name.mid(slash + 1)), file.st_ino);
    const CopyBeside beside = CopyBesideOf(copy, name, file);
    // A copy the file was written over since is done with, where it may be
    // taken away; a mark whose copy is gone has done.
    if (beside == CopyBeside::Outdated) {
        struct stat status {};
        if (::lstat(copy.constData(), &status) == 0 && TrustedOwner(status.st_uid, file))
            ::unlink(copy.constData());
    }
    if (beside != CopyBeside::Ours && beside != CopyBeside::Foreign) {
        if (bMarked && !QFileInfo::exists(QFile::decodeName(copy)))
            UnmarkWriting(fd, path);
        return CopyBeside::None;
    }
    return beside;
}

QString CopyBytes(int from, int to, off_t size)
{
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(std::min<off_t>(buffer.size(), size - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return SystemReason(n < 0 ? errno : EIO);
        KeepAhead(from);
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, buffer.constData() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return SystemReason(w < 0 ? errno : ENOSPC);
            done += w;
        }
        at += n;
    }
    return {};
}

QString CutAndSync(int to, off_t size, int copy)
{
    KeepAhead(copy);
    if (::ftruncate(to, size) != 0 || (::fdatasync(to) != 0 && errno != EINVAL && errno != EROFS))
        return SystemReason(errno);
    return {};
}

void KeepAhead(int copy)
{
    timespec times[2]{{0, UTIME_OMIT}, {}};
    ::clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec += kAheadSeconds;
    ::futimens(copy, times);
}

Finishing FinishFromCopy(const QByteArray& name, const struct stat& file, const QByteArray& copy, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return Finishing::Failed;
    };
    const OpenedFile to{::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (to.fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? Finishing::NoRight : fail(SystemReason(errno));
    struct stat status {};
    if (::fstat(to.fd, &status) != 0)
        return fail(SystemReason(errno));
    if (status.st_dev != file.st_dev || status.st_ino != file.st_ino)
        return Finishing::Finished;
    if (!LockWholeFile(to.fd, F_WRLCK))
        return fail(SystemReason(errno));
    // Another process may have finished it while this one waited, or
    // written the file since.
    if (::fstat(to.fd, &status) != 0 || CopyBesideOf(copy, name, status) != CopyBeside::Ours)
        return Finishing::Finished;
    const OpenedFile from{::open(copy.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat copied {};
    if (from.fd < 0 || ::fstat(from.fd, &copied) != 0)
        return fail(CopyUnread(copy, errno));
    // A copy that stays (its folder lets only its owner remove it) is
    // finished once.
    if (::fstat(to.fd, &status) == 0 && status.st_size == copied.st_size && SameBytes(from.fd, to.fd, copied.st_size)) {
        ::unlink(copy.constData());
        UnmarkWriting(to.fd, {});
        return Finishing::Finished;
    }
    if (copied.st_size > 0 && ::fallocate(to.fd, FALLOC_FL_KEEP_SIZE, 0, copied.st_size) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS)
        return fail(SystemReason(errno));
    QString why = CopyBytes(from.fd, to.fd, copied.st_size);
    if (why.isEmpty())
        why = CutAndSync(to.fd, copied.st_size, from.fd);
    if (!why.isEmpty())
        return fail(QStringLiteral("запись файла была прервана, а дописать его по копии нового содержимого %1 не "
                                   "удалось: %2")
                        .arg(QFile::decodeName(copy), why));
    ::unlink(copy.constData());
    UnmarkWriting(to.fd, {});
    TellAboutFile(
        QStringLiteral("Запись файла %1 была прервана; программа завершила её по копии нового содержимого %2.")
            .arg(QFile::decodeName(name), QFile::decodeName(copy)));
    return Finishing::Finished;
}

void TellAboutFile(const QString& text)
{
    Commun::LogWrite(text);
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace FileBytes
