#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "ChildTestRun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/settings/frmOptions.h"
#include "ui/specification/LoadWindowDemoFixture.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/TabStrip.h"

namespace {

// The demo with the master formats drawing in a formats folder the
// settings name, only the basic formats to be made.
class FormatsUpdateOwners : public LoadWindowDemo {
protected:
    void SetUp() override
    {
        LoadWindowDemo::SetUp();
        if (HasFatalFailure())
            return;
        formats = PathOf(QStringLiteral("Форматы"));
        ASSERT_TRUE(QDir().mkpath(formats));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/cad/Форматы/Форматы ЕСКД.SLDDRW")),
                                formats + QStringLiteral("/Форматы ЕСКД.SLDDRW")));
        cfgFormatsFolder = formats;
        cfgUpdateBaseFormats = true;
        cfgUpdateMultipleFormats = false;
    }

    int TemplatesMade() const { return QDir(formats).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files).size(); }

    // Ctrl+O in the window, then in the settings window the tab «Товрин»
    // and «Обновить рамки форматов»; what the windows showed once the
    // update was through and events had run, then «Закрыть».
    struct Seen {
        bool bOptionsShown = false;
        bool bOwnerShown = false;
    };
    static Seen UpdateFormatsFrom(QWidget* owner)
    {
        Seen seen;
        QTimer modal;
        modal.setInterval(10);
        QObject::connect(&modal, &QTimer::timeout, [&] {
            auto* options = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
            if (!options)
                return;
            modal.stop();
            QTest::mouseClick(options->tsOptions, Qt::LeftButton, {}, options->tsOptions->tabRect(5).center());
            QTest::mouseClick(options->cmdFramesUpdateSW, Qt::LeftButton);
            // What the event loop runs next: the end watchdog's look among it.
            QTest::qWait(100);
            seen.bOptionsShown = options->isVisible();
            seen.bOwnerShown = owner->isVisible();
            QTest::mouseClick(options->cmdCancel, Qt::LeftButton);
        });
        modal.start();
        owner->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
        QTest::keyClick(owner, Qt::Key_O, Qt::ControlModifier);
        return seen;
    }

    QString formats;
};

} // namespace

// The update hides the settings window and the window that opened it while
// its progress window shows: with the end watchdog running, the program
// goes on, the window that opened the settings alive and shown (its edits
// with it) and the settings window back until it is closed.
TEST_F(FormatsUpdateOwners, TheWindowThatOpenedTheSettingsOutlivesTheUpdate)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    OpenDemoExecutions();

    const struct {
        const char* sOwner;
        std::function<QWidget*()> open;
    } owners[] = {
        {"the launcher",
         [] {
             QWidget* launcher = Forms::Load(QStringLiteral("frmSelect"));
             launcher->show();
             return launcher;
         }},
        {"the frame window",
         [] {
             auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
             launcher->show();
             launcher->mnuFrame->trigger();
             return Forms::Find(QStringLiteral("frmFrame"));
         }},
        {"«Спецификация»",
         [] {
             auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
             auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
             if (!spec || !load)
                 return static_cast<QWidget*>(nullptr);
             QTest::mouseClick(load->cmdLoad, Qt::LeftButton);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return static_cast<QWidget*>(spec);
         }},
    };
    for (const auto& row : owners) {
        SCOPED_TRACE(row.sOwner);
        for (const QString& made : QDir(formats).entryList({QStringLiteral("*.SLDDRT")}, QDir::Files))
            QFile::remove(formats + u'/' + made);
        const QPointer<QWidget> owner = row.open();
        ASSERT_TRUE(owner && QTest::qWaitForWindowExposed(owner));
        const QPointer<frmEnd> end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
        ASSERT_TRUE(end);
        QSignalSpy ended(end, &frmEnd::ProgramEnd);
        const Seen seen = UpdateFormatsFrom(owner);
        EXPECT_EQ(TemplatesMade(), 18);
        EXPECT_TRUE(seen.bOptionsShown);
        EXPECT_TRUE(seen.bOwnerShown);
        QTest::qWait(100);
        ASSERT_TRUE(owner);
        EXPECT_TRUE(owner->isVisible());
        EXPECT_EQ(ended.count(), 0);
        // The program's end: every window closes with the watchdog.
        if (end)
            end->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
