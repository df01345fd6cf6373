#include "app/FileBytes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

namespace {

constexpr int kNoFile = -1;
// The system follows no more links in a row.
constexpr int kMaxLinks = 40;

WriteStepHook g_stepHook = nullptr;

void Reached(WriteStep step, const QString& target)
{
    if (g_stepHook)
        g_stepHook(step, target);
}

const QString kNotRegular = QStringLiteral("не обычный файл (папка, канал или устройство)");

// The reason a file could not be made in the folder, the folder named
// where it is missing or may not be written.
QString FolderReason(int error, const QString& folder)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись в папку ") + folder;
    case ENOENT: return QStringLiteral("нет папки ") + folder;
    default: return SystemReason(error);
    }
}

// A short name no other writer uses: the prefix and six random letters or
// digits.
QByteArray TemporaryName(const QByteArray& prefix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = prefix;
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// The temporary names of a file's writings: a writer takes the first free
// one, so that a writing finds the leftovers of its file by trying these
// few names rather than by listing a folder that may hold thousands.
constexpr int kSlots = 32;

QByteArray SlotName(const QByteArray& prefix, int slot)
{
    return prefix + QByteArray::number(slot).rightJustified(2, '0');
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The open file still has the name: nobody removed it or put another there.
bool StillNamed(int fd, const QByteArray& name)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 && SameFile(held, named);
}

// Its lock, held until the file is closed. A file system without locks
// has none to give.
bool Lock(int fd, int how)
{
    return ::flock(fd, how) == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
}

// Removes the temporary files of the prefix that no process holds: a
// process killed after naming its file left them.
void RemoveLeftovers(const QByteArray& prefix)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const QByteArray name = SlotName(prefix, slot);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
            && StillNamed(fd, name))
            ::unlink(name.constData());
        ::close(fd);
    }
}

// A nameless file gets its name through the system's folder of the
// process's open files, which a system may not have.
bool NameableLater(int fd)
{
    struct stat status {};
    return ::lstat(("/proc/self/fd/" + QByteArray::number(fd)).constData(), &status) == 0;
}

// The path with its folder as the system finds it: links and ".." in the
// folder's names resolved by the system, not by their text. As given where
// the folder cannot be looked at (then the writing names why).
QByteArray InRealFolder(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    char real[PATH_MAX];
    if (!::realpath(folder.constData(), real))
        return name;
    const QByteArray resolved(real);
    return resolved + (resolved.endsWith('/') ? "" : "/") + name.mid(slash + 1);
}

const QByteArray kAccessList = "system.posix_acl_access";

// Why the file would lose an extended attribute (its access list, or all
// of them where none could be listed).
QString LostAttribute(const QByteArray& name, int error)
{
    const QString what = name == kAccessList ? QStringLiteral("список доступа (ACL)")
                         : name.isEmpty()    ? QStringLiteral("расширенные атрибуты")
                                          : QStringLiteral("расширенный атрибут «%1»").arg(QString::fromUtf8(name));
    return QStringLiteral("файл потерял бы ") + what + QStringLiteral(": ") + SystemReason(error);
}

// An attribute list or value as read(data, size) gives it (size 0 asks its
// size), asked again while it grows meanwhile; false with errno set.
template <typename Read>
bool ReadAttribute(QByteArray& bytes, const Read& read)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(size);
        const ssize_t got = read(bytes.data(), size_t(size));
        if (got >= 0) {
            bytes.truncate(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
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
        if (name.isEmpty())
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

QString WriteTarget(const QString& path)
{
    QByteArray name = InRealFolder(QFile::encodeName(path));
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            break;
        target.truncate(n);
        // Relative to the folder the link lies in, which is real by now.
        if (!target.startsWith('/'))
            target.prepend(name.left(name.lastIndexOf('/') + 1));
        name = InRealFolder(target);
    }
    return QFile::decodeName(name);
}

QString ReplaceRefusal(const QString& path)
{
    const QString target = WriteTarget(path);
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
        named = TemporaryName(name + "/.~tovrin-");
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
    if (code == 0 && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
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

WholeFile::WholeFile(const QString& path) : m_target(WriteTarget(path))
{
    const QFileInfo info(m_target);
    m_folder = QFile::encodeName(info.absolutePath());
    // Short whatever the file's name, and the same for every writing of it.
    m_prefix = m_folder + "/.~tovrin-"
               + QCryptographicHash::hash(QFile::encodeName(info.fileName()), QCryptographicHash::Sha1).toHex().left(8)
               + '-';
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
    for (int slot = 0; slot < kSlots; ++slot) {
        m_named = SlotName(m_prefix, slot);
        m_fd = ::open(m_named.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno == EEXIST)
            continue;
        if (m_fd < 0) {
            const int code = errno;
            m_fd = kNoFile;
            m_named.clear();
            Fail(error, FolderReason(code, QFile::decodeName(m_folder)));
            return false;
        }
        // Another writing of the file that took it for a leftover before it
        // was locked removed it: a fresh one is made.
        if (Lock(m_fd, LOCK_EX) && StillNamed(m_fd, m_named))
            return true;
        ::close(m_fd);
        m_fd = kNoFile;
    }
    m_named.clear();
    Fail(error, SystemReason(EEXIST));
    return false;
}

bool WholeFile::Open(QString* error)
{
    Drop();
    m_inPlace = false;
    if (const QString refusal = ReplaceRefusal(m_target); !refusal.isEmpty()) {
        Fail(error, refusal);
        return false;
    }
    const QByteArray target = QFile::encodeName(m_target);
    struct stat present {};
    const bool replacing = ::stat(target.constData(), &present) == 0;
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
        Lock(m_fd, LOCK_EX);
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
    if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    if (m_inPlace)
        return CommitInPlace(error);
    if (m_named.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        bool linked = false;
        for (int slot = 0; slot < kSlots && !linked; ++slot) {
            m_named = SlotName(m_prefix, slot);
            linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_named.constData(), AT_SYMLINK_FOLLOW) == 0;
            if (!linked && errno != EEXIST) {
                const int code = errno;
                m_named.clear();
                return fail(code);
            }
        }
        if (!linked) {
            m_named.clear();
            return fail(EEXIST);
        }
    }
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
    const int fd = ::open(QFile::encodeName(m_target).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const auto fail = [&](const QString& reason) {
        if (fd >= 0)
            ::close(fd);
        Fail(error, reason);
        Drop();
        return false;
    };
    if (fd < 0)
        return fail(SystemReason(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return fail(SystemReason(errno));
    if (qint64(status.st_dev) != m_replaced.device || qint64(status.st_ino) != m_replaced.inode)
        return fail(QStringLiteral("файл заменен другой программой во время записи"));
    // One writing in place at a time: a record lock, which never meets the
    // flock() a CAD instance's turn holds on the instance file.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    while (::fcntl(fd, F_OFD_SETLKW, &whole) != 0 && errno == EINTR) {}
    const off_t size = ::lseek(m_fd, 0, SEEK_END);
    if (size < 0)
        return fail(SystemReason(errno));
    // Room for the new bytes before the first of them goes in, so that a
    // full disk or quota leaves the old ones.
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return fail(SystemReason(errno));
    Reached(WriteStep::Named, m_target);
    const QString cut = QStringLiteral(" (файл записан не полностью)");
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(m_fd, buffer.data(), size_t(std::min<off_t>(buffer.size(), size - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(SystemReason(n < 0 ? errno : EIO) + cut);
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(fd, buffer.constData() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return fail(SystemReason(w < 0 ? errno : ENOSPC) + cut);
            done += w;
        }
        at += n;
    }
    if (::ftruncate(fd, size) != 0 || (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS))
        return fail(SystemReason(errno) + cut);
    if (::fstat(fd, &status) == 0) {
        InPlaceWritings& written = WrittenInPlace();
        const std::lock_guard lock(written.mutex);
        written.stamps.insert(m_target, StampOfStatus(status));
    }
    ::close(fd);
    Drop();
    Reached(WriteStep::Replaced, m_target);
    return true;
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
