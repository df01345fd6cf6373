#include "app/FileBytes.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBytes {

namespace {

void Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QString SystemReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл или папка не найдены");
    case EACCES:
    case EPERM: return QStringLiteral("нет доступа");
    case EISDIR: return QStringLiteral("это папка");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP: return QStringLiteral("слишком много символических ссылок в пути");
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EFBIG: return QStringLiteral("файл слишком велик");
    case EDQUOT: return QStringLiteral("превышена квота на диске");
    case EROFS: return QStringLiteral("диск только для чтения");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят");
    default:
        return QStringLiteral("системная ошибка %1 («%2»)").arg(error).arg(QString::fromLocal8Bit(strerror(error)));
    }
}

QString LastSystemReason(const QString& sNone)
{
    return errno != 0 ? SystemReason(errno) : sNone;
}

QString SizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 МБ").arg(bytes / (1024 * 1024));
    if (bytes >= 1024)
        return QStringLiteral("%1 КБ").arg(bytes / 1024);
    return QStringLiteral("%1 байт").arg(bytes);
}

namespace {

FileStamp StampOfStatus(const struct stat& status)
{
    return {true,
            qint64(status.st_dev),
            qint64(status.st_ino),
            qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

} // namespace

bool StampOf(const QString& path, FileStamp& stamp)
{
    stamp = FileStamp();
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    stamp = StampOfStatus(status);
    return true;
}

qint64 ClockNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool StampShowsUnchanged(const QString& path, const FileStamp& stamp, qint64 readAtNs)
{
    // A change after the reading is stamped no earlier than the reading,
    // less a tick: a stamp settled well before it cannot be left as it was.
    const qint64 settled = readAtNs - kStampSettledNs;
    if (!stamp.bExists || stamp.changedNs > settled || stamp.modifiedNs > settled)
        return false;
    FileStamp now;
    return StampOf(path, now) && now == stamp;
}

bool ReadRegular(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error, FileStamp* stamp)
{
    // Opened without waiting, so that a pipe cannot hold the program, and
    // looked at through the open handle, so that what is read is what was
    // looked at. Plain system calls: a document is read in four.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, SystemReason(errno));
        return false;
    }
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const auto failTooLarge = [&] {
        bytes.clear();
        Fail(error, QStringLiteral("файл больше ") + SizeText(maxBytes));
        return false;
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        Fail(error, QStringLiteral("не обычный файл (папка, канал или устройство)"));
        return false;
    }
    if (status.st_size > maxBytes)
        return failTooLarge();
    if (stamp)
        *stamp = StampOfStatus(status);
    // Room for the size looked at and a byte more, so that a file as it was
    // looked at takes one read. A file that grew since is read on in
    // chunks, within the limit.
    constexpr qint64 kChunk = 64 * 1024;
    bytes = QByteArray(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                return failTooLarge();
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(got + kChunk, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const QString reason = SystemReason(errno);
            bytes.clear();
            Fail(error, reason);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<qsizetype>(n);
        // Short of the room once all it said it had is in: its end. A file
        // saying 0 (the system's own) may come a page at a time.
        if (status.st_size > 0 && got >= status.st_size && got < bytes.size())
            break;
    }
    bytes.truncate(got);
    return true;
}

bool FileReadOnly(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !(status.st_mode & S_IWUSR);
}

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    // An administrator could write any file: the owner's permission decides.
    struct stat present {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &present) == 0;
    if (replacing && !(present.st_mode & S_IWUSR)) {
        Fail(error, QStringLiteral("файл только для чтения"));
        return false;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(error, LastSystemReason());
        return false;
    }
    if (replacing) {
        // The new file takes the old one's place as its owner set it up.
        const int fd = file.handle();
        if (::fchown(fd, present.st_uid, present.st_gid) != 0) {
            // Not the administrator: the group at least, where it is one of ours.
            [[maybe_unused]] const int group = ::fchown(fd, uid_t(-1), present.st_gid);
        }
        if (::fchmod(fd, present.st_mode & 07777) != 0) {
            Fail(error, SystemReason(errno));
            file.cancelWriting();
            return false;
        }
    }
    errno = 0;
    file.write(bytes);
    if (!file.commit()) {
        Fail(error, LastSystemReason());
        return false;
    }
    return true;
}

} // namespace FileBytes
