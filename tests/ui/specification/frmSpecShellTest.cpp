/*
 * Loads the specification window with chosen settings and checks its indicators, menus, placement,
 * splitter and views, and what it writes back to the settings. The cfg globals and stored settings
 * are put in place before Open, because Form_Load applies them. Open leaves the window hidden with
 * the load window in front, and OpenShown then shows it for the tests that need real geometry.
 * Closing stores the window's place and the splitter, so tests of those values read Settings after
 * close. The fixture owns spec, and a closed window can still be asked for its size until it is
 * reset or replaced.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ChildTestRun.h"
#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"

// Stands in for the load window: remembers the flag it was shown with.
class FakeLoadWindow : public QWidget {
public:
    // Stays an invalid QVariant until the window is shown, so a load window that never appeared
    // does not pass for one shown with the flag off.
    QVariant shownWith;

protected:
    // The property has to be read at this very moment: the specification window sets it back to
    // false once the load window is up, and a later look would miss the true.
    void showEvent(QShowEvent*) override { shownWith = property("LoadFromWinSpec"); }
};

// Fixture for the window without a loaded specification. It registers its own load window under
// frmLoad, so that Form_Load opens that one and the tests can inspect it.
class frmSpecShellTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Set for every test, because these are globals and a test may leave another value behind,
        // as the one that runs through both grid variants does.
        cfgVariantSpec = QStringLiteral("0");
        cfgProjIndexName = QStringLiteral("Код");
        cfgOccuNameSpecFrom = QStringLiteral("0");
        // The factory also keeps the pointer in load, which is how the tests reach a window they
        // did not create themselves.
        Forms::Register(QStringLiteral("frmLoad"), [this] {
            load = new FakeLoadWindow;
            return load;
        });
    }
    void TearDown() override
    {
        // The specification window goes first, then the registered forms, and the base fixture
        // last, in the reverse order of the set-up. Tests that open the window several times
        // repeat the first two steps between passes.
        spec.reset();
        UnloadForms();
        SettingsTest::TearDown();
    }

    frmSpec* Open()
    {
        // On a second call the new window is built before the assignment destroys the old one, so
        // both exist for a moment. Tests that must not have that reset spec first. Construction
        // and load are separate steps, and a test that needs to prepare something in between does
        // both itself.
        spec = std::make_unique<frmSpec>();
        spec->Form_Load();
        return spec.get();
    }
    // After the load, shown as a loaded specification shows it.
    frmSpec* OpenShown()
    {
        Open();
        spec->show();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(spec.get()));
        return spec.get();
    }

    RecordingMessageSink sink;
    // Owns the window. close() hides it but does not delete it, so its members can be read
    // afterwards.
    std::unique_ptr<frmSpec> spec;
    // Not owned. It dangles once the load window has been closed, so a test that goes on has to
    // clear it.
    FakeLoadWindow* load = nullptr;
};

namespace {

// Goes through whole pixels just as the window does, so that rounding cannot make the sizes
// differ. At 15 twips to the pixel, 16000 twips are 1066.67 and become 1067 pixels.
QSize TwipsSize(double w, double h)
{
    return {Twips::ToPixels(w), Twips::ToPixels(h)};
}

// Left plus width is the edge just past the widget, so it equals the Left of a neighbour that
// touches it. QRect::right() would lie one pixel short of that.
double Right(const QWidget* w)
{
    return Twips::Left(w) + Twips::Width(w);
}

} // namespace

TEST_F(frmSpecShellTest, LoadSetsCaptionIndicatorsAndMenusThenOpensTheLoadWindowHidden)
{
    // One switch turns everything on or off together, and the word and colour are what both
    // indicators must then show.
    struct Case {
        bool bOn;
        const char* word;
        QColor colour;
    } const cases[] = {{true, "ВКЛЮЧЕНО", QColor(0, 128, 0)}, {false, "ОТКЛЮЧЕНО", QColor(192, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        cfgObozRecognition = c.bOn;
        cfgAutosorting = c.bOn;
        bNaimToPartNumber = c.bOn;
        if (c.bOn) {
            // An empty file is enough, as the menu depends on its presence. The case with it has
            // to come first: the other one removes it and fails if there is nothing to remove.
            ASSERT_TRUE(WriteFileBytes(sAppPath + QStringLiteral("/eco.exe"), QByteArray()));
        } else {
            ASSERT_TRUE(QFile::remove(sAppPath + QStringLiteral("/eco.exe")));
        }
        Open();
        EXPECT_TRUE(spec->windowTitle().endsWith(QStringLiteral("   Спецификация")));
        EXPECT_EQ(spec->txtObozRecog->text(), QStringLiteral("Распознавание обозначений — ") + c.word);
        EXPECT_EQ(spec->txtAutoSort->text(), QStringLiteral("Автосортировка записей — ") + c.word);
        EXPECT_EQ(ForeColor(spec->txtObozRecog), c.colour);
        EXPECT_EQ(ForeColor(spec->txtAutoSort), c.colour);
        EXPECT_EQ(spec->tbOccu->Button("autosort")->isChecked(), c.bOn);
        // Moving records by hand is possible only while automatic sorting is off, so the button is
        // the opposite of the switch.
        EXPECT_EQ(spec->cmdMove[0]->isEnabled(), !c.bOn);
        EXPECT_EQ(spec->mnuEco->isVisible(), c.bOn);
        EXPECT_FALSE(spec->mnuReg->isVisible());
        EXPECT_EQ(Settings::GetSetting("NaimToPartNumber"), c.bOn ? "1" : "0");
        EXPECT_EQ(spec->sbOccu->Panel("state")->Text(), "Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");
        EXPECT_EQ(spec->chkCodeView->text(), "Показывать коды исполнений");
        EXPECT_EQ(spec->mnColorPrch, QColor(0, 153, 255));
        EXPECT_FALSE(spec->mbLoad);
        EXPECT_FALSE(spec->isVisible());
        ASSERT_NE(load, nullptr);
        EXPECT_TRUE(load->isVisible());
        // The flag was true when the window was shown and is false again by now, so a later
        // opening of the load window by another route does not inherit it.
        EXPECT_EQ(load->shownWith, QVariant(true));
        EXPECT_EQ(load->property("LoadFromWinSpec"), QVariant(false));
        // The default comes back, which shows that loading has not written this setting on its
        // own.
        EXPECT_EQ(Settings::GetSetting("ViewOccureces", "none"), "none");
        spec->close();
        EXPECT_EQ(Forms::Find("frmLoad"), nullptr);
        // The window it pointed to is gone. Cleared, the pointer also makes the assertion in the
        // next pass prove that a new load window was created.
        load = nullptr;
    }
}

// At the default size both indicators show their texts whole, ОТКЛЮЧЕНО
// being the longer, inside the toolbar and clear of its buttons.
TEST_F(frmSpecShellTest, IndicatorsShowTheirTextsWhole)
{
    for (const bool bOn : {false, true}) {
        SCOPED_TRACE(bOn);
        cfgObozRecognition = bOn;
        cfgAutosorting = bOn;
        OpenShown();
        // Collects the right edge of the last visible button. Actions without a widget give null
        // and hidden buttons take no room, so both are passed over.
        int nButtonsRight = 0;
        for (QAction* action : spec->tbOccu->actions())
            if (QWidget* button = spec->tbOccu->widgetForAction(action); button && button->isVisible())
                nButtonsRight = std::max(nButtonsRight, button->geometry().right());
        for (QLineEdit* box : {spec->txtObozRecog, spec->txtAutoSort}) {
            SCOPED_TRACE(box->objectName().toStdString());
            // The text's width plus 4 pixels to spare must fit, otherwise the box would cut off
            // its end.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 4, box->width());
            EXPECT_LE(box->geometry().right(), spec->tbOccu->width());
            EXPECT_GT(box->x(), nButtonsRight);
        }
        // TOVRIN_GRAB=<folder> keeps a picture of the window with both off.
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty() && !bOn)
            spec->grab().save(sGrabs + QStringLiteral("/spec-indicators-off.png"));
        // A new pass must lay the toolbar out from the start, with the other texts, and not reuse
        // this window.
        spec.reset();
        UnloadForms();
    }
}

// The load starts the documents, kits and notes empty in the lists' own
// layout, whatever an earlier specification left in them, so the writers
// fill row 0 first and the table builder sees nothing in use.
TEST_F(frmSpecShellTest, LoadEmptiesTheListsInTheirLayout)
{
    // Built without Open, because the leftovers have to be in the lists before Form_Load runs.
    spec = std::make_unique<frmSpec>();
    // The first index is the field and the second the row. The table has three fields too many and
    // its only text in row 1, so clearing the cells would not be enough: the shape has to be
    // restored too.
    Table2D doku(SpecLists::DokuFieldCount + 3, 2);
    doku(SpecLists::DokuNaim, 1) = QStringLiteral("Сборочный чертеж");
    spec->SetArrDoku(doku);
    spec->SetArrKomt(Table2D(2, 4));
    spec->SetArrNote({QStringLiteral("1. Примечание"), QStringLiteral("2. Ещё")});
    spec->Form_Load();

    EXPECT_EQ(spec->arrDoku(), SpecLists::EmptyDoku());
    EXPECT_EQ(spec->arrKomt(), SpecLists::EmptyKomt());
    EXPECT_EQ(spec->arrNote(), SpecLists::EmptyNote());
    // A named copy for NextRow. The result 0 means that the single empty row counts as free.
    Table2D arrDoku = spec->arrDoku();
    EXPECT_EQ(SpecLists::NextRow(arrDoku), 0);
    EXPECT_FALSE(SpecLists::DokuInUse(spec->arrDoku()));
    EXPECT_FALSE(SpecLists::KomtInUse(spec->arrKomt()));
    EXPECT_FALSE(SpecLists::NoteInUse(spec->arrNote()));
    spec->close();
}

// On a screen of 1600 x 1200 pixels, which holds the stored places.
TEST_F(frmSpecShellTest, PlacementFromTheSettingAndWhatClosingStores)
{
    // Without the variable the test just starts itself again on the given screens and returns.
    // Everything below runs in that child.
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD")) {
        RunThisTestOnScreens(dir.path(), kTwoScreens);
        return;
    }
    Put("WindowPosition", "300,200,16000,12000");
    Open();
    EXPECT_EQ(spec->pos(), QPoint(Twips::ToPixels(300), Twips::ToPixels(200)));
    EXPECT_EQ(spec->size(), TwipsSize(16000, 12000));
    spec->close();
    // The place went through whole pixels of 15 twips: 200 became 13 pixels, hence 195, and 16000
    // became 1067, hence 16005. 300 and 12000 divide evenly and return unchanged.
    EXPECT_EQ(Settings::GetSetting("WindowPosition"), "300,195,16005,12000");

    // Five numbers instead of four, so the text is not taken as a place and the default size
    // applies.
    Put("WindowPosition", "300,5,200,16000,12000");
    Open();
    EXPECT_EQ(spec->size(), TwipsSize(15420, 13500));
    spec->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spec.get()));
    // Taken while the window is still maximised, for comparison with what closing stores.
    const QSize maximized = spec->size();
    const double splitter = Twips::Left(spec->picSplitter);
    spec->close();
    const QStringList stored = Settings::GetSetting("WindowPosition").split(',');
    ASSERT_EQ(stored.size(), 4);
    // A maximised window is stored at nine tenths of its width, so 24000 twips would give 21600,
    // and the next opening is not as wide as the screen. The splitter shrinks by the same factor.
    // The float matches the single precision of the stored number.
    EXPECT_EQ(stored[2].toDouble(), float(0.9 * Twips::FromPixels(maximized.width())));
    EXPECT_EQ(Settings::GetSetting("SpecLeft").toDouble(), float(0.9 * splitter));

    Open();
    EXPECT_EQ(spec->size().width(), Twips::ToPixels(stored[2].toDouble()));
    spec->showMinimized();
    spec->close();
    // Minimised, the splitter's position is not used. The stored value is 0.85 of the window's
    // width instead.
    EXPECT_EQ(Settings::GetSetting("SpecLeft").toDouble(), float(0.85 * Twips::FromPixels(spec->width())));
    Open();
    // Closing while minimised leaves no place to return to, so the window opens at its default
    // size.
    EXPECT_EQ(spec->size(), TwipsSize(15420, 13500));
}

// Two screens side by side, 24000 x 18000 and 19200 x 15360 twips: a stored
// place opens as stored where it lies on the screen under its centre, and
// is put onto that screen, or the window's own, where not; a place that
// is not four numbers opens centred.
TEST_F(frmSpecShellTest, AStoredPlaceOpensOnTheScreenUnderItsCentre)
{
    if (!qEnvironmentVariableIsSet("TOVRIN_TEST_CHILD")) {
        RunThisTestOnScreens(dir.path(), kTwoScreens);
        return;
    }
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // The places are x, y, width and height in twips. "30000,1000,16000,12000" has its centre at
    // 38000, on the second screen, which ends at 43200; the window would reach 46000, so it moves
    // left to 27200. For "40000,2000,15420,13500" the centre 47710 lies on neither screen, so the
    // window's own screen is used and x becomes 24000 - 15420 = 8580. A size of 100 by 100 grows
    // to the minimum of 15420 by 9000.
    const struct Case {
        const char* place;
        QRect expected;
    } cases[] = {
        {"3000,2000,16000,12000", {3000, 2000, 16000, 12000}},
        {"30000,1000,16000,12000", {27200, 1000, 16000, 12000}},
        {"-5000,-3000,16000,12000", {0, 0, 16000, 12000}},
        {"300,200,100,100", {300, 200, 15420, 9000}},
        // A second monitor's place, that monitor no longer attached.
        {"40000,2000,15420,13500", {8580, 2000, 15420, 13500}},
        {"2000,2000,60000,40000", {0, 0, 24000, 18000}},
        {"99999999,99999999,99999999,99999999", {0, 0, 24000, 18000}},
        {"2147483647,2147483647,2147483647,2147483647", {0, 0, 24000, 18000}},
        {"-2147483648,-2147483648,2147483647,2147483647", {0, 0, 24000, 18000}},
        {"3000,2000,16000,1.2e4x", {4290, 2250, 15420, 13500}},
    };
    // The huge numbers check the arithmetic: adding half of 2147483647 to itself overflows a
    // 32-bit int, yet the window must still fill the first screen. "1.2e4x" is no number, so the
    // default size is centred: (24000 - 15420) / 2 = 4290 and (18000 - 13500) / 2 = 2250.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Put("WindowPosition", c.place);
        Open();
        EXPECT_EQ(spec->pos(), QPoint(Twips::ToPixels(c.expected.x()), Twips::ToPixels(c.expected.y())));
        EXPECT_EQ(spec->size(), TwipsSize(c.expected.width(), c.expected.height()));
        spec->close();
        spec.reset();
    }
}

TEST_F(frmSpecShellTest, ResizingKeepsTheMinimumAndPushesGridAToTheRightEdge)
{
    Put("SpecLeft", "5000");
    OpenShown();
    // Smaller than allowed both ways, so both sides must come back to the minimum.
    spec->resize(TwipsSize(10000, 5000));
    QApplication::processEvents();
    EXPECT_EQ(spec->size(), TwipsSize(15420, 9000));

    FlexGrid* gridA = spec->fgSpec[0];
    ASSERT_TRUE(gridA->isVisible());
    spec->resize(TwipsSize(24000, 12000));
    QApplication::processEvents();
    // List, splitter and grid fill the frame without a gap. The grid keeps its width and sits at
    // the right edge, and the list takes what is left.
    const double frame = Twips::Width(spec->fraOccu);
    EXPECT_EQ(Right(gridA), frame);
    EXPECT_EQ(Twips::Width(spec->lvOccu), frame - Twips::Width(gridA) - Twips::Width(spec->picSplitter));
    EXPECT_EQ(Twips::Left(spec->picSplitter), Right(spec->lvOccu));
    EXPECT_EQ(Twips::Height(gridA), Twips::Height(spec->lvOccu));
}

// The grid's last column stays inside the window at its first show, at a
// size a little larger and maximised, in either variant.
TEST_F(frmSpecShellTest, GridInsideTheWindowAtEverySize)
{
    for (const char* variant : {"0", "1"}) {
        SCOPED_TRACE(variant);
        cfgVariantSpec = QString::fromLatin1(variant);
        OpenShown();
        QApplication::processEvents();
        // The variant decides which of the two grids is shown: "0" the first, "1" the second.
        FlexGrid* grid = spec->fgSpec[cfgVariantSpec == QLatin1String("0") ? 0 : 1];
        ASSERT_TRUE(grid->isVisible());
        const auto expectInside = [&](const char* sWhen) {
            SCOPED_TRACE(sWhen);
            // Measured again on each call, as the frame changes with the window. The grid may end
            // short of the right edge by at most the width of the splitter.
            const double frame = Twips::Width(spec->fraOccu);
            EXPECT_LE(Right(grid), frame);
            EXPECT_GE(Right(grid), frame - Twips::Width(spec->picSplitter));
            EXPECT_EQ(Twips::Left(spec->picSplitter), Right(spec->lvOccu));
            EXPECT_GT(Twips::Width(spec->lvOccu), 0);
            // The checks above measure against the frame. This one makes sure that the frame
            // itself does not reach beyond the window, where a grid inside it would still be cut
            // off.
            EXPECT_LE(spec->fraOccu->mapTo(spec.get(), QPoint(spec->fraOccu->width(), 0)).x(), spec->width());
        };
        expectInside("first show");
        spec->resize(spec->width() + 60, spec->height());
        QApplication::processEvents();
        expectInside("larger");
        spec->showMaximized();
        QApplication::processEvents();
        // A screen narrower than the grid leaves it no room at all.
        if (Twips::Width(spec->fraOccu)
            > Twips::Width(grid) + spec->SplitterLowerBound() + Twips::Width(spec->picSplitter))
            expectInside("maximised");
        // Leaves the maximised state before resizing, so that the default size applies to a normal
        // window.
        spec->showNormal();
        spec->resize(TwipsSize(15420, 13500));
        QApplication::processEvents();
        expectInside("back to the default size");
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
            spec->grab().save(sGrabs + QStringLiteral("/spec-default-size-") + variant + QStringLiteral(".png"));
        spec.reset();
        UnloadForms();
    }
}

TEST_F(frmSpecShellTest, SplitterMovesOnlyWithTheLeftButtonAndStopsAtItsBounds)
{
    OpenShown();
    PictureBox* splitter = spec->picSplitter;
    const double start = Twips::Left(splitter);
    const double frame = Twips::Width(spec->fraOccu);
    const double width = Twips::Width(splitter);

    // The signals are emitted directly, with the button first: 2 is the right one, 1 the left. A
    // full drag with the right button must leave the splitter where it was.
    emit splitter->MouseDown(2, 0, 10, 10);
    emit splitter->MouseMove(2, 0, 3000, 10);
    emit splitter->MouseUp(2, 0, 3000, 10);
    EXPECT_EQ(Twips::Left(splitter), start);

    emit splitter->MouseDown(1, 0, 10, 10);
    emit splitter->MouseMove(1, 0, 100000, 10);
    EXPECT_EQ(splitter->BackColor(), QColor(64, 64, 64));
    // The far right end leaves room for the lblSpec caption, the splitter itself and 80 twips
    // more.
    EXPECT_EQ(Twips::Left(splitter), frame - Twips::Width(spec->lblSpec) - width - 80);
    emit splitter->MouseMove(1, 0, -100000, 10);
    // To the left it stops where the whole grid fits beside it, so moving on would only open a
    // gap.
    EXPECT_EQ(Twips::Left(splitter), frame - Twips::Width(spec->fgSpec[0]) - width);
    emit splitter->MouseUp(1, 0, 0, 10);
    // Checked after the release: the list now ends at the splitter, and the grid again reaches the
    // edge of the frame.
    EXPECT_EQ(Twips::Width(spec->lvOccu), Twips::Left(splitter));
    EXPECT_EQ(Right(spec->fgSpec[0]), frame);
}

TEST_F(frmSpecShellTest, DatabaseListViewAndBack)
{
    // The delete button depends on the administrators: a list with one null name shows it, a list
    // naming somebody other than sUserName hides it.
    struct Case {
        QStringList admins;
        bool bDelete;
    } const cases[] = {{{QString()}, true}, {{QStringLiteral("someone")}, false}};
    sUserName = QStringLiteral("user");
    for (const Case& c : cases) {
        arrAdmins = c.admins;
        OpenShown();
        ListView* list = spec->lvOccu;
        EXPECT_EQ(list->ColumnHeadersCount(), 11);
        EXPECT_TRUE(list->Checkboxes());
        spec->mnuViewEditData_Click();
        EXPECT_TRUE(spec->tbOccu->Button("dataedit")->isChecked());
        ASSERT_EQ(list->ColumnHeadersCount(), 3);
        EXPECT_EQ(list->ColumnWidth(0), 3700);
        EXPECT_EQ(list->ColumnWidth(1), 1850);
        // The first two columns are fixed, 3700 + 1850 = 5550, and the last takes the rest of the
        // list.
        EXPECT_EQ(list->ColumnWidth(2), Twips::Width(list) - 5550);
        EXPECT_FALSE(list->Checkboxes());
        EXPECT_EQ(spec->lblOccu->text(), "  В ы п а д а ю щ и й   с п и с о к");
        EXPECT_EQ(spec->sbOccu->Panel("state")->Text(), "Редактирование выпадающего списка");
        // Switching the view stores the splitter at once, without waiting for the window to close.
        EXPECT_EQ(Settings::GetSetting("SpecLeft").toDouble(), Twips::Left(spec->picSplitter));
        EXPECT_TRUE(spec->cmdDataAdd->isVisible());
        EXPECT_EQ(spec->cmdDataDel->isVisible(), c.bDelete);
        EXPECT_FALSE(spec->fgSpec[0]->isVisible());

        // Goes back through the toolbar button although the menu command came in, so the two have
        // to stay in step.
        spec->tbOccu->Button("dataedit")->trigger();
        EXPECT_FALSE(spec->mnuViewEditData->isChecked());
        EXPECT_EQ(list->ColumnHeadersCount(), 11);
        // Position 10 is the last of the 11 columns, so the records view has been rebuilt in full.
        EXPECT_EQ(list->ColumnIndex("mate"), 10);
        EXPECT_TRUE(spec->fgSpec[0]->isVisible());
        EXPECT_FALSE(spec->fgSpec[1]->isVisible());
        EXPECT_FALSE(spec->cmdDataAdd->isVisible());
        spec->close();
    }
}

TEST_F(frmSpecShellTest, CompactAndDetailedStoreTheChoiceOnlyWhenItChanges)
{
    Put("ViewOccureces", "1");
    Open();
    EXPECT_TRUE(spec->mnuViewOccuDeta->isChecked());
    EXPECT_TRUE(spec->cmdApply[0]->isEnabled());
    spec->mnuViewOccuCond->trigger();
    EXPECT_TRUE(spec->mnuViewOccuCond->isChecked());
    EXPECT_FALSE(spec->mnuViewOccuDeta->isChecked());
    EXPECT_TRUE(spec->optViewOccu[0]->isChecked());
    EXPECT_FALSE(spec->cmdApply[0]->isEnabled());
    EXPECT_EQ(Settings::GetSetting("ViewOccureces"), "0");

    // A marker that the window would never write itself. If choosing the current view again stored
    // anything, it would be overwritten.
    Settings::SaveSetting("ViewOccureces", "x");
    spec->mnuViewOccuCond->trigger();
    // Triggering a ticked checkable action would normally clear it, but here the current view has
    // to stay ticked.
    EXPECT_TRUE(spec->mnuViewOccuCond->isChecked());
    EXPECT_EQ(Settings::GetSetting("ViewOccureces"), "x");
}

TEST_F(frmSpecShellTest, AutomaticSortingFromTheMenu)
{
    // Set before Open, so that the command has something to switch on.
    cfgAutosorting = false;
    Open();
    spec->mnuAsseAutoSort_Click();
    EXPECT_TRUE(cfgAutosorting);
    EXPECT_EQ(Settings::GetSetting("Autosorting"), "1");
    EXPECT_TRUE(spec->tbOccu->Button("autosort")->isChecked());
    EXPECT_EQ(spec->txtAutoSort->text(), "Автосортировка записей — ВКЛЮЧЕНО");
    EXPECT_FALSE(spec->cmdMove[1]->isEnabled());
    EXPECT_FALSE(spec->mnuOccuDown->isEnabled());
}

TEST_F(frmSpecShellTest, StayOnTopTogglesAndIsLiftedAroundAnotherWindow)
{
    OpenShown();
    spec->mnuViewWtop_Click();
    EXPECT_TRUE(spec->windowFlags() & Qt::WindowStaysOnTopHint);
    // The capitals in the menu title mark the window as staying on top, and the ordinary spelling
    // returns with the normal state.
    EXPECT_EQ(spec->mnuView->title(), "&ВИД");
    EXPECT_TRUE(spec->tbOccu->Button("wtop")->isChecked());
    EXPECT_EQ(Settings::GetSetting("frmSpec"), "LoadTopMost");

    // Starts as true, so a callback that never ran would fail the check below.
    bool bOnTopDuring = true;
    QString sCaptionDuring;
    spec->ShowOtherWindow([&] {
        QDialog dialog(spec.get());
        // The timer fires once exec has started its own event loop, so the state is read while the
        // other window is open. accept then ends exec, which would otherwise never return.
        QTimer::singleShot(0, &dialog, [&] {
            bOnTopDuring = spec->windowFlags() & Qt::WindowStaysOnTopHint;
            sCaptionDuring = spec->mnuView->title();
            dialog.accept();
        });
        dialog.exec();
    });
    EXPECT_FALSE(bOnTopDuring);
    EXPECT_EQ(sCaptionDuring, "&Вид");
    EXPECT_TRUE(spec->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(spec->mnuView->title(), "&ВИД");
    // Lifting the state for the other window was temporary and must not change the stored choice.
    EXPECT_EQ(Settings::GetSetting("frmSpec"), "LoadTopMost");

    spec->tbOccu->Button("wtop")->trigger();
    EXPECT_FALSE(spec->mnuViewWtop->isChecked());
    EXPECT_FALSE(spec->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(spec->mnuView->title(), "&Вид");
    // The default "none" does not come back, so the setting is still there and has been emptied,
    // not removed.
    EXPECT_EQ(Settings::GetSetting("frmSpec", "none"), "");
}
