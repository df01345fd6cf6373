/*
 * Tests the window frmMiscSW as a whole: which tab it shows, which document its event sinks are
 * hooked to, the renaming of views and sheets, the surface finish sign, and what it says when a
 * read fails. A test puts settings and the active document in place first, because the window
 * reads them while loading, then opens it with FromLauncher. It works the controls by mouse and
 * key, and reads the outcome from the widgets, the document, the stored settings and the global
 * sinks oEventDrawSW and oEventAsseSW. Tests that open the window repeatedly unload and register
 * the forms between rounds.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include "MiscWindowFixture.h"
#include "UserTyping.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "cad/DemoProjectFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SFSymbol.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"
#include "platform/cadhost/ViewMark.h"
#include "ui/FormCatalog.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/events/CadEventSinks.h"
#include "ui/launcher/frmSelect.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

using namespace cadhost;

// The stored tab is a wish that the active document may overrule. The tab really shown is then
// written back, so TabLast changes on load even if the user clicks nothing.
TEST_F(MiscWindowTest, TheStoredTabIsShownByTheActiveDocumentAndStoredBack)
{
    // Each case gives the tab stored before the load, the document, the key of the tab expected
    // and the number written back. With the drawing open, for example, a stored 4 shows draw and
    // stores 1, while a stored 2 shows cont and stores 3.
    const struct {
        const char* stored;
        const char* document;
        const char* key;
        const char* written;
    } cases[] = {
        {"4", "АБВГ.715432.003 Ось.SLDDRW", "draw", "1"},
        {"1", "АБВГ.715432.003 Ось.SLDPRT", "cont", "3"},
        {"2", "АБВГ.715432.003 Ось.SLDDRW", "cont", "3"},
        {"1", "АБВГ.715432.003 Ось.SLDDRW", "draw", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + std::string(" ") + c.document);
        // Has to be saved before FromLauncher; the window looks at it during its load.
        Settings::SaveSetting(QStringLiteral("TabLast"), QString::fromLatin1(c.stored));
        ASSERT_TRUE(Open(QString::fromUtf8(c.document)));
        frmMiscSW* w = FromLauncher();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->MiscIsLoaded());
        EXPECT_EQ(w->SelectedTabKey(), QString::fromLatin1(c.key));
        EXPECT_EQ(Stored("TabLast"), QString::fromLatin1(c.written));
        // The frames count from 0 and SelectedItem from 1: with tab 1 shown, fraTab[0] alone is
        // visible.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->fraTab[i]->isVisible(), i == w->tabMisc->SelectedItem() - 1) << i;
        // Only the drawing tab follows a drawing's selection.
        EXPECT_EQ(oEventDrawSW.oDoc() != nullptr, QString::fromLatin1(c.key) == u"draw");
        EXPECT_EQ(oEventAsseSW.oDoc(), nullptr);
        // Without unloading and registering again, the next round would meet the window of this
        // one, and its load would not be tested.
        UnloadForms();
        Forms::RegisterForms();
    }
    // Nothing the load set was written back.
    for (const char* key : {"RenameViews", "RenameDatumTags", "RenameSurFaces", "RenameDimensions", "frmMiscSW"})
        EXPECT_EQ(Stored(key), QStringLiteral("none")) << key;
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Checks that the assembly sink is hooked while the assembly tab shows and let go when the tab is
// left, and that the status line gives the document's own count.
TEST_F(MiscWindowTest, TheAssemblyTabFollowsTheAssemblyAndCountsItsComponents)
{
    Settings::SaveSetting(QStringLiteral("TabLast"), QStringLiteral("2"));
    const auto asse = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
    ASSERT_TRUE(asse);
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->SelectedTabKey(), QStringLiteral("asse"));
    EXPECT_EQ(oEventAsseSW.oDoc(), asse);
    EXPECT_EQ(oEventDrawSW.oDoc(), nullptr);
    EXPECT_EQ(w->sbStatus->SimpleText(),
              QStringLiteral("Компонентов: ") + QString::number(asse->GetComponentCount(true)) + u'.');
    // Guards the comparison above, which would also hold for an assembly read as empty.
    EXPECT_GT(asse->GetComponentCount(true), 0);
    // Only the first 18 characters are compared, up to and including the opening bracket, as the
    // text after it is not fixed by this test.
    EXPECT_EQ(w->cboApplyTo->itemText(0).left(18), QStringLiteral("Эта конфигурация ("));
    EXPECT_EQ(Stored("TabLast"), QStringLiteral("2"));

    // To the sketch tab: no sink is left hooked.
    w->tabMisc->SetSelectedItem(4);
    EXPECT_EQ(oEventAsseSW.oDoc(), nullptr);
    EXPECT_EQ(oEventDrawSW.oDoc(), nullptr);
    // Tab 4 belongs to fraTab[3], since the frames count from 0.
    EXPECT_TRUE(w->fraTab[3]->isVisible());
    EXPECT_EQ(Stored("TabLast"), QStringLiteral("4"));
}

// The same release of the sinks as from the assembly tab, here starting from the drawing tab and
// with a real click on the tab in place of a call.
TEST_F(MiscWindowTest, FromTheDrawingTabToTheSketchTabNoSinkStaysHooked)
{
    const auto axle = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_EQ(oEventDrawSW.oDoc(), axle);
    // tabRect counts from 0, so index 3 is the tab that SelectedItem calls 4.
    QTest::mouseClick(w->tabMisc, Qt::LeftButton, {}, w->tabMisc->tabRect(3).center());
    EXPECT_EQ(w->SelectedTabKey(), QStringLiteral("sketch"));
    EXPECT_EQ(oEventDrawSW.oDoc(), nullptr);
    EXPECT_EQ(oEventAsseSW.oDoc(), nullptr);
}

// Changes the settings behind the open window and refreshes it, which must bring the window to the
// stored state as a fresh load would, then closes it with Esc.
TEST_F(MiscWindowTest, RefreshReadsTheSettingsAgainAndEscCloses)
{
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    // Stored before the window opens, so that the load has to put it on top.
    Settings::SaveWindowTopMost(QStringLiteral("frmMiscSW"), true);
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_TRUE(OnTop(w));
    QTest::mouseClick(w->tabMisc, Qt::LeftButton, {}, w->tabMisc->tabRect(3).center());
    EXPECT_EQ(Stored("TabLast"), QStringLiteral("4"));

    // The window wrote 4 itself a moment ago. This overwrites it, so the refresh can reach the
    // cont tab only by reading the setting again.
    Settings::SaveSetting(QStringLiteral("TabLast"), QStringLiteral("3"));
    Settings::SaveSetting(QStringLiteral("RenameDimensions"), QStringLiteral("1"));
    w->mnuViewRefresh->trigger();
    EXPECT_TRUE(w->MiscIsLoaded());
    EXPECT_EQ(w->SelectedTabKey(), QStringLiteral("cont"));
    EXPECT_TRUE(w->chkRenDims->isChecked());
    EXPECT_EQ(w->cmdRename->text(), QStringLiteral("Переименовать\nизображения, размеры"));
    // Read, not toggled.
    EXPECT_TRUE(OnTop(w));
    // A refresh that ran the menu command instead of reading the setting would switch the state
    // off here, and would change the stored value checked next.
    EXPECT_TRUE(w->mnuViewWtop->isChecked());
    EXPECT_EQ(Stored("frmMiscSW"), QStringLiteral("LoadTopMost"));

    // The exit button is out of sight.
    EXPECT_GE(w->cmdExit->x(), w->width());
    // QPointer turns null when the window is deleted, so it can be asked after closing without
    // touching a dead object. The last check accepts either outcome: deleted, or still there but
    // no longer loaded.
    QPointer<frmMiscSW> alive(w);
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Forms::Find(QStringLiteral("frmMiscSW")), nullptr);
    EXPECT_TRUE(alive.isNull() || !alive->MiscIsLoaded());
}

// The rename button's caption with the kinds on one line: the button
// breaks it after a comma to fit.
static QString RenameCaption(const frmMiscSW* w)
{
    // text() returns a copy, so the replacement leaves the button's own caption alone.
    return w->cmdRename->text().replace(QStringLiteral(",\n"), QStringLiteral(", "));
}

// The lines of a button's caption that its contents cannot show whole: too
// wide, or below its lower edge.
static QStringList LinesCut(const QPushButton* button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    // The style is asked for the contents rectangle because the frame and its margins take part of
    // the button; comparing with the button's full size would let cut lines pass.
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    const QFontMetrics fm = button->fontMetrics();
    const QStringList lines = button->text().split(u'\n');
    QStringList cut;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (fm.horizontalAdvance(lines[i]) > contents.width() || (i + 1) * fm.height() > contents.height())
            cut << lines[i];
    return cut;
}

// Clicks the four kinds on and off and checks that each change is stored and that the button names
// just the kinds chosen, with no line of its caption cut.
TEST_F(MiscWindowTest, TheRenameKindsAreStoredAndNameTheButton)
{
    // A drawing has to be active for the drawing tab, with the rename controls, to be shown.
    ASSERT_TRUE(OpenSheets({QStringLiteral("Лист1")}));
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->chkRenViews->isChecked());
    EXPECT_EQ(w->cmdRename->text(), QStringLiteral("Переименовать\nизображения"));
    Click(w->chkRenViews);
    EXPECT_EQ(Stored("RenameViews"), QStringLiteral("0"));
    // With no kind chosen the caption is empty altogether, without the leading Переименовать.
    EXPECT_EQ(w->cmdRename->text(), QString());
    Click(w->chkRenDatumTags);
    EXPECT_EQ(Stored("RenameDatumTags"), QStringLiteral("1"));
    EXPECT_EQ(w->cmdRename->text(), QStringLiteral("Переименовать\nбазы"));
    Click(w->chkRenDims);
    Click(w->chkRenViews);
    // The sizes were ticked before the views, yet the views come first: the caption keeps a fixed
    // order and not that of the clicks.
    EXPECT_EQ(RenameCaption(w), QStringLiteral("Переименовать\nизображения, базы, размеры"));
    EXPECT_EQ(LinesCut(w->cmdRename), QStringList());
    // All four: the kinds take the lines they need.
    Click(w->chkRenSurfaces);
    EXPECT_EQ(RenameCaption(w), QStringLiteral("Переименовать\nизображения, базы, поверхности, размеры"));
    EXPECT_EQ(LinesCut(w->cmdRename), QStringList());
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/misc-rename-all.png"));
    // All four are ticked at this point, so one click on each clears them all.
    for (QCheckBox* box : {w->chkRenViews, w->chkRenDatumTags, w->chkRenSurfaces, w->chkRenDims})
        Click(box);
    EXPECT_EQ(w->cmdRename->text(), QString());
    // The button can still be clicked with its empty caption; it must answer with one message and
    // leave the window enabled.
    Click(w->cmdRename);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("Не выбраны объекты для переименования")));
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MiscWindowTest, TheOrderAndLetterLabelsFollowTheSettings)
{
    // The orders 0 and 1 choose between two captions. The languages 0 and 1 choose the Russian or
    // the Latin letters, and 2 leaves the letter row as bare dots.
    const struct {
        const char* order;
        const char* language;
        const char* orderCaption;
        const char* letters;
    } cases[] = {
        {"0", "0", "Изображения — в порядке следования видов-детей", "А Б В Г Д Е Ж И К Л М Н П Р..."},
        {"1", "1", "Изображения — в порядке следования видов-родителей", "A B C D E F G H J K L M N P..."},
        {"1", "2", "Изображения — в порядке следования видов-родителей", "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        // SetUp gives both globals the value 0, and each case replaces them before the window
        // loads, which is when the labels are filled.
        cfgViewRenameOrder = QString::fromLatin1(c.order);
        cfgViewNameLanguage = QString::fromLatin1(c.language);
        frmMiscSW* w = FromLauncher();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lblRenOrder->text(), QString::fromUtf8(c.orderCaption));
        EXPECT_EQ(w->lblStdLabels->text(), QString::fromUtf8(c.letters));
        UnloadForms();
        Forms::RegisterForms();
    }
}

TEST_F(MiscWindowTest, SheetNamesShowRedUntilTheSheetsTakeTheStandardNames)
{
    // One name out of three breaks the pattern, which is enough to turn the whole label red.
    const auto d = OpenSheets({QStringLiteral("Лист1"), QStringLiteral("Развертка"), QStringLiteral("Лист3")});
    ASSERT_TRUE(d);
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblShNames->text(), QStringLiteral("Лист1, Развертка, Лист3"));
    EXPECT_EQ(ForeColor(w->lblShNames), Colour(Colors::vbRed));
    Click(w->cmdRenSheets);
    // The new names go by position: Развертка is second and becomes Лист2, while the first and
    // third sheets keep the names they had.
    EXPECT_EQ(w->lblShNames->text(), QStringLiteral("Лист1, Лист2, Лист3"));
    EXPECT_EQ(ForeColor(w->lblShNames), Colour(Colors::vbWindowText));
    // The label could change on its own, so the names are also read from the drawing.
    EXPECT_EQ(d->GetSheetNames(), (QStringList{"Лист1", "Лист2", "Лист3"}));

    // Nothing selected: no label changes and nothing is said.
    d->ClearSelection();
    Click(w->cmdLabelLocation);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(d->GetSheetNames(), (QStringList{"Лист1", "Лист2", "Лист3"}));
}

// A value recommended for the typed parameter is underlined in the normal colour, any other is
// blue and not underlined. The list of recommended values changes with the parameter.
TEST_F(MiscWindowTest, TheValueBoxMarksTheRecommendedValuesOfTheTypedParameter)
{
    ASSERT_TRUE(OpenSheets({QStringLiteral("Лист1")}));
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Type sets the focus and hands TypeText only the text, so the window is made active first for
    // the typed keys to reach the box.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Type(w->txtSFParam, QStringLiteral("Rz"));
    EXPECT_EQ(w->cboSFValue->count(), 15);
    Type(w->txtSFValue, QStringLiteral("6,3"));
    EXPECT_TRUE(Underlined(w->txtSFValue));
    EXPECT_EQ(ForeColor(w->txtSFValue), Colour(Colors::vbWindowText));
    // 7 is not among the values offered for Rz, but it is accepted and only marked, not refused.
    Type(w->txtSFValue, QStringLiteral("7"));
    EXPECT_FALSE(Underlined(w->txtSFValue));
    EXPECT_EQ(ForeColor(w->txtSFValue), Colour(Colors::RGB(0, 0, 255)));
    // Rq brings no recommended values: the list empties, and the 7 left in the box stays blue.
    Type(w->txtSFParam, QStringLiteral("Rq"));
    EXPECT_EQ(w->cboSFValue->count(), 0);
    EXPECT_EQ(ForeColor(w->txtSFValue), Colour(Colors::RGB(0, 0, 255)));
    // Typing alone writes nothing.
    EXPECT_FALSE(Sign(std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc())));
}

// First checks where each of the two controls puts a new sign, on a fresh drawing each time, then
// switches the kind of sign and checks that the same one is rewritten.
TEST_F(MiscWindowTest, TheKindOptionsWriteTheSignAndTheFirstSignGoesIntoTheCorner)
{
    for (const bool bDefault : {false, true}) {
        SCOPED_TRACE(bDefault);
        const auto d = OpenSheets({QStringLiteral("Лист1")});
        ASSERT_TRUE(d);
        frmMiscSW* w = FromLauncher();
        ASSERT_TRUE(w);
        // A new sheet has no sign to read, so the parameter box starts empty.
        EXPECT_TRUE(w->txtSFParam->text().isEmpty());
        if (bDefault)
            Click(w->chkGOSTDefaultSymbol);
        else
            Click(w->cmdInsertSFSymbol);
        const SFSymbol* sign = Sign(d);
        ASSERT_TRUE(sign);
        double W = 0, H = 0;
        d->GetCurrentSheet()->GetSize(W, H);
        // The place is measured from the sheet's right and upper edges. On the 0.42 x 0.297 m
        // sheet the button puts the sign at x = 0.38 and the tick box at x = 0.366, both at y =
        // 0.26.
        EXPECT_NEAR(sign->X(), W - (bDefault ? 0.054 : 0.04), 1e-9);
        EXPECT_NEAR(sign->Y(), H - 0.037, 1e-9);
        UnloadForms();
        Forms::RegisterForms();
        // OpenSheets uses the same file name each time, so the drawing is closed for the next
        // round to begin with a sheet that has no sign.
        tovrin.m_swApp->CloseDoc(std::static_pointer_cast<ModelDoc>(d));
    }

    const auto d = OpenSheets({QStringLiteral("Лист1")});
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // This kind carries no parameter or value: the boxes are emptied and locked, and the click
    // itself writes the sign, with no further button.
    Click(w->optSFSymType[3]);
    for (QWidget* c : std::initializer_list<QWidget*>{w->txtSFParam, w->cboSFParam, w->txtSFValue, w->cboSFValue}) {
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(Has(c, Colors::vbButtonFace)) << c->objectName().toStdString();
    }
    EXPECT_TRUE(w->txtSFParam->text().isEmpty());
    EXPECT_TRUE(w->txtSFValue->text().isEmpty());
    ASSERT_TRUE(Sign(d));
    EXPECT_EQ(Sign(d)->GetSymbol(), 2);
    // Only the font tag is left in the text when there is no parameter or value.
    EXPECT_EQ(Sign(d)->GetText(7), QStringLiteral("<font size=5>"));

    Click(w->optSFSymType[1]);
    EXPECT_TRUE(w->txtSFParam->isEnabled());
    EXPECT_TRUE(Has(w->txtSFValue, Colors::vbWindowBackground));
    // The boxes were emptied by the previous kind, so Ra and 6,3 are defaults filled in by the
    // switch, and they go into the sign at once.
    EXPECT_EQ(w->txtSFParam->text(), QStringLiteral("Ra"));
    EXPECT_EQ(w->txtSFValue->text(), QStringLiteral("6,3"));
    EXPECT_TRUE(Underlined(w->txtSFValue));
    ASSERT_TRUE(Sign(d));
    EXPECT_EQ(Sign(d)->GetSymbol(), 1);
    EXPECT_EQ(Sign(d)->GetText(7), QStringLiteral("<font size=5>Ra6,3"));
    // Still one sign on the sheet: changing the kind replaces what is there and does not add
    // another.
    EXPECT_EQ(d->GetCurrentSheet()->SheetView()->SFSymbols().Count(), 1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The demo's axle drawing, from the launcher as a user meets it.
TEST_F(MiscWindowTest, TheAxleDrawingsSheetsLabelsAndSignFromTheLauncher)
{
    const auto axle = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    ASSERT_TRUE(axle);
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Разное") + tovrin.SWVersion(QString())));
    EXPECT_EQ(w->SelectedTabKey(), QStringLiteral("draw"));
    EXPECT_EQ(w->lblShNames->text(), QStringLiteral("Лист1, Лист2"));
    EXPECT_EQ(ForeColor(w->lblShNames), Colour(Colors::vbWindowText));
    // A drawing without the sign leaves this box empty, so Ra and 6,3 here were read from the axle
    // drawing.
    EXPECT_EQ(w->txtSFParam->text(), QStringLiteral("Ra"));
    EXPECT_EQ(w->txtSFValue->text(), QStringLiteral("6,3"));
    EXPECT_TRUE(w->optSFSymType[0]->isChecked());
    // The list follows the parameter: 14 values for Ra, against 15 for Rz.
    EXPECT_EQ(w->cboSFValue->count(), 14);
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        w->grab().save(sGrabs + QStringLiteral("/misc-drawing-tab.png"));

    Click(w->cmdRename);
    QStringList labels;
    // The views are still found by their old names, while the letters on their marks are new: the
    // mark of Разрез В-В gets А, that of Вид А gets Б, Вид Б gets В and Разрез Е-Е gets Г.
    for (const char* view : {"Разрез В-В", "Вид А", "Вид Б", "Разрез Е-Е"})
        labels.append(axle->FindView(QString::fromUtf8(view))->Mark()->GetLabel());
    EXPECT_EQ(labels, (QStringList{"А", "Б", "В", "Г"}));
    // The one message names the last letter used, Г, which agrees with the four labels.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("Последняя использованная буква - Г")))
        << sink.messages[0].prompt.toStdString();
    EXPECT_TRUE(w->isEnabled());

    // A value chosen from the list is written and read back after F5.
    const int index = w->cboSFValue->findText(QStringLiteral("3,2"));
    ASSERT_GE(index, 0);
    w->cboSFValue->showPopup();
    QAbstractItemView* list = w->cboSFValue->view();
    // The entry is clicked in the open drop-down because the choice has to arrive as a user's
    // would; visualRect gives its place in the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
    EXPECT_EQ(Sign(axle)->GetText(7), QStringLiteral("<font size=5>Ra3,2"));
    // Emptied so that the 3,2 seen after the refresh can only come from the sign in the drawing.
    w->txtSFValue->clear();
    w->mnuViewRefresh->trigger();
    EXPECT_EQ(w->txtSFParam->text(), QStringLiteral("Ra"));
    EXPECT_EQ(w->txtSFValue->text(), QStringLiteral("3,2"));
    EXPECT_TRUE(Underlined(w->txtSFValue));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        w->grab().save(sGrabs + QStringLiteral("/misc-drawing-tab-renamed.png"));
        // Goes through the other tabs for their pictures alone; it runs only if TOVRIN_GRAB is
        // set.
        for (int tab : {2, 3, 4}) {
            w->tabMisc->SetSelectedItem(tab);
            w->grab().save(sGrabs + QStringLiteral("/misc-tab-%1.png").arg(tab));
        }
    }
}

// Another drawing made active while the drawing tab shows: the application's
// sink hooks the drawing sink to it; on the sketch tab it hooks nothing.
TEST_F(MiscWindowTest, TheDrawingSinkFollowsTheActiveDrawingOnTheDrawingTabOnly)
{
    // Hooks the application's own sink, through which the window hears that another document has
    // become active.
    oEventSW.SetSwApp(tovrin.m_swApp);
    ASSERT_TRUE(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    frmMiscSW* w = FromLauncher();
    ASSERT_TRUE(w);
    // Opened while the window shows the drawing tab, so the drawing sink has to move over from the
    // axle to this drawing.
    const auto base = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW")));
    ASSERT_TRUE(base);
    EXPECT_EQ(oEventDrawSW.oDoc(), base);
    EXPECT_TRUE(w->MiscIsLoaded());

    w->tabMisc->SetSelectedItem(4);
    // On the sketch tab a newly active drawing must leave the sink empty; otherwise the window
    // would react to selections on a tab that does not use them.
    ASSERT_TRUE(OpenDemoDrawing());
    EXPECT_EQ(oEventDrawSW.oDoc(), nullptr);
}

// A read of the assembly tab that fails is told; the tab shows no count it
// did not read, and a preference it did not read greyed.
TEST_F(MiscWindowTest, TheAssemblyTabTellsAFailedRead)
{
    Settings::SaveSetting(QStringLiteral("TabLast"), QStringLiteral("2"));
    const auto asse = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
    ASSERT_TRUE(asse);
    // Worked out before a failure is injected, because the count is one of the reads made to fail
    // below.
    const QString sCount = QStringLiteral("Компонентов: ") + QString::number(asse->GetComponentCount(true)) + u'.';
    // The first two failures come before the count is shown, so the status line stays empty and
    // the box unticked. When only the preference fails, the count is there and the box is half
    // ticked, meaning not known.
    const struct {
        const char* operation;
        QString status;
        Qt::CheckState preference;
    } cases[] = {
        {"AssemblyDoc.GetComponentCount", QString(), Qt::Unchecked},
        {"ConfigurationManager.GetConfigurationNames", QString(), Qt::Unchecked},
        {"Application.GetUserPreferenceToggle", sCount, Qt::PartiallyChecked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The messages are compared as a whole list, so those of the previous case have to go
        // first.
        sink.messages.clear();
        InjectFailure(QString::fromLatin1(c.operation), FailMode::Raise, -1, QStringLiteral("Сбой чтения"));
        frmMiscSW* w = FromLauncher();
        // Cleared as soon as the window has loaded, so that the failure touches the load alone and
        // not the checks or the unloading.
        ClearFailures();
        ASSERT_TRUE(w);
        ASSERT_EQ(w->SelectedTabKey(), QStringLiteral("asse"));
        // Exactly one prompt is expected: the name of the procedure, then the injected text.
        EXPECT_EQ(sink.Prompts(), QStringList{"tabMisc_Click: Сбой чтения"});
        EXPECT_EQ(w->sbStatus->SimpleText(), c.status);
        EXPECT_EQ(w->chkUpdateCompNames->checkState(), c.preference);
        UnloadForms();
        Forms::RegisterForms();
    }
}
