#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "WindowTestFixture.h"
#include "app/Globals.h"
#include "app/StartTovrinSwitches.h"
#include "app/widgets/FormRegistry.h"
#include "cad/DemoProjectFixture.h"
#include "ui/FormCatalog.h"
#include "ui/StartTovrin.h"

using namespace cadhost;

// The demo project in a running CAD stand-in, its assembly drawing active,
// the program's windows registered and the BOM-table template in the
// program folder: what the command line's switches act on.
class StartCommandLineTest : public WindowTest<DemoProjectTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        sAppPath = PathOf(QStringLiteral("program"));
        const QString templates = sAppPath + QStringLiteral("/TovrinDocumentTemplates");
        ASSERT_TRUE(QDir().mkpath(templates));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                                templates + QStringLiteral("/TovrinBomTable.sldbomtbt")));
        swApp = tovrin.m_swApp;
        ASSERT_TRUE(OpenDemoDrawing());
    }
    void TearDown() override
    {
        ClearFailures();
        WindowTest::TearDown();
    }
};

// A switch whose window or batch job fails is told; the batch job counts
// as not done.
TEST_F(StartCommandLineTest, AFailingSwitchIsTold)
{
    const struct {
        const char* line;
        const char* operation;
        bool bWatchdog;
    } cases[] = {
        {"-pj", "Application.ActiveDoc", true},
        {"-bom", "View.GetReferencedConfiguration", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        sink.messages.clear();
        const StartTovrin::StartSwitch* sw = StartTovrin::FirstSwitch(QString::fromLatin1(c.line));
        ASSERT_TRUE(sw);
        InjectFailure(QString::fromLatin1(c.operation), FailMode::Raise, -1, QStringLiteral("Сбой"));
        bool bDone = false;
        EXPECT_EQ(StartTovrin::ActOnCommandLine(sw, bDone), c.bWatchdog);
        ClearFailures();
        EXPECT_EQ(sink.Prompts(), QStringList{"Main: Сбой"});
        EXPECT_EQ(bDone, c.bWatchdog);
        // A window whose load failed is not left behind, hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), QStringLiteral("frmProjSW"));
        UnloadForms();
        Forms::RegisterForms();
    }
}
