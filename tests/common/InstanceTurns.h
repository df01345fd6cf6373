#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <signal.h>
#include <string>
#include <utility>

#include "platform/cadhost/InstanceLock.h"

// The turns of processes on a CAD instance, as tests make them.

// Another process holding a CAD instance's turn until it is let go: the
// running test of this program started again as a child, which holds the
// turn, says so and waits for its input to close. A test starts with
//     if (InstanceHolder::HeldAsChild())
//         return;
// and the holder may be stopped (SIGSTOP) and let go on.
class InstanceHolder {
public:
    // What another process meets asking for the turn without waiting:
    // "had", or "refused" and the holder's process id. The test starts with
    //     if (InstanceHolder::AskedAsChild())
    //         return;
    static std::string AnotherProcessAsks(const QString& instance)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOVRIN_TEST_ASK_INSTANCE"), instance);
        environment.insert(QStringLiteral("TOVRIN_CAD_TURN_WAIT"), QStringLiteral("0"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {TestFilter()});
        EXPECT_TRUE(child.waitForFinished(60000));
        // After the test program's own lines.
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line == "had" || line.startsWith("refused "))
                return line.toStdString();
        return {};
    }
    static bool AskedAsChild()
    {
        const QString instance = qEnvironmentVariable("TOVRIN_TEST_ASK_INSTANCE");
        if (instance.isEmpty())
            return false;
        const cadhost::InstanceLock lock(instance);
        std::cout << (lock.Locked() ? "had" : "refused " + std::to_string(lock.Holder().pid)) << std::endl;
        return true;
    }

    // True in the child, which has held the instance named to it until let go.
    static bool HeldAsChild()
    {
        const QString instance = qEnvironmentVariable("TOVRIN_TEST_HOLD_INSTANCE");
        if (instance.isEmpty())
            return false;
        const cadhost::InstanceLock hold(instance);
        std::cout << (hold.Locked() ? "held" : "refused") << std::endl;
        while (std::getchar() != EOF) {}
        return true;
    }

    explicit InstanceHolder(const QString& instance)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TOVRIN_TEST_HOLD_INSTANCE"), instance);
        m_child.setProcessEnvironment(environment);
        m_child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_child.start(QCoreApplication::applicationFilePath(), {TestFilter()});
        // After the test program's own lines.
        QByteArray line;
        while (line != "held" && line != "refused") {
            if (!m_child.canReadLine() && !m_child.waitForReadyRead(30000))
                return;
            line = m_child.readLine().trimmed();
        }
        m_bHeld = line == "held";
    }
    ~InstanceHolder()
    {
        Continue();
        LetGo();
    }
    InstanceHolder(const InstanceHolder&) = delete;
    InstanceHolder& operator=(const InstanceHolder&) = delete;

    bool Held() const { return m_bHeld; }
    qint64 Pid() const { return m_child.processId(); }
    void Stop() { Signal(SIGSTOP); }
    void Continue() { Signal(SIGCONT); }
    // Ends it as a crash would: the system lets its turn go.
    void Kill()
    {
        Signal(SIGKILL);
        m_child.waitForFinished();
    }
    // Ends the hold and waits for the child's end.
    void LetGo()
    {
        if (m_child.state() == QProcess::NotRunning)
            return;
        m_child.closeWriteChannel();
        if (!m_child.waitForFinished(30000))
            m_child.kill();
        m_child.waitForFinished();
    }

private:
    static QString TestFilter()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
    }
    void Signal(int signal)
    {
        if (m_child.state() != QProcess::NotRunning && Pid() > 0)
            ::kill(pid_t(Pid()), signal);
    }

    QProcess m_child;
    bool m_bHeld = false;
};

// A wait's view that hands each call to a test's function.
class CallingView : public cadhost::TurnWaitView {
public:
    explicit CallingView(std::function<bool(const QString&)> call) : m_call(std::move(call)) {}
    bool Waiting(const QString& sHolder) override { return m_call(sHolder); }

private:
    std::function<bool(const QString&)> m_call;
};

// Shows every wait through `call` for its lifetime.
class WaitsShown {
public:
    explicit WaitsShown(const std::function<bool(const QString&)>& call)
    {
        cadhost::SetTurnWaitViews([call] { return std::make_unique<CallingView>(call); });
    }
    ~WaitsShown() { cadhost::SetTurnWaitViews(nullptr); }
    WaitsShown(const WaitsShown&) = delete;
    WaitsShown& operator=(const WaitsShown&) = delete;
};
