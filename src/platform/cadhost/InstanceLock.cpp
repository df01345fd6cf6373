#include "platform/cadhost/InstanceLock.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/FileBytes.h"
#include "platform/cadhost/InstanceFile.h"

namespace cadhost {

class HeldTurn {
public:
    HeldTurn(QString key, int fd);
    ~HeldTurn();
    HeldTurn(const HeldTurn&) = delete;
    HeldTurn& operator=(const HeldTurn&) = delete;

private:
    QString m_key;
    int m_fd;
};

namespace {

constexpr qint64 kDefaultLimitMs = 120000;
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

// The lock files this process waits for.
QSet<QString>& Waits()
{
    static QSet<QString> waits;
    return waits;
}

QString LockFileProblem(const std::string& path, const QString& sWhy)
{
    return QStringLiteral("файл очереди %1: %2").arg(QFile::decodeName(QByteArray::fromStdString(path)), sWhy);
}

// Why the lock file could not be opened: what lies at its name, or why
// none can be made in its folder.
QString OpeningReason(int error, const std::string& path)
{
    struct stat present {};
    const bool bThere = ::lstat(path.c_str(), &present) == 0;
    if (bThere && S_ISLNK(present.st_mode))
        return QStringLiteral("это символическая ссылка");
    if (!bThere && (error == ENOENT || error == EACCES || error == EPERM)) {
        const QString sFolder =
            FileBytes::FolderWriteProblem(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absolutePath());
        if (!sFolder.isEmpty())
            return sFolder;
    }
    return FileBytes::SystemReason(error);
}

// The lock file opened, made when missing; -1 with why not. Never through
// a link, and nothing but a regular file of its own: the holder writes
// into it and removes it, which would destroy another file.
int OpenLockFile(const std::string& path, QString& problem)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Another user's lock file locks all the same.
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

// Whether the file locked is still the one at the path: a holder unlinks
// its lock file as it lets go, and a process that waited on that file then
// holds nothing.
bool SameFile(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

void Release(int fd, const std::string& path)
{
    if (SameFile(fd, path))
        ::unlink(path.c_str());
    ::close(fd);
}

// What a waiting thread hands over.
struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    bool bDone = false;
    bool bAbandoned = false; // the process gave up: a lock had later is let go at once
    int fd = -1;
    QString problem;
};

// A thread's blocking wait: the system wakes it when the lock is let go.
void WaitForLock(const std::shared_ptr<Waiter>& waiter, const std::string& path)
{
    for (;;) {
        QString problem;
        const int fd = OpenLockFile(path, problem);
        const bool bLocked = fd >= 0 && LockOf(fd, true);
        if (fd >= 0 && !bLocked)
            problem = LockFileProblem(path, FileBytes::SystemReason(errno));
        if (bLocked && !SameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        const std::lock_guard guard(waiter->mutex);
        if (waiter->bAbandoned) {
            if (bLocked)
                Release(fd, path);
            else if (fd >= 0)
                ::close(fd);
            return;
        }
        if (!bLocked && fd >= 0)
            ::close(fd);
        waiter->fd = bLocked ? fd : -1;
        waiter->problem = problem;
        waiter->bDone = true;
        waiter->cv.notify_all();
        return;
    }
}

// This process's id and command line, as the lock file names its holder.
QByteArray OwnRecord()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    QByteArray arguments;
    if (file.open(QIODevice::ReadOnly))
        arguments = file.read(4096);
    QList<QByteArray> words = arguments.split('\0');
    words.removeAll(QByteArray());
    if (!words.isEmpty())
        words.first() = QFileInfo(QFile::decodeName(words.first())).fileName().toUtf8();
    return QByteArray::number(::getpid()) + '\n' + words.join(' ') + '\n';
}

// A lock file it may not write names no holder; the lock is had all the
// same.
bool WriteRecord(int fd)
{
    const QByteArray record = OwnRecord();
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, record.constData(), size_t(record.size()), 0) == record.size();
}

// The holder the lock file names.
TurnHolder HolderAt(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
    TurnHolder holder;
    holder.pid = text.section(u'\n', 0, 0).toLongLong(&bPid);
    if (!bPid || holder.pid <= 0)
        return {};
    holder.command = text.section(u'\n', 1, 1).left(kMaxCommandShown);
    for (QChar& c : holder.command)
        if (!c.isPrint())
            c = u' ';
    holder.command = holder.command.trimmed();
    return holder;
}

// «процесс 1234 (tovrin -bom)»; empty for none.
QString HolderText(const TurnHolder& holder)
{
    if (holder.pid == 0)
        return {};
    const QString sProcess = QStringLiteral("процесс %1").arg(holder.pid);
    return holder.command.isEmpty() ? sProcess : sProcess + QStringLiteral(" (") + holder.command + u')';
}

// How a wait for the lock another process holds ended: had (fd), or not.
struct Waited {
    InstanceLock::Outcome outcome = InstanceLock::Outcome::Had;
    int fd = -1;
    QString problem;
};

// The lock waited for by a thread of its own, which the system wakes as
// the holder lets go, while this one lets the wait's view run (when there
// is one) and watches the limit. A thread given up lets go of a lock it
// gets later at once.
Waited WaitFor(const std::string& path)
{
    using Outcome = InstanceLock::Outcome;
    auto waiter = std::make_shared<Waiter>();
    std::thread([waiter, path] { WaitForLock(waiter, path); }).detach();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TurnWaitLimitMs());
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
        const bool bGoOn = view->Waiting(HolderText(HolderAt(path)));
        lock.lock();
        if (!bGoOn && !waiter->bDone) {
            waited.outcome = Outcome::GivenUp;
            break;
        }
        waiter->cv.wait_until(lock, std::min(deadline, now + kViewPace), [&] { return waiter->bDone; });
    }
    waiter->bAbandoned = !waiter->bDone;
    if (waiter->bDone && waiter->fd < 0)
        waited.outcome = Outcome::Unmade;
    waited.fd = waiter->fd;
    waited.problem = waiter->problem;
    return waited;
}

} // namespace

HeldTurn::HeldTurn(QString key, int fd) : m_key(std::move(key)), m_fd(fd)
{
    WriteRecord(m_fd);
}

HeldTurn::~HeldTurn()
{
    Held().erase(m_key);
    Release(m_fd, QFile::encodeName(m_key).toStdString());
}

qint64 TurnWaitLimitMs()
{
    bool bNumber = false;
    const double seconds = qEnvironmentVariable("TOVRIN_CAD_TURN_WAIT").toDouble(&bNumber);
    return bNumber && seconds >= 0 ? qRound64(seconds * 1000) : kDefaultLimitMs;
}

void SetTurnWaitViews(TurnWaitViews views)
{
    Views() = std::move(views);
}

InstanceLock::InstanceLock(const QString& instancePath, bool bWait)
{
    const QString key = InstancePathOf(instancePath) + QStringLiteral(".lock");
    const std::string path = QFile::encodeName(key).toStdString();
    if (const auto it = Held().find(key); it != Held().end() && !it->second.expired()) {
        m_turn = it->second.lock();
        m_outcome = Outcome::Had;
        return;
    }
    // A change made while a command waits for its turn would wait on
    // this process itself.
    if (Waits().contains(key)) {
        m_outcome = Outcome::Waiting;
        m_holder = HolderAt(path);
        return;
    }
    int fd = OpenLockFile(path, m_sProblem);
    if (fd < 0)
        return;
    if (!LockOf(fd, false) || !SameFile(fd, path)) {
        ::close(fd);
        fd = -1;
        if (!bWait) {
            m_outcome = Outcome::Busy;
            m_holder = HolderAt(path);
            return;
        }
        Waits().insert(key);
        const Waited waited = WaitFor(path);
        Waits().remove(key);
        m_outcome = waited.outcome;
        fd = waited.fd;
        if (m_outcome == Outcome::Unmade)
            m_sProblem = waited.problem;
        if (m_outcome != Outcome::Had) {
            m_holder = HolderAt(path);
            return;
        }
    }
    m_turn = std::make_shared<HeldTurn>(key, fd);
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
                   .arg(QString::number(TurnWaitLimitMs() / 1000.0).replace(u'.', u','))
               + sHolder;
    case Outcome::GivenUp: return QStringLiteral("ожидание SOLIDWORKS прервано, он занят другим процессом") + sHolder;
    case Outcome::Waiting:
        return QStringLiteral("SOLIDWORKS занят другим процессом, программа ждет своей очереди") + sHolder;
    case Outcome::Unmade: break;
    }
    return m_sProblem;
}

} // namespace cadhost
