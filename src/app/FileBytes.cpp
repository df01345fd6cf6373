#include "app/FileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "app/FileAttributes.h"
#include "app/InPlaceWriting.h"
#include "app/TemporaryNames.h"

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

bool SyncData(int fd)
{
    return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS;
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

namespace {

const QString kNotRegular = QStringLiteral("не обычный файл (папка, канал или устройство)");

// The whole of the open regular file with that status, within maxBytes.
bool ReadOpen(int fd, const struct stat& status, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    const auto failTooLarge = [&] {
        bytes.clear();
        Fail(error, QStringLiteral("файл больше ") + SizeText(maxBytes));
        return false;
    };
    if (status.st_size > maxBytes)
        return failTooLarge();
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

// The first size bytes of the journal of a writing in place that was not
// finished, within maxBytes: the file's new bytes.
bool ReadJournalNew(int journal, qint64 size, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    if (size > maxBytes) {
        Fail(error, QStringLiteral("файл больше ") + SizeText(maxBytes));
        return false;
    }
    if (const QString why = ReadNewBytes(journal, size, bytes); !why.isEmpty()) {
        Fail(error, why);
        return false;
    }
    return true;
}

} // namespace

bool ReadRegular(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error, FileStamp* stamp)
{
    // Opened without waiting, so that a pipe cannot hold the program, and
    // looked at through the open handle, so that what is read is what was
    // looked at. Plain system calls: a document is read in a few.
    for (bool bMayFinish = true;; bMayFinish = false) {
        OpenedFile fd{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
        if (fd.fd < 0) {
            Fail(error, SystemReason(errno));
            return false;
        }
        // A writing in place is waited for, before the file is looked at:
        // it is read old or new, never in between.
        if (!LockWholeFile(fd.fd, F_RDLCK)) {
            Fail(error, SystemReason(errno));
            return false;
        }
        struct stat status {};
        if (::fstat(fd.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            Fail(error, kNotRegular);
            return false;
        }
        Unfinished found;
        const bool bUnfinished = FindUnfinished(fd.fd, QFile::encodeName(path), status, found);
        if (bUnfinished && bMayFinish) {
            // Its writer is gone (it held the lock while it wrote): the
            // writing is finished where this process may, under a lock of
            // its own, and the file read again.
            ::close(fd.fd);
            fd.fd = -1;
            QString reason;
            if (FinishWriting(QFile::encodeName(path), status, &reason) == Finishing::Failed) {
                Fail(error, reason);
                return false;
            }
            continue;
        }
        OpenedFile journal{-1};
        if (bUnfinished) {
            QString reason;
            switch (WhereWhole(fd.fd, status, found, journal.fd, &reason)) {
            case WholeIn::File: break;
            case WholeIn::Journal:
                if (stamp && status.st_size <= maxBytes)
                    *stamp = StampOfStatus(status);
                return ReadJournalNew(journal.fd, found.record.newSize, maxBytes, bytes, error);
            case WholeIn::Nowhere: Fail(error, reason); return false;
            }
        }
        if (stamp && status.st_size <= maxBytes)
            *stamp = StampOfStatus(status);
        return ReadOpen(fd.fd, status, maxBytes, bytes, error);
    }
}

bool FileReadOnly(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !(status.st_mode & S_IWUSR);
}

namespace {

constexpr int kNoFile = -1;

WriteStepHook g_stepHook = nullptr;

void Reached(WriteStep step, const QString& target)
{
    if (g_stepHook)
        g_stepHook(step, target);
}

// A nameless file gets its name through the system's folder of the
// process's open files, which a system may not have.
bool NameableLater(int fd)
{
    struct stat status {};
    return ::lstat(("/proc/self/fd/" + QByteArray::number(fd)).constData(), &status) == 0;
}

// Why the file would lose an extended attribute (its access list, or all
// of them where none could be listed).
QString LostAttribute(const QByteArray& name, int error)
{
    const QString what = name == kAccessList ? QStringLiteral("список доступа (ACL)")
                         : name.isEmpty()    ? QStringLiteral("расширенные атрибуты")
                                          : QStringLiteral("расширенный атрибут «%1»").arg(QString::fromUtf8(name));
    return QStringLiteral("файл потерял бы ") + what + QStringLiteral(": ") + SystemReason(error);
}

// The old file's extended attributes, its access list among them, given to
// the open new file, which loses an access list its folder's default gave
// it where the old file had none; why not, where the system refuses one.
QString CopyAttributes(const QByteArray& from, int to)
{
    QByteArray names;
    if (!ReadAttribute(names, [&](char* data, size_t size) { return ::listxattr(from.constData(), data, size); }))
        return errno == ENOTSUP ? QString() : LostAttribute({}, errno);
    bool bAccessList = false;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty() || name == kWritingMark)
            continue;
        bAccessList = bAccessList || name == kAccessList;
        QByteArray value;
        if (!ReadAttribute(value, [&](char* data, size_t size) {
                return ::getxattr(from.constData(), name.constData(), data, size);
            })) {
            if (errno == ENODATA)
                continue;
            return LostAttribute(name, errno);
        }
        // One the new file has already (a label the system gave it) is left.
        QByteArray given;
        if (ReadAttribute(given, [&](char* data, size_t size) { return ::fgetxattr(to, name.constData(), data, size); })
            && given == value)
            continue;
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return LostAttribute(name, errno);
    }
    if (!bAccessList && ::fremovexattr(to, kAccessList.constData()) != 0 && errno != ENODATA && errno != ENOTSUP)
        return QStringLiteral("файл получил бы список доступа (ACL) своей папки: ") + SystemReason(errno);
    return {};
}

// The files this process wrote in place, each with its stamp as the
// writing left it.
struct InPlaceWritings {
    std::mutex mutex;
    QHash<QString, FileStamp> stamps;
};

InPlaceWritings& WrittenInPlace()
{
    static InPlaceWritings writings;
    return writings;
}

// How a file takes the new bytes.
enum class Replacing { ByTwin, InPlace, Refused };

// Makes the open new file the twin of the old one at name, as its owner set
// it up: owner, group, extended attributes, mode. Where that twin cannot
// keep who may use the file (other names of it would keep the old bytes,
// its owner or group is not this process's to give), the file is to be
// written in place; refused, with the reason, where the system refuses the
// rest.
Replacing MakeTwin(int fd, const QByteArray& name, const struct stat& old, QString* error)
{
    if (old.st_nlink > 1)
        return Replacing::InPlace;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not the administrator: the group at least, where it is one of ours.
        [[maybe_unused]] const int group = ::fchown(fd, uid_t(-1), old.st_gid);
    }
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        Fail(error, SystemReason(errno));
        return Replacing::Refused;
    }
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        return Replacing::InPlace;
    if (const QString lost = CopyAttributes(name, fd); !lost.isEmpty()) {
        Fail(error, lost);
        return Replacing::Refused;
    }
    // Last: a mode given before the access list would be changed by it.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        Fail(error, SystemReason(errno));
        return Replacing::Refused;
    }
    return Replacing::ByTwin;
}

} // namespace

void SetWriteStepHook(WriteStepHook hook)
{
    g_stepHook = hook;
}

QString FolderReason(int error, const QString& folder)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись в папку ") + folder;
    case ENOENT: return QStringLiteral("нет папки ") + folder;
    default: return SystemReason(error);
    }
}

QString ReplaceRefusal(const QString& path)
{
    QString refusal;
    const QString target = WriteTarget(path, &refusal);
    if (!refusal.isEmpty())
        return refusal;
    const QByteArray name = QFile::encodeName(target);
    struct stat present {};
    if (::lstat(name.constData(), &present) == 0) {
        if (S_ISLNK(present.st_mode))
            return SystemReason(ELOOP);
        if (S_ISDIR(present.st_mode))
            return SystemReason(EISDIR);
        if (!S_ISREG(present.st_mode))
            return kNotRegular;
        // An administrator could write any file: the owner's permission decides.
        if (!(present.st_mode & S_IWUSR))
            return QStringLiteral("файл только для чтения");
        // The folder would let the file be replaced; the file itself is asked
        // for, as an opening for writing asks.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            return errno == EACCES || errno == EPERM ? QStringLiteral("нет прав на запись в файл ") + target
                                                     : SystemReason(errno);
    } else if (errno != ENOENT) {
        return SystemReason(errno);
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return FolderReason(errno, folder);
    return {};
}

QString FolderWriteProblem(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    QByteArray named;
    int fd = ::open(name.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        named = RandomName(name + "/.~tovrin-");
        fd = ::open(named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return FolderReason(errno, folder);
    ssize_t n = 0;
    do
        n = ::write(fd, "\n", 1);
    while (n < 0 && errno == EINTR);
    int code = n < 0 ? errno : n == 0 ? ENOSPC : 0;
    // A disk that takes the byte and finds no room for it later says so here.
    if (code == 0 && !SyncData(fd))
        code = errno;
    ::close(fd);
    if (!named.isEmpty())
        ::unlink(named.constData());
    return code != 0 ? SystemReason(code) : QString();
}

QString LockFailure(const QString& lockPath, const QString& sHeld)
{
    struct stat present {};
    if (::lstat(QFile::encodeName(lockPath).constData(), &present) == 0)
        return sHeld;
    const QString problem = FolderWriteProblem(QFileInfo(lockPath).absolutePath());
    return problem.isEmpty() ? sHeld : problem;
}

WholeFile::WholeFile(const QString& path) : m_target(WriteTarget(path, &m_refusal))
{
    const QFileInfo info(m_target);
    m_folder = QFile::encodeName(info.absolutePath());
    m_prefix = TemporaryPrefix(m_folder, QFile::encodeName(info.fileName()));
}

WholeFile::~WholeFile()
{
    Drop();
}

void WholeFile::Drop()
{
    if (m_fd != kNoFile)
        ::close(m_fd);
    m_fd = kNoFile;
    if (!m_named.isEmpty())
        ::unlink(m_named.constData());
    m_named.clear();
}

bool WholeFile::OpenNamed(QString* error)
{
    m_named = TakeTemporaryName(m_prefix, [this](const QByteArray& name) {
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_fd = kNoFile;
            return errno;
        }
        // Another writing of the file that took it for a leftover before it
        // was locked removed it: a fresh one is made.
        if (LockTemporary(m_fd) && StillNamed(m_fd, name))
            return 0;
        ::close(m_fd);
        m_fd = kNoFile;
        return EEXIST;
    });
    if (m_named.isEmpty()) {
        Fail(error, FolderReason(errno, QFile::decodeName(m_folder)));
        return false;
    }
    return true;
}

bool WholeFile::Open(QString* error)
{
    Drop();
    m_inPlace = false;
    if (!m_refusal.isEmpty()) {
        Fail(error, m_refusal);
        return false;
    }
    if (const QString refusal = ReplaceRefusal(m_target); !refusal.isEmpty()) {
        Fail(error, refusal);
        return false;
    }
    const QByteArray target = QFile::encodeName(m_target);
    struct stat present {};
    bool replacing = ::stat(target.constData(), &present) == 0;
    // A writing in place a kill interrupted is finished first, so that the
    // file is whole whatever becomes of this one.
    Unfinished found;
    if (replacing && FindUnfinished(-1, target, present, found)) {
        FinishWriting(target, present, nullptr);
        replacing = ::stat(target.constData(), &present) == 0;
    }
    RemoveLeftovers(m_prefix);
    // Nameless until it is whole, so that a process killed meanwhile leaves
    // nothing; a file system without nameless files, or a system that
    // cannot name one later, gets a named one. Read back where the bytes
    // go into the file in place.
    m_fd = ::open(m_folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (m_fd >= 0 && !NameableLater(m_fd)) {
        ::close(m_fd);
        m_fd = kNoFile;
        errno = EOPNOTSUPP;
    }
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        if (!OpenNamed(error))
            return false;
    } else if (m_fd < 0) {
        m_fd = kNoFile;
        Fail(error, FolderReason(errno, QFile::decodeName(m_folder)));
        return false;
    } else {
        // Held until the file has taken its place: named meanwhile, it is no
        // leftover to another writing.
        LockTemporary(m_fd);
    }
    if (replacing) {
        const Replacing how = MakeTwin(m_fd, target, present, error);
        if (how == Replacing::Refused) {
            Drop();
            return false;
        }
        m_inPlace = how == Replacing::InPlace;
        m_replaced = StampOfStatus(present);
    }
    Reached(WriteStep::Opened, m_target);
    return true;
}

bool WholeFile::Write(const char* data, qsizetype size, QString* error)
{
    if (m_fd == kNoFile) {
        Fail(error, SystemReason(EBADF));
        return false;
    }
    // The system may take a part of the bytes (a file-size limit, a disk
    // filling up): the rest is offered again until it says why not.
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(error, SystemReason(n < 0 ? errno : ENOSPC));
            Drop();
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool WholeFile::Name()
{
    if (!m_named.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    m_named = TakeTemporaryName(m_prefix, [&](const QByteArray& name) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
    return !m_named.isEmpty();
}

bool WholeFile::Commit(QString* error)
{
    if (m_fd == kNoFile) {
        Fail(error, SystemReason(EBADF));
        return false;
    }
    const auto fail = [&](int code) {
        Fail(error, SystemReason(code));
        Drop();
        return false;
    };
    Reached(WriteStep::Written, m_target);
    // What the disk could not keep shows here on some file systems.
    if (!SyncData(m_fd))
        return fail(errno);
    if (m_inPlace)
        return CommitInPlace(error);
    if (!Name())
        return fail(errno);
    Reached(WriteStep::Named, m_target);
    // Renamed while still held, so that no other writing takes it for a
    // leftover meanwhile; the bytes are on the disk by now.
    if (::rename(m_named.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno);
    m_named.clear();
    ::close(m_fd);
    m_fd = kNoFile;
    Reached(WriteStep::Replaced, m_target);
    return true;
}

bool WholeFile::CommitInPlace(QString* error)
{
    const OpenedFile fd{::open(QFile::encodeName(m_target).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    const auto fail = [&](const QString& reason) {
        Fail(error, reason);
        Drop();
        return false;
    };
    if (fd.fd < 0)
        return fail(SystemReason(errno));
    struct stat status {};
    if (::fstat(fd.fd, &status) != 0)
        return fail(SystemReason(errno));
    if (qint64(status.st_dev) != m_replaced.device || qint64(status.st_ino) != m_replaced.inode)
        return fail(QStringLiteral("файл заменен другой программой во время записи"));
    // One writing in place at a time, and no reading meanwhile: while this
    // lock is held the journal is this writing's, once it is gone, a
    // writing nobody finishes.
    if (!LockWholeFile(fd.fd, F_WRLCK) || ::fstat(fd.fd, &status) != 0)
        return fail(SystemReason(errno));
    const off_t size = ::lseek(m_fd, 0, SEEK_END);
    if (size < 0)
        return fail(SystemReason(errno));
    // Room for the new bytes before the first of them goes in, so that a
    // full disk or quota leaves the old ones.
    if (const QString why = Reserve(fd.fd, size); !why.isEmpty())
        return fail(why);
    // The journal: the new bytes and the old, readable by whoever may read
    // the file, its record on the file before it takes its name.
    WritingRecord record;
    record.name = QFile::encodeName(m_target);
    if (const QString why = CompleteJournal(m_fd, fd.fd, record); !why.isEmpty())
        return fail(why);
    ReadableAsFile(m_fd, fd.fd, status);
    if (!NameJournal(fd.fd, JournalPrefix(m_folder, quint64(status.st_ino)), record, error)) {
        UnmarkWriting(fd.fd, {});
        Drop();
        return false;
    }
    const QByteArray journal = record.JournalPath();
    Reached(WriteStep::Named, m_target);
    if (const QString why = WriteOver(
            m_fd, fd.fd, size, [this] { Reached(WriteStep::Copying, m_target); },
            [this] { Reached(WriteStep::Copied, m_target); });
        !why.isEmpty()) {
        // The journal is left for the next reading or writing to finish from.
        m_named.clear();
        return fail(why
                    + QStringLiteral(" (файл записан не полностью; новое содержимое целиком в %1)")
                          .arg(QFile::decodeName(journal)));
    }
    Drop();
    UnmarkWriting(fd.fd, {});
    if (::fstat(fd.fd, &status) == 0) {
        InPlaceWritings& written = WrittenInPlace();
        const std::lock_guard lock(written.mutex);
        written.stamps.insert(m_target, StampOfStatus(status));
    }
    Reached(WriteStep::Replaced, m_target);
    return true;
}

bool WholeFile::NameJournal(int file, const QByteArray& prefix, WritingRecord& record, QString* error)
{
    // Where the file keeps its mark, the record names the journal, and its
    // name is one nobody can foresee. Where it cannot, readers look beside
    // the name: the first name tried is the one they look at first.
    bool bMarks = true;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = bMarks || attempt > 0 ? RandomName(prefix + '-') + ".new" : prefix + ".new";
        record.journal = name.mid(name.lastIndexOf('/') + 1);
        if (const QString why = EndJournal(m_fd, record); !why.isEmpty()) {
            Fail(error, why);
            return false;
        }
        const Marking marking = MarkWriting(file, record);
        if (marking == Marking::Failed) {
            Fail(error, SystemReason(errno));
            return false;
        }
        if (marking == Marking::NoMarks && bMarks) {
            bMarks = false;
            attempt = -1;
            continue;
        }
        const int made = LinkNamed(name);
        if (made == 0) {
            m_named = name;
            return true;
        }
        if (made != EEXIST) {
            Fail(error, FolderReason(made, QFile::decodeName(m_folder)));
            return false;
        }
    }
    Fail(error, FolderReason(EEXIST, QFile::decodeName(m_folder)));
    return false;
}

int WholeFile::LinkNamed(const QByteArray& name)
{
    // Linked, never renamed: a rename would take the place of whatever lies
    // at the name.
    if (m_named.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }
    if (::link(m_named.constData(), name.constData()) != 0)
        return errno;
    ::unlink(m_named.constData());
    m_named.clear();
    return 0;
}

bool LeftByWritingInPlace(const QString& path, const FileStamp& stamp)
{
    InPlaceWritings& written = WrittenInPlace();
    const std::lock_guard lock(written.mutex);
    const auto found = written.stamps.constFind(WriteTarget(path));
    return found != written.stamps.cend() && *found == stamp;
}

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    WholeFile file(path);
    return file.Open(error) && file.Write(bytes, error) && file.Commit(error);
}

QString SiblingName(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    const long limit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const qsizetype maxBytes = limit > 0 ? qsizetype(limit) : 255;
    QString name = info.fileName();
    const qsizetype suffixBytes = QFile::encodeName(suffix).size();
    if (QFile::encodeName(name).size() + suffixBytes <= maxBytes)
        return path + suffix;
    while (!name.isEmpty() && QFile::encodeName(name).size() + suffixBytes > maxBytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return path.left(path.size() - info.fileName().size()) + name + suffix;
}

} // namespace FileBytes
