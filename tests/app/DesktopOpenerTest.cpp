#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include "DesktopLauncherOnPath.h"
#include "app/DesktopOpener.h"

// The desktop's launcher decides: a file it hands on is taken, one it ends
// with an error on (no program for the kind) is not.
TEST(DesktopOpener, TheLaunchersAnswerIsTheAnswer)
{
    const QString sFile = QStringLiteral("/tmp/Чертеж с пробелом.pdf");
    for (const int exitCode : {0, 3, 4}) {
        const DesktopLauncherOnPath launcher(exitCode);
        EXPECT_EQ(Commun::OpenWithDesktop(sFile), exitCode == 0) << exitCode;
        EXPECT_EQ(launcher.Handed(), QStringList{sFile}) << exitCode;
    }
}

// A launcher that shows the file itself is still running when the wait for
// its answer ends: the file counts as shown, and the launcher is the
// system's child, not the program's, so that the program's end (a batch
// run ends right after its PDF) does not end the viewer with it.
TEST(DesktopOpener, ALauncherShowingTheFileOutlivesTheProgram)
{
    const QString sFile = QStringLiteral("/tmp/Чертеж.pdf");
    const DesktopLauncherOnPath launcher(0, true);
    EXPECT_TRUE(Commun::OpenWithDesktop(sFile));
    const qint64 pid = launcher.Pid();
    ASSERT_GT(pid, 0);
    // /proc/<pid>/stat: "pid (name) state ppid ...".
    const auto stat = [pid] {
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u')', -1).split(u' ')
                                              : QStringList();
    };
    const QStringList fields = stat();
    ASSERT_GE(fields.size(), 3);
    EXPECT_NE(fields[2].toLongLong(), qint64(::getpid()));
    launcher.Release();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QStringList now = stat();
        return now.size() < 2 || now[1] == QLatin1String("Z");
    }));
    EXPECT_EQ(launcher.Handed(), QStringList{sFile});
}
