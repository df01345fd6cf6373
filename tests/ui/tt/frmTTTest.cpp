/*
 * Drives the frmTT window through its menus, the mouse and stored settings, then measures where
 * its controls end up. Opened loads and shows the window; tests about a later start either put
 * settings before it or go through Reopened. Measures are in twips, 15 to the pixel, and expected
 * window rectangles pass through whole pixels first, since a real window can hold nothing finer.
 * Window and test meet in the settings store, so a value has to be put there before opening and
 * read back after the event that stores it. The tests that need a window manager or two screens
 * start themselves again as a child run, marked by an environment variable.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "ChildTestRun.h"
#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"
#include "app/tt/GroupIcons.h"
#include "app/widgets/FormRegistry.h"
#include "ui/FormCatalog.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/launcher/frmSelect.h"
#include "ui/tt/TTImages.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// Qt compares a null string and an empty one as equal, so a setting checked against QString()
// passes both when it was never stored and when it was stored empty.
QString Setting(const char* key)
{
    return Settings::GetSetting(QString::fromLatin1(key));
}

// The outer rectangle in twips, as the window stores it.
QRect OuterTwips(const QWidget* w)
{
    // frameGeometry takes in the title bar and borders where the platform draws them; geometry
    // would leave them out and differ from the stored rectangle under a window manager.
    const QRect r = w->frameGeometry();
    return {Twips::FromPixels(r.x()), Twips::FromPixels(r.y()), Twips::FromPixels(r.width()),
            Twips::FromPixels(r.height())};
}

// Uses the full area of the primary screen, with no allowance for task bars or docks.
QSize ScreenTwips()
{
    const QRect r = QGuiApplication::primaryScreen()->geometry();
    return {Twips::FromPixels(r.width()), Twips::FromPixels(r.height())};
}

// A rectangle in twips as the window's pixels can hold it.
QRect AsPlaced(int left, int top, int width, int height)
{
    using Twips::FromPixels;
    using Twips::ToPixels;
    // A value that is no multiple of 15 changes on the way: 2000 twips are 133 1/3 pixels, so a
    // window asked to stand at 2000 cannot report 2000 back. Comparing with the raw numbers would
    // fail for such places.
    return {FromPixels(ToPixels(left)), FromPixels(ToPixels(top)), FromPixels(ToPixels(width)),
            FromPixels(ToPixels(height))};
}

// Twips are kept as doubles here, because a control's place may fall between two pixels, as the
// splitter's 3620 does (241 1/3 pixels).
double Right(const QWidget* w)
{
    return Twips::Left(w) + Twips::Width(w);
}

// Where a stored place ends on a screen of the size: moved in, shrunk to
// the screen but not below the window's least size.
QRect OnTestScreen(int left, int top, int width, int height, QSize screen)
{
    // The least size is applied after the screen's, so it wins where the two conflict. On a screen
    // 12000 wide, a stored width of 15000 is first cut to 12000 and then raised to 14760; the left
    // edge is limited to 12000 - 14760 = -2760 and the outer max brings it back to 0.
    const int nWidth = std::max(std::min(width, screen.width()), 14760);
    const int nHeight = std::max(std::min(height, screen.height()), 11250);
    return AsPlaced(std::max(std::min(left, screen.width() - nWidth), 0),
                    std::max(std::min(top, screen.height() - nHeight), 0), nWidth, nHeight);
}

// The default size centred on the screen; a screen smaller than the window
// lets the platform keep the frame where it likes.
void ExpectCentredDefault(const QWidget* w)
{
    // On a screen of 24000 x 18000 the expected corner is (24000 - 14760) / 2 = 4620 and (18000 -
    // 11250) / 2 = 3375. The size is compared on a small screen too, since the window's minimum
    // equals its default.
    const QSize screen = ScreenTwips();
    const QRect expected = AsPlaced((screen.width() - 14760) / 2, (screen.height() - 11250) / 2, 14760, 11250);
    const QRect outer = OuterTwips(w);
    EXPECT_EQ(outer.size(), expected.size());
    if (screen.width() >= 14760 && screen.height() >= 11250) {
        EXPECT_EQ(outer.topLeft(), expected.topLeft());
    }
}

} // namespace

// A settings store of its own and the program's windows registered as the
// program registers them; no database, whose absence is said once at each
// opening.
class frmTTTest : public SettingsTest {
protected:
    // The base comes first, so that the test's own settings are in place before a window can be
    // loaded and read them.
    void SetUp() override
    {
        SettingsTest::SetUp();
        Forms::RegisterForms();
    }
    // The reverse order of SetUp: the windows go while the settings they write to on closing still
    // exist.
    void TearDown() override
    {
        UnloadForms();
        SettingsTest::TearDown();
    }

    // Returns with the pending show and resize events already handled, so callers can measure the
    // laid out panes at once. Settings meant to affect the opening must be put before this call.
    frmTT* Opened()
    {
        auto* tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
        tt->show();
        QApplication::processEvents();
        return tt;
    }
    // The window closed by its close box and made again, as a new start does.
    frmTT* Reopened(frmTT* tt)
    {
        // Closing stores the window's place, so it has to come before the delete. Deletions asked
        // for with deleteLater wait for an event loop, and none runs between these calls, so they
        // are sent by hand. The old pointer is dead afterwards; callers have to take the returned
        // one.
        tt->close();
        delete tt;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Opened();
    }

    // Drags a splitter with the button, so that the pointer ends where the
    // splitter's top would be the target.
    static void Drag(QWidget* splitter, Qt::MouseButton button, double target)
    {
        // The splitter's place is read before the press, because the move's position is relative
        // to the splitter itself. The pointer is put 0.4 of the splitter's height below the target
        // top. From 3620 to 3896 with a height of 60 this gives (276 + 24) / 15 = 20 pixels
        // exactly, which is why 3896 can be checked without a rounding error.
        const double top = Twips::Top(splitter);
        const QPoint start(40, 2);
        QTest::mousePress(splitter, button, {}, start);
        QTest::mouseMove(splitter, QPoint(40, int((target - top + 0.4 * Twips::Height(splitter)) / 15)));
        QTest::mouseRelease(splitter, button, {}, QPoint(40, 2));
        QApplication::processEvents();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it spans every opening
    // and unloading of a window in the test.
    RecordingMessageSink sink;
};

TEST_F(frmTTTest, OpensAtTheDefaultSizeCentredWithItsPanesLaidOutAndStoresNothing)
{
    frmTT* tt = Opened();
    ExpectCentredDefault(tt);
    EXPECT_EQ(Twips::Top(tt->picSplit[0]), 3620);
    EXPECT_EQ(Twips::Top(tt->picSplit[1]), 5700);
    // The panes are children of the central widget, so right edges are measured against its width
    // and not against the outer frame.
    const double inner = Twips::FromPixels(tt->centralWidget()->width());
    EXPECT_EQ(Right(tt->picCmd), inner);
    // W is the room between the left edge of the text box and the command panel; the database list
    // has to fill it exactly, and the column shares below are parts of it.
    const double W = Twips::Left(tt->picCmd) - Twips::Left(tt->txtPoint);
    EXPECT_EQ(Twips::Width(tt->lvPointsDB), W);
    // The description takes 0.22 of the width, more where its heading
    // needs it; the text column the rest of 0.97.
    const double dDescr = tt->lvPointsDB->ColumnWidth(2);
    // Two lower bounds are checked instead of one value, because which of them decides depends on
    // the header font of the machine.
    EXPECT_GE(dDescr, 0.22 * W);
    EXPECT_GE(dDescr, Twips::TextWidth(tt->lvPointsDB->header()->font(), tt->lvPointsDB->ColumnCaption(2)));
    EXPECT_DOUBLE_EQ(tt->lvPointsDB->ColumnWidth(0) + dDescr, 0.97 * W);
    // Column 1 takes no width, so the two visible columns alone make up the 0.97.
    EXPECT_EQ(tt->lvPointsDB->ColumnWidth(1), 0);
    // The panes lie one under the other, the splitters between them.
    EXPECT_EQ(Twips::Top(tt->txtPoint), 3680);
    // Each pane begins 60 below the top of the splitter above it: 3620 + 60 = 3680 for the text
    // box and 5700 + 60 = 5760 for the database list.
    EXPECT_EQ(Twips::Top(tt->lvPointsDB), 5760);
    EXPECT_EQ(Twips::Top(tt->lvPointsTT) + Twips::Height(tt->lvPointsTT), 3620);
    // From here down the panes must touch without gap or overlap: list, group box, status bar.
    EXPECT_EQ(Twips::Top(tt->icGroupsDB), Twips::Top(tt->lvPointsDB) + Twips::Height(tt->lvPointsDB));
    EXPECT_EQ(Twips::Top(tt->icGroupsDB) + Twips::Height(tt->icGroupsDB), Twips::Top(tt->sbStatus));
    for (QWidget* pane : std::initializer_list<QWidget*>{tt->tvGroupsDB, tt->lvItems, tt->picCmd})
        EXPECT_EQ(Twips::Top(pane) + Twips::Height(pane), Twips::Top(tt->sbStatus)) << pane->objectName().toStdString();
    // These two keep step with the panes beside them, 720 less than their tops: 2960 and 5040. A
    // changed splitter default therefore has to be changed here too.
    EXPECT_EQ(Twips::Top(tt->fraDB), 3680 - 720);
    EXPECT_EQ(Twips::Top(tt->picSetts), 5760 - 720);
    // Opening raises resize events as well, yet none of them may store a place; the defaults stay
    // unwritten until the user changes something or closes the window.
    EXPECT_EQ(Setting("TtWinPos"), QString());
    EXPECT_EQ(tt->sbStatus->PanelCount(), 3);
    EXPECT_EQ(tt->sbStatus->Panel(QStringLiteral("state")), tt->sbStatus->Panel(1));
    // With TOVRIN_GRAB naming a directory, a picture of the window is saved there for viewing; the
    // outcome of the test does not depend on it.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-default-size.png"));
}

TEST_F(frmTTTest, TheLaunchersItemOpensTheWindow)
{
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    launcher->show();
    launcher->mnuTT->trigger();
    QApplication::processEvents();
    // The window is looked up and not loaded, so it can be found here only if the menu item has
    // loaded it.
    auto* tt = qobject_cast<frmTT*>(Forms::Find(QStringLiteral("frmTT")));
    ASSERT_NE(tt, nullptr);
    EXPECT_TRUE(tt->isVisible());
}

// Every text of the panels laid out here is whole, no two controls of a
// panel cover each other, and what a panel holds shows at the default size.
TEST_F(frmTTTest, PanelsShowWholeTextsAndNoControlCoversAnother)
{
    frmTT* tt = Opened();
    // The ampersand marks the access key and is not drawn as a character, so it must not count
    // towards the text's width.
    const auto caption = [](QString s) { return s.remove(QLatin1Char('&')); };
    const std::initializer_list<QWidget*> panels{tt->picCmd,       tt->fraOffset,  tt->fraDB,     tt->picSetts,
                                                 tt->fraSheetView, tt->fraPlaceTT, tt->picSymbols};
    for (QWidget* panel : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // Starts from the panel's own height and is cut down to the part inside the command panel.
        // A panel 200 pixels high that begins 150 pixels above the command panel's lower edge
        // shows 150 of them, and its controls have to fit into those.
        int nShown = panel->height();
        if (tt->picCmd->isAncestorOf(panel))
            nShown = std::min(nShown, tt->picCmd->height() - panel->mapTo(tt->picCmd, QPoint()).y());
        const QList<QWidget*> children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : children) {
            if (w->isHidden())
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            // A panel nested in another is left out of this check, as it has its own turn in the
            // outer loop and is measured there against what shows of it.
            if (std::find(panels.begin(), panels.end(), w) == panels.end()) {
                EXPECT_LE(w->geometry().bottom(), nShown);
            }
            // A control of another kind keeps an empty text, which splits into one empty line of
            // width 0 and passes; for such controls the test is about place and overlap.
            QString sText;
            int nRoom = w->width();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                sText = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                sText = button->text();
                // A check box's or option's mark and gap come first.
                if (!w->inherits("QPushButton"))
                    nRoom -= 20;
            } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
                sText = frame->title();
            }
            // Captions may hold line breaks, so each line has to fit by itself; measuring the
            // whole text as one line would ask for too much room.
            for (const QString& line : caption(sText).split(QLatin1Char('\n'))) {
                EXPECT_LE(w->fontMetrics().horizontalAdvance(line), nRoom) << line.toStdString();
            }
            for (QWidget* other : children) {
                // The offset box stands in its label's run of blanks.
                if (other == w || other->isHidden() || (w == tt->lblFirstXoffset1 && other == tt->txtFirstXoffset1)
                    || (other == tt->lblFirstXoffset1 && w == tt->txtFirstXoffset1))
                    continue;
                EXPECT_FALSE(w->geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
        }
    }
    // The label's text leaves a gap between the words "вставке" and "мм" for the box. The first
    // limit is the width of the text up to the end of "вставке", hence the 7, its length in
    // letters; the second is the width of all that stands before "мм". Box and label have the same
    // parent, so their x values can be compared directly.
    const QString sLabel = tt->lblFirstXoffset1->text();
    const QFontMetrics metrics = tt->lblFirstXoffset1->fontMetrics();
    const int nLabelLeft = tt->lblFirstXoffset1->x();
    EXPECT_GE(tt->txtFirstXoffset1->x(),
              nLabelLeft + metrics.horizontalAdvance(sLabel.left(sLabel.indexOf(u"вставке") + 7)));
    EXPECT_LE(tt->txtFirstXoffset1->geometry().right(),
              nLabelLeft + metrics.horizontalAdvance(sLabel.left(sLabel.indexOf(u"мм"))));
}

TEST_F(frmTTTest, SplittersDragWithTheLeftButtonWithinTheirLimitsAndTheReleaseStores)
{
    frmTT* tt = Opened();
    // The cases run on one window and build on each other: every drag starts where the one before
    // left the splitters. Reordering them changes the expected values, as the limits of one
    // splitter depend on the place of the other.
    struct Case {
        int index;
        Qt::MouseButton button;
        double target;
        double expected;
    } const cases[] = {
        {0, Qt::RightButton, 4000, 3620},
        // Between its limits the splitter follows the pointer.
        {0, Qt::LeftButton, 3896, 3896},
        {0, Qt::LeftButton, 3000, 3620},
        // 5700 - 1495 - 60
        {0, Qt::LeftButton, 5000, 4145},
        {1, Qt::RightButton, 9000, 5700},
        // 3680 + 60 + 1495, the upper splitter back at 3620 first
        {0, Qt::LeftButton, 3000, 3620},
        {1, Qt::LeftButton, 4000, 5235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Emptied before each drag, so that a value found afterwards was written by this drag and
        // not by an earlier one.
        Settings::SaveSetting(QStringLiteral("TtWinPos"), QString());
        Drag(tt->picSplit[c.index], c.button, c.target);
        EXPECT_EQ(Twips::Top(tt->picSplit[c.index]), c.expected);
        // Must hold after the right button as well, otherwise later mouse moves would be taken for
        // a drag.
        EXPECT_FALSE(tt->bSplitDrag);
        if (c.button == Qt::RightButton) {
            EXPECT_EQ(Setting("TtWinPos"), QString());
            continue;
        }
        // Once the button is up the splitter has the colour of the window's face again.
        EXPECT_EQ(tt->picSplit[c.index]->BackColor(), Colour(Colors::vbButtonFace));
        // Both splitters are stored on a release, also the one that was not moved.
        EXPECT_EQ(Setting("TtSplitUpperY"), QString::number(Twips::Top(tt->picSplit[0])));
        EXPECT_EQ(Setting("TtSplitUnderY"), QString::number(Twips::Top(tt->picSplit[1])));
        const QRect outer = OuterTwips(tt);
        EXPECT_EQ(Setting("TtWinPos"),
                  QStringLiteral("%1,%2,%3,%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height()));
        // The panes follow in the same step: each starts 60 below its splitter, as at the default
        // places.
        EXPECT_EQ(Twips::Top(tt->txtPoint), Twips::Top(tt->picSplit[0]) + 60);
        EXPECT_EQ(Twips::Top(tt->lvPointsDB), Twips::Top(tt->picSplit[1]) + 60);
    }
}

TEST_F(frmTTTest, StoredPositionsOpenTheWindowThereOrAtTheCentredDefault)
{
    // A place is taken only as four numbers above zero. Blanks around a number are allowed; a
    // missing field, a zero left edge, a minus sign, a letter or a leading zero makes the whole
    // place invalid. The last case has a valid place but an upper splitter of "3600,5", which ends
    // at 3620 without spoiling the rest.
    struct Case {
        const char* winPos;
        const char* upper;
        bool bValid;
    } const cases[] = {
        {"300,200,15000,11500", "4000", true},   {" 300 , 200,15000,11500", "4000", true},
        {"300,200,15000", "4000", false},        {"0,200,15000,11500", "4000", false},
        {"300,-200,15000,11500", "4000", false}, {"300,2a0,15000,11500", "4000", false},
        {"0300,200,15000,11500", "4000", false}, {"300,200,15000,11500", "3600,5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winPos);
        Put(QStringLiteral("TtWinPos"), QString::fromLatin1(c.winPos));
        Put(QStringLiteral("TtSplitUpperY"), QString::fromLatin1(c.upper));
        Put(QStringLiteral("TtSplitUnderY"), QStringLiteral("6000"));
        frmTT* tt = Opened();
        if (c.bValid) {
            EXPECT_EQ(OuterTwips(tt), OnTestScreen(300, 200, 15000, 11500, ScreenTwips()));
            EXPECT_EQ(Twips::Top(tt->picSplit[0]), QString::fromLatin1(c.upper) == QLatin1String("4000") ? 4000 : 3620);
            EXPECT_EQ(Twips::Top(tt->picSplit[1]), 6000);
        } else {
            // An invalid place drops the stored splitters too: 4000 and 6000 are in the settings,
            // but the window opens with 3620 and 5700.
            ExpectCentredDefault(tt);
            EXPECT_EQ(Twips::Top(tt->picSplit[0]), 3620);
            EXPECT_EQ(Twips::Top(tt->picSplit[1]), 5700);
        }
        // Unloading and registering anew gives the next case a window that reads the settings put
        // for it, not the one already open.
        UnloadForms();
        Forms::RegisterForms();
    }
}

// A window manager frames the window some time after it shows: the stored
// outer rectangle holds all the same, open after open.
TEST_F(frmTTTest, UnderAWindowManagerTheWindowOpensAgainAtThePlaceAndSizeItClosedAt)
{
    // The first run, without the variable, just starts the child run and returns; everything below
    // happens in the child.
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD"))
        return RunThisTestUnderAWindowManager();
    // The place is put once, before the loop. Later openings rely on what the closing before them
    // stored, so a frame counted twice or left out would shift or grow the window from one opening
    // to the next.
    Put(QStringLiteral("TtWinPos"), QStringLiteral("3000,2000,15000,11500"));
    const QRect placed = AsPlaced(3000, 2000, 15000, 11500);
    for (int nOpening = 1; nOpening <= 3; ++nOpening) {
        SCOPED_TRACE(nOpening);
        frmTT* tt = Opened();
        // Before the frame is there, the outer rectangle equals the inner one and comparing would
        // prove nothing, so the margins are awaited first, for up to 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([tt] { return !tt->windowHandle()->frameMargins().isNull(); }, 20000))
            << "no window manager framed the window";
        // The wait gives the window up to 3 seconds to settle after framing. Only when it fails is
        // the comparison made, to print both rectangles.
        if (!QTest::qWaitFor([&] { return OuterTwips(tt) == placed; }, 3000)) {
            EXPECT_EQ(OuterTwips(tt), placed);
        }
        tt->close();
        delete tt;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What is stored is the rectangle as pixels hold it, not the text put at the start.
        EXPECT_EQ(
            Setting("TtWinPos"),
            QStringLiteral("%1,%2,%3,%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height()));
    }
}

// Two screens side by side, 24000 x 18000 and 19200 x 15360 twips: a
// stored place opens as stored where it lies on the screen under its
// centre, and is put onto that screen, or the window's own, where not.
TEST_F(frmTTTest, AStoredPlaceOpensOnTheScreenUnderItsCentre)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD")) {
        RunThisTestOnScreens(dir.path(), kTwoScreens);
        return;
    }
    // The expected values below rest on exactly two screens; with another number the test stops
    // here.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // The second screen starts at x = 24000. A left edge of 20000 with width 15000 has its centre
    // at 27500, so it belongs there and moves right to 24000, and its top becomes 15360 - 11500 =
    // 3860. A left edge of 16000 has its centre at 23500, still on the first screen, and moves
    // back to 24000 - 15000 = 9000. At 30000 the right edge sets the limit: 24000 + 19200 - 15000
    // = 28200.
    struct Case {
        const char* winPos;
        QRect expected;
    } const cases[] = {
        {"3000,2000,15000,11500", AsPlaced(3000, 2000, 15000, 11500)},
        {"26000,1500,16500,12000", AsPlaced(26000, 1500, 16500, 12000)},
        // Across both screens, most of it on the second one.
        {"20000,9000,15000,11500", AsPlaced(24000, 3860, 15000, 11500)},
        {"30000,9000,15000,11500", AsPlaced(28200, 3860, 15000, 11500)},
        {"16000,12000,15000,11500", AsPlaced(9000, 6500, 15000, 11500)},
        {"3000,2000,30000,20000", AsPlaced(0, 0, 24000, 18000)},
        // On no screen at all.
        {"99999999,99999999,99999999,99999999", AsPlaced(0, 0, 24000, 18000)},
        {"99999999,2000,15000,11500", AsPlaced(9000, 2000, 15000, 11500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winPos);
        Put(QStringLiteral("TtWinPos"), QString::fromLatin1(c.winPos));
        frmTT* tt = Opened();
        EXPECT_EQ(OuterTwips(tt), c.expected);
        tt->close();
        UnloadForms();
        Forms::RegisterForms();
        // Closing writes the corrected place, so the next start finds a place that needs no
        // moving.
        EXPECT_EQ(Setting("TtWinPos"), QStringLiteral("%1,%2,%3,%4")
                                           .arg(c.expected.x())
                                           .arg(c.expected.y())
                                           .arg(c.expected.width())
                                           .arg(c.expected.height()));
    }
}

TEST_F(frmTTTest, ANormalWindowKeepsItsMinimumSizeAndAMaximizedOneStoresNineTenthsOfItsSize)
{
    frmTT* tt = Opened();
    // 9000 is below the minimum width and is raised to 14760, while 15000 is above the minimum
    // height and is taken as asked, even where it exceeds the screen.
    tt->resize(Twips::ToPixels(9000), Twips::ToPixels(15000));
    QApplication::processEvents();
    EXPECT_EQ(OuterTwips(tt).width(), 14760);
    EXPECT_EQ(tt->height(), Twips::ToPixels(15000));

    tt->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(tt->isMaximized());
    // Read before Reopened, which deletes this window; the expected stored text is worked out from
    // these numbers.
    const QRect maximized = OuterTwips(tt);
    const QSize screen = ScreenTwips();
    // A maximized window takes the screen, smaller than the minimum or not.
    if (screen.width() < 14760) {
        EXPECT_LT(maximized.width(), 14760);
    }
    tt = Reopened(tt);
    // On a screen 12000 wide, a window maximized to 12000 is stored as 10800 wide with its left
    // edge at (12000 - 10800) / 2 = 600. At the next opening the minimum raises the width to 14760
    // and the left edge goes to 0.
    const double width = 0.9 * maximized.width();
    const double height = 0.9 * maximized.height();
    const QString sStored = QStringLiteral("%1,%2,%3,%4")
                                .arg(qRound((screen.width() - width) / 2))
                                .arg(qRound((screen.height() - height) / 2))
                                .arg(qRound(width))
                                .arg(qRound(height));
    EXPECT_EQ(Setting("TtWinPos"), sStored);
    // The maximized state itself is not carried over to the next opening.
    EXPECT_FALSE(tt->isMaximized());
    // The minimum holds for the normal window the stored place opens.
    EXPECT_EQ(OuterTwips(tt), OnTestScreen(qRound((screen.width() - width) / 2), qRound((screen.height() - height) / 2),
                                           qRound(width), qRound(height), screen));
}

TEST_F(frmTTTest, AMinimizedWindowIsNotLaidOutAndItsRestoringLaysItOutAndStores)
{
    frmTT* tt = Opened();
    tt->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(tt->isMinimized());
    // A splitter place that a layout of this window would not leave standing, so it shows whether
    // one has run. Form_Resize is called directly and must leave it alone while the window is
    // minimized.
    Twips::SetTop(tt->picSplit[1], 9800);
    tt->Form_Resize();
    EXPECT_EQ(Twips::Top(tt->picSplit[1]), 9800);
    EXPECT_EQ(Setting("TtWinPos"), QString());
    tt->showNormal();
    QApplication::processEvents();
    // Restoring brings the splitter back within its limits; the exact place depends on the
    // window's height, so only the direction is checked, together with the pane and the stored
    // value that must agree with it.
    EXPECT_LT(Twips::Top(tt->picSplit[1]), 9800);
    EXPECT_EQ(Twips::Top(tt->lvPointsDB), Twips::Top(tt->picSplit[1]) + 60);
    EXPECT_EQ(Setting("TtSplitUnderY"), QString::number(Twips::Top(tt->picSplit[1])));
}

TEST_F(frmTTTest, TheLargestFontGoesToTheListedControlsAndTheEditorTwoPointsMore)
{
    frmTT* tt = Opened();
    tt->mnuViewFont[3]->trigger();
    for (QWidget* w : std::initializer_list<QWidget*>{
             tt->txtFind, tt->tvGroupsDB, tt->tvStorage, tt->tvDrawing, tt->tvFavorDB, tt->lvItems, tt->txtPointsTT,
             tt->lvPointsTT, tt->lvPointsDB, tt->txtDescrDB, tt->lblPointsCount, tt->icGroupsDB})
        EXPECT_EQ(w->font().pointSize(), 12) << w->objectName().toStdString();
    EXPECT_EQ(tt->txtPoint->font().pointSize(), 14);
    EXPECT_FALSE(tt->mnuViewFont[1]->isChecked());
    EXPECT_FALSE(tt->mnuViewFont[2]->isChecked());
    EXPECT_TRUE(tt->mnuViewFont[3]->isChecked());
    EXPECT_EQ(Setting("TtWinFontSize"), QStringLiteral("12"));
    // Choosing a font also stores the window's place, which was not stored until then.
    EXPECT_FALSE(Setting("TtWinPos").isEmpty());
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-font-12.png"));

    // Two choices in a row, to show that the second takes the mark from the first.
    tt->mnuViewTT[2]->trigger();
    tt->mnuViewTT[3]->trigger();
    EXPECT_EQ((std::array{tt->mnuViewTT[1]->isChecked(), tt->mnuViewTT[2]->isChecked(), tt->mnuViewTT[3]->isChecked()}),
              (std::array{false, false, true}));
}

TEST_F(frmTTTest, TheActiveSideShowsInTheBackColoursAndEndsAMultiSelection)
{
    frmTT* tt = Opened();
    const QColor window = Colour(Colors::vbWindowBackground);
    const QColor grey(247, 247, 247);
    const std::array<QWidget*, 5> databaseSide{tt->lvPointsDB, tt->txtFindDB, tt->txtReplaceDB, tt->txtDescrDB,
                                               tt->icGroupsDB};
    // The database side is activated first, then the other one. Multi-selection is switched on
    // before each step, so it has to end in both directions.
    for (const bool bTT : {false, true}) {
        SCOPED_TRACE(bTT);
        tt->lvPointsTT->SetMultiSelect(true);
        tt->FocusSideSet(bTT);
        EXPECT_EQ(tt->bFocusTT, bTT);
        EXPECT_EQ(tt->bFocusDB, !bTT);
        EXPECT_EQ(BackColor(tt->lvPointsTT), bTT ? window : grey);
        for (QWidget* w : databaseSide)
            EXPECT_EQ(BackColor(w), bTT ? grey : window) << w->objectName().toStdString();
        EXPECT_FALSE(tt->lvPointsTT->MultiSelect());
    }
}

TEST_F(frmTTTest, OnTopIsStoredUnderTheWindowsNameAndComesBackAtTheNextOpening)
{
    frmTT* tt = Opened();
    EXPECT_FALSE(OnTop(tt));
    tt->mnuViewWtop->trigger();
    EXPECT_TRUE(OnTop(tt));
    EXPECT_TRUE(tt->mnuViewWtop->isChecked());
    // While the window is on top its menu title is written in capitals; otherwise it reads "&Вид".
    EXPECT_EQ(tt->mnuView->title(), QStringLiteral("&ВИД"));
    tt = Reopened(tt);
    EXPECT_TRUE(OnTop(tt));
    EXPECT_TRUE(tt->mnuViewWtop->isChecked());
}

TEST_F(frmTTTest, VerticalSplitterMovesTheColumnBoundaryWithinItsLimitsAndStoresNothing)
{
    frmTT* tt = Opened();
    PictureBox* handle = tt->imgSplitVert;
    // The upper limit is half the outer width, 7380 for a window 14760 wide, so it is computed
    // from the frame and not from the central widget.
    const double outerHalf = Twips::FromPixels(tt->frameGeometry().width()) / 2.0;
    // Returns where the bar stood just before the release. The bar shows from press to release and
    // the panes take their new widths from it afterwards, so its place has to be read in between.
    const auto drag = [&](int dx) {
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(tt->picSplitVert->isVisible());
        QTest::mouseMove(handle, QPoint(2 + dx, 2));
        const double bar = Twips::Left(tt->picSplitVert);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2 + dx, 2));
        EXPECT_FALSE(tt->picSplitVert->isVisible());
        return bar;
    };
    // Both drags go far past the limits, 200 pixels being 3000 twips and 2000 pixels 30000, so
    // each bar place is a limit: 5595 on the left, half the window on the right.
    EXPECT_EQ(drag(-200), 5595);
    EXPECT_EQ(drag(2000), outerHalf);
    // With the handle at 7380 the tab strip ends at 7455 and the centre column begins at 7500. The
    // panes under the tabs take the strip's width, and the right edge of the centre column stays
    // at the command panel.
    const double L = Twips::Left(tt->txtPoint);
    EXPECT_EQ(Twips::Left(handle), outerHalf);
    EXPECT_EQ(Right(tt->TabStrip1), outerHalf + 75);
    for (QWidget* pane : std::initializer_list<QWidget*>{tt->tvGroupsDB, tt->lvItems})
        EXPECT_EQ(Twips::Width(pane), Twips::Width(tt->TabStrip1));
    EXPECT_EQ(Twips::Width(tt->txtFind), outerHalf);
    EXPECT_EQ(L, outerHalf + 120);
    for (QWidget* centre : std::initializer_list<QWidget*>{tt->lvPointsTT, tt->txtPoint, tt->lvPointsDB})
        EXPECT_EQ(Twips::Left(centre), L);
    EXPECT_EQ(Right(tt->lvPointsDB), Twips::Left(tt->picCmd));
    // Unlike the horizontal splitters, this one leaves the settings untouched.
    EXPECT_EQ(Setting("TtWinPos"), QString());
    EXPECT_FALSE(tt->bSplitDrag);
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-left-column-wider.png"));
}

TEST_F(frmTTTest, MenusCarryTheirCaptionsShortcutsAndIndexes)
{
    frmTT* tt = Opened();
    // Members of a menu array are found by an object name with the index in brackets, such as
    // "mnuViewFont(3)". An empty key sequence means that the item has no shortcut of its own;
    // "mnuUpDown(2)" merely shows its keys as part of the caption.
    struct Case {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    } const cases[] = {
        {"mnuFileLoad", "&Загрузить ТТ", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"mnuFileInput", "Вв&од", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"mnuFileInputAndPDF", "Ввод + &PDF", QKeySequence(Qt::CTRL | Qt::Key_J)},
        {"mnuViewWtop", "&Поверх всех окон", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"mnuViewRefresh", "&Обновить", QKeySequence(Qt::Key_F5)},
        {"mnuViewFont(3)", "Шрифт 1&2", {}},
        {"mnuViewTT(1)", "Текст ТТ", {}},
        {"mnuSettOpt", "&Параметры...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuHelpManual", "&Руководство пользователя", QKeySequence(Qt::Key_F1)},
        {"mnuHelpAbout", "О &программе...", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mnuTextPlaceToStorage(0)", "00", {}},
        {"mnuTextPlaceToStorage(39)", "39", {}},
        {"mnuTextFavorites(1)", "Удалить &из Типовых", {}},
        {"mnuMisc", "Ра&зное", {}},
        {"mnuPDF", "P&DF", {}},
        {"mnuUpDown(2)", "В&низ                      Ctrl+Down", {}},
        {"mnuPointDbDel", "Удалить пункт из &базы данных", {}},
        {"mnuPointCopy", "&Копировать", QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* item = tt->findChild<QAction*>(QString::fromLatin1(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(item->shortcut(), c.shortcut);
    }
    // Index 0 of both arrays is a separator, so the items to choose from start at 1.
    EXPECT_TRUE(tt->mnuUpDown[0]->isSeparator());
    EXPECT_TRUE(tt->mnuViewTT[0]->isSeparator());
    // The popup menu belongs to the menu bar but is hidden there, which keeps it out of the titles
    // gathered below.
    EXPECT_FALSE(tt->mnuPopUp->menuAction()->isVisible());
    EXPECT_FALSE(tt->mnuJoinUp->isEnabled());
    QStringList bar;
    for (const QAction* a : tt->menuBar()->actions())
        if (a->isVisible())
            bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&Файл", "&Вид", "&ТТ", "&База данных", "Н&астройка", "&?", "Про&ект", "&Рамка", "&ОН",
                                "&Сп", "&1:1", "&Поиск", "Ра&зное", "&CAD", "P&DF"}));
}

TEST_F(frmTTTest, EveryGroupPictureIsDrawnAndEveryGroupCodeFindsItsPicture)
{
    frmTT* tt = Opened();
    const QStringList& keys = TTImages::GroupKeys();
    // Count and positions are fixed on purpose: with 82 keys the last index is 81, and a key added
    // or removed in the middle shifts "ttcur" away from 72.
    ASSERT_EQ(keys.size(), 82);
    EXPECT_EQ(keys.first(), QStringLiteral("tt"));
    EXPECT_EQ(keys.indexOf(QStringLiteral("ttcur")), 72);
    EXPECT_EQ(keys.last(), QStringLiteral("ttnaim"));
    EXPECT_EQ(tt->ilGroup.Count(), 82);
    for (const QString& key : keys)
        EXPECT_FALSE(tt->ilGroup.Picture(key).isNull()) << key.toStdString();
    for (const char* code : {"0", "01.3.4", "02.2.5", "03.2.07", "05.3", "06.4.1.5", "06.8", "09.4", "10.3", "11"})
        EXPECT_TRUE(tt->ilGroup.Exists(TTPoints::IconByGroup(QString::fromLatin1(code)))) << code;
    EXPECT_TRUE(tt->ilItems.Exists(QStringLiteral("point")));
    EXPECT_TRUE(tt->ilItems.Exists(QStringLiteral("spec")));
    EXPECT_EQ(tt->TabStrip1->TabCount(), 5);
    // Tabs count from 1, so 5 is the last of them.
    EXPECT_EQ(tt->TabStrip1->TabToolTip(5), QStringLiteral("Спцификация"));
}
