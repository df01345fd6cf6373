#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// From now on no file this process writes may grow past that many bytes,
// as on a full disk: a write past it fails with EFBIG (SIGXFSZ ignored).
// For a child process only: the limit cannot be raised again.
inline void LimitFileSizes(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Gives this process mounts of its own, which no other process sees; false
// where the system does not let it. For a child process only.
inline bool MountsOfItsOwn()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Mounts a small disk (its size as "size=256k") at the folder, made where
// missing; false where the system does not let this process. In mounts of
// its own (MountsOfItsOwn) no other process sees it.
inline bool MountSmallDisk(const QString& folder, const char* size)
{
    QDir().mkpath(folder);
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size) == 0;
}

// A folder where no byte is left to write, as on a full disk: a small disk
// of its own in a mount of this process alone where the system lets it
// mount one, else (as ulimit -f 0) a limit that lets no file grow. For a
// child process only. The files the test needs are written between the
// making and Fill.
class NoRoomLeft {
public:
    explicit NoRoomLeft(const QString& folder)
        : m_folder(folder), m_bOwnDisk(MountsOfItsOwn() && MountSmallDisk(folder, "size=256k"))
    {
        QDir().mkpath(folder);
    }
    ~NoRoomLeft()
    {
        if (m_bOwnDisk)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    NoRoomLeft(const NoRoomLeft&) = delete;
    NoRoomLeft& operator=(const NoRoomLeft&) = delete;

    // Takes what room is left.
    void Fill() const
    {
        if (!m_bOwnDisk) {
            LimitFileSizes(0);
            return;
        }
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {}
        while (filler.write("x", 1) == 1) {}
    }
    // What the system says of a write there.
    QString Reason() const
    {
        return m_bOwnDisk ? QStringLiteral("на диске нет места") : QStringLiteral("файл слишком велик");
    }

private:
    QString m_folder;
    bool m_bOwnDisk;
};

// Runs the current test's body in a child process of the test program that
// is ended when it works longer than boundMs, so that unbounded work fails
// the test instead of holding the run. Outside the sanitizers' build the
// child may take 4 GiB of memory at most, so that reading without end fails
// at once instead of taking the machine's memory. True in the child, which
// goes on with the body; false in the parent, which has run and checked the
// child by then:
//     if (!InBoundedChild(kBoundMs))
//         return;
// With fileBytes, no file the child writes may grow past that many bytes,
// as on a full disk: a write past it fails with EFBIG (SIGXFSZ ignored).
inline bool InBoundedChild(int boundMs, qint64 fileBytes = 0)
{
    if (qEnvironmentVariableIsSet("TOVRIN_TEST_BOUNDED")) {
#ifndef __SANITIZE_ADDRESS__
        constexpr rlim_t kMemory = rlim_t(4) << 30;
        const rlimit limit{kMemory, kMemory};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        if (const qint64 bytes = qEnvironmentVariable("TOVRIN_TEST_FILE_BYTES").toLongLong(); bytes > 0)
            LimitFileSizes(bytes);
        return true;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVRIN_TEST_BOUNDED"), QStringLiteral("1"));
    if (fileBytes > 0)
        environment.insert(QStringLiteral("TOVRIN_TEST_FILE_BYTES"), QString::number(fileBytes));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    if (!child.waitForFinished(boundMs)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "still working after " << boundMs / 1000 << " s";
        return false;
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    return false;
}

// Waits for a started child, at most boundMs, and gives the most address
// space it was seen to take (its VmPeak, what a cap of RLIMIT_AS bounds) in
// bytes; 0 where the system does not tell. Looked at every few
// milliseconds: the peak of a run's last moments may be missed, never one
// it has run past.
inline qint64 PeakAddressSpace(QProcess& child, int boundMs)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(child.processId()));
    qint64 peak = 0;
    QElapsedTimer timer;
    timer.start();
    while (!child.waitForFinished(5) && child.state() != QProcess::NotRunning && timer.elapsed() < boundMs) {
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmPeak:"))
                peak = std::max(peak, line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024);
        status.close();
    }
    return peak;
}

// The user ("nobody") a test runs its checks as where the file system is
// to check the rights of someone other than the administrator, who passes
// every check.
inline constexpr uid_t kAnotherUser = 65534;
inline constexpr gid_t kAnotherGroup = 65534;

// Makes this process kAnotherUser (or the user and group given), for
// good; false where it may not.
inline bool BecomeAnotherUser(uid_t user = kAnotherUser, gid_t group = kAnotherGroup)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
}

// Runs body in a forked child process once ready() has held there; the
// child's failures are the test's (what tells them). False, running no
// body, where ready() did not hold.
inline bool InForkedChild(const std::function<bool()>& ready, const std::function<void()>& body, const char* what)
{
    constexpr int kNotReady = 77;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!ready())
            ::_exit(kNotReady);
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNotReady)
        return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
    return true;
}

// Runs body in a forked child process with mounts of its own
// (MountsOfItsOwn), where it may mount disks no other process sees; its
// failures are the test's. False, running nothing, where the system does
// not let this process have them: the caller skips the test.
inline bool InMountsOfItsOwn(const std::function<void()>& body)
{
    return InForkedChild(MountsOfItsOwn, body, "the checks with mounts of their own failed");
}

// Runs body in a forked child process that has become kAnotherUser (or the
// user and group given); its failures are the test's. The files it works
// on must be reachable by that user. False, running nothing, where this
// process may not change its user (not run by the administrator): the
// caller skips the test.
inline bool AsAnotherUser(const std::function<void()>& body, uid_t user = kAnotherUser, gid_t group = kAnotherGroup)
{
    if (::geteuid() != 0)
        return false;
    const bool became = InForkedChild([user, group] { return BecomeAnotherUser(user, group); }, body,
                                      "the checks as another user failed");
    EXPECT_TRUE(became) << "cannot become user " << user;
    return true;
}
