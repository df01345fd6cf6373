/*
 * Drives the specification window with mouse events and checks that its two grids, the component
 * list, the execution tabs, the editor boxes, the previews and the menu agree on the chosen
 * record. The fixture sets up records and executions in globals first, then fills the window from
 * them and shows it, since click positions need a laid-out window. A grid click leads to a choice
 * in the list, and a list choice moves both grids; signal counts show that this does not run in
 * circles. The message sink must stay empty except where a failure is provoked.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "app/DesktopOpener.h"
#include "specification/SpecFirstDokuRow.h"
#include "ui/specification/SpecWindowFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/TabStrip.h"

// Three executions: the axle in all, the bushing only in "02", two screws
// under their group heading and a plate whose name takes three rows in
// "00"; the assembly drawing as the first document. The window shown with
// grid A, the first tab chosen, its list in the detailed view.
class SpecGridClicks : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        SetIsp({"00", "01", "02"});
        // Each execution gets the same assembly, mass and configuration; the texts beside the top
        // preview are compared with these values later.
        for (qsizetype v = 0; v < arrVar.RowCount(); ++v) {
            arrVar(VarAssePath, v) = QStringLiteral("/w/Pr1/АБВГ.301000.001 Кронштейн.SLDASM");
            arrVar(VarMass, v) = QStringLiteral("1,25");
            arrVar(VarConfig, v) = QStringLiteral("По умолчанию");
        }
        // One entry for each component in an execution: the axle is entered three times to be in
        // all three, the bushing once, in "02" alone. The plate's long name is what gives it three
        // rows in grid A.
        Add({{"3", "АБВГ.711.002 Ось", "00"},
             {"3", "АБВГ.711.002 Ось", "01"},
             {"3", "АБВГ.711.002 Ось", "02"},
             {"3", "АБВГ.711.003 Втулка", "02"},
             {"4", "Винт М4х10 ГОСТ 17473-80", "00"},
             {"4", "Винт М4х12 ГОСТ 17473-80", "00"},
             {"3", "АБВГ.711.005 Планка длинная с отверстиями под винты крепления крышки корпуса", "00"}});
        Spec::FirstDokuRow(doku, QStringLiteral("АБВГ.301000.001"), QString(), QStringLiteral("A3"), QString());
        // The path that the row "Сборочный чертеж" has to show in the top preview.
        arrOccu[0]->DrawPath = kDrawing;
        SetUpWindow(form);
        form.tsVars->ClearTabs();
        for (const char* t : {"00", "01", "02"})
            form.tsVars->AddTab(QString::fromUtf8(t));
        // Tabs are counted from 1, so tab 1 is "00" and tab 3 is "02".
        form.tsVars->SetSelectedItem(1);
        form.resize(1300, 900);
        form.show();
        form.mnuViewOccuDeta_Click();
        // The filling comes after the records, executions and tabs are set, because it makes the
        // grid and list rows that the tests look up.
        form.FillingSpecAndOccu(true, QString(), false, true, 0);
        form.TopAsseShow(0);
        // Starts with the border on, so that its removal on the drawing's row can be seen.
        form.picTopAsse->SetBorder3D(true);
        QApplication::processEvents();
    }

    // The user clicks a cell of the row, scrolled into view first.
    void ClickRow(int g, int row)
    {
        FlexGrid* grid = form.fgSpec[size_t(g)];
        grid->ShowCell(row, 4);
        // CellCentre is called after the scrolling, since it gives viewport coordinates, which
        // change when the grid scrolls.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(g, row));
    }
    // Does not scroll by itself: the tests call ClickRow on the same row first, which brings it
    // into view and makes it the current row.
    void RightPressRow(int g, int row)
    {
        FlexGrid* grid = form.fgSpec[size_t(g)];
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, CellCentre(g, row));
        QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, CellCentre(g, row));
    }
    QPoint CellCentre(int g, int row) const
    {
        const FlexGrid* grid = form.fgSpec[size_t(g)];
        return grid->visualRect(grid->model()->index(row, 4)).center();
    }
    // i counts from 1, as ListRowNamed returns it. The item is scrolled into view before its
    // rectangle is taken, for the same reason as in the grids.
    void ChooseListRow(int i)
    {
        ListItem* item = form.lvOccu->Item(i);
        form.lvOccu->scrollToItem(item);
        QTest::mouseClick(form.lvOccu->viewport(), Qt::LeftButton, {}, form.lvOccu->visualItemRect(item).center());
    }
    // Returns the first row below row 0 whose name is exactly sNaim, or 0 if there is none. A name
    // broken over several rows has to be asked for by the text of one row, such as "Планка длинная
    // с".
    int GridRowNamed(int g, const QString& sNaim) const
    {
        for (int r = 1; r < form.fgSpec[size_t(g)]->Rows(); ++r)
            if (form.fgSpec[size_t(g)]->TextMatrix(r, 4) == sNaim)
                return r;
        return 0;
    }
    // Compares just the start of the text, because the list writes designation and name together,
    // as in "АБВГ.711.002 Ось". Returns 0 if no item matches.
    int ListRowNamed(const QString& sStart) const
    {
        for (int i = 1; i <= form.lvOccu->ItemCount(); ++i)
            if (form.lvOccu->Item(i)->SubItem(2).startsWith(sStart))
                return i;
        return 0;
    }
    // Events are processed after the switch, so that grid B has its layout before the position of
    // a cell is asked for.
    void ShowGridB()
    {
        form.fgSpec[0]->hide();
        form.fgSpec[1]->show();
        QApplication::processEvents();
    }

    const QString kDrawing = QStringLiteral("/w/Pr1/АБВГ.301000.001 СБ Кронштейн.SLDDRW");
    // Declared before form, so the sink exists before the window is built and is destroyed after
    // it.
    RecordingMessageSink sink;
    frmSpec form;
};

TEST_F(SpecGridClicks, AContinuationRowChoosesItsRecordAndNothingHappensBeforeALoadOrOnRowZero)
{
    const int nPlate = GridRowNamed(0, QStringLiteral("Планка длинная с"));
    ASSERT_GT(nPlate, 0);
    ASSERT_EQ(form.fgSpec[0]->TextMatrix(nPlate + 2, 4), "крепления крышки корпуса");
    // The name takes the rows nPlate to nPlate + 2; a click on the last of them must lead back to
    // the record that starts two rows higher.
    ClickRow(0, nPlate + 2);
    ASSERT_NE(form.lvOccu->SelectedItem(), nullptr);
    EXPECT_TRUE(form.lvOccu->SelectedItem()->SubItem(2).startsWith(u"АБВГ.711.005 Планка"));
    EXPECT_TRUE(FieldText(form.txtNaim).startsWith(u"АБВГ.711.005\r\n"));
    EXPECT_FALSE(form.mbGridClick);
    EXPECT_TRUE(form.updatesEnabled());

    // The axle's row, then row 0 and the window before a load: nothing.
    ClickRow(0, GridRowNamed(0, QStringLiteral("Ось")));
    ListItem* axle = form.lvOccu->SelectedItem();
    ASSERT_TRUE(axle && axle->SubItem(2).startsWith(u"АБВГ.711.002 Ось"));
    // The spy starts after the axle's click, so it counts nothing but the two attempts below.
    QSignalSpy choices(form.lvOccu, &ListView::ItemClick);
    form.fgSpec[0]->SetRow(0);
    form.fgSpec_Click(0);
    const OccuArray loaded = arrOccu;
    // One entry stands for the state before a load. The array is cut before SetRow, because moving
    // the row also runs the click handling, and with the full array the plate would be chosen.
    arrOccu.resize(1);
    form.fgSpec[0]->SetRow(nPlate);
    form.fgSpec_Click(0);
    arrOccu = loaded;
    EXPECT_EQ(choices.count(), 0);
    EXPECT_EQ(form.lvOccu->SelectedItem(), axle);
    EXPECT_FALSE(form.mbGridClick);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, ARecordOfTheThirdExecutionOnlyChoosesItsTab)
{
    ShowGridB();
    const int nBush = GridRowNamed(1, QStringLiteral("Втулка"));
    ASSERT_GT(nBush, 0);
    // Tab 1, execution "00", is current here and its list has no bushing, so the click has to
    // change the tab and refill the list before it can choose the record.
    ClickRow(1, nBush);
    EXPECT_EQ(form.tsVars->SelectedItem(), 3);
    ASSERT_NE(form.lvOccu->SelectedItem(), nullptr);
    EXPECT_TRUE(form.lvOccu->SelectedItem()->SubItem(2).startsWith(u"АБВГ.711.003 Втулка"));
    EXPECT_TRUE(FieldText(form.txtNaim).startsWith(u"АБВГ.711.003\r\n"));
    // The list was refilled for "02": the screws of "00" are not in it.
    EXPECT_EQ(ListRowNamed(QStringLiteral("Винт")), 0);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, ARowOfTheSecondBlockOfExecutionsChoosesItsRecord)
{
    QStringList isp;
    // Replaces the three executions by "00" to "11". The records still belong to "00", "01" and
    // "02", so executions 10 and 11 have no components of their own.
    for (int e = 0; e < 12; ++e)
        isp << QStringLiteral("%1").arg(e, 2, 10, QChar(u'0'));
    SetIsp(isp);
    form.tsVars->ClearTabs();
    for (const QString& t : isp)
        form.tsVars->AddTab(t);
    form.tsVars->SetSelectedItem(1);
    form.FillingSpecAndOccu(true, QString(), false, true, 0);
    ShowGridB();
    // The bushing's row in the block of executions 10 and 11.
    const int nFirst = GridRowNamed(1, QStringLiteral("Втулка"));
    int nSecond = 0;
    // Searching on from the row after the first match finds the same name again in the next block.
    for (int r = nFirst + 1; r < form.fgSpec[1]->Rows() && nSecond == 0; ++r)
        if (form.fgSpec[1]->TextMatrix(r, 4) == u"Втулка")
            nSecond = r;
    ASSERT_GT(nSecond, 0);
    ClickRow(1, nSecond);
    // The clicked row is in the block of executions 10 and 11, yet the tab to be chosen is that of
    // "02", the execution that has the bushing.
    EXPECT_EQ(form.tsVars->SelectedItem(), 3);
    ASSERT_NE(form.lvOccu->SelectedItem(), nullptr);
    EXPECT_TRUE(form.lvOccu->SelectedItem()->SubItem(2).startsWith(u"АБВГ.711.003 Втулка"));
    // A head row of that block chooses nothing.
    QSignalSpy choices(form.lvOccu, &ListView::ItemClick);
    // Moving the current row is enough to run the click handling, so no mouse event is needed
    // here.
    form.fgSpec[1]->SetRow(nSecond - 9);
    EXPECT_EQ(choices.count(), 0);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, ARecordUnderATwoRowHeadingFillsTheHeadingBoxes)
{
    // The screws' heading over two rows, an empty row above it.
    const int nHead = GridRowNamed(1, QStringLiteral("Винты ГОСТ 17473-80"));
    // Also makes sure that nHead - 2, which is written to below, is at least row 1.
    ASSERT_GT(nHead, 2);
    // In the first block a grid row and its table row have the same number, so a row found in the
    // grid can be changed in arrSpB. The grid shows the change once FillingGridB has run again.
    form.arrSpB.Set(nHead - 2, SpecCol::Naim, QString());
    form.arrSpB.Set(nHead - 1, SpecCol::Naim, QStringLiteral("Винты с полукруглой"));
    form.arrSpB.Set(nHead, SpecCol::Naim, QStringLiteral("головкой ГОСТ 17473-80"));
    form.FillingGridB();
    ShowGridB();

    ClickRow(1, nHead + 1);
    // The rows of the heading are joined by a line break in the first box, and the size, which is
    // all that the record's own row holds, goes into the second.
    EXPECT_EQ(FieldText(form.txtHead[0]), "Винты с полукруглой\r\nголовкой ГОСТ 17473-80");
    EXPECT_EQ(FieldText(form.txtHead[1]), "М4х10");
    EXPECT_EQ(form.msHeadGroup, FieldText(form.txtHead[0]));
    EXPECT_TRUE(form.chkHead->isVisible());
    // The name box stays in view until chkHead is ticked; the tick swaps it for the two heading
    // boxes.
    EXPECT_FALSE(form.txtHead[0]->isVisible());
    EXPECT_TRUE(form.txtNaim->isVisible());
    QTest::mouseClick(form.chkHead, Qt::LeftButton);
    EXPECT_TRUE(form.txtHead[0]->isVisible() && form.txtHead[1]->isVisible());
    EXPECT_FALSE(form.txtNaim->isVisible());
    // The tick outlasts the choice of another record under the same heading, so the heading boxes
    // stay open and just the size changes.
    ClickRow(1, nHead + 2);
    EXPECT_EQ(FieldText(form.txtHead[1]), "М4х12");
    EXPECT_TRUE(form.txtHead[0]->isVisible());

    // The axle has no heading: boxes emptied, the box and heads hidden.
    ClickRow(1, GridRowNamed(1, QStringLiteral("Ось")));
    EXPECT_EQ(FieldText(form.txtHead[0]), "");
    EXPECT_EQ(form.msHeadSize, "");
    EXPECT_FALSE(form.chkHead->isVisible());
    EXPECT_FALSE(form.txtHead[0]->isVisible());
    EXPECT_TRUE(form.txtNaim->isVisible());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, TheAssemblyDrawingsRowShowsItsDrawingUntilAComponentWithoutDrawing)
{
    const int nDoc = GridRowNamed(0, QStringLiteral("Сборочный чертеж"));
    ASSERT_GT(nDoc, 0);
    // This row is a document and not a component: the assembly's drawing takes the top preview,
    // without configuration, mass or border, and the component's file name is empty.
    ClickRow(0, nDoc);
    EXPECT_EQ(form.picTopAsse->toolTip(), kDrawing);
    EXPECT_EQ(form.txtTopAsseFileName->text(), "АБВГ.301000.001 СБ Кронштейн.SLDDRW");
    EXPECT_EQ(form.lblTopAsseConfig->text(), "");
    EXPECT_EQ(form.lblTopAsseMass->text(), "");
    EXPECT_FALSE(form.picTopAsse->Border3D());
    EXPECT_EQ(form.txtOccuFileName->text(), "");

    // The axle has no drawing, so the top preview goes back to the assembly's model with its
    // border, and the mass "1,25" is shown with its unit.
    ClickRow(0, GridRowNamed(0, QStringLiteral("Ось")));
    EXPECT_EQ(form.picTopAsse->toolTip(), "/w/Pr1/АБВГ.301000.001 Кронштейн.SLDASM");
    EXPECT_EQ(form.txtTopAsseFileName->text(), "АБВГ.301000.001 Кронштейн.SLDASM");
    EXPECT_EQ(form.lblTopAsseConfig->text(), "По умолчанию");
    EXPECT_EQ(form.lblTopAsseMass->text(), "1,25 кг");
    EXPECT_TRUE(form.picTopAsse->Border3D());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, ChoosingAListRowPutsBothGridsOnItsRecordOnce)
{
    // The grids are laid out separately, so the record's row is looked up in each of them.
    const int nScrewA = GridRowNamed(0, QStringLiteral("М4х10"));
    const int nScrewB = GridRowNamed(1, QStringLiteral("М4х10"));
    ASSERT_GT(nScrewA, 0);
    ASSERT_GT(nScrewB, 0);
    // The three spies would catch a loop: a move in a grid runs its click handling, which can
    // itself choose a row of the list.
    QSignalSpy movesA(form.fgSpec[0], &FlexGrid::RowColChange);
    QSignalSpy movesB(form.fgSpec[1], &FlexGrid::RowColChange);
    QSignalSpy choices(form.lvOccu, &ListView::ItemClick);

    ChooseListRow(ListRowNamed(QStringLiteral("Винт М4х10")));
    EXPECT_EQ(form.fgSpec[0]->Row(), nScrewA);
    EXPECT_EQ(form.fgSpec[1]->Row(), nScrewB);
    EXPECT_EQ(movesA.count(), 1);
    EXPECT_EQ(movesB.count(), 1);
    // Only the user's choice: the grids' handling did not choose it again.
    EXPECT_EQ(choices.count(), 1);
    EXPECT_EQ(FieldText(form.txtHead[0]), "Винты ГОСТ 17473-80");
    EXPECT_EQ(FieldText(form.txtHead[1]), "М4х10");
    EXPECT_FALSE(form.mbGridClick);
    EXPECT_TRUE(form.updatesEnabled());

    // Already there: the click handling runs without a move.
    form.txtHead[0]->clear();
    // The box was emptied by hand and the grids are already on the row, so its text can come back
    // only if the handling runs without a RowColChange.
    ChooseListRow(ListRowNamed(QStringLiteral("Винт М4х10")));
    EXPECT_EQ(movesA.count(), 1);
    EXPECT_EQ(FieldText(form.txtHead[0]), "Винты ГОСТ 17473-80");

    // An excluded line leaves both grids where they are.
    const int nAxle = ListRowNamed(QStringLiteral("АБВГ.711.002 Ось"));
    // The tool tip text of a list item is the index of its record in arrOccu. The dash at the
    // start of LineNew is what makes the line count as excluded.
    arrOccu[form.lvOccu->Item(nAxle)->ToolTipText().toInt()]->LineNew = QStringLiteral("—АБВГ.711.002 Ось");
    ChooseListRow(nAxle);
    EXPECT_EQ(form.fgSpec[0]->Row(), nScrewA);
    EXPECT_EQ(form.fgSpec[1]->Row(), nScrewB);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, TheRightButtonPreparesTheMenuForTheRecordOfTheRow)
{
    const int nPlate = GridRowNamed(0, QStringLiteral("Планка длинная с"));
    // The plate takes the rows nPlate to nPlate + 2, so nPlate + 3 is the row right under it and
    // nPlate - 1 the empty row above it.
    ASSERT_GT(nPlate, 0);
    // A heading row written right under the plate's last row.
    form.fgSpec[0]->SetTextMatrix(nPlate + 3, 4, QStringLiteral("Заголовок"));
    // Rows without a component file: their menu offers the quantity.
    form.mnuOccuChangeKoli->setVisible(false);
    {
        // Collects the menus that the window pops up while this block runs, so the test can count
        // them.
        PopupMenuRecording popups;
        ClickRow(0, nPlate + 3);
        RightPressRow(0, nPlate + 3);
        ASSERT_EQ(popups.menus.size(), 1);
        EXPECT_EQ(popups.menus[0], form.mnuOccu);
        // The record above was looked up with the heading in its name: not listed.
        EXPECT_FALSE(form.mnuOccuChangeKoli->isVisible());

        // A continuation row of the plate. Its record is found, so the quantity entry, hidden by
        // hand at the start, has to become visible.
        ClickRow(0, nPlate + 1);
        RightPressRow(0, nPlate + 1);
        ASSERT_EQ(popups.menus.size(), 2);
        EXPECT_TRUE(form.mnuOccuChangeKoli->isVisible());

        // An empty row and the left button pop nothing.
        ClickRow(0, nPlate - 1);
        RightPressRow(0, nPlate - 1);
        QTest::mouseClick(form.fgSpec[0]->viewport(), Qt::LeftButton, {}, CellCentre(0, nPlate));
        EXPECT_EQ(popups.menus.size(), 2);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecGridClicks, AFailureEndsTheClickWithItsMessageAndGivesEverythingBack)
{
    // The plate's record is gone while its row is still listed.
    const int nPlate = ListRowNamed(QStringLiteral("АБВГ.711.005 Планка"));
    const int nRecord = form.lvOccu->Item(nPlate)->ToolTipText().toInt();
    // With one entry left the array would look as it does before a load and the click would do
    // nothing, so the index must be above 1 for the failure to occur.
    ASSERT_GT(nRecord, 1);
    // Cuts off the plate's record and whatever follows it: nRecord is now one past the last index,
    // while the list and the grids still show the row.
    arrOccu.resize(nRecord);
    ClickRow(0, GridRowNamed(0, QStringLiteral("Планка длинная с")));
    // The press moved the row and the release clicked it: each run reports.
    ASSERT_EQ(sink.messages.size(), 2);
    for (const auto& m : sink.messages)
        EXPECT_EQ(m.prompt, QStringLiteral("fgSpec_Click: Индекс вне допустимого диапазона"));
    EXPECT_FALSE(form.mbGridClick);
    // Updates have to be enabled again on the failing path too, or the window would no longer
    // repaint.
    EXPECT_TRUE(form.updatesEnabled());
}

TEST_F(SpecGridClicks, ThePreviewBoxesAndTheirPointer)
{
    const int nAxle = ListRowNamed(QStringLiteral("АБВГ.711.002 Ось"));
    // The axle gets a model file but no drawing, so the two preview boxes must react differently
    // when ticked.
    arrOccu[form.lvOccu->Item(nAxle)->ToolTipText().toInt()]->FullFileName =
        QStringLiteral("/w/Pr1/АБВГ.711.002 Ось.SLDPRT");
    ChooseListRow(nAxle);
    // What an earlier record left in the drawing's preview.
    form.ModelPictureShow(form.picOccuDraw, QStringLiteral("/w/Pr1/Другой.SLDDRW"));
    form.txtOccuDrawFileName->setText(QStringLiteral("Другой.SLDDRW"));
    // No drawing for the axle: ticking clears picture and name.
    QTest::mouseClick(form.chkOccuDrawShow, Qt::LeftButton);
    EXPECT_EQ(form.picOccuDraw->toolTip(), "");
    EXPECT_EQ(form.txtOccuDrawFileName->text(), "");
    QTest::mouseClick(form.chkOccuShow, Qt::LeftButton);
    EXPECT_EQ(form.picOccuModel->toolTip(), "/w/Pr1/АБВГ.711.002 Ось.SLDPRT");
    QTest::mouseClick(form.chkOccuShow, Qt::LeftButton);
    EXPECT_EQ(form.picOccuModel->toolTip(), "");

    // An empty list: ticking changes nothing.
    form.lvOccu->ClearItems();
    form.ModelPictureShow(form.picOccuModel, QStringLiteral("/w/Pr1/Ось.SLDPRT"));
    // With no item in the list there is no record to show or to clear for, so the path put in by
    // hand has to survive the tick.
    QTest::mouseClick(form.chkOccuShow, Qt::LeftButton);
    EXPECT_EQ(form.picOccuModel->toolTip(), "/w/Pr1/Ось.SLDPRT");

    QStringList opened;
    // Records the paths and opens nothing. The lambda refers to the local list, so the opener has
    // to be reset before the test returns; the checks up to the reset are of the kind that does
    // not leave the function early.
    Commun::SetDesktopOpener([&opened](const QString& s) {
        opened << s;
        return true;
    });
    const QPoint at = form.picTopAsse->rect().center();
    // The pointer's shape depends on what the box under it shows, so the mouse is moved over the
    // box before the shape is read.
    QTest::mouseMove(form.picTopAsse, at);
    EXPECT_EQ(form.picTopAsse->cursor().shape(), Qt::PointingHandCursor);
    // The right button must open nothing; the left one hands over the path that the preview also
    // has as its tool tip.
    QTest::mouseClick(form.picTopAsse, Qt::RightButton, {}, at);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(form.picTopAsse, Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, QStringList{"/w/Pr1/АБВГ.301000.001 Кронштейн.SLDASM"});
    // An empty preview: the plain pointer, nothing opened.
    form.ModelPictureShow(form.picOccuDraw, QString());
    QTest::mouseMove(form.picOccuDraw, form.picOccuDraw->rect().center());
    EXPECT_EQ(form.picOccuDraw->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(form.picOccuDraw, Qt::LeftButton, {}, form.picOccuDraw->rect().center());
    EXPECT_EQ(opened.size(), 1);
    Commun::SetDesktopOpener({});
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
