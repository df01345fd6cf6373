#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iterator>

#include "LoadedForms.h"
#include "TestSupport.h"
#include "WindowTestFixture.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "manual/ManualWindows.h"
#include "ui/FormCatalog.h"
#include "ui/specification/SpecDemoFixture.h"

// The program's windows as the program registers them, on the demo drawing,
// with the manual in the program folder and the desktop's opener recording
// what it is handed.
class ManualWindowsTest : public WindowTest<SpecDemoTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        sAppPath = PathOf(QStringLiteral("Товрин"));
        manual = sAppPath + u'/' + Commun::ProgramTitleMajorMinor() + QStringLiteral(".docx");
        ASSERT_TRUE(WriteFileBytes(manual, "PK"));
        OpenDemoDrawing();
        RecordDesktopOpens();
    }

    QString manual;
};

// F1 opens the manual in every window but the comparison, where it goes to
// the previous difference.
TEST_F(ManualWindowsTest, F1InEveryWindowHandsTheManualToTheDesktop)
{
    QStringList shown;
    for (const QString& name : Forms::Names()) {
        SCOPED_TRACE(name.toStdString());
        const QString caption = ManualCaption(name);
        if (caption.isEmpty()) {
            EXPECT_TRUE(name == QStringLiteral("frmEnd") || name == QStringLiteral("frmIconsEX"))
                << "the manual has no section for this window";
            continue;
        }
        QWidget* w = Forms::Load(name);
        ASSERT_NE(w, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        shown << name;
        // The manual's heading names the window as its caption does.
        const QString title = w->windowTitle().simplified();
        EXPECT_TRUE(title.isEmpty() || title.contains(caption)) << title.toStdString();
        opened.clear();
        sink.messages.clear();
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_F1);
        if (name == QStringLiteral("frmCompare"))
            EXPECT_TRUE(opened.isEmpty());
        else
            EXPECT_EQ(opened, QStringList{manual});
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        UnloadForms();
        Forms::RegisterForms();
    }
    EXPECT_EQ(shown.size(), std::size(kManualWindows) - 2) << shown.join(u',').toStdString();
}
