#include <gtest/gtest.h>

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
