/*
 * Drives a shown specification window the way a user would and checks what each command leaves in
 * the records, the grid, the database and the message sink. A test lists its records with List,
 * picks a row with Choose, retypes the name or note with TypeLines and then applies or moves; the
 * typed text belongs to whichever row was chosen before it. The window works on the global
 * arrOccu, which a command may reorder or refill, so records are found again by a tag in CompName
 * and not by index. The settings that steer recognition, sorting and part numbers are globals too,
 * so SetUp fixes the ones these cases depend on.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "SpecWindowFixture.h"
#include "UserTyping.h"
#include "app/Commun.h"
#include "app/SettingsStore.h"
#include "database/clsHalvin.h"
#include "specification/OccuListRecords.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"

// A shown specification window in its detailed component view with grid A,
// the demo database's empty lists, recognition and automatic sorting off;
// records are listed by their lines and found again by them (CompName).
class SpecApplyTest : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        // Both switches are put off before the window is built and filled. With sorting on, the
        // order given to List could not be relied on by the tests that move blocks.
        cfgObozRecognition = false;
        cfgAutosorting = false;
        arrStandards = {QStringLiteral("ГОСТ"), QStringLiteral("ОСТ")};
        form = std::make_unique<frmSpec>();
        SetUpWindow(*form);
        form->SetProjDir(QStringLiteral("/w/Pr1"));
        form->resize(1300, 900);
        form->show();
        form->activateWindow();
        // Typed keys and the focus check need an active window. A failure here ends SetUp, and the
        // test body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->mnuViewOccuDeta_Click();
    }
    void TearDown() override
    {
        // The window goes first, while everything the base fixture gave it in SetUpWindow still
        // exists.
        form.reset();
        SpecWindowFixture::TearDown();
    }

    // The records, of executions "00" and "01" when bTwo, filled into the
    // window as a load leaves them.
    void List(OccuArray records, bool bTwo = false)
    {
        // Tabs and records must agree on the executions, so SetIsp comes before the tabs are
        // rebuilt from arrVar.
        SetIsp(bTwo ? QStringList{"00", "01"} : QStringList{"00"});
        form->tsVars->ClearTabs();
        for (qsizetype v = 0; v < arrVar.RowCount(); ++v)
            form->tsVars->AddTab(arrVar(VarIsp, v));
        form->tsVars->SetSelectedItem(1);
        // Element 0 is no record, so numbering starts at 1. The second record "АБВГ.713161.004
        // Втулка" is tagged "АБВГ.713161.004 Втулка#2", and the tag stays with it wherever it is
        // moved in arrOccu.
        for (qsizetype k = 1; k < records.size(); ++k)
            records[k]->CompName = records[k]->LineNew + QStringLiteral("#") + QString::number(k);
        arrOccu = records;
        form->FillingSpecAndOccu(true, QString(), false, true, 0);
        // Events queued by the filling run now, before a test works out row positions and clicks
        // on them.
        QApplication::processEvents();
    }
    // The record listed as the k-th of List.
    static clsOccu& Record(qsizetype k)
    {
        // The "#" is part of the match, so asking for 1 finds "...#1" but not "...#11". Element 0
        // carries no tag from List and is passed over.
        for (const auto& occu : arrOccu)
            if (occu->CompName.endsWith(QStringLiteral("#") + QString::number(k)))
                return *occu;
        // A reference cannot stand for "not found", so the exception ends the test instead of
        // letting it read a wrong record.
        throw std::out_of_range("no such record");
    }
    // The user clicks the first row whose name begins with sStart.
    void Choose(const QString& sStart)
    {
        // Rows count from 1. The match is on the beginning only, so "АБВГ.715432.003 Ось" also
        // finds "АБВГ.715432.003 Ось длинная"; where several rows fit, the topmost is taken. The
        // list is not scrolled, so the row has to be in view.
        for (int i = 1; i <= form->lvOccu->ItemCount(); ++i) {
            ListItem* item = form->lvOccu->Item(i);
            if (item->SubItem(2).startsWith(sStart)) {
                QTest::mouseClick(form->lvOccu->viewport(), Qt::LeftButton, {},
                                  form->lvOccu->visualItemRect(item).center());
                return;
            }
        }
        // This marks the test as failed but does not stop it; the steps after it run on the
        // earlier selection.
        ADD_FAILURE() << "no row " << sStart.toStdString();
    }
    // The box emptied and the lines typed into it, Enter between them.
    static void TypeLines(QPlainTextEdit* box, const QStringList& lines)
    {
        // SelectAllText and TypeText are given no widget, so the box must have the focus before
        // they are called.
        box->setFocus();
        SelectAllText();
        QTest::keyClick(box, Qt::Key_Delete);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            // Enter goes between lines only: three lines take two Enters, and the text does not
            // end in an empty line.
            if (n > 0)
                QTest::keyClick(box, Qt::Key_Return);
            TypeText(lines[n]);
        }
    }
    QString ChosenName() const
    {
        // With no row selected the result is an empty string, so a comparison fails instead of
        // reading through a null pointer.
        const ListItem* item = form->lvOccu->SelectedItem();
        return item ? item->SubItem(2) : QString();
    }
    // The names in grid A's rows, continuation rows as they stand.
    QStringList GridANames() const
    {
        // Row 0 is left out. Section headings stand in the same column 4 and are returned with the
        // names, so a caller has to skip them.
        QStringList names;
        const FlexGrid* grid = form->fgSpec[0];
        for (int r = 1; r < grid->Rows(); ++r)
            if (!grid->TextMatrix(r, 4).trimmed().isEmpty())
                names << grid->TextMatrix(r, 4);
        return names;
    }
    // Index 1 is the button that reaches the whole execution, used in the scope test; the other
    // tests apply with index 0.
    void Apply(int index) { QTest::mouseClick(form->cmdApply[index], Qt::LeftButton); }

    std::unique_ptr<frmSpec> form;
};

// The typed lines are joined by spaces into one record line, while the parts that were not in the
// name box survive: the leading "—ДЕ" and the tail ": 2". The note goes in brackets before that
// tail.
TEST_F(SpecApplyTest, ADetailsNewNameBecomesItsLineAndItsStoredLayout)
{
    List(OccuListOf({{"00", "—ДЕ АБВГ.715432.003 Ось: 2", "3", "1"}, {"00", "АБВГ.713161.004 Втулка", "3", "2"}}));
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    // What is stored depends on the kind of component, so the test makes sure that choosing the
    // row has set it to a detail.
    ASSERT_TRUE(form->optDeta->isChecked());
    TypeLines(form->txtNaim, {QStringLiteral("АБВГ.715432.003"), QStringLiteral("Ось"), QStringLiteral("поворотная")});
    TypeLines(form->txtPrim, {QStringLiteral("Прим.")});
    Apply(0);

    EXPECT_EQ(Record(1).LineNew, "—ДЕ АБВГ.715432.003 Ось поворотная [Прим.]: 2");
    EXPECT_EQ(Record(1).Sect(), "3");
    EXPECT_TRUE(ChosenName().startsWith(QStringLiteral("АБВГ.715432.003 Ось поворотная")))
        << ChosenName().toStdString();
    // Three lines were typed, but the layout is stored for the name alone: the designation on the
    // first line is left out, and the break kept is the one between "Ось" and "поворотная".
    EXPECT_EQ(halvin.StringWithBreak(QStringLiteral("Ось поворотная"), QStringLiteral("SP")), "Ось\r\nповоротная");
    EXPECT_EQ(Rows(QStringLiteral("SELECT OBOZ || '|' || NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.715432.003';")),
              QStringList{"АБВГ.715432.003|Ось поворотная"});
    // The column comes first and the row second. The row count is tested before the cell so that
    // an empty table is not read.
    EXPECT_TRUE(form->arrDeta.RowCount() > 0 && form->arrDeta(1, 0) == u"АБВГ.715432.003");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecApplyTest, ThePartsBlankFollowsItsNewDesignation)
{
    OccuArray records =
        OccuListOf({{"00", "ДЕ АБВГ.715432.003 Ось", "3", "1", "2", "", "Ось.SLDPRT"},
                    {"00", "Круг 20 (Заготовка для АБВГ.715432.003)", "6", "", "7", "", "Круг.SLDPRT"}});
    // The part refers to its blank by file path: the project folder "/w/Pr1" from SetUp plus the
    // blank's own file name. Both links are set before List, which fills the window from these
    // records.
    records[1]->ZagotPath = QStringLiteral("/w/Pr1/Круг.SLDPRT");
    records[2]->ThisZagot = true;
    List(records);
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    TypeLines(form->txtNaim, {QStringLiteral("АБВГ.715432.013"), QStringLiteral("Ось")});
    Apply(0);
    EXPECT_EQ(Record(1).LineNew, "ДЕ АБВГ.715432.013 Ось");
    EXPECT_EQ(Record(2).LineNew, "Круг 20 (Заготовка для АБВГ.715432.013)");
    EXPECT_EQ(Record(2).Pieces, "1");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The axle is at index 2 when chosen and at index 1 after the swap. A command that went by the
// remembered index would write the new name into the sleeve.
TEST_F(SpecApplyTest, RecordsReorderedWhileTheCommandWaitsDoNotMisleadIt)
{
    List(OccuListOf({{"00", "АБВГ.713161.004 Втулка", "3", "1"}, {"00", "АБВГ.715432.003 Ось", "3", "2"}}));
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    TypeLines(form->txtNaim, {QStringLiteral("АБВГ.715432.003 Ось длинная")});
    // Something queued before the click reorders the records once the
    // command lets pending events run.
    QTimer::singleShot(0, form.get(), [] { arrOccu.swapItemsAt(1, 2); });
    Apply(0);
    // The applied line also gains the "ДЕ" mark it did not have; the sleeve's line shows that it
    // was not touched.
    EXPECT_EQ(Record(2).LineNew, "ДЕ АБВГ.715432.003 Ось длинная");
    EXPECT_EQ(Record(1).LineNew, "АБВГ.713161.004 Втулка");
}

TEST_F(SpecApplyTest, ABlankNameIsRefusedAndTheRecordKept)
{
    List(OccuListOf({{"00", "АБВГ.715432.003 Ось", "3", "1"}}));
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    // Two spaces and an Enter make a box that is not empty yet holds no name, so a plain test for
    // empty text would let it through.
    TypeLines(form->txtNaim, {QStringLiteral("  ")});
    QTest::keyClick(form->txtNaim, Qt::Key_Return);
    Apply(0);

    // Fatal on purpose, as the first message is read below.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), "Наименование не может отсутствовать.\r\nПожалуйста, введите наименование");
    EXPECT_EQ(sink.messages[0].style, vbInformation);
    EXPECT_EQ(Record(1).LineNew, "АБВГ.715432.003 Ось");
    EXPECT_EQ(FieldText(form->txtNaim), "");
    EXPECT_TRUE(form->txtNaim->hasFocus());
}

TEST_F(SpecApplyTest, ATwoLineNoteIsStoredForTheGridShownOrReportedUnstored)
{
    List(OccuListOf({{"00", "Клей БФ-2", "5", ""}, {"00", "Клей БФ-4", "5", ""}}));
    Choose(QStringLiteral("Клей БФ-2"));
    TypeLines(form->txtPrim, {QStringLiteral("Для"), QStringLiteral("справок")});
    Apply(0);
    EXPECT_EQ(Record(1).LineNew, "Клей БФ-2 [Для справок]");
    // The note's layout is kept under "SP_PRMA", apart from the names, which use "SP".
    EXPECT_EQ(halvin.StringWithBreak(QStringLiteral("Для справок"), QStringLiteral("SP_PRMA")), "Для\r\nсправок");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // With both grids hidden there is no shown grid to store the line break for. The note itself
    // must still reach the record, and only the lost layout is reported.
    form->fgSpec[0]->hide();
    form->fgSpec[1]->hide();
    Choose(QStringLiteral("Клей БФ-4"));
    TypeLines(form->txtPrim, {QStringLiteral("Для"), QStringLiteral("чертежа")});
    Apply(0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), "Распределение примечания по строкам не сохранено");
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitleVersion());
    EXPECT_EQ(Record(2).LineNew, "Клей БФ-4 [Для чертежа]");
}

// An apostrophe ends a text literal in SQL, so the name arrives whole in PRCHS only if it is
// escaped or bound on the way.
TEST_F(SpecApplyTest, AStandardItemIsStoredAsTypedApostropheAndAll)
{
    List(OccuListOf({{"00", "Болт М8-6gx25.58.019 ГОСТ 7798-70", "4", "1"}}));
    Choose(QStringLiteral("Болт"));
    TypeLines(form->txtNaim, {QStringLiteral("Болт М8-6gx25.58.019 'Т' ГОСТ 7798-70")});
    Apply(0);
    EXPECT_EQ(Record(1).LineNew, "Болт М8-6gx25.58.019 'Т' ГОСТ 7798-70");
    EXPECT_EQ(Rows(QStringLiteral("SELECT PRCH FROM PRCHS WHERE PRCH LIKE 'Болт М8%';")),
              QStringList{"Болт М8-6gx25.58.019 'Т' ГОСТ 7798-70"});
    // The list held by the window must have the new item as well as the table. Its place there
    // does not matter, so the whole list is collected and searched.
    QStringList stan;
    for (qsizetype r = 0; r < form->arrStan.RowCount(); ++r)
        stan << form->arrStan(clsHalvin::ItemNaim, r);
    EXPECT_TRUE(stan.contains(QStringLiteral("Болт М8-6gx25.58.019 'Т' ГОСТ 7798-70")))
        << stan.join(u'|').toStdString();
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The note reaches the component in its execution or in every one; the
// name of a designation reaches every record of it, as the parts list
// prints a designation in one row.
TEST_F(SpecApplyTest, TheScopeButtonsReachTheComponentInOneOrEveryExecution)
{
    // Two records of the axle are in execution "00", one of them with a length, and the third is
    // in "01". This tells apart what goes by component, by execution and by designation.
    List(OccuListOf({{"00", "АБВГ.715432.003 Ось", "3", "1", "1", "", "Ось.SLDPRT"},
                     {"00", "АБВГ.715432.003 Ось: L=20", "3", "1", "1", "", "Ось.SLDPRT"},
                     {"01", "АБВГ.715432.003 Ось", "3", "1", "1", "", "Ось.SLDPRT"}}),
         true);
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    ASSERT_TRUE(form->cmdApply[1]->isEnabled());
    TypeLines(form->txtNaim, {QStringLiteral("АБВГ.715432.003 Ось длинная")});
    TypeLines(form->txtPrim, {QStringLiteral("Прим")});
    Apply(1);
    // Button 1 gives name and note to both records of "00", the note standing before ": L=20". The
    // record of "01" takes the new name only, because it shares the designation.
    EXPECT_EQ(Record(1).LineNew, "ДЕ АБВГ.715432.003 Ось длинная [Прим]");
    EXPECT_EQ(Record(2).LineNew, "АБВГ.715432.003 Ось длинная [Прим]: L=20");
    EXPECT_EQ(Record(3).LineNew, "АБВГ.715432.003 Ось длинная");

    Choose(QStringLiteral("АБВГ.715432.003 Ось длинная"));
    TypeLines(form->txtNaim, {QStringLiteral("АБВГ.715432.003 Ось короткая")});
    // Only the name was retyped; the note still in the box is the chosen record's "Прим". F8
    // reaches every execution, so record 3 now gets that note too.
    QTest::keyClick(form.get(), Qt::Key_F8);
    EXPECT_EQ(Record(3).LineNew, "АБВГ.715432.003 Ось короткая [Прим]");
    EXPECT_EQ(Record(2).LineNew, "АБВГ.715432.003 Ось короткая [Прим]: L=20");
}

TEST_F(SpecApplyTest, NamesIntoPartNumbersAsTheUserAnswers)
{
    List(OccuListOf({{"00", "АБВГ.715432.003 Ось", "3", "1"}, {"00", "АБВГ.713161.004 Втулка", "3", "2"}}));
    // The project folder is "/w/Pr1", so this file lies outside it and the Yes answer further down
    // has to pass the record over.
    Record(2).FullFileName = QStringLiteral("/elsewhere/Втулка.SLDPRT");
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    ASSERT_TRUE(form->chkNaimToPnum->isHidden());

    // The box is ticked from code as from the settings: the question comes.
    sink.answers = {vbNo};
    form->chkNaimToPnum->setChecked(true);
    EXPECT_EQ(sink.LastPrompt(), "Обновить все Part Number наименованием?");
    EXPECT_TRUE(bNaimToPartNumber);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("NaimToPartNumber")), "1");
    EXPECT_EQ(Record(1).ObozNew, "АБВГ.715432.003 Ось");

    // Applying carries the new name into the Part Number while it is on.
    TypeLines(form->txtNaim, {QStringLiteral("АБВГ.715432.003 Ось новая")});
    Apply(0);
    EXPECT_EQ(Record(1).ObozNew, "АБВГ.715432.003 Ось новая");

    sink.answers = {vbCancel};
    // The box is still ticked from the first step, and ticking a ticked box sends no signal, so it
    // is cleared first. Cancel then takes the new tick back and stores "0".
    form->chkNaimToPnum->setChecked(false);
    form->chkNaimToPnum->setChecked(true);
    EXPECT_FALSE(form->chkNaimToPnum->isChecked());
    EXPECT_FALSE(bNaimToPartNumber);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("NaimToPartNumber")), "0");

    // Yes: every record inside the project folder.
    Record(1).ObozNew.clear();
    sink.answers = {vbYes};
    form->chkNaimToPnum->setChecked(true);
    // ObozNew was emptied just above, so this text can come only from the Yes answer and not from
    // the earlier apply.
    EXPECT_EQ(Record(1).ObozNew, "АБВГ.715432.003 Ось новая");
    EXPECT_EQ(Record(2).ObozNew, "");

    // While another window sets it, nothing is asked or stored.
    const qsizetype nAsked = sink.messages.size();
    // While mbLoad is set the box changes alone: the global keeps its old value, which is why box
    // and switch differ at the end.
    form->mbLoad = true;
    form->chkNaimToPnum->setChecked(false);
    form->mbLoad = false;
    EXPECT_EQ(sink.messages.size(), nAsked);
    EXPECT_TRUE(bNaimToPartNumber);
}

TEST_F(SpecApplyTest, BlocksMoveWithinTheirSectionAndRefillOnce)
{
    List(OccuListOf({{"00", "АБВГ.713161.004 Втулка", "3", "1"},
                     {"00", "АБВГ.713161.004 Втулка", "3", "1"},
                     {"00", "АБВГ.713161.004 Втулка", "3", "1"},
                     {"00", "АБВГ.715432.003 Ось", "3", "2"},
                     {"00", "АБВГ.715432.003 Ось", "3", "2"},
                     {"00", "Болт М8 ГОСТ 7798-70", "4", "3"}}));
    // The records by their lines; identical records may change places at
    // a refill, which sorts by qualifier.
    const auto order = [] {
        // Ten characters are enough to tell the three kinds apart: "АБВГ.71316", "АБВГ.71543" and
        // "Болт М8 ГО".
        QStringList lines;
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            lines << arrOccu[k]->LineNew.left(10);
        return lines;
    };
    const QStringList sleevesFirst{"АБВГ.71316", "АБВГ.71316", "АБВГ.71316", "АБВГ.71543", "АБВГ.71543", "Болт М8 ГО"};
    const QStringList axlesFirst{"АБВГ.71543", "АБВГ.71543", "АБВГ.71316", "АБВГ.71316", "АБВГ.71316", "Болт М8 ГО"};
    ASSERT_EQ(order(), sleevesFirst);
    Choose(QStringLiteral("АБВГ.715432.003 Ось"));
    ASSERT_TRUE(form->cmdMove[0]->isEnabled());
    // Equal neighbours move as one block, so a single click takes both axles over all three
    // sleeves.
    QTest::mouseClick(form->cmdMove[0], Qt::LeftButton);
    EXPECT_EQ(order(), axlesFirst);
    EXPECT_EQ(ChosenName(), "АБВГ.715432.003 Ось");
    // Entry 0 is the section heading. The five detail records give two names, one for each
    // designation.
    EXPECT_EQ(GridANames().mid(1, 2), (QStringList{"Ось", "Втулка"}));

    // The first block up changes nothing and leaves the grid as it was.
    form->fgSpec[0]->SetTextMatrix(1, 4, QStringLiteral("не заполнено"));
    QTest::mouseClick(form->cmdMove[0], Qt::LeftButton);
    EXPECT_EQ(order(), axlesFirst);
    EXPECT_EQ(form->fgSpec[0]->TextMatrix(1, 4), "не заполнено");

    // The menu item moves it back down; there it is last in its section,
    // and the bolt's section stays apart.
    form->mnuOccuDown->trigger();
    EXPECT_EQ(order(), sleevesFirst);
    // The move before this one refilled the grid and wiped the marker, so it is set again. A
    // refill would write over it, so its survival shows that none took place.
    form->fgSpec[0]->SetTextMatrix(1, 4, QStringLiteral("не заполнено"));
    form->mnuOccuDown->trigger();
    EXPECT_EQ(order(), sleevesFirst);
    EXPECT_EQ(form->fgSpec[0]->TextMatrix(1, 4), "не заполнено");
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(SpecApplyTest, WithAnEmptyListTheButtonsDoNothing)
{
    arrOccu = {std::make_shared<clsOccu>()};
    for (QPushButton* button : {form->cmdMove[0], form->cmdMove[1], form->cmdApply[0]}) {
        // Clicks on a disabled button are dropped, so the buttons are enabled by hand to make the
        // commands really run on a list that holds nothing but element 0.
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(arrOccu.size(), 1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}
