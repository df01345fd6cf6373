/*
 * Checks what follows when a row of the specification window's component list is chosen: the
 * record editor, section buttons, name suggestions, status bar and menus must match the record
 * behind the row. Records built by OccuListOf go through List into the global arrOccu, FillingOccu
 * turns them into rows, and Choose or RightPress then sends real mouse events to the list. Rows
 * and records both count from 1, so row n stands for arrOccu[n]. Settings are globals too, so a
 * test that changes one does it before the click that should see it. An error inside a handler
 * arrives as a message in sink, hence the closing checks that sink is empty.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "app/Globals.h"
#include "specification/OccuList.h"
#include "specification/OccuListRecords.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

// A shown specification window in its detailed component view, grid A
// shown, with the tabs of nExecutions executions ("00", "01"), the first
// chosen, and the section colours its load gives.
class SpecRecordChoice : public SettingsTest {
protected:
    // The settings are assigned before the window is constructed, and the grids, the edit data and
    // the project folder are in place before it is shown and switched to the detailed view.
    void SetUp() override
    {
        SettingsTest::SetUp();
        cfgOccuNameSpecFrom = QStringLiteral("0");
        cfgVariantSpec = QStringLiteral("0");
        form = std::make_unique<frmSpec>();
        form->SpecGridsSetup();
        form->DataEdit();
        form->SetProjDir(QStringLiteral("/w/Pr1"));
        // The six colours all differ, so comparing a picture box's BackColor with one of them
        // tells which section was applied.
        form->mnColorSbor = QColor(102, 204, 51);
        form->mnColorDeta = QColor(246, 248, 52);
        form->mnColorStan = QColor(200, 73, 255);
        form->mnColorPrch = QColor(0, 153, 255);
        form->mnColorMate = QColor(255, 153, 51);
        form->mnColorOthe = QColor(5, 55, 105);
        form->resize(1300, 900);
        // The window has to be shown: Qt reports isVisible as false for children of a hidden
        // window, and the clicks need rows that are laid out.
        form->show();
        form->mnuViewOccuDeta_Click();
    }
    void TearDown() override
    {
        // The window goes first, so that it does not outlive what the base fixture tears down.
        form.reset();
        SettingsTest::TearDown();
    }

    // The records listed for the first of nExecutions executions.
    void List(const OccuArray& records, int nExecutions = 1)
    {
        // Each column of arrVar is one execution, and its VarIsp field gives both the execution's
        // name and the caption of its tab.
        arrVar = Table2D(VarFieldCount, nExecutions);
        form->tsVars->ClearTabs();
        for (int v = 0; v < nExecutions; ++v) {
            // One digit after the zero keeps the names two characters long for up to ten
            // executions.
            arrVar(VarIsp, v) = QStringLiteral("0%1").arg(v);
            form->tsVars->AddTab(arrVar(VarIsp, v));
        }
        // Tabs count from 1, so this is execution "00".
        form->tsVars->SetSelectedItem(1);
        // The global list has to be replaced before FillingOccu, which is not handed the records.
        arrOccu = records;
        form->FillingOccu(QString(), 0);
        // Pending layout events run here, so that RowCentre afterwards measures the rows where the
        // clicks will land.
        QApplication::processEvents();
    }
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    QPoint RowCentre(int row) const { return form->lvOccu->visualItemRect(form->lvOccu->Item(row)).center(); }
    // The user clicks row `row` of the list.
    void Choose(int row) { QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(row)); }
    // The menu pops on the press; the button is let go after, as a user's is
    // (a button left down spoils the next test's clicks).
    void RightPress(const QPoint& at)
    {
        QTest::mousePress(form->lvOccu->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(form->lvOccu->viewport(), Qt::RightButton, {}, at);
    }
    // Text and image key are joined by "|", as in "АБВГ.711.002 Ось|othe", so that one comparison
    // covers the order, the names and the section pictures.
    QStringList Suggestions() const
    {
        QStringList texts;
        for (int i = 0; i < form->imcNaim->count(); ++i)
            texts << form->imcNaim->itemText(i) + u'|' + form->imcNaim->ItemImage(i);
        return texts;
    }
    // Selected and Enabled report in this order, and the six-value lists in the tests depend on
    // it: true in second place means optDeta.
    std::array<QRadioButton*, 6> Options() const
    {
        return {form->optSbor, form->optDeta, form->optStan, form->optPrch, form->optMate, form->optOthe};
    }
    QList<bool> Selected() const
    {
        QList<bool> on;
        for (QRadioButton* o : Options())
            on << o->isChecked();
        return on;
    }
    QList<bool> Enabled() const
    {
        QList<bool> on;
        for (QRadioButton* o : Options())
            on << o->isEnabled();
        return on;
    }
    // Compares pixels, because an icon keeps no key of the picture it was made from. The icon is
    // asked for the picture's own size, so that equal pictures give equal images.
    static bool Shows(const QPushButton* button, const QPixmap& picture)
    {
        return button->icon().pixmap(picture.size()).toImage() == picture.toImage();
    }

    // Declared before form, so it is constructed earlier and destroyed later than the window whose
    // messages it collects.
    RecordingMessageSink sink;
    std::unique_ptr<frmSpec> form;
};

TEST_F(SpecRecordChoice, ChoosingARowFillsTheRecordEditor)
{
    // The first line has everything the editor must take apart: "—" and "СБ" are dropped, "[Прим]"
    // goes to the remark box, and the rest becomes a designation line and a name line. In these
    // lists the third value is the section, the fourth the item number and the seventh the model
    // file, empty in the last record.
    auto records = OccuListOf({
        {"00", "—СБ АБВГ.301256.005 Рама сварная [Прим]", "2", "1"},
        {"00", "СБ Рама", "2", "2"},
        {"00", "Болт М8-6gx25.58.019 ГОСТ 7798-70 {К1}", "4", "3", "1", "", ""},
    });
    // The bolt gets a material so that the empty label checked at the end shows the value being
    // withheld, not missing.
    records[3]->Material = QStringLiteral("Сталь 35");
    clsOccu& frame = *records[1];
    frame.ObozNew = QStringLiteral("АБВГ.301256.005");
    frame.DescNew = QStringLiteral("Рама сварная");
    frame.SnumNew = QStringLiteral("И-17");
    frame.RefDes = QStringLiteral("A1");
    frame.Material = QStringLiteral("Сталь 20");
    frame.Mass = QStringLiteral("2,5");
    frame.Filename = QStringLiteral("АБВГ.301256.005 Рама сварная.SLDASM");
    frame.FullFileName = QStringLiteral("/w/Pr1/") + frame.Filename;
    List(records);

    Choose(1);
    EXPECT_EQ(FieldText(form->txtNaim), "АБВГ.301256.005\r\nРама сварная");
    EXPECT_EQ(FieldText(form->txtPrim), "Прим");
    EXPECT_EQ(form->txtPartNumber->text(), "АБВГ.301256.005");
    EXPECT_EQ(form->txtDescription->text(), "Рама сварная");
    EXPECT_EQ(form->txtStockNumber->text(), "И-17");
    EXPECT_EQ(form->txtRefDes->text(), "A1");
    EXPECT_EQ(form->txtOccuFileName->text(), frame.Filename);
    EXPECT_EQ(form->txtOccuFileName->toolTip(), frame.Filename);
    // A name longer than its box shows its start; a file name longer than
    // its preview ends in «…».
    EXPECT_EQ(form->txtPartNumber->cursorPosition(), 0);
    // Without its last character, the ellipsis, the shown text must be the beginning of the full
    // file name.
    const QString sShown = form->txtOccuFileName->ShownText();
    EXPECT_TRUE(sShown.endsWith(u'…') && frame.Filename.startsWith(sShown.chopped(1))) << sShown.toStdString();
    EXPECT_EQ(form->sbOccu->Panel(QStringLiteral("state"))->Text(), frame.FullFileName);
    EXPECT_EQ(form->lblOccuMate->text(), "Сталь 20");
    EXPECT_EQ(form->lblOccuMass->text(), "2,5");

    // This record has no remark, so the text left by row 1 must be cleared.
    Choose(2);
    EXPECT_EQ(FieldText(form->txtNaim), "Рама");
    EXPECT_EQ(FieldText(form->txtPrim), "");

    // Without a model file the material and mass are not shown.
    Choose(3);
    // The part in braces stays in the name but moves to a line of its own.
    EXPECT_EQ(FieldText(form->txtNaim), "Болт М8-6gx25.58.019 ГОСТ 7798-70\r\n{К1}");
    EXPECT_EQ(form->lblOccuMate->text(), "");
    // The flag and the lock on repainting belong to the handler's run, so neither may remain after
    // the click.
    EXPECT_FALSE(form->mbItemClick);
    EXPECT_TRUE(form->updatesEnabled());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, NameSuggestionsComeFromThePickListOfTheSection)
{
    // The pick lists have three columns and start without rows. For standard parts the third
    // column holds the whole name; for assemblies the second holds the designation and the third
    // the name.
    form->arrStan = Table2D(3, 0);
    for (const char* r : {"Болт M8x25 ГОСТ 7798-70", "Болт M10x30 ГОСТ 7798-70", "Винт M8 ГОСТ 17473-80"})
        form->arrStan.AppendRow({QString(), QString(), QString::fromUtf8(r)});
    form->arrSbor = Table2D(3, 0);
    form->arrSbor.AppendRow({"1", "АБВГ.301256.005", "Рама"});
    form->arrSbor.AppendRow({"2", "АБВГ.711.002", "Ось"});
    arrStandards = QStringList{"ГОСТ", "ОСТ"};
    List(OccuListOf({
        {"00", "Болт М8 GOST 7798-70", "4", "1", "1", "", "Болт.SLDPRT"},
        {"00", "Болт М8 ГОСТ 7798-70", "4", "2", "1", "", "Болт M8x25.SLDPRT"},
        {"00", "АБВГ.301256.001 Корпус", "2", "3"},
    }));

    Choose(1);
    // Row 1 gets both bolts but not the screw. Row 2, with "ГОСТ" in its name and "M8x25" in its
    // file name, is left with the one bolt of that size.
    EXPECT_EQ(Suggestions(), (QStringList{"Болт M8x25 ГОСТ 7798-70|stan", "Болт M10x30 ГОСТ 7798-70|stan"}));
    Choose(2);
    EXPECT_EQ(Suggestions(), QStringList{"Болт M8x25 ГОСТ 7798-70|stan"});
    Choose(3);
    // Both entries of arrSbor are offered, but with different pictures: "sbor" for the one with
    // "1" in its first column, "othe" for the one with "2".
    EXPECT_EQ(Suggestions(), (QStringList{"АБВГ.301256.005 Рама|sbor", "АБВГ.711.002 Ось|othe"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, TheRecordsSectionIsPressedAndTheOthersOfferedByKind)
{
    List(OccuListOf({
        {"00", "АБВГ.711.002 Ось", "3", "1"},
        {"00", "Комплект ЗИП", "7", "2"},
        {"00", "Клей БФ-2", "5", "3"},
    }));
    Choose(1);
    EXPECT_EQ(Selected(), (QList<bool>{false, true, false, false, false, false}));
    // A detail with a designation is offered every section except the standard parts; its own
    // button is both pressed and enabled.
    EXPECT_EQ(Enabled(), (QList<bool>{true, true, false, true, true, true}));
    // The menu writes the record's own section in capitals and leaves the others in ordinary case.
    EXPECT_EQ(form->mnuOccuDeta->text(), "&ДЕТАЛИ");
    EXPECT_EQ(form->mnuOccuSbor->text(), "&Сборочные единицы");
    EXPECT_FALSE(form->mnuOccuStan->isEnabled());
    // The selection's click went no further than the colours.
    EXPECT_EQ(form->picLimit[0]->BackColor(), form->mnColorDeta);
    EXPECT_TRUE(Shows(form->cmdApply[0], form->ilApply.Picture("onedeta")));

    Choose(2);
    // Section "7" has none of the six buttons, so the press left by row 1 must go. Qt radio
    // buttons are auto-exclusive by default, and then setChecked(false) alone does not release the
    // pressed one.
    EXPECT_EQ(Selected(), (QList<bool>{false, false, false, false, false, false}));

    // With this setting on, the same detail is left with its own section as the only one offered.
    // Row 2 was chosen in between, so this click is a real change of row.
    cfgObozRecognition = true;
    Choose(1);
    EXPECT_EQ(Enabled(), (QList<bool>{false, true, false, false, false, false}));
    EXPECT_FALSE(form->mnuOccuMate->menuAction()->isEnabled());

    // The user's own press of a section runs the head of its click.
    Choose(3);
    // Set after the row is chosen, so the click on optMate is the first to see it.
    cfgAutosorting = true;
    // QAbstractButton::click does nothing on a disabled button, so the checks below also need this
    // section to be offered for the glue.
    form->optMate->click();
    EXPECT_TRUE(form->optMate->isChecked());
    EXPECT_EQ(form->picLimit[1]->BackColor(), form->mnColorMate);
    EXPECT_FALSE(form->cmdMove[0]->isEnabled());
    EXPECT_FALSE(form->mnuOccuDown->isEnabled());
    EXPECT_TRUE(Shows(form->cmdApply[2], form->ilApply.Picture("ispmate")));
    EXPECT_TRUE(Shows(form->cmdMove[1], form->ilOccu.Picture("matedown")));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, ApplyAndItemCommandsFollowTheRunAndTheExecutions)
{
    auto records = OccuListOf({
        {"00", "А", "3", "3"},
        {"00", "—А", "3", "3"},
        {"00", "А", "3", "3"},
        {"00", "Б", "3", "4"},
        {"00", "В", "5", "5", "1", "", ""},
    });
    records[1]->PoziAsPrev = QStringLiteral("1");
    // A virtual component is set up with both the marker as its file name and the flag.
    records[5]->Filename = OccuList::kVirtualCompMarker;
    records[5]->ThisVirtComp = true;
    qsizetype nRun = 0;
    arrOccu = records;
    // The run is the three neighbouring records named "А", so nRun becomes 3. The one with a
    // leading "—" is part of the run but does not go into the specification, so the result is 2.
    EXPECT_EQ(form->CountInToSpec(1, "00", "А", nRun), 2);
    EXPECT_EQ(nRun, 3);

    struct Case {
        int nExecutions;
        int row;
        bool apply1;
        bool apply2;
        bool asPrevEnabled;
        bool asPrevChecked;
    };
    // Row 1 belongs to the run of three, so cmdApply[1] is on; row 4 stands alone, so it is off.
    // cmdApply[2] and mnuPoziAsPrev need a second execution, and the virtual component of row 5 is
    // refused cmdApply[2] even then. The mark put in records[1] shows as a tick in the second case
    // but not with one execution.
    const Case cases[] = {
        {1, 1, true, false, false, false},
        {2, 1, true, true, true, true},
        {2, 4, false, true, true, false},
        {2, 5, false, false, true, false},
    };
    for (const Case& c : cases) {
        // The trace number holds both values: two executions and row 4 give 24.
        SCOPED_TRACE(c.nExecutions * 10 + c.row);
        // The list is filled anew for each case, because the number of executions changes the tabs
        // and the state of the commands.
        List(records, c.nExecutions);
        Choose(c.row);
        EXPECT_TRUE(form->cmdApply[0]->isEnabled());
        EXPECT_EQ(form->cmdApply[1]->isEnabled(), c.apply1);
        EXPECT_EQ(form->cmdApply[2]->isEnabled(), c.apply2);
        EXPECT_EQ(form->mnuPoziAsPrev->isEnabled(), c.asPrevEnabled);
        EXPECT_EQ(form->mnuPoziAsPrev->isChecked(), c.asPrevChecked);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, SectionItemsOfTheComponentMenuByKind)
{
    auto records = OccuListOf({
        {"00", "Клей", "5", "1", "1", "", ""},
        {"00", "Пульт", "5", "2", "1", "", "Пульт.IAM"},
        {"00", "Пульт 2", "5", "3"},
    });
    records[2]->PartOfBoughtArticle = true;
    List(records);

    ListItem* noComp = form->lvOccu->Item(1);
    // The icon key joins "nocomp", for a record without a model file, with the section word
    // "prch". The test stops here if it differs, since the menu checks below rest on it.
    ASSERT_EQ(noComp->SmallIcon(), "nocompprch");
    // Called directly, without opening the menu: QAction::isVisible reads the action's own flag
    // and can be checked while the menu is closed.
    form->MenuKoliVisible(noComp);
    for (QAction* a : {form->mnuOccuApplyCur, form->mnuOccuFileToNaim, form->mnuOccuAttrToNaim, form->mnuOccuSepa6})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(form->mnuOccuChangeKoli->isVisible());

    // A record with a model file turns the choice round: the items that work on the component
    // appear and the change of quantity goes. The separator is hidden in both cases.
    form->MenuKoliVisible(form->lvOccu->Item(2));
    for (QAction* a : {form->mnuOccuApplyCur, form->mnuOccuFileToNaim, form->mnuOccuAttrToNaim})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(form->mnuOccuSepa6->isVisible());
    EXPECT_FALSE(form->mnuOccuChangeKoli->isVisible());

    // A bought assembly may hold component parts; a part file may not.
    Choose(2);
    EXPECT_TRUE(form->mnuOccuPartOfBoughtArticle->isEnabled());
    EXPECT_TRUE(form->mnuOccuPartOfBoughtArticle->isChecked());
    EXPECT_FALSE(form->mnuOccuZagotDlya->isVisible());
    EXPECT_FALSE(form->mnuSubstitute->menuAction()->isEnabled());
    Choose(3);
    EXPECT_FALSE(form->mnuOccuPartOfBoughtArticle->isEnabled());

    // A virtual component may be a blank; a detail's production variant can
    // only be removed.
    auto more = OccuListOf({
        {"00", "Лист", "5", "1", "1", "", ""},
        {"00", "АБВГ.711.002 Ось", "3", "2"},
    });
    // The first record becomes a virtual component marked as a blank, the second a detail that
    // already has a production variant.
    more[1]->Filename = OccuList::kVirtualCompMarker;
    more[1]->ThisVirtComp = true;
    more[1]->ThisZagot = true;
    more[2]->ThisSubstitute = true;
    List(more);
    Choose(1);
    EXPECT_TRUE(form->mnuOccuZagotDlya->isVisible());
    EXPECT_TRUE(form->mnuOccuZagotDlya->isEnabled());
    EXPECT_TRUE(form->mnuOccuZagotDlya->isChecked());
    EXPECT_TRUE(form->mnuOccuPartOfBoughtArticle->isEnabled());
    Choose(2);
    EXPECT_FALSE(form->mnuOccuZagotDlya->isVisible());
    EXPECT_TRUE(form->mnuSubstitute->menuAction()->isEnabled());
    EXPECT_FALSE(form->mnuSubstituteAdd->isEnabled());
    EXPECT_TRUE(form->mnuSubstituteDel->isEnabled());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, ARecordWithoutItemNumberPutsTheGridsOnTheirFirstRowAndHidesTheHeadings)
{
    // The second record has an empty item number, so there is no grid row to go to.
    List(OccuListOf({{"00", "Ось", "3", "1"}, {"00", "Прочее", "9", ""}}));
    // The heading is shown and filled, and below the grid is moved to row 5, so that the hidden
    // empty box and row 0 can only come from the choice.
    form->txtHead[0]->show();
    form->txtHead[0]->setPlainText(QStringLiteral("Заголовок"));
    form->fgSpec[0]->SetRow(5);
    Choose(2);
    EXPECT_TRUE(form->txtHead[0]->isHidden());
    EXPECT_EQ(FieldText(form->txtHead[0]), "");
    EXPECT_FALSE(form->txtNaim->isHidden());
    EXPECT_EQ(form->fgSpec[0]->Row(), 0);
    EXPECT_EQ(form->fgSpec[1]->Row(), 0);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, ButtonPicturesComeFromTheSectionWordAndStayForKeysWithoutOne)
{
    form->ControlsColor(QStringLiteral("vcsbor"));
    // The keys in ilApply join a word for the button, "one", "cur" or "isp", with the section
    // word; in ilOccu the section word comes first, as in "sborup".
    const char* const applied[] = {"onesbor", "cursbor", "ispsbor"};
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(Shows(form->cmdApply[b], form->ilApply.Picture(applied[b]))) << b;
    EXPECT_TRUE(Shows(form->cmdMove[0], form->ilOccu.Picture("sborup")));
    EXPECT_TRUE(Shows(form->cmdMove[1], form->ilOccu.Picture("sbordown")));

    // After this key the buttons must still show the pictures of the call above.
    form->ControlsColor(QStringLiteral("sbor_lock"));
    EXPECT_TRUE(Shows(form->cmdApply[1], form->ilApply.Picture("cursbor")));
    EXPECT_TRUE(Shows(form->cmdMove[0], form->ilOccu.Picture("sborup")));
}

TEST_F(SpecRecordChoice, TheRightButtonChoosesTheRowUnderThePointerAndPopsItsMenu)
{
    List(OccuListOf({{"00", "Ось", "3", "1"}, {"00", "Втулка", "3", "2"}, {"00", "Корпус", "3", "3"}}));
    // Must exist before the first press, since the menu pops during the press and not on the
    // release.
    PopupMenuRecording popups;

    RightPress(RowCentre(3));
    EXPECT_EQ(form->lvOccu->SelectedItem(), form->lvOccu->Item(3));
    EXPECT_EQ(FieldText(form->txtNaim), "Корпус");
    ASSERT_EQ(popups.menus.size(), 1);
    EXPECT_EQ(popups.menus[0]->title(), "&Компонент сборки");

    // Below the last row: the last row; the left button pops nothing.
    Choose(1);
    // Three pixels above the viewport's lower edge is still inside the list but below its three
    // rows. Choose(1) has moved the selection away, so row 3 must be chosen again.
    RightPress(QPoint(5, form->lvOccu->viewport()->height() - 3));
    EXPECT_EQ(form->lvOccu->SelectedItem(), form->lvOccu->Item(3));
    QTest::mousePress(form->lvOccu->viewport(), Qt::LeftButton, {}, RowCentre(2));
    // Two right presses have given two menus, and the left press added none.
    EXPECT_EQ(popups.menus.size(), 2);

    // With nothing selected, a right press neither selects the row under the pointer nor pops a
    // menu, so the count stays at 2.
    form->lvOccu->SetSelectedItem(nullptr);
    RightPress(RowCentre(2));
    EXPECT_EQ(form->lvOccu->SelectedItem(), nullptr);
    EXPECT_EQ(popups.menus.size(), 2);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, InTheDatabaseListTheRowGoesToTheNameBoxAndPrepareTheDatabaseMenu)
{
    form->mnuViewEditData_Click();
    ListView* list = form->lvOccu;
    // The rows are entered by hand under the caption of the materials, and the menu texts checked
    // below speak of a material accordingly.
    list->SetColumnCaption(0, QStringLiteral("Материалы"));
    ListItem* steel = list->AddItem(QStringLiteral("Сталь 20 ГОСТ 1050-2013"));
    steel->SetSubItem(2, QStringLiteral("ГОСТ 1050-2013"));
    ListItem* named = list->AddItem(QStringLiteral("Лента ЛС-1"));
    named->SetSubItem(1, QStringLiteral("Лента"));
    // Another row is selected first, so the right press has to move the selection to the steel.
    list->SetSelectedItem(named);
    QApplication::processEvents();
    PopupMenuRecording popups;

    RightPress(list->visualItemRect(steel).center());
    EXPECT_EQ(list->SelectedItem(), steel);
    ASSERT_EQ(popups.menus.size(), 1);
    EXPECT_EQ(popups.menus[0], form->mnuData);
    EXPECT_EQ(FieldText(form->txtNaim), "Сталь 20 ГОСТ 1050-2013");
    // What is missing can be added and what is present can be changed. The steel has no sub-item
    // 1, so the name can only be added; its sub-item 2 is filled, so the document can only be
    // changed.
    EXPECT_TRUE(form->mnuDataNameAdd->isEnabled());
    EXPECT_FALSE(form->mnuDataNameChange->isEnabled());
    EXPECT_FALSE(form->mnuDataDocumAdd->isEnabled());
    EXPECT_TRUE(form->mnuDataDocumChange->isEnabled());
    EXPECT_EQ(form->mnuDataRecordChange->text(), "&Изменить запись материала...");
    EXPECT_EQ(form->mnuDataRecordDel->text(), "&Удалить запись материала из БД");

    // Delete in the list runs the list's delete button.
    QSignalSpy deletes(form->cmdDataDel, &QPushButton::clicked);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(deletes.count(), 1);
    // Insert serves as the counter-check: the count stays at 1, so the button answers to Delete
    // and not to any key.
    QTest::keyClick(list, Qt::Key_Insert);
    EXPECT_EQ(deletes.count(), 1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecRecordChoice, AFailureEndsTheChoiceWithTheMoveCommandsOffAndEverythingGivenBack)
{
    List(OccuListOf({{"00", "Ось", "3", "1"}, {"00", "Втулка", "3", "2"}}));
    // The move command must be on beforehand, or finding it off later would prove nothing.
    ASSERT_TRUE(form->cmdMove[0]->isEnabled());
    // The second record is gone while its row is still listed.
    arrOccu.resize(2);

    Choose(2);
    ASSERT_EQ(sink.messages.size(), 1);
    // The message opens with the handler's name, followed by the index error.
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("lvOccu_ItemClick: \r\n\r\nИндекс вне допустимого диапазона"));
    for (QPushButton* move : form->cmdMove)
        EXPECT_FALSE(move->isEnabled());
    EXPECT_FALSE(form->mnuOccuUp->isEnabled());
    EXPECT_FALSE(form->mnuOccuDown->isEnabled());
    EXPECT_FALSE(form->mbItemClick);
    EXPECT_TRUE(form->updatesEnabled());

    // The right button on that row reports the same and still pops the menu.
    PopupMenuRecording popups;
    // One more failed choice makes two messages, but popups was created after the first, so it
    // holds one menu.
    RightPress(RowCentre(2));
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(popups.menus.size(), 1);
    EXPECT_TRUE(form->mnuOccuApplyCur->isVisible());

    // Chosen for a grid click, the lock stays for the grid click to release.
    form->mbGridClick = true;
    Choose(1);
    EXPECT_FALSE(form->updatesEnabled());
    EXPECT_FALSE(form->mbItemClick);
    // No grid click is running to undo this, so the test itself clears the flag and turns updates
    // on again.
    form->mbGridClick = false;
    form->setUpdatesEnabled(true);
}
