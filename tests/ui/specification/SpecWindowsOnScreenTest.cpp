#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "ChildTestRun.h"
#include "UserTyping.h"
#include "WindowManagerClose.h"
#include "ui/launcher/frmEnd.h"
#include "ui/specification/ComponentRows.h"
#include "ui/specification/LoadWindowDemoFixture.h"
#include "ui/specification/WorkbookOutputSetup.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"

// The load, specification and title-block windows on the demo as a user
// sees them under a real X server with a window manager: after each command
// the screen shows, within a second, what the window draws, and no shown
// control holds its drawing back. The offscreen platform draws nothing to
// look at, so the test runs itself again under Xvfb and openbox. TOVRIN_GRAB
// names a folder that receives the screen's picture after each command.
class SpecWindowsOnScreen : public LoadWindowDemo {
protected:
    // The demo's executions loaded by a click on «Загрузить»: the
    // specification window, or null when it did not fill.
    frmSpec* LoadedByClick()
    {
        OpenDemoExecutions();
        auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
        auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        if (!spec || !load)
            return nullptr;
        QTest::mouseClick(load->cmdLoad, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return spec->lvOccu->ItemCount() > 10 ? spec : nullptr;
    }
    void SetUp() override
    {
        LoadWindowDemo::SetUp();
        if (HasFatalFailure())
            return;
        output.SetUpForExecution();
        // A caret drawn half the time would differ between the two pictures.
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override
    {
        output.TearDown();
        LoadWindowDemo::TearDown();
    }

    static QImage OnScreen(QWidget* window)
    {
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage AsDrawn(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The window on screen after the command sAfter, its picture kept as
    // sShot.
    void ExpectOnScreen(QWidget* window, const char* sAfter, const char* sShot)
    {
        SCOPED_TRACE(sAfter);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The program is given a second to draw; the time the pictures take
        // to grab is not counted.
        QImage shown;
        bool bDrawn = false;
        for (int nMs = 0; !bDrawn && nMs < 1000; nMs += 10) {
            QTest::qWait(10);
            shown = OnScreen(window);
            bDrawn = shown == AsDrawn(window);
        }
        EXPECT_TRUE(bDrawn) << "the screen keeps an older picture of the window";
        QStringList held;
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && !w->updatesEnabled())
                held << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        EXPECT_TRUE(held.isEmpty()) << "drawing held back: " << held.join(QStringLiteral(", ")).toStdString();
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            shown.save(sGrabs + u'/' + QLatin1String(sShot) + QStringLiteral(".png"));
    }

    // Runs check once a window of the type is up, while command waits for
    // it; false when none came up.
    template <class Window>
    static bool WhenShown(QObject* owner, std::function<void(Window*)> check, const std::function<void()>& command)
    {
        bool bShown = false;
        const QPointer<QTimer> poll = new QTimer(owner);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, check, &bShown] {
            Window* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<Window*>(w); shown && shown->isVisible())
                    window = shown;
            if (!window)
                return;
            poll->stop();
            poll->deleteLater();
            bShown = true;
            check(window);
        });
        poll->start(10);
        command();
        if (!bShown)
            delete poll;
        return bShown;
    }

    // A key pressed in the window, once the window manager has made it the
    // one the user is in.
    static void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key, modifiers);
    }

    // A menu of the window's bar opened with the mouse and its item clicked.
    static void ChooseFromMenu(QMainWindow* window, QMenu* menu, QAction* item)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QMenuBar* bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    static void ClickListRow(frmSpec* spec, int i)
    {
        ListItem* item = spec->lvOccu->Item(i);
        spec->lvOccu->scrollToItem(item);
        QTest::mouseClick(spec->lvOccu->viewport(), Qt::LeftButton, {}, spec->lvOccu->visualItemRect(item).center());
    }
    static void ClickGridRow(frmSpec* spec, const QString& sNaim)
    {
        FlexGrid* grid = spec->fgSpec[0];
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 4) == sNaim) {
                grid->ShowCell(r, 4);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(r, 4)).center());
                return;
            }
        ADD_FAILURE() << sNaim.toStdString() << " is not in grid A";
    }

    WorkbookOutputSetup output;
};

TEST_F(SpecWindowsOnScreen, EveryCommandLeavesItsWindowDrawn)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    OpenDemoExecutions();
    auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
    auto* load = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
    ASSERT_TRUE(spec && load);
    ExpectOnScreen(load, "the load window opened", "load");

    QTest::mouseClick(load->cmdLoad, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_GT(spec->lvOccu->ItemCount(), 10);
    ExpectOnScreen(spec, "«Загрузить»", "spec-loaded");

    ClickListRow(spec, 3);
    ExpectOnScreen(spec, "a component row chosen", "spec-row");
    ClickGridRow(spec, QStringLiteral("Ось"));
    ExpectOnScreen(spec, "a grid row chosen", "spec-grid");
    QTest::mouseClick(spec->tsVars, Qt::LeftButton, {}, spec->tsVars->tabRect(1).center());
    ASSERT_EQ(spec->tsVars->SelectedItem(), 2);
    ExpectOnScreen(spec, "the second execution's tab", "spec-tab");
    Press(spec, Qt::Key_F5);
    ExpectOnScreen(spec, "F5", "spec-refreshed");

    EXPECT_TRUE(WhenShown<frmTitle1>(
        spec,
        [this](frmTitle1* title) {
            ExpectOnScreen(title, "Ctrl+B", "title");
            QTest::mouseClick(title->cmdInput, Qt::LeftButton);
            ExpectOnScreen(title, "«Ввод»", "title-entered");
            QTest::mouseClick(title->cmdExit, Qt::LeftButton);
        },
        [spec] { Press(spec, Qt::Key_B, Qt::ControlModifier); }));
    ExpectOnScreen(spec, "the title block closed", "spec-after-title");

    EXPECT_TRUE(WhenShown<frmExec>(
        spec,
        [this](frmExec* dialog) {
            if (!dialog->chkBox[0]->isChecked())
                dialog->chkBox[0]->click();
            dialog->optAct[1]->click();
            ExpectOnScreen(dialog, "Ctrl+E", "exec");
            QTest::mouseClick(dialog->cmdBtn[0], Qt::LeftButton);
        },
        [spec] { Press(spec, Qt::Key_E, Qt::ControlModifier); }));
    EXPECT_TRUE(QFileInfo::exists(InProject(QStringLiteral("КР-12.xlsx"))))
        << spec->sbOccu->Panel(QStringLiteral("state"))->Text().toStdString();
    ExpectOnScreen(spec, "«Выполнить»", "spec-executed");
}

// Ctrl+E opens the execute dialog whichever child window was closed last
// with Esc, and wherever the focus is in the window: the name box and the
// attribute boxes take some Ctrl keys for editing of their own. Keys go
// where the focus is, as a user's do.
TEST_F(SpecWindowsOnScreen, CtrlEExecutesAfterEachChildWindowClosedByEscAndFromEveryBox)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    frmSpec* spec = LoadedByClick();
    ASSERT_TRUE(spec);

    // Into the window's control with the focus, the window itself while none
    // of its controls has it.
    const auto type = [](QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, key, modifiers);
    };
    // The dialog Ctrl+E opened, closed with Esc.
    const auto ctrlEOpens = [&] {
        return WhenShown<frmExec>(
            spec,
            [&](frmExec* dialog) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                type(dialog, Qt::Key_Escape);
            },
            [&] { type(spec, Qt::Key_E, Qt::ControlModifier); });
    };
    const struct {
        const char* sWay;
        std::function<void()> before;
    } ways[] = {
        {"Ctrl+B, Esc",
         [&] {
             EXPECT_TRUE(WhenShown<frmTitle1>(
                 spec,
                 [&](frmTitle1* title) {
                     ASSERT_TRUE(QTest::qWaitForWindowActive(title));
                     type(title, Qt::Key_Escape);
                 },
                 [&] { type(spec, Qt::Key_B, Qt::ControlModifier); }));
         }},
        {"Ctrl+E, Esc", [&] { EXPECT_TRUE(ctrlEOpens()); }},
        {"Ctrl+L, Esc",
         [&] {
             type(spec, Qt::Key_L, Qt::ControlModifier);
             auto* again = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
             ASSERT_TRUE(again);
             ASSERT_TRUE(QTest::qWaitForWindowActive(again));
             type(again, Qt::Key_Escape);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"a click into the name box", [&] { QTest::mouseClick(spec->imcNaim->lineEdit(), Qt::LeftButton); }},
        {"a click into the Part Number box", [&] { QTest::mouseClick(spec->txtPartNumber, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.sWay);
        spec->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(spec));
        way.before();
        ASSERT_TRUE(QTest::qWaitForWindowActive(spec));
        EXPECT_TRUE(ctrlEOpens())
            << "the focus in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none").toStdString();
    }
}

// After a load, each way into the load window (the menu chosen with the
// mouse, Ctrl+L, the toolbar's button) and each way out of it without
// loading («Отмена», Esc, the menu's «Выход», the window manager's close)
// bring the specification window back as it was, the end watchdog never ending the program in between; the
// edit made before the first of them reaches the workbook at «Выполнить».
TEST_F(SpecWindowsOnScreen, LeavingTheLoadWindowBringsTheEditedSpecificationBack)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
    ASSERT_TRUE(end);
    QSignalSpy ended(end, &frmEnd::ProgramEnd);
    frmSpec* spec = LoadedByClick();
    ASSERT_TRUE(spec);

    spec->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(spec));
    ChooseRow(spec->lvOccu, QStringLiteral("АБВГ.715432.003 Ось:1"));
    TypeLines(spec->txtNaim, {QStringLiteral("АБВГ.715432.003"), QStringLiteral("Ось"), QStringLiteral("поворотная")});
    Press(spec, Qt::Key_F6);
    // Grid A shows the axle's second name line.
    const auto edited = [spec] {
        const FlexGrid* grid = spec->fgSpec[0];
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 4).trimmed() == QStringLiteral("поворотная"))
                return true;
        return false;
    };
    ASSERT_TRUE(edited());

    const struct {
        const char* sWay;
        std::function<void()> in;
        std::function<void(frmLoad*)> out;
    } ways[] = {
        {"Файл → «Загрузить...», «Отмена»", [spec] { ChooseFromMenu(spec, spec->mnuFile, spec->mnuFileLoad); },
         [](frmLoad* again) { QTest::mouseClick(again->cmdCancel, Qt::LeftButton); }},
        {"Ctrl+L, Esc", [spec] { Press(spec, Qt::Key_L, Qt::ControlModifier); },
         [](frmLoad* again) { Press(again, Qt::Key_Escape); }},
        {"the toolbar's «Загрузить», Файл → «Выход»",
         [spec] {
             QTest::mouseClick(spec->tbOccu->widgetForAction(spec->tbOccu->Button(QStringLiteral("load"))),
                               Qt::LeftButton);
         },
         [](frmLoad* again) { ChooseFromMenu(again, again->mnuFile, again->mnuFileExit); }},
        {"Ctrl+L, the title bar's cross", [spec] { Press(spec, Qt::Key_L, Qt::ControlModifier); },
         [](frmLoad* again) { CloseAsTheWindowManagerDoes(again); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.sWay);
        way.in();
        auto* again = qobject_cast<frmLoad*>(Forms::Find(QStringLiteral("frmLoad")));
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->isVisible());
        EXPECT_FALSE(spec->isVisible());
        EXPECT_EQ(again->cmdCancel->text(), QStringLiteral("Отм&ена"));
        way.out(again);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::Find(QStringLiteral("frmLoad")), nullptr);
        ASSERT_TRUE(spec->isVisible());
        EXPECT_TRUE(edited());
        QTest::qWait(50);
        EXPECT_EQ(ended.count(), 0);
    }

    EXPECT_TRUE(WhenShown<frmExec>(
        spec,
        [](frmExec* dialog) {
            if (!dialog->chkBox[0]->isChecked())
                dialog->chkBox[0]->click();
            dialog->optAct[1]->click();
            QTest::mouseClick(dialog->cmdBtn[0], Qt::LeftButton);
        },
        [spec] { Press(spec, Qt::Key_E, Qt::ControlModifier); }));
    const wb::WorkbookPtr book = wb::Application::Running()->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
    ASSERT_TRUE(book) << spec->sbOccu->Panel(QStringLiteral("state"))->Text().toStdString();
    const wb::WorksheetPtr sheet = book->Worksheets(QStringLiteral("АБВГ.301318.001"));
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->UsedRange().Find(QStringLiteral("поворотная"), wb::FindOptions{}).IsNothing());
    EXPECT_EQ(ended.count(), 0);
}
