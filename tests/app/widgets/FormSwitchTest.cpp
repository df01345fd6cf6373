/*
 * Checks how named windows are loaded, switched, kept on top, placed and closed. Windows come from
 * factories registered by name, and the registry holds those that are loaded until they are
 * closed. The tests use small fake windows that record what they see in their show and close
 * events, since the order of showing and closing cannot be read off afterwards. Messages are
 * collected in a sink, and the on-top state is followed through both the window flags and the
 * stored settings.
 */
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/DesktopOpener.h"
#include "app/Twips.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/UserManual.h"

namespace {

// A tool window that notes what it saw when it came up and when it closed.
class FakeForm : public QWidget {
public:
    // Becomes null by itself when the watched window is deleted, so showEvent never follows a dead
    // pointer.
    QPointer<QWidget> watch;
    bool bWatchVisibleAtShow = false;
    // Makes the window veto its closing, as one with unsaved work might.
    bool bRefuseClose = false;
    int nCloseEvents = 0;

protected:
    void showEvent(QShowEvent*) override { bWatchVisibleAtShow = watch && watch->isVisible(); }
    void closeEvent(QCloseEvent* e) override
    {
        ++nCloseEvents;
        if (bRefuseClose)
            e->ignore();
    }
};

// A settings window that notes its owner's state once it is up, then closes.
struct OwnedSeen {
    // These results live outside the dialog, because the dialog is unloaded before the test can
    // look at them.
    bool bShown = false;
    // Starts true, so that false can only come from the dialog having been shown.
    bool bOwnerOnTop = true;
    QWidget* owner = nullptr;
};

class OwnedDialog : public QDialog {
public:
    // The dialog is built without a parent. The owner seen in showEvent is therefore the one given
    // to it by the code that shows it.
    explicit OwnedDialog(OwnedSeen& seen) : seen_(seen) {}

protected:
    void showEvent(QShowEvent*) override
    {
        seen_.bShown = true;
        seen_.owner = parentWidget();
        seen_.bOwnerOnTop = seen_.owner && seen_.owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // The close waits for the event loop, so the show is finished first. It also lets a call
        // that blocks until the dialog closes return without a user.
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    OwnedSeen& seen_;
};

void DrainDeletes()
{
    // Deferred deletions are sent explicitly, since processEvents alone does not reliably carry
    // them out when no event loop is running around the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class FormsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Forms::Register("frmA", [] { return new FakeForm; });
        Forms::Register("frmB", [] { return new FakeForm; });
    }
    void TearDown() override
    {
        // The windows go before the settings fixture they were loaded under is torn down.
        UnloadForms();
        SettingsTest::TearDown();
    }
};

TEST_F(FormsTest, RegistryLoadsOnceKeepsLoadOrderAndForgetsClosedWindows)
{
    EXPECT_EQ(Forms::Load("frmNone"), nullptr);
    // B is loaded before A, against the order of registration, so the list below proves that load
    // order counts.
    QWidget* b = Forms::Load("frmB");
    QWidget* a = Forms::Load("frmA");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Forms::Load("frmA"), a);
    EXPECT_EQ(a->objectName(), "frmA");
    EXPECT_EQ(Forms::Loaded(), (QList<QWidget*>{b, a}));

    // A refused close keeps the window loaded.
    static_cast<FakeForm*>(b)->bRefuseClose = true;
    EXPECT_FALSE(Forms::Unload(b));
    EXPECT_EQ(Forms::Find("frmB"), b);

    QPointer<QWidget> gone = a;
    EXPECT_TRUE(Forms::Unload(a));
    EXPECT_EQ(Forms::Find("frmA"), nullptr);
    EXPECT_EQ(Forms::Loaded(), QList<QWidget*>{b});
    // A is loaded again before the deletion of the closed one has been carried out. When the old
    // window finally goes, it must not take the new entry of the same name with it.
    QWidget* fresh = Forms::Load("frmA");
    EXPECT_NE(fresh, nullptr);
    DrainDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(Forms::Loaded(), (QList<QWidget*>{b, fresh}));
    // Lets the window close again, so that the tear-down can unload it.
    static_cast<FakeForm*>(b)->bRefuseClose = false;
}

TEST_F(FormsTest, SwitchShowsTargetBeforeUnloadingCurrent)
{
    RecordingMessageSink sink;
    auto* a = static_cast<FakeForm*>(Forms::Load("frmA"));
    a->show();
    auto* b = static_cast<FakeForm*>(Forms::Load("frmB"));
    // B notes at its show event whether A is still visible; closing A first would leave a moment
    // with no window on the screen.
    b->watch = a;

    Commun::FormSwitch("frmB", a);
    EXPECT_TRUE(b->bWatchVisibleAtShow);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(a->nCloseEvents, 1);
    EXPECT_EQ(Forms::Find("frmA"), nullptr);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FormsTest, SwitchWithoutCurrentOnlyShowsAndUnknownTargetIsReported)
{
    RecordingMessageSink sink;
    QWidget* a = Forms::Load("frmA");
    a->show();
    // No window is registered under this name. The switch must find that out before it touches the
    // current window, or the user would be left with none.
    Commun::FormSwitch("frmSyms", a);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Форма не найдена");
    EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(Forms::Find("frmA"), a);

    // Without a current window nothing is unloaded, so A stays visible beside B.
    Commun::FormSwitch("frmB", nullptr);
    EXPECT_TRUE(Forms::Find("frmB")->isVisible());
    EXPECT_TRUE(a->isVisible());

    // Loading alone reports a missing window the same way and shows nothing.
    EXPECT_EQ(Commun::LoadForm("frmSpec"), nullptr);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].prompt, "Форма не найдена");
    // Once a factory is registered the same name loads, hidden and without a further message.
    Forms::Register("frmSpec", [] { return new FakeForm; });
    QWidget* spec = Commun::LoadForm("frmSpec");
    ASSERT_NE(spec, nullptr);
    EXPECT_FALSE(spec->isVisible());
    EXPECT_EQ(sink.messages.size(), 2);
}

struct TopMostCase {
    const char* name;
    // The text saved under the window's own key. "LoadTopMost" turns the state on even when the
    // global flag is off.
    const char* stored;
    bool bGlobal;
    bool bExpected;
};

// GoogleTest calls this to print the parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const TopMostCase& c, std::ostream* os)
{
    *os << c.name;
}

class TopMostLoad : public FormsTest, public ::testing::WithParamInterface<TopMostCase> {};

TEST_P(TopMostLoad, StateComesFromTheWindowKeyOrTheGlobalFlag)
{
    const TopMostCase c = GetParam();
    Put("frmA", c.stored);
    cfgLoadTopMost = c.bGlobal;
    QWidget* a = Forms::Load("frmA");
    QMenu view("&Вид", a);
    QAction wtop("&Поверх всех окон", a);
    QAction button(a);
    button.setCheckable(true);

    // With true as the fourth argument the state is read and shown but not saved, which the last
    // check confirms. The menu item, the button, the window flag and the menu title in capitals
    // must all agree.
    Commun::TopMostMenu(a, &view, &wtop, true, &button);
    EXPECT_EQ(wtop.isChecked(), c.bExpected);
    EXPECT_EQ(button.isChecked(), c.bExpected);
    EXPECT_EQ(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.bExpected);
    EXPECT_EQ(view.title(), c.bExpected ? "&ВИД" : "&Вид");
    EXPECT_EQ(Settings::GetSetting("frmA"), c.stored); // a load saves nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, TopMostLoad,
                         ::testing::Values(TopMostCase{"WindowKey", "LoadTopMost", false, true},
                                           TopMostCase{"GlobalFlag", "", true, true},
                                           TopMostCase{"Neither", "", false, false}),
                         [](const ::testing::TestParamInfo<TopMostCase>& info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(FormsTest, TopMostToggledTwiceIsSavedOffAgain)
{
    QWidget* a = Forms::Load("frmA");
    QMenu view("&Вид", a);
    QAction wtop("&Поверх всех окон", a);
    Commun::TopMostMenu(a, &view, &wtop, true);
    // With false the call toggles and saves. The first click stores "LoadTopMost" and the second
    // stores an empty text, so the window loads normally next time.
    QObject::connect(&wtop, &QAction::triggered, a, [&] { Commun::TopMostMenu(a, &view, &wtop, false); });

    wtop.trigger();
    EXPECT_EQ(Settings::GetSetting("frmA"), "LoadTopMost");
    EXPECT_EQ(view.title(), "&ВИД");
    EXPECT_TRUE(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    wtop.trigger();
    EXPECT_EQ(Settings::GetSetting("frmA"), "");
    EXPECT_EQ(view.title(), "&Вид");
    EXPECT_FALSE(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FormsTest, OwnedFormLiftsTheOwnerOffTheTopWhileOpen)
{
    OwnedSeen seen;
    // The factory and the dialog keep a reference to seen, which must outlive both uses; it does,
    // as the call below returns only after the dialog has closed.
    Forms::Register("frmOptions", [&seen] { return new OwnedDialog(seen); });
    QWidget* owner = Forms::Load("frmA");
    QMenu view("&Вид", owner);
    auto* wtop = new QAction("&Поверх всех окон", owner);
    wtop->setObjectName("mnuViewWtop");
    Put("frmA", "LoadTopMost");
    Commun::TopMostMenu(owner, &view, wtop, true);
    ASSERT_TRUE(owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // An owner that stayed on top could cover the window it opens, so its flag is taken off while
    // the dialog is up and put back afterwards.
    Commun::ShowOwnedForm("frmOptions", owner);
    EXPECT_EQ(Forms::Find("frmOptions"), nullptr); // closing it unloaded it
    EXPECT_TRUE(seen.bShown);
    EXPECT_FALSE(seen.bOwnerOnTop);
    EXPECT_EQ(seen.owner, owner);
    EXPECT_TRUE(owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // No override cursor may be left behind after the call.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FormsTest, ToolsMenuByHostShowsTheCadItemsOnly)
{
    QList<QAction*> items;
    // Each item starts the other way round: symbols and labels visible.
    for (int i = 0; i < 9; ++i) {
        items.append(new QAction(qApp));
        // Only items 3 and 4 start visible, the reverse of what is expected, so an item the call
        // forgets fails the check.
        items.last()->setVisible(i == 3 || i == 4);
    }
    Commun::ToolsMenuByHost(items[0], items[1], items[2], items[3], items[4], items[5], items[6], items[7], items[8],
                            nullptr);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(items[i]->isVisible(), i != 3 && i != 4) << i;
    EXPECT_EQ(Commun::HostMenuCaption(), "&Товрин");
    // The items belong to the application and would otherwise stay until it ends.
    qDeleteAll(items);
}

TEST_F(FormsTest, PlaceAtRightTopOfReadsTheReferenceInPoints)
{
    QWidget* a = Forms::Load("frmA");
    a->resize(150, 60);
    a->move(7, 9);
    QObject reference;
    // One property is an integer and the other a double, so both kinds must be readable. Width is
    // left out at first, and without it the right edge is unknown.
    reference.setProperty("Left", 100);
    reference.setProperty("Top", 30.0);
    Commun::PlaceAtRightTopOf(&reference, a);
    EXPECT_EQ(a->pos(), QPoint(7, 9)); // no width: nothing moves

    reference.setProperty("Width", 500);
    Commun::PlaceAtRightTopOf(&reference, a);
    const int nFrame = Twips::FromPixels(a->frameGeometry().width());
    // The reference is in points, 20 twips each. Its right edge is 100 + 500 = 600 points or 12000
    // twips, from which the window's frame and a gap of 100 twips are taken; the top is 30 * 20 +
    // 100 = 700 twips.
    EXPECT_EQ(a->pos(), QPoint(Twips::ToPixels(600 * 20 - nFrame - 100), Twips::ToPixels(30 * 20 + 100)));
    // A null reference must simply be accepted.
    Commun::PlaceAtRightTopOf(nullptr, a);
}

// A missing manual is named; one no program of the desktop takes is told
// with the cause.
TEST_F(FormsTest, AManualNotOpenedIsToldWithItsCause)
{
    const QString sManual = sAppPath + "/" + Commun::ProgramTitleMajorMinor() + ".docx";
    RecordingMessageSink sink;
    Commun::OpenUserManual();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "Не найден файл " + sManual);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());

    // The content does not matter, as the opener below replaces the desktop's and never reads the
    // file.
    ASSERT_TRUE(WriteFileBytes(sManual, "PK"));
    QStringList handed;
    Commun::SetDesktopOpener([&handed](const QString& sPath) {
        handed << sPath;
        // False stands for a desktop that has no program for the document.
        return false;
    });
    sink.messages.clear();
    Commun::OpenUserManual();
    // The opener holds a reference to the local list, so it is taken out before the test ends.
    Commun::SetDesktopOpener({});
    EXPECT_EQ(handed, QStringList{sManual});
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              "Руководство пользователя не открыто: нет программы для открытия документов .docx.\n" + sManual);
}
