/*
 * Opens the execute dialog from the specification window by menu action, toolbar button or direct
 * handler call, and checks the window before, during and after it. The dialog is modal, so a test
 * first arms a polling timer with WhenShown and then issues the command; the timer fires in the
 * dialog's own event loop and clicks a button that closes it. Both fixtures register the factory
 * that supplies the dialog. One looks at the window's own state, the other loads the demo drawing
 * and looks at the choices that reach the recorded output.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "ui/specification/SpecExecuteFixture.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/Toolbar.h"

namespace {

// Once the execute dialog is up, runs the step on it.
void WhenShown(QObject* context, const std::function<void(frmExec*)>& step)
{
    // The context owns the timer, so if the dialog never appears the polling ends with the window
    // and cannot reach into a later test.
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        // While it is open the dialog is the application's modal window.
        auto* dialog = qobject_cast<frmExec*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the step runs, so that events processed by the step cannot start it a
        // second time. The deletion is deferred because this lambda, with the step it captured, is
        // still running inside the timer's signal.
        poll->stop();
        poll->deleteLater();
        step(dialog);
    });
    poll->start(10);
}

void RegisterExecDialog(const std::function<void()>& made = {})
{
    // The hook runs at each construction, which lets a caller count openings. It is tested first
    // because calling an empty std::function throws.
    Forms::Register(QStringLiteral("frmExec"), [made] {
        if (made)
            made();
        auto* dialog = new frmExec;
        dialog->Form_Load();
        return dialog;
    });
}

} // namespace

class SpecExecMenuTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Settings and form factories are in place before the window is built and loaded, so
        // anything it looks up on loading finds them.
        cfgVariantSpec = QStringLiteral("0");
        cfgProjIndexName = QStringLiteral("Код");
        cfgOccuNameSpecFrom = QStringLiteral("0");
        Forms::Register(QStringLiteral("frmLoad"), [] { return new QWidget; });
        RegisterExecDialog([this] { ++opened; });
        spec = std::make_unique<frmSpec>();
        spec->Form_Load();
        spec->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(spec.get()));
    }
    void TearDown() override
    {
        spec.reset();
        // Objects given to deleteLater normally wait for an event loop, and none runs between
        // tests. Flushing them here keeps dialogs and timers from outliving the fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UnloadForms();
        SettingsTest::TearDown();
    }

    // Hides the free function of the same name, hence the leading :: in the call, and ties the
    // timer to the window.
    void WhenShown(const std::function<void(frmExec*)>& step) { ::WhenShown(spec.get(), step); }
    bool OnTop() const { return spec->windowFlags() & Qt::WindowStaysOnTopHint; }

    RecordingMessageSink sink;
    std::unique_ptr<frmSpec> spec;
    int opened = 0;
};

TEST_F(SpecExecMenuTest, OpensNothingInTheDatabaseViewOrWithAnEmptyList)
{
    struct Case {
        bool bDataEdit;
        bool bItem;
        // Serves both as the expected number of openings and as the sign that a timer must be
        // armed.
        int opened;
    } const cases[] = {{false, false, 0}, {true, true, 0}, {false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bDataEdit << c.bItem);
        opened = 0;
        spec->lvOccu->clear();
        // The handler toggles the view, so it is called just when the state differs: not for the
        // first case, once to enter the database view for the second, once to leave it for the
        // third.
        if (c.bDataEdit != spec->mnuViewEditData->isChecked())
            spec->mnuViewEditData_Click();
        if (c.bItem)
            spec->lvOccu->AddItem(QStringLiteral("Болт"));
        // Must come before the command, which does not return until the dialog is closed. Arming
        // it where no dialog is expected would leave a timer polling into the next case.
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
    for (int button : {0, 1}) {
        for (const auto& command : commands) {
            SCOPED_TRACE(button);
            opened = 0;
            // Starts at the failing value, so a step that never ran cannot pass for a window that
            // left the top.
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
            // The menu title follows the on-top state: "&Вид" while the dialog has suspended it,
            // "&ВИД" once it is restored.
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

// The demo drawing's executions loaded into the window, every update
// option off, the output recorded.
class SpecExecDialogDemo : public SpecExecuteFixture {
protected:
    void SetUp() override
    {
        SpecExecuteFixture::SetUp();
        RegisterExecDialog();
        oAttDoc = &record;
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it is cleared before that member is
        // destroyed.
        oAttDoc = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::ClearRegistrations();
        SpecExecuteFixture::TearDown();
    }

    clsAttDoc record;
};

// TOVRIN_GRAB names a PNG file that receives the dialog as it is executed.
TEST_F(SpecExecDialogDemo, ExecuteRunsTheExecutionWithTheDialogsChoices)
{
    // List index 2 stands for page 3, since the pages count from 1 and the index from 0. With the
    // list untouched the first page is 1.
    struct Case {
        const char* titYes;
        int picked; // -1: the list stays closed
        qint32 nFirstPage;
    } const cases[] = {{"", 2, 3}, {"Да", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nFirstPage);
        record.set_TitYes(QString::fromUtf8(c.titYes));
        outputs.clear();
        WhenShown(&form, [&](frmExec* dialog) {
            // A click toggles the box, so it is made just when the box is off; the state may carry
            // over from the previous pass.
            if (!dialog->chkBox[0]->isChecked())
                dialog->chkBox[0]->click();
            dialog->optAct[1]->click();
            if (c.picked >= 0)
                dialog->cboFirstPageNumber->setCurrentIndex(c.picked);
            if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty())
                dialog->grab().save(sShot);
            dialog->cmdBtn[0]->click();
        });
        form.mnuFileExec_Click();
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].nFirstPage, c.nFirstPage);
        EXPECT_TRUE(outputs[0].bForPrint);
        EXPECT_TRUE(outputs[0].bForming);
        EXPECT_EQ(State(), QStringLiteral("Спецификация выведена"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Unlocked());
        EXPECT_EQ(Settings::GetSetting("SpecificationFor"), "Print");
    }
}
