/*
 * Tests the launcher window, the watchdog that ends the program and the about box by triggering
 * their actions in-process and checking which windows are loaded, what was said and which globals
 * changed. The fixture puts simple substitute windows into the form registry over the program's
 * own, and these report their closing through a list the fixture owns. Globals, the settings file
 * and the log all point into a temporary folder, so each test starts from the same state. Windows
 * are unloaded before the globals are reset, because closing a window still writes to both the
 * list and the log.
 */
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/Log.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/clsTovrin.h"
#include "ui/FormCatalog.h"
#include "ui/launcher/frmAbout.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"

#include "LoadedForms.h"
#include <QTemporaryDir>

namespace {

// A tool window whose closing code writes the log line, as the title-block
// window's does; it notes the order windows close in.
class ToolForm : public QWidget {
public:
    // The list is borrowed, not owned: it must outlive the window, which the fixture ensures by
    // unloading all forms in TearDown.
    explicit ToolForm(QStringList* closed) : closed_(closed) {}
    bool bRefuse = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // An ignored close event makes Qt keep the window open, so a refusing window leaves
        // neither a list entry nor a log line.
        if (bRefuse) {
            e->ignore();
            return;
        }
        // The class sets no object name itself; the tests expect the registered form name here, so
        // the name has to be given when the form is loaded.
        closed_->append(objectName());
        Commun::LogWrite(QStringLiteral("закрыто ") + objectName());
    }

private:
    QStringList* closed_;
};

class SettingsDialog : public QDialog {
protected:
    // A dialog run modally would block the test for good. The zero timer rejects it once the event
    // loop runs, after the show has finished.
    void showEvent(QShowEvent*) override { QTimer::singleShot(0, this, &QDialog::reject); }
};

} // namespace

class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first so that the paths and names assigned below are not reset again.
        ResetGlobals();
        ASSERT_TRUE(dir.isValid());
        sAppPath = dir.path();
        sExeName = "tovrin";
        sUserName = "ivanov";
        Settings::SetStoreFile(dir.path() + "/tovrin.ini");
        Forms::RegisterForms();
        // Registered after the program's catalogue so that these replace its entries; in the
        // opposite order the tests would get the real windows, and the cast to ToolForm would be
        // wrong.
        for (const char* name : {"frmLoad", "frmTitle1", "frmFrame"})
            Forms::Register(name, [this] { return new ToolForm(&closed); });
        Forms::Register("frmOptions", [] { return new SettingsDialog; });
    }
    void TearDown() override
    {
        UnloadForms();
        Settings::SetStoreFile(QString());
        ResetGlobals();
    }

    frmSelect* OpenLauncher()
    {
        auto* launcher = qobject_cast<frmSelect*>(Forms::Load("frmSelect"));
        launcher->show();
        return launcher;
    }

    // Whether a tick of the watchdog ends the program.
    bool TickEnds(frmEnd* end)
    {
        // The spy must be connected before the tick, since the signal is emitted during the call.
        // Calling the timer's handler directly spares the 5 s wait, and exactly one emission
        // counts as an end.
        QSignalSpy spy(end, &frmEnd::ProgramEnd);
        end->tmrEnd_Timer();
        return spy.count() == 1;
    }

    QString LogText() const { return QString::fromUtf8(ReadFileBytes(sAppPath + "/tovrin.log")); }

    QTemporaryDir dir;
    QStringList closed;
};

namespace {

QStringList MenuBarCaptions(QMainWindow* w)
{
    QStringList captions;
    for (QAction* a : w->menuBar()->actions())
        captions.append(a->text());
    return captions;
}

} // namespace

TEST_F(Launcher, MenuBarOffersEveryToolInOrder)
{
    frmSelect* launcher = OpenLauncher();
    EXPECT_EQ(launcher->windowTitle(), "Выбор");
    // List equality covers order and number as well as text; the ampersands are the mnemonic marks
    // and belong to the captions.
    EXPECT_EQ(MenuBarCaptions(launcher), (QStringList{"&Файл", "Н&астройка", "&?", "Про&ект", "&Рамка", "&ОН", "&Сп",
                                                      "&ТТ", "&1:1", "&Поиск", "Р&азное", "&CAD", "P&DF"}));
    QStringList exports;
    for (QAction* a : launcher->mnuCreateMCAD->actions())
        exports.append(a->text());
    EXPECT_EQ(exports, (QStringList{"&STEP", "&DWG", "D&XF", "&JPG"}));
    EXPECT_EQ(launcher->mnuFileExit->text(), "&Выход   Alt+F4");
    EXPECT_EQ(launcher->mnuSettOpt->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(launcher->mnuHelpManual->shortcut(), QKeySequence("F1"));
    EXPECT_EQ(launcher->mnuHelpAbout->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_TRUE(launcher->mnuHelpSepa->isSeparator());
    // At least 8265 twips, and every menu of the bar in view: none hides
    // behind the bar's overflow button.
    EXPECT_GE(launcher->width(), 551);
    EXPECT_EQ(launcher->minimumSize(), launcher->maximumSize());
    QMenuBar* bar = launcher->menuBar();
    for (QAction* a : bar->actions()) {
        const QRect r = bar->actionGeometry(a);
        // QRect::right() is the last pixel inside the rectangle, so in a bar 600 wide it may be
        // 599 at most. An empty rectangle means the action was not laid out in the bar.
        EXPECT_TRUE(!r.isEmpty() && r.right() < bar->width()) << a->text().toStdString();
    }
    // This is the object name Qt itself gives the overflow button. Not finding one passes too, as
    // then nothing can be hidden behind it.
    const auto* overflow = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!overflow || overflow->isHidden());

    const QImage shot = launcher->grab().toImage();
    EXPECT_EQ(shot.width(), launcher->width());
    EXPECT_TRUE(shot.save(dir.path() + "/launcher.png"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        shot.save(sGrabs + "/launcher.png");
}

TEST_F(Launcher, ToolItemSwitchesAndUnloadsTheLauncher)
{
    RecordingMessageSink sink;
    frmSelect* launcher = OpenLauncher();
    // First a window that cannot be had.
    Forms::Register("frmMiscSW", [] { return nullptr; });
    // The factory registered above returns null, so the launcher has to report it and stay; it may
    // unload itself only once the tool window exists.
    launcher->mnuMisc->trigger();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Форма не найдена");
    EXPECT_EQ(Forms::Find("frmSelect"), launcher);

    launcher->mnuSpec->trigger();
    ASSERT_NE(Forms::Find("frmLoad"), nullptr);
    EXPECT_TRUE(Forms::Find("frmLoad")->isVisible());
    // The launcher pointer must not be used from here on, as its form has been unloaded.
    EXPECT_EQ(Forms::Find("frmSelect"), nullptr);
}

// Every window the launcher names is built: its last one, «Разное», opens
// from the program's own catalogue and the launcher goes.
TEST_F(Launcher, TheMiscItemOpensItsWindowFromTheProgramsCatalogue)
{
    // Drops the substitute windows from SetUp so that only the program's own registrations are
    // tested.
    Forms::ClearRegistrations();
    Forms::RegisterForms();
    RecordingMessageSink sink;
    frmSelect* launcher = OpenLauncher();
    launcher->mnuMisc->trigger();
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    QWidget* misc = Forms::Find("frmMiscSW");
    ASSERT_NE(misc, nullptr);
    EXPECT_TRUE(misc->isVisible());
    EXPECT_EQ(Forms::Find("frmSelect"), nullptr);
}

TEST_F(Launcher, ExportWritesItsProgressIntoTheStatusBarAndLeavesTheLauncherOpen)
{
    frmSelect* launcher = OpenLauncher();
    // What the status bar says while the CAD layer reports (no CAD runs).
    struct PanelSink : RecordingMessageSink {
        QLabel* panel = nullptr;
        QStringList seen;
        int Show(const QString& prompt, int style, const QString& caption) override
        {
            seen.append(panel->text());
            return RecordingMessageSink::Show(prompt, style, caption);
        }
    } sink;
    // Must be set before the first export, because Show reads the label. Sampling inside Show is
    // what catches the progress text: the panel is empty again once the export returns.
    sink.panel = launcher->sbStatusPanel1;
    clsTovrin tovrin;
    oTovrin = &tovrin;
    launcher->mnuDWG->trigger();
    launcher->mnuPDF->trigger();
    EXPECT_EQ(sink.seen, (QStringList{"Создание DWG-файла...", "Создание PDF-файла..."}));
    EXPECT_TRUE(sink.LastPrompt().startsWith("Не удалось подключиться к SOLIDWORKS"));
    EXPECT_TRUE(launcher->sbStatusPanel1->text().isEmpty());
    EXPECT_TRUE(launcher->isVisible());
}

TEST_F(Launcher, SettingsLeaveTheLauncherOnTop)
{
    frmSelect* launcher = OpenLauncher();
    ASSERT_FALSE(launcher->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    launcher->mnuSettOpt->trigger();
    EXPECT_TRUE(launcher->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags hides a widget in Qt, so this shows that the launcher was shown again
    // afterwards.
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Launcher, WatchdogWaitsWhileAWindowIsVisibleOrWorkIsUnderWay)
{
    auto* end = qobject_cast<frmEnd*>(Forms::Load("frmEnd"));
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->tmrEnd->isActive());
    EXPECT_EQ(end->tmrEnd->interval(), 5000);
    EXPECT_FALSE(end->isVisible());

    QWidget* title = Forms::Load("frmTitle1");
    title->show();
    EXPECT_FALSE(TickEnds(end));
    // With the window hidden, only the busy flag can hold the watchdog back, so each condition is
    // tested alone.
    title->hide();
    bBusy = true;
    EXPECT_FALSE(TickEnds(end));
    EXPECT_TRUE(closed.isEmpty());
}

TEST_F(Launcher, WatchdogClosesHiddenWindowsAndEnds)
{
    frmSelect* launcher = OpenLauncher();
    auto* end = qobject_cast<frmEnd*>(Forms::Load("frmEnd"));
    Forms::Load("frmTitle1"); // loaded, hidden
    Forms::Load("frmFrame");
    launcher->mnuFileExit->trigger();
    EXPECT_EQ(Forms::Find("frmSelect"), nullptr);

    // QPointer turns null when its object is deleted, so the deletion can be checked without
    // touching the raw pointer.
    const QPointer<frmEnd> watchdog(end);
    EXPECT_TRUE(TickEnds(end));
    EXPECT_EQ(closed, (QStringList{"frmTitle1", "frmFrame"}));
    EXPECT_TRUE(LogText().contains("закрыто frmTitle1"));
    // The watchdog goes too: nothing of the program is left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watchdog.isNull());
    EXPECT_TRUE(Forms::Loaded().isEmpty());
}

TEST_F(Launcher, ClosingTheWatchdogClosesEveryWindowUnlessOneStays)
{
    Forms::Load("frmFrame")->show();
    auto* end = qobject_cast<frmEnd*>(Forms::Load("frmEnd"));
    // ToolForm has no Q_OBJECT macro, so qobject_cast cannot be used; the cast relies on the
    // registration made in SetUp.
    auto* title = static_cast<ToolForm*>(Forms::Load("frmTitle1"));
    title->show();
    title->bRefuse = true;
    QSignalSpy spy(end, &frmEnd::ProgramEnd);
    EXPECT_FALSE(Forms::Unload(end));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(Forms::Find("frmEnd"), end);
    // Windows closed before the refusal stay closed; only the refusing one and the watchdog
    // remain.
    EXPECT_EQ(closed, QStringList{"frmFrame"});

    title->bRefuse = false;
    EXPECT_TRUE(Forms::Unload(end));
    // The count runs over both attempts, so the refused one added nothing.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(Forms::Loaded().isEmpty());
}

TEST_F(Launcher, AboutShowsBothVersionFormsAndOkMarksTheChildClosed)
{
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), " О программе");
    EXPECT_EQ(about.lblTitle->text(), Commun::ProgramTitleVersion());
    EXPECT_TRUE(about.lblTitle->font().bold());
    EXPECT_EQ(about.lblFor->text(), "Программа для работы в SW2018");
    // The file version keeps the minor number unpadded.
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Версия файла %1.%2.%3")
                                            .arg(TOVRIN_VERSION_MAJOR)
                                            .arg(TOVRIN_VERSION_MINOR)
                                            .arg(TOVRIN_VERSION_PATCH));
    // Checked before the click so that the later true can only come from the OK button.
    EXPECT_FALSE(bChildWindowClosed);
    about.cmdOK->click();
    EXPECT_TRUE(bChildWindowClosed);
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(Launcher, AboutComesUpCentredOnItsOwner)
{
    frmSelect* launcher = OpenLauncher();
    // Moves the owner to a known place, so the dialog has to follow it.
    launcher->move(100, 250);
    frmAbout about(launcher);
    about.show();
    const QPoint offset = about.frameGeometry().center() - launcher->frameGeometry().center();
    // Manhattan length is |x| + |y|: an offset of (2, -1) gives 3 and passes, which leaves room
    // for rounding when halving sizes.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}
