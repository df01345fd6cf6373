#pragma once
#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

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
    child.start(command.takeFirst(), command);
    ChildTestResult result;
    result.bFinished = child.waitForFinished(nTimeoutMs);
    if (!result.bFinished) {
        child.terminate();
        if (!child.waitForFinished(5000))
            child.kill();
        child.waitForFinished(5000);
    }
    result.nExitCode = child.exitCode();
    result.sOutput = QString::fromLocal8Bit(child.readAll());
    return result;
}
