/*
 * Runs the specification window's execute command from its handler, its menu action and its
 * toolbar button, and counts the dialogs a registered factory creates. Since the command returns
 * only after the dialog is finished with, a test queues its step through WhenShown first, and a
 * timer runs that step while the command is still on the stack. The tests then check when no
 * dialog may open and how the window gives up and regains its on-top state.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "ui/spec/frmExec.h"
#include "ui/spec/frmSpec.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/Toolbar.h"

namespace {

class SpecExecMenuTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        cfgVariantSpec = QStringLiteral("0");
        cfgProjIndexName = QStringLiteral("Код");
        cfgOccuNameSpecFrom = QStringLiteral("0");
        Forms::Register(QStringLiteral("frmLoad"), [] { return new QWidget; });
        Forms::Register(QStringLiteral("frmExec"), [this] {
            ++opened;
            auto* dialog = new frmExec;
            dialog->Form_Load();
            return dialog;
        });
        spec = std::make_unique<frmSpec>();
        spec->Form_Load();
        spec->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(spec.get()));
    }
    void TearDown() override
    {
        spec.reset();
        // No event loop runs here, so deletions queued by deleteLater are carried out by hand
        // before the remaining forms are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : Forms::Loaded())
            delete w;
        Forms::ClearRegistrations();
        SettingsTest::TearDown();
    }

    // Once the dialog is up, runs the step on it.
    void WhenShown(const std::function<void(frmExec*)>& step)
    {
        // Must be called before the command that opens the dialog. The window owns the timer, so a
        // poll that never finds a dialog ends with the window.
        auto* poll = new QTimer(spec.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
            auto* dialog = qobject_cast<frmExec*>(Forms::Find(QStringLiteral("frmExec")));
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the step, because a click in the step may process events and a
            // further tick would run it twice. deleteLater keeps the running lambda and its
            // captured step alive until it returns.
            poll->stop();
            poll->deleteLater();
            step(dialog);
        });
        poll->start(10);
    }
    bool OnTop() const { return spec->windowFlags() & Qt::WindowStaysOnTopHint; }

    RecordingMessageSink sink;
    std::unique_ptr<frmSpec> spec;
    int opened = 0;
};

} // namespace

TEST_F(SpecExecMenuTest, OpensNothingInTheDatabaseViewOrWithAnEmptyList)
{
    struct Case {
        bool bDataEdit;
        bool bItem;
        int opened;
    } const cases[] = {{false, false, 0}, {true, true, 0}, {false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bDataEdit << c.bItem);
        opened = 0;
        spec->lvOccu->clear();
        // The click toggles the view, so it is made only on a difference: the second case switches
        // it on, the third off again.
        if (c.bDataEdit != spec->mnuViewEditData->isChecked())
            spec->mnuViewEditData_Click();
        if (c.bItem)
            spec->lvOccu->AddItem(QStringLiteral("Болт"));
        // Queued only where a dialog is expected; otherwise the poll would keep ticking into the
        // next case.
        if (c.opened)
            WhenShown([](frmExec* dialog) { dialog->cmdBtn[1]->click(); });
        spec->mnuFileExec_Click();
        EXPECT_EQ(opened, c.opened);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SpecExecMenuTest, WindowOnTopLeavesTheTopWhileTheDialogIsOpen)
{
    EXPECT_EQ(spec->mnuFileExec->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    spec->lvOccu->AddItem(QStringLiteral("Болт"));
    spec->mnuViewWtop_Click();
    ASSERT_TRUE(OnTop());
    const std::function<void()> commands[] = {[this] { spec->mnuFileExec->trigger(); },
                                              [this] { spec->tbOccu->Button(QStringLiteral("execute"))->trigger(); }};
    // Two buttons by two commands gives four runs, each expected to restore the same state.
    for (int button : {0, 1}) {
        for (const auto& command : commands) {
            SCOPED_TRACE(button);
            opened = 0;
            // Starts at the failing value, so a step that never ran is caught too.
            bool bOnTopDuring = true;
            QString sViewDuring;
            WhenShown([&](frmExec* dialog) {
                bOnTopDuring = OnTop();
                sViewDuring = spec->mnuView->title();
                EXPECT_EQ(dialog->parentWidget(), spec.get());
                dialog->cmdBtn[button]->click();
            });
            command();
            EXPECT_EQ(opened, 1);
            EXPECT_FALSE(bOnTopDuring);
            EXPECT_EQ(sViewDuring, "&Вид");
            EXPECT_TRUE(OnTop());
            EXPECT_TRUE(spec->isVisible());
            EXPECT_EQ(spec->mnuView->title(), "&ВИД");
            EXPECT_EQ(Settings::GetSetting("frmSpec"), "LoadTopMost");
            // Each opening makes a new dialog.
            EXPECT_EQ(Forms::Find(QStringLiteral("frmExec")), nullptr);
        }
    }
}
