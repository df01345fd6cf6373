#pragma once
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "TestSupport.h"

// The running test of this program run again in a child process, with the
// environment's additions and, when given, under a wrapper command that
// ends in the program and its arguments. The child knows itself by
// TOVRIN_TEST_CHILD.
struct ChildTestResult {
    bool bFinished = false;
    int nExitCode = -1;
    QString sOutput;
};

inline ChildTestResult RunThisTestInChild(const QMap<QString, QString>& environment, const QStringList& wrapper = {},
                                          int nTimeoutMs = 120000)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString sTest = QString::fromLatin1(test->test_suite_name()) + u'.' + QString::fromLatin1(test->name());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOVRIN_TEST_CHILD"), QStringLiteral("1"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    QStringList command = wrapper;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + sTest;
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so that a child that hangs goes with everything
    // its wrapper started (the test under xvfb-run would outlive it).
    child.setChildProcessModifier([] { ::setpgid(0, 0); });
    child.start(command.takeFirst(), command);
    ChildTestResult result;
    result.bFinished = child.waitForFinished(nTimeoutMs);
    if (!result.bFinished) {
        const pid_t group = static_cast<pid_t>(child.processId());
        if (group > 0)
            ::kill(-group, SIGTERM);
        if (!child.waitForFinished(5000) && group > 0)
            ::kill(-group, SIGKILL);
        child.waitForFinished(5000);
    }
    result.nExitCode = child.exitCode();
    result.sOutput = QString::fromLocal8Bit(child.readAll());
    return result;
}

// Two screens side by side for the offscreen platform, 1600 x 1200 and
// 1280 x 1024 pixels: 24000 x 18000 and 19200 x 15360 twips.
inline constexpr char kTwoScreens[] = R"({"screens": [
 {"name": "A", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
 {"name": "B", "x": 1600, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

// The running test again in a child whose offscreen platform has the
// screens of the configuration, which is written into sFolder; the child's
// failures are the test's.
inline void RunThisTestOnScreens(const QString& sFolder, const char* screens)
{
    const QString sConfig = sFolder + QStringLiteral("/screens.json");
    ASSERT_TRUE(WriteFileBytes(sConfig, screens));
    const ChildTestResult child =
        RunThisTestInChild({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + sConfig}});
    EXPECT_TRUE(child.bFinished);
    EXPECT_EQ(child.nExitCode, 0) << child.sOutput.toStdString();
}

// What a child run under a real X server with a window manager (Xvfb and
// openbox, as scripts/install-deps.sh installs them) lacks: the first tool
// not installed, or empty.
inline QString WindowManagerToolMissing()
{
    for (const char* tool : {"xvfb-run", "Xvfb", "openbox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return QString();
}

// The running test run again on the X platform under Xvfb, its own display,
// with openbox framing the windows; the child's failures are the test's,
// and the test is skipped where a tool is missing. The test body calls it
// and returns when not in the child (TOVRIN_TEST_CHILD unset).
inline void RunThisTestUnderAWindowManager()
{
    if (const QString sMissing = WindowManagerToolMissing(); !sMissing.isEmpty())
        GTEST_SKIP() << sMissing.toStdString() << " is not installed";
    const ChildTestResult child = RunThisTestInChild(
        // What the X libraries keep till the end is no leak of ours.
        {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
         {QStringLiteral("ASAN_OPTIONS"), qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0")}},
        {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
         QStringLiteral("-screen 0 1600x1200x24"), QStringLiteral("sh"), QStringLiteral("-c"),
         // The test starts once openbox manages the display (at most 30 s
         // on): a window mapped while it starts may stay unframed.
         QStringLiteral("r=$(mktemp -u); openbox --startup \"touch $r\" >/dev/null 2>&1 & i=0; "
                        "while [ ! -e \"$r\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done; "
                        "rm -f \"$r\"; exec \"$0\" \"$@\"")});
    EXPECT_TRUE(child.bFinished);
    EXPECT_EQ(child.nExitCode, 0) << child.sOutput.toStdString();
}
