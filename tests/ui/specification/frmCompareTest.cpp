/*
 * Drives the specification comparison window against a small sheet built in SetUp and checks what
 * the user sees: the list, the difference count, the menu, the clipboard and the cells written
 * back. Tests either open the window with an empty CAD side or go through OpenAgainst, which
 * replaces the window's CAD table and compares again. The sheet is live, so a quantity transfer
 * can be checked both in the cell and in the list rebuilt from it. Messages go to the sink of the
 * base fixture, and a test that expects none says so.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CompareWindowUse.h"
#include "LoadedForms.h"
#include "WindowTestFixture.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "cad/TovrinFixture.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/SpecExcelOutput.h"
#include "ui/specification/frmCompare.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TwipsGeometry.h"

// The spreadsheet specification «Спец» active in a running application and
// a running CAD application without documents; the window opened by name as the miscellaneous-tools
// window (a stand-in here) opens it. The CAD side of a test is given as
// the window keeps it and the sheet read again, as a quantity write does.
class frmCompareTest : public WindowTest<AttachedTovrinTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked about here before going on.
        if (HasFatalFailure())
            return;
        wb::Application::SetFileFormat(&format);
        wb::Application& app = wb::Application::Start();
        sheet = app.AddWorkbook()->Worksheets(1);
        sheet->SetName(QStringLiteral("Спец"));
        // Item 4 is left out and item 3 has two blanks inside its name. Together with kSw this
        // gives a row missing on the sheet and a row that differs in blanks only.
        const QStringList rows[] = {{"Поз.", "Обозначение", "Наименование", "Кол."},
                                    {"1", "А.001", "Корпус", "1"},
                                    {"2", "А.002", "Крышка", "2"},
                                    {"3", "А.003", "Винт  М4", "4"},
                                    {"5", "А.005", "Шайба", "2"}};
        // Cells counts from 1 and the header takes row 1, so item 2 stands in row 3 and its
        // quantity in Cells(3, 4).
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                sheet->Cells(r + 1, c + 1).SetValue(wb::Value(rows[r][c]));
        Forms::Register(QStringLiteral("frmMiscSW"), [] { return new QWidget; });
        misc = Forms::Load(QStringLiteral("frmMiscSW"));
        misc->show();
    }
    // The forms go first, while the application they read from still runs. The format is a member
    // of this fixture, so the application must let go of the pointer before the fixture is
    // destroyed.
    void TearDown() override
    {
        UnloadForms();
        oExcelApp = nullptr;
        if (wb::Application::Running())
            wb::Application::Running()->Quit();
        wb::Application::SetFileFormat(nullptr);
        WindowTest::TearDown();
    }

    // The result can be null, which is why the tests assert it before use.
    static frmCompare* Open() { return CompareWindow::Open(); }
    // The window opened against the CAD rows "item|text|quantity".
    frmCompare* OpenAgainst(const QStringList& sw)
    {
        frmCompare* form = Open();
        if (!form)
            return nullptr;
        // Open has already compared the sheet with an empty CAD side, so the table is replaced and
        // compared anew. A blank cell goes in front of the three fields: "2|А.002 Крышка|3"
        // becomes "", "2", "А.002 Крышка", "3". The split keeps empty fields, so "6||2" still
        // gives four cells.
        form->arrBomSW = Table2D(4, 0);
        for (const QString& row : sw)
            form->arrBomSW.AppendRow(QStringList{QString()} + row.split(u'|'));
        form->CompareBomWithSpec(false);
        return form;
    }
    static ListItem* Row(const frmCompare& form, const char* item)
    {
        return form.lvCompare->FindItem(QString::fromLatin1(item));
    }
    static void Click(const frmCompare& form, const char* item, Qt::MouseButton button = Qt::LeftButton)
    {
        CompareWindow::ClickRow(form, QString::fromLatin1(item), button);
    }
    // An empty string stands for no selection; the rows used here have their item number as text,
    // so the two cannot be confused.
    static QString Selected(const frmCompare& form)
    {
        const ListItem* item = form.lvCompare->SelectedItem();
        return item ? item->Text() : QString();
    }
    static QStringList Red(const frmCompare& form) { return CompareWindow::Red(form); }

    wb::XlsxFileFormat format;
    wb::WorksheetPtr sheet;
    QWidget* misc = nullptr;
    // Against the sheet, item 1 agrees, item 2 has quantity 3 instead of 2, item 3 differs in
    // blanks only and counts as equal, item 4 is on the CAD side only, item 5 is on the sheet
    // only, and item 6 has a quantity but no text. The red rows are therefore 2, 4, 5 and 6.
    const QStringList kSw = {"1|А.001 Корпус|1", "2|А.002 Крышка|3", "3|А.003 ВинтМ4|4", "4|А.004 Гайка|1", "6||2"};
};

TEST_F(frmCompareTest, OpensByNameReadsTheSheetAndClosesBackToTheToolsWindow)
{
    frmCompare* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(misc->isVisible());
    EXPECT_EQ(form->windowTitle(), "Сравнение спецификаций");
    EXPECT_EQ(form->lblDocName[0]->text(), "Спец");
    EXPECT_EQ(form->lvCompare->ColumnCaption(1), "Спец");
    EXPECT_EQ(form->lblDocName[1]->text(), "  ");
    // Every spreadsheet row stands against an empty CAD side.
    EXPECT_EQ(Red(*form), (QStringList{"1", "2", "3", "5"}));
    EXPECT_EQ(form->lblDiffCount->text(), "Различающихся записей — 4");
    EXPECT_TRUE(form->lblDiffCount->font().bold());
    EXPECT_EQ(form->cmdCount->text(), "Количество\nMS Excel <-- SW");
    EXPECT_FALSE(form->cmdCount->isEnabled());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // Made smaller than allowed, it keeps the least size; made larger, the
    // list takes the room and the buttons stay under its right edge.
    form->resize(200, 100);
    EXPECT_EQ(form->width(), Twips::ToPixels(15800));
    EXPECT_EQ(form->height(), Twips::ToPixels(8880));
    form->resize(1400, 900);
    const QRect list = form->lvCompare->geometry();
    EXPECT_GT(list.height(), Twips::ToPixels(5235));
    EXPECT_EQ(form->picButtons->geometry().right(), list.right());
    // QRect::bottom() is the last pixel row inside the list, so one more is the first row below
    // it.
    EXPECT_EQ(form->picButtons->y(), list.bottom() + 1);
    EXPECT_EQ(form->picPrevNext->y(), list.bottom() + 1);
    EXPECT_EQ(form->lblDiffCount->width(), form->width() - 2 * form->lblDiffCount->x());

    // The key goes to the list and not to the form, so Escape has to work while the list has the
    // focus.
    QTest::keyClick(form->lvCompare, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(misc->isVisible());
    // Deferred deletions are not carried out by ordinary event processing outside an event loop.
    // They are sent explicitly, or the registry could still find the closed form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::Find(QStringLiteral("frmCompare")), nullptr);
}

TEST_F(frmCompareTest, CountAndNamesInRedOnlyWhileRowsDiffer)
{
    frmCompare* form = OpenAgainst(kSw);
    ASSERT_NE(form, nullptr);
    // The window starts with differences, so the first case has to take the red and bold away and
    // the second has to bring them back. In the second case "Винт" lacks "М4" and item 5 has no
    // CAD row, which makes two.
    const struct {
        QStringList sw;
        const char* count;
        bool bRed;
    } cases[] = {
        {{"1|А.001 Корпус|1", "2|А.002 Крышка|2", "3|А.003 Винт М4|4", "5|А.005 Шайба|2"},
         "Различающихся записей — 0",
         false},
        {{"1|А.001 Корпус|1", "2|А.002 Крышка|2", "3|А.003 Винт|4"}, "Различающихся записей — 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        form->arrBomSW = Table2D(4, 0);
        for (const QString& row : c.sw)
            form->arrBomSW.AppendRow(QStringList{QString()} + row.split(u'|'));
        form->CompareBomWithSpec(false);
        EXPECT_EQ(form->lblDiffCount->text(), QString::fromUtf8(c.count));
        for (const QLabel* label : {form->lblDocName[0], form->lblDocName[1], form->lblDiffCount}) {
            EXPECT_EQ(label->font().bold(), c.bRed);
            // The colour test is turned into a bool first, so a label without differences may have
            // any colour except pure red.
            EXPECT_EQ(label->palette().color(QPalette::WindowText) == QColor(255, 0, 0), c.bRed);
        }
    }
}

TEST_F(frmCompareTest, StepsFromDifferenceToDifference)
{
    frmCompare* form = OpenAgainst(kSw);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Red(*form), (QStringList{"2", "4", "5", "6"}));
    EXPECT_EQ(form->lblDiffCount->text(), "Различающихся записей — 4");
    // The sheet has 2 and the CAD side 3; the differing quantity carries a bullet after the
    // number.
    EXPECT_EQ(Row(*form, "2")->SubItem(2), "2 •");
    EXPECT_EQ(Row(*form, "2")->SubItem(5), "00002");

    // Nothing selected: back finds nothing, forward starts at the second row.
    QTest::mouseClick(form->cmdDiffPrev, Qt::LeftButton);
    EXPECT_EQ(Selected(*form), "");
    QTest::mouseClick(form->cmdDiffNext, Qt::LeftButton);
    EXPECT_EQ(Selected(*form), "2");
    QTest::keyClick(form, Qt::Key_F2);
    EXPECT_EQ(Selected(*form), "4");
    QTest::mouseClick(form->cmdDiffPrev, Qt::LeftButton);
    EXPECT_EQ(Selected(*form), "2");
    // Row 1 agrees, so there is no difference before row 2 and the selection stays.
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_EQ(Selected(*form), "2");
    // Row 6 is the last difference: stepping forward does not wrap round to the first.
    Click(*form, "6");
    QTest::mouseClick(form->cmdDiffNext, Qt::LeftButton);
    EXPECT_EQ(Selected(*form), "6");
}

TEST_F(frmCompareTest, PopUpOffersWhatTheRowHolds)
{
    frmCompare* form = OpenAgainst(kSw);
    ASSERT_NE(form, nullptr);
    // Gives one digit for each copy action, 1 when visible. "001" means that only the third is
    // offered. The flag belongs to the action, so it can be read after the menu is hidden.
    const auto visible = [&] {
        QString s;
        for (QAction* a : form->mnuCopy)
            s += a->isVisible() ? u'1' : u'0';
        return s;
    };

    // Texts apart only in blanks: one item with the spreadsheet's text, which
    // copies both with a tab.
    Click(*form, "3", Qt::RightButton);
    EXPECT_TRUE(form->mnuPopUp->isVisible());
    form->mnuPopUp->hide();
    EXPECT_EQ(visible(), "001");
    EXPECT_EQ(form->mnuCopy[2]->text(), "Копировать  А.003 Винт  М4");
    // Both quantities are 4, so there is nothing to transfer although the texts are not identical.
    EXPECT_FALSE(form->cmdCount->isEnabled());
    form->mnuCopy[2]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "А.003 Винт  М4\tА.003 ВинтМ4");

    // A CAD-only row offers its side; its quantities differ.
    Click(*form, "4", Qt::RightButton);
    form->mnuPopUp->hide();
    EXPECT_EQ(visible(), "010");
    EXPECT_EQ(form->mnuCopy[1]->text(), "Копировать  А.004 Гайка");
    EXPECT_TRUE(form->cmdCount->isEnabled());
    EXPECT_TRUE(form->mnuCount[1]->isEnabled());
    form->mnuCopy[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "А.004 Гайка");

    // Both texts blank: no menu and nothing to write.
    Click(*form, "6", Qt::RightButton);
    // The row is red and its quantity 2 has no counterpart, so it is the blank texts alone that
    // withhold the menu and the button.
    EXPECT_FALSE(form->mnuPopUp->isVisible());
    EXPECT_FALSE(form->cmdCount->isEnabled());
}

TEST_F(frmCompareTest, QuantityTransferReadsOnlyTheSheetAgain)
{
    frmCompare* form = OpenAgainst(kSw);
    ASSERT_NE(form, nullptr);
    // A copy taken before the click, to show afterwards that the transfer left the CAD table as it
    // was.
    const Table2D sw = form->arrBomSW;
    Click(*form, "2");
    ASSERT_TRUE(form->cmdCount->isEnabled());
    QTest::mouseClick(form->cmdCount, Qt::LeftButton);
    // Row 3 of the sheet is item 2; its quantity goes from 2 to the CAD side's 3, which takes the
    // row out of the red ones.
    EXPECT_EQ(sheet->Cells(3, 4).Text().value_or(""), "3");
    EXPECT_EQ(Red(*form), (QStringList{"4", "5", "6"}));
    EXPECT_EQ(form->lblDiffCount->text(), "Различающихся записей — 3");
    EXPECT_EQ(form->arrBomSW, sw);
    EXPECT_EQ(Selected(*form), "2");
    EXPECT_EQ(form->lvCompare->GetFirstVisible()->Text(), "1");
    // The row agrees now: nothing more to write.
    EXPECT_FALSE(form->cmdCount->isEnabled());

    // A full refresh leaves nothing selected and nothing to write.
    Click(*form, "4");
    ASSERT_TRUE(form->cmdCount->isEnabled());
    form->CompareBomWithSpec(false);
    EXPECT_EQ(Selected(*form), "");
    EXPECT_FALSE(form->cmdCount->isEnabled());

    // Another sheet active: the write is refused and the list stays.
    wb::Application::Running()->ActiveWorkbook()->AddWorksheet()->Activate();
    // Row 4 still differs, so the button can be pressed and the refusal comes from the check of
    // the active sheet.
    Click(*form, "4");
    QTest::mouseClick(form->cmdCount, Qt::LeftButton);
    EXPECT_EQ(sink.LastPrompt(), "Должен быть активным документ Спец");
    EXPECT_EQ(Red(*form), (QStringList{"4", "5", "6"}));
}

TEST_F(frmCompareTest, QuantityTransferKeepsTheTopAndSelectedRowsOfALongList)
{
    QStringList sw;
    // Adds items 11 to 90 in sheet rows 6 to 85, equal on both sides except for i = 40: item 50 in
    // row 45 has 1 on the sheet and 3 on the CAD side.
    for (int i = 1; i <= 80; ++i) {
        const QString sItem = QString::number(10 + i);
        for (int c = 0; c < 4; ++c)
            sheet->Cells(5 + i, c + 1)
                .SetValue(
                    wb::Value(QStringList{sItem, QStringLiteral("Б.0") + sItem, QStringLiteral("Деталь"), "1"}[c]));
        sw << sItem + QStringLiteral("|Б.0") + sItem + QStringLiteral(" Деталь|") + (i == 40 ? "3" : "1");
    }
    frmCompare* form = OpenAgainst(kSw + sw);
    ASSERT_NE(form, nullptr);
    form->lvCompare->scrollToItem(Row(*form, "30"), QAbstractItemView::PositionAtTop);
    // If the list did not really scroll, the check of the top row after the transfer would prove
    // nothing.
    ASSERT_EQ(form->lvCompare->GetFirstVisible()->Text(), "30");
    Click(*form, "50");
    QTest::mouseClick(form->cmdCount, Qt::LeftButton);
    EXPECT_EQ(sheet->Cells(45, 4).Text().value_or(""), "3");
    EXPECT_FALSE(Red(*form).contains("50"));
    EXPECT_EQ(form->lvCompare->GetFirstVisible()->Text(), "30");
    EXPECT_EQ(Selected(*form), "50");
}

TEST_F(frmCompareTest, BalloonCheckWithoutADrawingLeavesEveryRowEmpty)
{
    frmCompare* form = OpenAgainst(kSw);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->cmdFindBalloons, Qt::LeftButton);
    // Items and panels count from 1. "empty" is the name of an icon given by the check, unlike the
    // empty string of a row that has no icon yet.
    for (int i = 1; i <= form->lvCompare->ItemCount(); ++i)
        EXPECT_EQ(form->lvCompare->Item(i)->SmallIcon(), "empty") << i;
    const StatusPanel* panel = form->stBar->Panel(1);
    EXPECT_EQ(panel->Text(), "Проверка закончена");
    EXPECT_FALSE(panel->HasPicture());
    // A refresh rebuilds the list without the icons.
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_EQ(form->lvCompare->Item(1)->SmallIcon(), "");
    EXPECT_EQ(panel->Text(), "");
}

// 5,000 more rows repeat item 7 with other texts: each read of the sheet
// gives one message, and the first of the rows stands.
TEST_F(frmCompareTest, RepeatedItemsGiveOneMessageAtEachRead)
{
    constexpr int kRepeats = 5000;
    wb::ValueArray values(kRepeats, 4);
    for (int i = 1; i <= kRepeats; ++i) {
        values.at(i, 1) = wb::Value(7);
        values.at(i, 2) = wb::Value(QStringLiteral("Б.%1").arg(i));
        values.at(i, 3) = wb::Value(QStringLiteral("Деталь"));
        values.at(i, 4) = wb::Value(1);
    }
    // A6 is the first row below the fixture's own. The block is written in one call instead of
    // 20,000 single cells.
    sheet->RangeAt(QStringLiteral("A6")).Resize(kRepeats, 4).SetValues(values);
    frmCompare* form = Open();
    ASSERT_NE(form, nullptr);
    const QString sRepeated =
        QStringLiteral("Номер позиции \"7\"\r\nв спецификации MS Excel\r\nпроставлен более одного раза");
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), sRepeated);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.LastPrompt(), sRepeated);
    // The fixture has no item 7, so the row that stands is the one from i = 1.
    EXPECT_EQ(Compare::Unmarked(Row(*form, "7")->SubItem(1)), "Б.1 Деталь");
}

// A value in the sheet's last cell: the sheet is compared at once, without
// a message.
TEST_F(frmCompareTest, AValueInTheSheetsLastCellIsNoObstacle)
{
    // The last cell of an .xlsx sheet, column 16,384 and row 1,048,576. The used area now spans
    // over 17 thousand million cells, so a read that visited them one by one could not keep the
    // limit below.
    sheet->RangeAt(QStringLiteral("XFD1048576")).SetValue(wb::Value(QStringLiteral("x")));
    QElapsedTimer timer;
    timer.start();
    frmCompare* form = Open();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    // The limit covers two reads, the one at opening and the one by the update button.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Red(*form), (QStringList{"1", "2", "3", "5"}));
    EXPECT_EQ(form->lblDiffCount->text(), "Различающихся записей — 4");
}
