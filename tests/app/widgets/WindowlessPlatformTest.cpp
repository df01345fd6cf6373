#include <QStandardPaths>
#include <gtest/gtest.h>

#include "ChildTestRun.h"
#include "app/widgets/WindowlessPlatform.h"

// Dialogs only where a window reaches a screen: not on the offscreen
// platform the tests run on, but under a real X server.
TEST(WindowlessPlatform, OnlyARealDisplayGetsDialogs)
{
    if (qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD")) {
        EXPECT_TRUE(Commun::WindowsReachScreen());
        return;
    }
    EXPECT_FALSE(Commun::WindowsReachScreen());
    for (const char* tool : {"xvfb-run", "Xvfb"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    const ChildTestResult child = RunThisTestInChild(
        // What the X libraries keep till the end is no leak of ours.
        {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
         {QStringLiteral("ASAN_OPTIONS"), qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0")}},
        {QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
         QStringLiteral("-screen 0 800x600x24")});
    EXPECT_TRUE(child.bFinished);
    EXPECT_EQ(child.nExitCode, 0) << child.sOutput.toStdString();
}
