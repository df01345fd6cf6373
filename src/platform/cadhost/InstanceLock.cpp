#include "platform/cadhost/InstanceLock.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/FileBytes.h"
#include "app/Numbers.h"
#include "platform/cadhost/InstanceFile.h"

namespace cadhost {
namespace {

// A file as the system tells it from every other, whatever name reaches it.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool Known() const { return inode != 0; }
    bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino};
}

// Where a turn is taken: the instance file as the system reaches it, and
// the lock file beside it.
struct TurnPaths {
    QByteArray file;
    QByteArray lock;
};

// What a turn holds: the lock file's lock and the instance file's own
// (-1: none).
struct Taken {
    int lockFd = -1;
    int fileFd = -1;
    FileId file;
    QString problem; // why it could not be had, the lock file named
};

} // namespace

class HeldTurn {
public:
    HeldTurn(QString key, TurnPaths paths, const Taken& taken);
    ~HeldTurn();
    HeldTurn(const HeldTurn&) = delete;
    HeldTurn& operator=(const HeldTurn&) = delete;

    // Whether it is the turn of the instance reached through this lock file
    // or of this file, whatever names it.
    bool Of(const QString& key, const FileId& file) const
    {
        return key == m_key || (file.Known() && file == m_taken.file);
    }

private:
    QString m_key;
    TurnPaths m_paths;
    Taken m_taken;
};

namespace {

constexpr qint64 kDefaultLimitMs = 120000;
// The longest limit, a year: any wait a run is kept for ends before it, and
// the clock can still add it to the present.
constexpr qint64 kMaxLimitMs = 365LL * 24 * 60 * 60 * 1000;
// How often a wait's view is let run.
constexpr std::chrono::milliseconds kViewPace(40);
// The longest command line a holder is named by.
constexpr qsizetype kMaxCommandShown = 200;

TurnWaitViews& Views()
{
    static TurnWaitViews views;
    return views;
}

// The turns this process holds, by lock file; the CAD objects are used from
// one thread.
std::map<QString, std::weak_ptr<HeldTurn>>& Held()
{
    static std::map<QString, std::weak_ptr<HeldTurn>> held;
    return held;
}

std::shared_ptr<HeldTurn> HeldOf(const QString& key, const FileId& file)
{
    for (const auto& [heldKey, weak] : Held())
        if (const std::shared_ptr<HeldTurn> turn = weak.lock(); turn && turn->Of(key, file))
            return turn;
    return nullptr;
}

// The turns this process waits for: by lock file and instance file.
std::vector<std::pair<QString, FileId>>& Waits()
{
    static std::vector<std::pair<QString, FileId>> waits;
    return waits;
}

bool WaitedFor(const QString& key, const FileId& file)
{
    for (const auto& [waitedKey, waitedFile] : Waits())
        if (waitedKey == key || (file.Known() && waitedFile == file))
            return true;
    return false;
}

FileId IdAt(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 ? IdOf(info) : FileId();
}

// Whether the file opened is still the one at the path: a holder unlinks
// its lock file as it lets go, and a single-named instance file is
// replaced by a new one at each writing.
bool SameFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && IdOf(opened) == IdOf(named);
}

QString LockFileProblem(const QByteArray& path, const QString& sWhy)
{
    return QStringLiteral("файл очереди %1: %2").arg(QFile::decodeName(path), sWhy);
}

// The attribute that keeps a file from being written, to the
// administrator too, with how to remove it (no rights given would help);
// empty when the file has none.
QString AttributeAgainstWriting(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    int flags = 0;
    const bool bRead = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    if (bRead && (flags & FS_IMMUTABLE_FL))
        return QStringLiteral("файл неизменяемый (атрибут «i»): снимите атрибут командой «chattr -i» "
                              "(это может только администратор)");
    if (bRead && (flags & FS_APPEND_FL))
        return QStringLiteral("файл только для дописывания (атрибут «a»): снимите атрибут командой «chattr -a» "
                              "(это может только администратор)");
    return {};
}

// Why the lock file could not be opened: what lies at its name, or why
// none can be made in its folder.
QString OpeningReason(int error, const QByteArray& path)
{
    struct stat present {};
    const bool bThere = ::lstat(path.constData(), &present) == 0;
    if (bThere && S_ISLNK(present.st_mode))
        return QStringLiteral("это символическая ссылка");
    if (bThere && S_ISREG(present.st_mode) && error == EPERM)
        if (const QString sAttribute = AttributeAgainstWriting(path); !sAttribute.isEmpty())
            return sAttribute;
    if (!bThere && (error == ENOENT || error == EACCES || error == EPERM)) {
        const QString sFolder = FileBytes::FolderWriteProblem(QFileInfo(QFile::decodeName(path)).absolutePath());
        if (!sFolder.isEmpty())
            return sFolder;
    }
    return FileBytes::SystemReason(error);
}

// The lock file opened, made when missing; -1 with why not. Never through
// a link, and nothing but a regular file of its own: the holder writes
// into it and removes it, which would destroy another file.
int OpenLockFile(const QByteArray& path, QString& problem)
{
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Another user's lock file locks all the same.
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    QString sWhy;
    struct stat info {};
    if (fd < 0)
        sWhy = OpeningReason(errno, path);
    else if (::fstat(fd, &info) != 0)
        sWhy = FileBytes::SystemReason(errno);
    else if (S_ISDIR(info.st_mode))
        sWhy = FileBytes::SystemReason(EISDIR);
    else if (!S_ISREG(info.st_mode))
        sWhy = QStringLiteral("не обычный файл (канал, устройство или сокет)");
    else if (info.st_nlink > 1)
        sWhy = QStringLiteral("у файла есть другие имена (жесткие ссылки)");
    else
        return fd;
    if (fd >= 0)
        ::close(fd);
    problem = LockFileProblem(path, sWhy);
    return -1;
}

bool LockOf(int fd, bool bWait)
{
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | (bWait ? 0 : LOCK_NB));
    while (result != 0 && errno == EINTR);
    return result == 0;
}

void Release(int fd, const QByteArray& path)
{
    if (SameFile(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

void LetGo(const Taken& taken, const TurnPaths& paths)
{
    if (taken.fileFd >= 0)
        ::close(taken.fileFd);
    if (taken.lockFd >= 0)
        Release(taken.lockFd, paths.lock);
}

// A process's command line as its holding is named: the file name of its
// program, then its arguments.
QByteArray CommandLineOf(const QString& procFile)
{
    QFile file(procFile);
    QByteArray arguments;
    if (file.open(QIODevice::ReadOnly))
        arguments = file.read(4096);
    QList<QByteArray> words = arguments.split('\0');
    words.removeAll(QByteArray());
    if (!words.isEmpty())
        words.first() = QFileInfo(QFile::decodeName(words.first())).fileName().toUtf8();
    return words.join(' ');
}

// A lock file it may not write names no holder; the lock is had all the
// same.
bool WriteRecord(int fd)
{
    const QByteArray record =
        QByteArray::number(::getpid()) + '\n' + CommandLineOf(QStringLiteral("/proc/self/cmdline")) + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, record.constData(), size_t(record.size()), 0) == record.size();
}

TurnHolder HolderNamed(qint64 pid, const QString& sCommand)
{
    if (pid <= 0)
        return {};
    TurnHolder holder;
    holder.pid = pid;
    holder.command = sCommand.left(kMaxCommandShown);
    for (QChar& c : holder.command)
        if (!c.isPrint())
            c = u' ';
    holder.command = holder.command.trimmed();
    return holder;
}

// The holder the lock file names.
TurnHolder HolderAt(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    char buffer[1024];
    ssize_t n = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    const QString text = QString::fromUtf8(buffer, std::max<ssize_t>(n, 0));
    bool bPid = false;
    const qint64 pid = text.section(u'\n', 0, 0).toLongLong(&bPid);
    return bPid ? HolderNamed(pid, text.section(u'\n', 1, 1)) : TurnHolder();
}

// The process holding the instance file's own lock, from the system's
// table of locks («1: FLOCK  ADVISORY  WRITE 1234 fe:00:5341374 0 EOF»;
// a waiter's line has «->» after its number).
TurnHolder HolderOfFile(const FileId& file)
{
    QFile table(QStringLiteral("/proc/locks"));
    if (!file.Known() || !table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wanted = QByteArray::number(major(file.device), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(minor(file.device), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(qulonglong(file.inode));
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) != "FLOCK" || fields.at(5) != wanted)
            continue;
        const qint64 pid = fields.at(4).toLongLong();
        if (pid != ::getpid())
            return HolderNamed(pid, QString::fromUtf8(CommandLineOf(QStringLiteral("/proc/%1/cmdline").arg(pid))));
    }
    return {};
}

// Who holds the turn this process waits for: the holder of the instance
// file's own lock, whatever name it came through, else (no file yet) the
// one the lock file names. A process holding the lock file may itself wait
// for the instance file.
TurnHolder HolderOf(const TurnPaths& paths)
{
    const TurnHolder holder = HolderOfFile(IdAt(paths.file));
    return holder.pid != 0 ? holder : HolderAt(paths.lock);
}

// «процесс 1234 (tovrin -bom)»; empty for none.
QString HolderText(const TurnHolder& holder)
{
    if (holder.pid == 0)
        return {};
    const QString sProcess = QStringLiteral("процесс %1").arg(holder.pid);
    return holder.command.isEmpty() ? sProcess : sProcess + QStringLiteral(" (") + holder.command + u')';
}

enum class Step { Had, Busy, Failed };

// The lock file's lock: the turn of every process that names the instance
// by this path. A holder removes its lock file as it lets go: a lock had
// on a file removed meanwhile is taken again on the one now at the path.
Step LockLockFile(const QByteArray& path, bool bWait, Taken& taken)
{
    for (;;) {
        const int fd = OpenLockFile(path, taken.problem);
        if (fd < 0)
            return Step::Failed;
        if (!LockOf(fd, bWait)) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Step::Busy;
            taken.problem = LockFileProblem(path, FileBytes::SystemReason(error));
            return Step::Failed;
        }
        if (SameFile(fd, path)) {
            taken.lockFd = fd;
            return Step::Had;
        }
        ::close(fd);
    }
}

// The instance file's own lock, which every name of the file shares: a
// second name (a hard link) reaches it through a lock file of its own.
// There is none to take where the file is not there yet (an instance
// starting), is no regular file, or where its file system keeps no locks:
// the lock file's is the turn then.
Step LockInstanceFile(const QByteArray& path, bool bWait, Taken& taken)
{
    for (;;) {
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Step::Had;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return Step::Had;
        }
        if (!LockOf(fd, bWait)) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Step::Busy : Step::Had;
        }
        // A single-named instance file is replaced at each writing.
        if (SameFile(fd, path)) {
            taken.fileFd = fd;
            taken.file = IdOf(info);
            return Step::Had;
        }
        ::close(fd);
    }
}

Step TakeTurn(const TurnPaths& paths, bool bWait, Taken& taken)
{
    const Step step = LockLockFile(paths.lock, bWait, taken);
    if (step != Step::Had)
        return step;
    if (LockInstanceFile(paths.file, bWait, taken) == Step::Had)
        return Step::Had;
    LetGo(taken, paths);
    taken = Taken();
    return Step::Busy;
}

// What a waiting thread hands over.
struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    bool bDone = false;
    bool bAbandoned = false; // the process gave up: a turn had later is let go at once
    Step step = Step::Busy;
    Taken taken;
};

// A thread's blocking wait: the system wakes it when a lock is let go.
void WaitForTurn(const std::shared_ptr<Waiter>& waiter, const TurnPaths& paths)
{
    Taken taken;
    const Step step = TakeTurn(paths, true, taken);
    const std::lock_guard guard(waiter->mutex);
    if (waiter->bAbandoned) {
        if (step == Step::Had)
            LetGo(taken, paths);
        return;
    }
    waiter->step = step;
    waiter->taken = taken;
    waiter->bDone = true;
    waiter->cv.notify_all();
}

// How a wait for the turn another process holds ended.
struct Waited {
    InstanceLock::Outcome outcome = InstanceLock::Outcome::Had;
    Taken taken;
};

// The turn waited for by a thread of its own, which the system wakes as
// the holder lets go, while this one lets the wait's view run (when there
// is one) and watches the limit. A thread given up lets go of a turn it
// gets later at once.
Waited WaitFor(const TurnPaths& paths, qint64 limitMs)
{
    using Outcome = InstanceLock::Outcome;
    auto waiter = std::make_shared<Waiter>();
    std::thread([waiter, paths] { WaitForTurn(waiter, paths); }).detach();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    const std::unique_ptr<TurnWaitView> view = Views() ? Views()() : nullptr;
    Waited waited;
    std::unique_lock lock(waiter->mutex);
    while (!waiter->bDone) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            waited.outcome = Outcome::PastLimit;
            break;
        }
        if (!view) {
            waiter->cv.wait_until(lock, deadline, [&] { return waiter->bDone; });
            continue;
        }
        lock.unlock();
        const bool bGoOn = view->Waiting(HolderText(HolderOf(paths)));
        lock.lock();
        if (!bGoOn && !waiter->bDone) {
            waited.outcome = Outcome::GivenUp;
            break;
        }
        waiter->cv.wait_until(lock, std::min(deadline, now + kViewPace), [&] { return waiter->bDone; });
    }
    waiter->bAbandoned = !waiter->bDone;
    if (waiter->bDone) {
        waited.outcome = waiter->step == Step::Had ? Outcome::Had : Outcome::Unmade;
        waited.taken = waiter->taken;
    }
    return waited;
}

} // namespace

HeldTurn::HeldTurn(QString key, TurnPaths paths, const Taken& taken)
    : m_key(std::move(key)), m_paths(std::move(paths)), m_taken(taken)
{
    WriteRecord(m_taken.lockFd);
}

HeldTurn::~HeldTurn()
{
    Held().erase(m_key);
    LetGo(m_taken, m_paths);
}

qint64 TurnWaitLimitMs()
{
    bool bNumber = false;
    const double seconds = qEnvironmentVariable("TOVRIN_CAD_TURN_WAIT").toDouble(&bNumber);
    // No number, or one below zero (NaN among them): the default.
    if (!bNumber || !(seconds >= 0))
        return kDefaultLimitMs;
    const double ms = seconds * 1000;
    return ms < double(kMaxLimitMs) ? qRound64(ms) : kMaxLimitMs;
}

QString TurnWaitSeconds(qint64 limitMs)
{
    return Numbers::NumberText(limitMs / 1000.0).replace(u',', u'.');
}

void SetTurnWaitViews(TurnWaitViews views)
{
    Views() = std::move(views);
}

InstanceLock::InstanceLock(const QString& instancePath, bool bWait)
{
    const QString file = InstancePathOf(instancePath);
    const QString key = file + QStringLiteral(".lock");
    const TurnPaths paths{QFile::encodeName(file), QFile::encodeName(key)};
    const FileId id = IdAt(paths.file);
    if (std::shared_ptr<HeldTurn> held = HeldOf(key, id)) {
        m_turn = std::move(held);
        m_outcome = Outcome::Had;
        return;
    }
    // A change made while a command waits for its turn would wait on
    // this process itself.
    if (WaitedFor(key, id)) {
        m_outcome = Outcome::Waiting;
        m_holder = HolderOf(paths);
        return;
    }
    Taken taken;
    const Step step = TakeTurn(paths, false, taken);
    if (step == Step::Failed) {
        m_sProblem = taken.problem;
        return;
    }
    if (step == Step::Busy) {
        if (!bWait) {
            m_outcome = Outcome::Busy;
            m_holder = HolderOf(paths);
            return;
        }
        Waits().emplace_back(key, id);
        m_limitMs = TurnWaitLimitMs();
        const Waited waited = WaitFor(paths, m_limitMs);
        Waits().pop_back();
        m_outcome = waited.outcome;
        taken = waited.taken;
        if (m_outcome == Outcome::Unmade)
            m_sProblem = taken.problem;
        if (m_outcome != Outcome::Had) {
            m_holder = HolderOf(paths);
            return;
        }
    }
    m_turn = std::make_shared<HeldTurn>(key, paths, taken);
    Held()[key] = m_turn;
    m_outcome = Outcome::Had;
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::Refusal() const
{
    const QString sHolder = m_holder.pid == 0 ? QString() : QStringLiteral(": ") + HolderText(m_holder);
    switch (m_outcome) {
    case Outcome::Had: return {};
    case Outcome::Busy: return QStringLiteral("SOLIDWORKS занят другим процессом") + sHolder;
    case Outcome::PastLimit:
        return QStringLiteral("SOLIDWORKS занят другим процессом дольше %1 с")
                   .arg(Numbers::NumberText(m_limitMs / 1000.0))
               + sHolder;
    case Outcome::GivenUp: return QStringLiteral("ожидание SOLIDWORKS прервано, он занят другим процессом") + sHolder;
    case Outcome::Waiting:
        return QStringLiteral("SOLIDWORKS занят другим процессом, программа ждет своей очереди") + sHolder;
    case Outcome::Unmade: break;
    }
    return m_sProblem;
}

} // namespace cadhost
