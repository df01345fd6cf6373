/*
 * Drives the technical-requirements window with clicks and keys and checks that its list, the
 * active drawing and the database row agree. A test puts settings and a drawing in place, opens
 * the window over it, edits, and then either undoes the edit, enters it into the drawing or
 * presses F5. The window marks what differs from the TT last read or entered, and ExpectNoMark
 * checks that nothing does. DrawingPoints and DocusTT look past the window at the drawing and the
 * database, so a wrong write cannot hide behind a right list. Prompts collect in the shared sink,
 * which the tests expect to be empty unless a message is the point.
 */
#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "TTWindowFixture.h"
#include "TestSupport.h"
#include "UserTyping.h"
#include "app/StartTovrinSwitches.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTRowsOffsets.h"
#include "app/tt/TTText.h"
#include "app/widgets/FormSwitch.h"
#include "platform/cadhost/SheetDrawing.h"
#include "ui/launcher/frmSelect.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// Background of the label over the list and of the row-count and offset boxes when what they show
// differs from the drawing.
const QColor kTtMarkBack(255, 192, 192);
// Background of the two input buttons while there is something to enter; without a difference they
// have the ordinary button colour.
const QColor kTtInputGreen(128, 255, 128);

// Where a spinner draws its upper arrow.
QPoint SpinnerUpperArrow(const QScrollBar* bar)
{
    // The option is filled by hand because QScrollBar keeps its own initStyleOption protected. The
    // range, value and steps are copied so that the style lays the arrows out as for the bar on
    // screen. The point returned is in the bar's own coordinates and can go straight to
    // QTest::mouseClick.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, bar).center();
}

} // namespace

// The technical-requirements window reading drawings of the test's own and
// the demo drawings, and entering the TT into them.
class frmTTReadingTest : public TTWindowTest {
protected:
    // The setting is written before a test opens the window, so chkSaveFile starts off: tests that
    // want the save click it once and then find it checked.
    void SetUp() override
    {
        TTWindowTest::SetUp();
        // The save has tests of its own.
        Settings::SaveSetting(QStringLiteral("SaveFileTT"), QStringLiteral("0"));
    }

    // The numbered rows "   n Pn" from first to last, as a note holds them.
    static QString NumberedRows(int nFirst, int nLast)
    {
        // Both %1 take the same number, so n = 7 gives "   7 P7". The rows are joined without a
        // break after the last one, and a first number above the last gives an empty text.
        QStringList rows;
        for (int n = nFirst; n <= nLast; ++n)
            rows << QStringLiteral("   %1 P%1").arg(n);
        return rows.join(QStringLiteral("\r\n"));
    }

    // List items are counted from 1, so the loop runs up to and including ItemCount(). Column 0
    // holds the "!" mark, column 1 the number or the "п.N" of a point referred to, column 2 the
    // text with its own line breaks shown as " ¶ ".
    static QStringList Column(const frmTT* tt, int column)
    {
        QStringList texts;
        for (int i = 1; i <= tt->lvPointsTT->ItemCount(); ++i)
            texts << tt->lvPointsTT->Item(i)->SubItem(column);
        return texts;
    }
    static QStringList Marks(const frmTT* tt) { return Column(tt, 0); }
    static QStringList Shown(const frmTT* tt) { return Column(tt, 2); }
    // The row counts of the three parts as the boxes show them. They are read as text, so a part
    // without rows compares as "0" even while its box is hidden.
    static QStringList Rows(const frmTT* tt)
    {
        return {tt->txtRowsCount1->text(), tt->txtRowsCount2->text(), tt->txtRowsCount3->text()};
    }
    // Nothing differs from the drawing: no point, field or button marked.
    static void ExpectNoMark(const frmTT* tt)
    {
        // An empty list passes this loop without a check, so a test that expects points has to
        // compare Shown as well.
        for (const QString& mark : Marks(tt))
            EXPECT_TRUE(mark.isEmpty());
        EXPECT_EQ(BackColor(tt->lblTT), Colors::Color(Colors::vbButtonFace));
        for (const QPushButton* button : {tt->cmdInsert, tt->cmdInsertAndPDF})
            EXPECT_EQ(BackColor(button), Colors::Color(Colors::vbButtonFace)) << button->objectName().toStdString();
        // The boxes need only be free of the mark colour, while the label and the buttons above
        // must be back at exactly the button colour.
        for (const QLineEdit* box : {tt->txtRowsCount1, tt->txtRowsCount2, tt->txtRowsCount3, tt->txtHor1, tt->txtVer1,
                                     tt->txtHor2, tt->txtVer2, tt->txtHor3, tt->txtVer3})
            EXPECT_NE(BackColor(box), kTtMarkBack) << box->objectName().toStdString();
    }
    // The key goes to the window itself, whichever field has the focus. Pending events are run
    // before returning, so the checks that follow see the list as read again.
    void Refresh(frmTT* tt)
    {
        QTest::keyClick(tt, Qt::Key_F5);
        QApplication::processEvents();
    }
    // The TT of the active drawing as the CAD layer reads it.
    QStringList DrawingPoints(QStringList* typed = nullptr)
    {
        // Reads past the window, so the result shows what was really written and not what the list
        // holds. The row counts, offsets, place and title are there because TT_Read fills them;
        // they are dropped here. A caller passing typed gets the second list of texts, the one
        // that joined with "•" must equal the stored database text.
        QStringList shown;
        QStringList links;
        int rows1 = 0;
        int rows2 = 0;
        int rows3 = 0;
        clsTovrin::TTOffsets offsets{};
        QString place;
        QString title;
        tovrin.TT_Read(shown, links, false, rows1, rows2, rows3, offsets, &panel, place, title);
        if (typed)
            *typed = links;
        return shown;
    }
};

// Each point read from the drawing is matched to a database point to find its group, and the group
// decides the icon. The test also covers the row count, the offsets, the caption and the
// references.
TEST_F(frmTTReadingTest, TheDemoPartDrawingIsReadWithItsGroupsReferencesRowsAndCaption)
{
    DemoDatabase();
    // A failed ASSERT in a helper returns from the helper alone, so the test has to ask and stop
    // by itself. The same check follows the other calls of DemoDatabase.
    if (HasFatalFailure())
        return;
    Open(kDrawing);
    frmTT* tt = Opened();
    EXPECT_EQ(Shown(tt), (QStringList{"Неуказанные предельные отклонения размеров: отверстий H14, валов h14, "
                                      "остальных ±IT14/2.",
                                      "Острые кромки притупить.", "Покрытие: Ц9.хр."}));
    // Each point has the group of its database point: the last fills in the
    // "?" of «Покрытие: ?».
    const QStringList groups{"02.2.1", "03.1", "03.2"};
    // Items count from 1 and the list of groups from 0: item 1 goes with groups[0], "02.2.1".
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(tt->lvPointsTT->Item(i)->Tag(), groups[i - 1]);
        EXPECT_EQ(tt->lvPointsTT->Item(i)->SmallIcon(), TTPoints::IconByGroup(groups[i - 1]));
    }
    // The view's note refers to point 2.
    EXPECT_EQ(tt->arrRefPoints, QList<int>{2});
    // A point that is referred to shows "п.2" in place of its plain number 2.
    EXPECT_EQ(Column(tt, 1), (QStringList{"1", "п.2", "3"}));
    // The first point prints in two rows.
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: 4"));
    // 2 + 1 + 1 = 4 rows, all in part 1. Parts 2 and 3 have none, and the boxes of a part without
    // rows are hidden.
    EXPECT_EQ(Rows(tt), (QStringList{"4", "0", "0"}));
    EXPECT_TRUE(tt->txtRowsCount2->isHidden());
    EXPECT_EQ(tt->txtHor1->text(), TTRows::OffsetShown(tt->dDrawXoffset1_mm));
    EXPECT_EQ(tt->txtVer1->text(), TTRows::OffsetShown(tt->dDrawYoffset1_mm));
    EXPECT_FALSE(tt->bTTNotInDrawing);
    ExpectNoMark(tt);
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (3) :"));
    // The storage tree repeats the list under its "CURR" node, one child for each point.
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("CURR"))->Children(), 3);
    EXPECT_TRUE(tt->windowTitle().endsWith(QStringLiteral("  [") + kDrawing + u']' + tovrin.SWVersion(QString())));
    EXPECT_TRUE(tt->sbStatus->Panel(1)->Text().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // Without the reference search the references are a single 0.
    QTest::mouseClick(tt->chkFindRefTT, Qt::LeftButton);
    ASSERT_FALSE(tt->chkFindRefTT->isChecked());
    Refresh(tt);
    EXPECT_EQ(tt->arrRefPoints, QList<int>{0});
    // 0 is no point's number, so no row turns into "п.N" and the second is a plain "2" again.
    EXPECT_EQ(Column(tt, 1), (QStringList{"1", "2", "3"}));
}

// Two ways to have no TT are kept apart. With a part active, reading fails with a message and the
// offsets stay as they were; a drawing that merely has no TT is read without a message and sets
// them to 0.
TEST_F(frmTTReadingTest, NoTTGivesAnEmptyListAndAPartKeepsTheOffsetsWithItsMessage)
{
    WriteTTDrawing(QStringLiteral("Смещено.SLDDRW"), 0.42, {QStringLiteral("   1 A\r\n   2 B")}, {12.6, 4});
    WriteTTDrawing(QStringLiteral("Пусто.SLDDRW"), 0.42, {});
    Open(QStringLiteral("Смещено.SLDDRW"));
    frmTT* tt = Opened();
    ASSERT_EQ(Shown(tt), (QStringList{"A", "B"}));
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("13"));
    EXPECT_EQ(tt->txtVer1->text(), QStringLiteral("4"));

    // A part: the CAD layer's message, an empty list, the offsets kept.
    Open(kPart);
    // Opening a document does not by itself prove anything about the list: the checks below are
    // made after F5 has read the document now active.
    Refresh(tt);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Должен быть активным чертеж")))
        << sink.LastPrompt().toStdString();
    EXPECT_EQ(tt->lvPointsTT->ItemCount(), 0);
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("CURR"))->Children(), 0);
    EXPECT_EQ(Rows(tt), (QStringList{"0", "0", "0"}));
    // Both forms of the offset survive the failed read: the exact 12.6 behind the box and the
    // rounded 13 in it.
    EXPECT_NEAR(tt->dDrawXoffset1_mm, 12.6, 1e-9);
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("13"));
    EXPECT_TRUE(tt->bTTNotInDrawing);
    // Without a drawing the brackets in the caption are empty, but the CAD version still follows
    // them.
    EXPECT_TRUE(tt->windowTitle().endsWith(QStringLiteral("  []") + tovrin.SWVersion(QString())));

    // A drawing without TT: empty, no rows, offsets 0, no message.
    sink.messages.clear();
    // The window still holds 12.6 from the first drawing at this point, so the zeros below show
    // that the read replaced it.
    Open(QStringLiteral("Пусто.SLDDRW"));
    Refresh(tt);
    EXPECT_EQ(tt->lvPointsTT->ItemCount(), 0);
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: 0"));
    EXPECT_EQ(Rows(tt), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("0"));
    EXPECT_EQ(tt->dDrawXoffset1_mm, 0);
    EXPECT_TRUE(tt->bTTNotInDrawing);
    EXPECT_TRUE(tt->txtPointsTT->toPlainText().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ExpectNoMark(tt);
}

// Points are compared with the drawing place by place and not by looking for the same text
// elsewhere. That is why one insertion marks everything after it, and why undoing the edit clears
// the marks without a new read.
TEST_F(frmTTReadingTest, ChangesAreMarkedByPositionAndTakenBackWhenUndone)
{
    WriteTTDrawing(QStringLiteral("Три.SLDDRW"), 0.42, {QStringLiteral("   1 A\r\n   2 B\r\n   3 C")});
    Open(QStringLiteral("Три.SLDDRW"));
    frmTT* tt = Opened();
    ExpectNoMark(tt);

    // An empty point above point 1 shifts every point: all four marked.
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(1));
    tt->mnuAddEmptyUp->trigger();
    // The list is now "", A, B, C against A, B, C in the drawing: "" meets A, A meets B, B meets
    // C, and the fourth place has nothing to meet.
    EXPECT_EQ(Marks(tt), (QStringList{"!", "!", "!", "!"}));
    const ListItem* first = tt->lvPointsTT->Item(1);
    EXPECT_TRUE(first->Bold());
    EXPECT_EQ(first->ForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(BackColor(tt->lblTT), kTtMarkBack);
    EXPECT_EQ(ForeColor(tt->lblTT), QColor(255, 0, 0));
    EXPECT_EQ(BackColor(tt->cmdInsert), kTtInputGreen);
    EXPECT_EQ(BackColor(tt->cmdInsertAndPDF), kTtInputGreen);
    // The count box is marked too, as the list has 4 rows against the 3 read.
    EXPECT_EQ(BackColor(tt->txtRowsCount1), kTtMarkBack);

    // Deleted again: nothing differs.
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(1));
    QTest::mouseClick(tt->cmdPointDel, Qt::LeftButton);
    EXPECT_EQ(Shown(tt), (QStringList{"A", "B", "C"}));
    ExpectNoMark(tt);
    EXPECT_FALSE(tt->lvPointsTT->Item(1)->Bold());

    // The last point deleted: no point marked, its row count is.
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(3));
    QTest::mouseClick(tt->cmdPointDel, Qt::LeftButton);
    // A and B still stand in the places they had, so neither they nor the label is marked. The
    // lost point shows through the count alone, 2 against 3, and that is enough to turn the input
    // button green.
    EXPECT_EQ(Marks(tt), (QStringList{"", ""}));
    EXPECT_EQ(BackColor(tt->lblTT), Colors::Color(Colors::vbButtonFace));
    EXPECT_EQ(BackColor(tt->txtRowsCount1), kTtMarkBack);
    EXPECT_EQ(BackColor(tt->cmdInsert), kTtInputGreen);

    // A point edited in the editor is marked at once.
    tt->lvPointsTT_ItemClick(tt->lvPointsTT->Item(2));
    tt->txtPoint->setFocus();
    tt->txtPoint->SetSelStart(int(tt->txtPoint->toPlainText().size()));
    TypeText(QStringLiteral("ж"));
    EXPECT_EQ(Marks(tt), (QStringList{"", "!"}));
}

// The box shows whole millimetres while the window keeps the exact value. Comparing the two forms
// directly would mark an untouched 12.6 as changed to 13, and entering the shown text would move
// the TT by 0.4 mm.
TEST_F(frmTTReadingTest, AnOffsetReadWithDecimalsShowsWholeUnmarkedAndGoesBackUnchanged)
{
    WriteTTDrawing(QStringLiteral("Смещено.SLDDRW"), 0.42, {QStringLiteral("   1 A\r\n   2 B")}, {12.6, 4});
    Open(QStringLiteral("Смещено.SLDDRW"));
    frmTT* tt = Opened();
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("13"));
    EXPECT_EQ(tt->scrHor1->Value(), 13);
    ExpectNoMark(tt);

    // Nothing was edited, so the input must carry 12.6 and not the 13 on show.
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_NEAR(tt->dDrawXoffset1_mm, 12.6, 1e-9);
    EXPECT_NEAR(tt->dDrawYoffset1_mm, 4, 1e-9);
    Refresh(tt);
    // The tolerance is wider than above because the value has now gone into the drawing and been
    // read back from it.
    EXPECT_NEAR(tt->dDrawXoffset1_mm, 12.6, 1e-6);
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("13"));

    // A typed offset is marked, then entered as typed.
    tt->txtHor1->selectAll();
    QTest::keyClicks(tt->txtHor1, QStringLiteral("14"));
    EXPECT_EQ(BackColor(tt->txtHor1), kTtMarkBack);
    EXPECT_EQ(BackColor(tt->cmdInsert), kTtInputGreen);
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    // Once typed, the whole number in the box replaces the exact value read, so 14 is compared
    // without a tolerance.
    EXPECT_EQ(tt->dDrawXoffset1_mm, 14);
    ExpectNoMark(tt);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The total stays at 30 while the spinner of part 1 moves rows: each row it gains is taken from
// part 3 as long as that has any, and from part 2 after that.
TEST_F(frmTTReadingTest, PartOneTakesItsRowsFromPartThreeThenPartTwo)
{
    // One note for each part, with 10, 15 and 5 rows; the numbers run on from note to note, so the
    // list has 30 points in one sequence.
    WriteTTDrawing(QStringLiteral("Тридцать.SLDDRW"), 0.594,
                   {NumberedRows(1, 10), NumberedRows(11, 25), NumberedRows(26, 30)});
    Open(QStringLiteral("Тридцать.SLDDRW"));
    frmTT* tt = Opened();
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 30);
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: 30"));
    EXPECT_EQ(Rows(tt), (QStringList{"10", "15", "5"}));
    EXPECT_FALSE(tt->txtRowsCount3->isHidden());
    ExpectNoMark(tt);
    // A picture of the window is written only when the variable names a folder. Nothing is checked
    // on it, so the result of the test does not depend on it.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-three-parts.png"));

    const QPoint up = SpinnerUpperArrow(tt->scrRowsCount1);
    QTest::mouseClick(tt->scrRowsCount1, Qt::LeftButton, Qt::NoModifier, up);
    // One row passes from part 3 to part 1: 10 + 1 and 5 - 1, with part 2 untouched.
    EXPECT_EQ(Rows(tt), (QStringList{"11", "15", "4"}));
    EXPECT_EQ(BackColor(tt->txtRowsCount1), kTtMarkBack);
    // Four rows more empty part 3 (11 + 4 = 15).
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(tt->scrRowsCount1, Qt::LeftButton, Qt::NoModifier, up);
    EXPECT_EQ(Rows(tt), (QStringList{"15", "15", "0"}));
    // At 0 rows part 3 disappears as a whole, its offset box along with its count.
    EXPECT_TRUE(tt->txtRowsCount3->isHidden());
    EXPECT_TRUE(tt->txtHor3->isHidden());
    QTest::mouseClick(tt->scrRowsCount1, Qt::LeftButton, Qt::NoModifier, up);
    // Part 3 has nothing left to give, so this row comes from part 2: 16 + 14 is still 30.
    EXPECT_EQ(Rows(tt), (QStringList{"16", "14", "0"}));
    // Part 2 can now only shrink: its spinner ends at its count.
    EXPECT_EQ(tt->scrRowsCount2->Min(), 14);
}

// When points are added or deleted the total changes and the parts must still add up to it. Rows
// are lost from the last part backwards and gained by part 1.
TEST_F(frmTTReadingTest, TheTotalFollowsTheListFromPartThreeFirstAndToPartOne)
{
    WriteTTDrawing(QStringLiteral("Тридцать.SLDDRW"), 0.594,
                   {NumberedRows(1, 10), NumberedRows(11, 25), NumberedRows(26, 30)});
    Open(QStringLiteral("Тридцать.SLDDRW"));
    frmTT* tt = Opened();
    ASSERT_EQ(Rows(tt), (QStringList{"10", "15", "5"}));
    // Because items count from 1, ItemCount() is itself the number of the last one. It is asked
    // for on each call, as the list gets shorter every time.
    const auto deleteLast = [tt] {
        tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(tt->lvPointsTT->ItemCount()));
        QTest::mouseClick(tt->cmdPointDel, Qt::LeftButton);
    };
    deleteLast();
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: 29"));
    EXPECT_EQ(Rows(tt), (QStringList{"10", "15", "4"}));
    // Part 3 empties, part 2 gives the rest.
    for (int i = 0; i < 5; ++i)
        deleteLast();
    // Of the five deletions four bring part 3 from 4 to 0, and the fifth takes part 2 from 15 to
    // 14.
    EXPECT_EQ(Rows(tt), (QStringList{"10", "14", "0"}));
    // Part 1 could take every row there is, 10 + 14 = 24, which is the upper end of its spinner
    // although it has 10 rows now.
    EXPECT_EQ(tt->scrRowsCount1->Min(), 24);
    // An edit that keeps the total keeps the parts.
    tt->lvPointsTT_ItemClick(tt->lvPointsTT->Item(1));
    tt->txtPoint->setFocus();
    tt->txtPoint->SetSelStart(int(tt->txtPoint->toPlainText().size()));
    TypeText(QStringLiteral("ж"));
    // "P1ж" still prints in one row, so the total stays 24 and no part has to give or take.
    EXPECT_EQ(Rows(tt), (QStringList{"10", "14", "0"}));
    // An added point goes to part 1.
    tt->mnuTextAddEmpty->trigger();
    EXPECT_EQ(Rows(tt), (QStringList{"11", "14", "0"}));
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: 25"));
}

// Emptying the list by hand is not the same as reading a drawing without TT: the read shows 0
// rows, while here the last count of 1 stays in both the label and part 1.
TEST_F(frmTTReadingTest, AnEmptiedListKeepsTheTotalAndTheParts)
{
    WriteTTDrawing(QStringLiteral("Один.SLDDRW"), 0.42, {QStringLiteral("   A")});
    Open(QStringLiteral("Один.SLDDRW"));
    frmTT* tt = Opened();
    ASSERT_EQ(Shown(tt), QStringList{"A"});
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(1));
    QTest::mouseClick(tt->cmdPointDel, Qt::LeftButton);
    EXPECT_EQ(tt->lvPointsTT->ItemCount(), 0);
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: 1"));
    EXPECT_EQ(Rows(tt), (QStringList{"1", "0", "0"}));
}

// The cases run in order on one box and lean on each other: a rejected text leaves the spinner at
// the last valid value, so the 100 expected for "abc" and "-5" was set by "1000".
TEST_F(frmTTReadingTest, AnOffsetBoxTakesNumbersOfThreeCharactersInItsSpinnersRange)
{
    frmTT* tt = Opened();
    // A fourth character is refused, so "1000" becomes 100. "abc" fits the length but is no
    // number, and "-5" lies outside the range: both stay visible in red with the spinner disabled.
    struct Case {
        const char* typed;
        const char* shown;
        bool bValid;
        int value;
    } const cases[] = {
        {"7", "7", true, 7},      {"1000", "100", true, 100}, {"abc", "abc", false, 100},
        {"-5", "-5", false, 100}, {"", "0", true, 0},
    };
    for (const Case& c : cases) {
        // Typed over the whole text; an emptied box shows "0" at once.
        tt->txtVer1->setFocus();
        tt->txtVer1->selectAll();
        // Typing an empty string would press no key, so the selected text is removed with
        // Backspace instead.
        if (*c.typed)
            QTest::keyClicks(tt->txtVer1, QString::fromLatin1(c.typed));
        else
            QTest::keyClick(tt->txtVer1, Qt::Key_Backspace);
        EXPECT_EQ(tt->txtVer1->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(ForeColor(tt->txtVer1), c.bValid ? QColor(0, 0, 0) : QColor(255, 0, 0)) << c.typed;
        EXPECT_EQ(tt->scrVer1->isEnabled(), c.bValid) << c.typed;
        EXPECT_EQ(tt->scrVer1->Value(), c.value) << c.typed;
    }
    // The spinner writes its whole value back.
    QTest::mouseClick(tt->scrVer1, Qt::LeftButton, Qt::NoModifier, SpinnerUpperArrow(tt->scrVer1));
    // The last case left the spinner at 0, so one step up gives 1.
    EXPECT_EQ(tt->txtVer1->text(), QStringLiteral("1"));
}

// "Ввод" and "Ввод + &PDF" on the demo drawings and on drawings of the
// test's own.
class frmTTInsertTest : public frmTTReadingTest {
protected:
    // A drawing without TT of sheets of these sizes (metres), the last one
    // active.
    void WriteSheets(const QString& name, const QList<std::pair<double, double>>& sizes)
    {
        // Sheets are named from "Лист1" upwards, so the number of sizes is also the number in the
        // last sheet's name, which is activated at the end. The designation property is given
        // because an input without one raises a prompt.
        QJsonArray sheets;
        for (qsizetype i = 0; i < sizes.size(); ++i)
            sheets.append(QJsonObject{
                {"name", QStringLiteral("Лист%1").arg(i + 1)}, {"width", sizes[i].first}, {"height", sizes[i].second}});
        Write(name,
              {{"type", 3}, {"sheets", sheets}, {"properties", Properties({{"Обозначение", "АБВГ.000002.001"}})}});
        // A file that does not open as a drawing fails the test here, but the assertion leaves
        // just this helper and the calling test goes on.
        const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(Open(name));
        ASSERT_TRUE(drawing);
        drawing->ActivateSheet(QStringLiteral("Лист%1").arg(sizes.size()));
    }
    // An empty point added to the list and typed as the user types it.
    static void PointTyped(frmTT* tt, const QString& sText)
    {
        // The keys that follow depend on the focus, so the window is activated first and the menu
        // command must have moved the focus to the editor. The text gets the three leading spaces
        // that the editor shows before a point's text; the list shows it without them.
        tt->activateWindow();
        tt->mnuTextAddEmpty->trigger();
        ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
        SelectAllText();
        QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
        TypeText(QStringLiteral("   ") + sText);
    }
    // Reads the stored text straight from the database file. Several rows would be joined with
    // "|", and a row without TT comes back as "<null>".
    QString DocusTT(const QString& sOboz)
    {
        return Db::Rows(sDb, QStringLiteral("SELECT DOCUS_TT FROM DOCUS WHERE OBOZ = '%1'").arg(sOboz)).join(u'|');
    }
};

// The captions each time pending events run, one line per change.
class CaptionRecorder {
public:
    explicit CaptionRecorder(std::initializer_list<const QAbstractButton*> buttons) : m_buttons(buttons)
    {
        // The lambda holds this, and the timer is a member, so the connection ends with the
        // recorder. The buttons are kept as plain pointers and must outlive it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Record(); });
        // A timer of 0 ms fires whenever events are processed, including those a click handler
        // processes while it works. A caption set and replaced with no events run in between is
        // not seen.
        m_timer.start(0);
    }
    QStringList Seen()
    {
        // The present captions are recorded first, so the result has at least one line; a single
        // line means that no change was seen.
        Record();
        return m_seen;
    }

private:
    void Record()
    {
        QStringList texts;
        for (const QAbstractButton* b : m_buttons)
            texts << b->text();
        const QString sLine = texts.join(u'|');
        // Only a change from the line before is kept. Going back to an earlier caption is
        // therefore a line of its own, as in "Вво&д", "В В О Д", "Вво&д".
        if (m_seen.isEmpty() || m_seen.last() != sLine)
            m_seen << sLine;
    }
    QList<const QAbstractButton*> m_buttons;
    QTimer m_timer;
    QStringList m_seen;
};

// Follows one new point through the list, the drawing and the database, and back through F5. The
// point has a line break of its own, which looks different in each place: " ¶ " in the list, a CR
// LF pair in the drawing and in the stored text.
TEST_F(frmTTInsertTest, TheDemoDrawingTakesAnAddedPointAndItsDesignationRowTheJoinedTexts)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    Open(kDrawing);
    frmTT* tt = Opened();
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 3);
    tt->activateWindow();
    tt->mnuTextAddEmpty->trigger();
    ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
    SelectAllText();
    QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
    TypeText(QStringLiteral("   Маркировать"));
    QTest::keyClick(tt->txtPoint, Qt::Key_Return);
    TypeText(QStringLiteral("шрифтом 5"));
    const QStringList shown{"Неуказанные предельные отклонения размеров: отверстий H14, валов h14, остальных ±IT14/2.",
                            "Маркировать ¶ шрифтом 5", "Острые кромки притупить.", "Покрытие: Ц9.хр."};
    ASSERT_EQ(Shown(tt), shown);
    // The new point stands second, so the first keeps its place and the two old ones after it are
    // marked along with the new one.
    EXPECT_EQ(Marks(tt), (QStringList{"", "!", "!", "!"}));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-before-input.png"));

    // The recorder has to exist before the click, as the busy caption is gone again when
    // mouseClick returns.
    CaptionRecorder captions({tt->cmdInsert});
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_EQ(captions.Seen(), (QStringList{"Вво&д", "В В О Д", "Вво&д"}));
    ExpectNoMark(tt);
    // The 4 rows from before plus the two of the new point, one on each side of its line break.
    EXPECT_EQ(Rows(tt), (QStringList{"6", "0", "0"}));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-after-input.png"));

    QStringList typed;
    QStringList drawn = DrawingPoints(&typed);
    ASSERT_EQ(drawn.size(), 4);
    EXPECT_EQ(drawn.value(1), QStringLiteral("Маркировать\r\nшрифтом 5"));
    // The database gets the points joined with "•", in the form TT_Read gives as its second list
    // and not as the window shows them.
    EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.741124.002")), typed.join(QStringLiteral("•")));
    EXPECT_TRUE(DocusTT(QStringLiteral("АБВГ.741124.002")).contains(QStringLiteral("Маркировать\r\nшрифтом 5•")));

    Refresh(tt);
    EXPECT_EQ(Shown(tt), shown);
    ExpectNoMark(tt);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// With a database the user may only read, «Ввод» puts the TT into the
// drawing and says, in Russian, which file did not take them and why.
TEST_F(frmTTInsertTest, InputWithAReadOnlyDatabaseNamesItsFileAndCause)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    const QString sOboz = QStringLiteral("АБВГ.741124.002");
    // Taken before the input, as the proof that a failed write leaves the stored text as it was.
    const QString sStored = DocusTT(sOboz);
    // The file is locked after the demo data has been written into it and before the window opens.
    // Reading still works, so DocusTT can be used at the end.
    ASSERT_TRUE(QFile::setPermissions(sDb, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Open(kDrawing);
    frmTT* tt = Opened();
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 3);
    PointTyped(tt, QStringLiteral("Маркировать шрифтом 5"));
    sink.messages.clear();
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    // The whole list is compared, so a second prompt would fail the test as well.
    EXPECT_EQ(sink.Prompts(),
              QStringList{QStringLiteral("TTToDOCUS:\r\nТТ документа «%1» не записаны в базу данных %2: "
                                         "база данных доступна только для чтения")
                              .arg(sOboz, QDir::toNativeSeparators(sDb))});
    // The two targets are independent: the drawing has its fourth point although the database
    // refused it.
    EXPECT_EQ(DrawingPoints().size(), 4);
    EXPECT_EQ(DocusTT(sOboz), sStored);
}

// «Ввод» with «Сохранять по вводу» on a drawing whose title block the
// program entered (the save then names the file it saved) shows that file
// in the caption, the CAD version after it as the opening showed it
// (before, the version went).
TEST_F(frmTTInsertTest, InputWithTheSaveKeepsTheCadVersionInTheCaption)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    Open(kDrawing)->CustomProperties().Add(QStringLiteral("TovrinMark"), cadhost::PropertyTypeText,
                                           QStringLiteral("1"));
    frmTT* tt = Opened();
    const QString sShown = Commun::CaptionWithVersion(QStringLiteral("Технические требования")) + QStringLiteral("  [")
                           + kDrawing + u']' + tovrin.SWVersion(QString());
    // With an empty version the caption comparisons below would hold even if the input dropped it,
    // so the test insists on one first.
    ASSERT_FALSE(tovrin.SWVersion(QString()).isEmpty());
    ASSERT_EQ(tt->windowTitle(), sShown);
    if (!tt->chkSaveFile->isChecked())
        tt->chkSaveFile->click();
    PointTyped(tt, QStringLiteral("Маркировать"));
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // A clear save flag shows that the document was saved after the input had changed it; without
    // that the caption would not have been put to the test.
    EXPECT_FALSE(tovrin.m_swApp->ActiveDoc()->GetSaveFlag());
    EXPECT_EQ(tt->windowTitle(), sShown);
}

// A point wider than the TT: the window counts the rows it prints in, «Ввод»
// keeps them all above the title block, and the drawing reads back the
// point whole.
TEST_F(frmTTInsertTest, APointWiderThanTheTTIsCountedInTheRowsItPrintsIn)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    Open(kDrawing);
    frmTT* tt = Opened();
    tt->activateWindow();
    const QString sLong =
        QStringLiteral("Допускается замена материала на сталь марки 25 по ГОСТ 1050-2013 при условии сохранения "
                       "механических свойств, указанных на чертеже, и согласования с отделом главного технолога; "
                       "поверхности, не подвергаемые механической обработке, очистить от окалины и загрязнений, "
                       "после чего покрыть грунтом ГФ-021 в один слой до окончательной сборки изделия.");
    tt->mnuTextAddEmpty->trigger();
    ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
    SelectAllText();
    QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
    TypeText(QStringLiteral("   ") + sLong);
    const QStringList shown = Shown(tt);
    ASSERT_TRUE(shown.contains(sLong));
    // The count is the part of the label after its last space, as in "Всего строк: 4".
    const int rows = tt->lblRowsCount->text().section(u' ', -1).toInt();
    EXPECT_EQ(Rows(tt), (QStringList{QString::number(rows), "0", "0"}));

    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    ASSERT_TRUE(drawing);
    // Part 1 of the TT is the note named "TT1" on the view of the sheet itself.
    const cadhost::Note* note = drawing->Sheets().At(0)->SheetView()->Notes().Find(QStringLiteral("TT1"));
    ASSERT_TRUE(note);
    // As many lines printed as counted, the lowest above the block's top
    // (60 mm up).
    const QStringList noteRows = note->GetText().split(QStringLiteral("\r\n"));
    int printed = 0;
    double lowest = 1e9;
    for (const cadhost::DrawnText& text : cadhost::DrawSheet(*drawing->Sheets().At(0)).texts) {
        // A drawn text counts if it is one of the note's rows. The length limit keeps a short text
        // elsewhere on the sheet from being taken for a row that happens to read the same.
        if (text.text.size() > 8 && noteRows.contains(text.text)) {
            ++printed;
            lowest = std::min(lowest, text.start.y());
        }
    }
    // The demo points take 4 rows, and the long one must add at least 4 more; with fewer it would
    // not have been wrapped enough to test anything.
    EXPECT_GE(rows, 4 + 4);
    // This also guards the next check: with nothing printed, lowest would still be 1e9 and pass
    // it.
    EXPECT_EQ(printed, rows);
    EXPECT_GT(lowest, 60 + 5);
    // The breaks made to fit the paper must not come back as breaks of the point, so the long text
    // is compared in one piece.
    EXPECT_EQ(DrawingPoints(), shown);

    Refresh(tt);
    EXPECT_EQ(Shown(tt), shown);
    EXPECT_EQ(tt->lblRowsCount->text(), QStringLiteral("Всего строк: ") + QString::number(rows));
    ExpectNoMark(tt);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// With points starting with an indented line, a row the user broke stands
// at the left edge as a row broken to the paper does: it comes back as his
// own row, and «Ввод» after F5 writes it so again. What tells the rows apart
// takes no room on the sheet.
TEST_F(frmTTInsertTest, ARowTheUserBrokeStaysHisOwnWithTheFirstLineIndented)
{
    WriteSheets(QStringLiteral("Новый.SLDDRW"), {{0.42, 0.297}});
    frmTT* tt = Opened();
    // The click goes to the left end of the control, where the box itself is drawn, at half its
    // height.
    QTest::mouseClick(tt->chkIndentedLineTT, Qt::LeftButton, {}, QPoint(6, tt->chkIndentedLineTT->height() / 2));
    ASSERT_TRUE(cfgTTIndentedLine);
    ASSERT_EQ(tt->txtHor1->text(), QStringLiteral("0"));
    // A first row the paper just takes, without room for the next word.
    const CommonMCAD::TTPaper paper = tovrin.TT_Paper(0);
    QString sFirst = QStringLiteral("Маркировать");
    // Words are added until the next one would no longer fit, counting the three spaces of the
    // indented first line. The row is then as full as one that the paper itself has broken.
    while (paper.widthOf(QStringLiteral("   ") + sFirst + QStringLiteral(" знаком")) <= paper.dRoom)
        sFirst += QStringLiteral(" знаком");
    PointTyped(tt, sFirst);
    QTest::keyClick(tt->txtPoint, Qt::Key_Return);
    // The second row starts with the very word that had no room in the first, so nothing in the
    // widths tells the user's break from a break to the paper.
    TypeText(QStringLiteral("знаком 5"));
    const QStringList shown{sFirst + QStringLiteral(" ¶ знаком 5")};
    ASSERT_EQ(Shown(tt), shown);

    // The first round enters the typed list, the second the list that F5 has read back. A break
    // lost or doubled in reading would show in the second.
    for (int nInput = 1; nInput <= 2; ++nInput) {
        SCOPED_TRACE(nInput);
        QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
        EXPECT_EQ(DrawingPoints(), QStringList{sFirst + QStringLiteral("\r\nзнаком 5")});
        Refresh(tt);
        EXPECT_EQ(Shown(tt), shown);
        ExpectNoMark(tt);
    }
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    ASSERT_TRUE(drawing);
    const cadhost::Note* note = drawing->Sheets().At(0)->SheetView()->Notes().Find(QStringLiteral("TT1"));
    ASSERT_TRUE(note);
    const QStringList noteRows = note->GetText().split(QStringLiteral("\r\n"));
    QStringList printed;
    for (const cadhost::DrawnText& text : cadhost::DrawSheet(*drawing->Sheets().At(0)).texts) {
        if (!noteRows.contains(text.text))
            continue;
        // The character U+200B has no width. It is removed from a copy, so that the plain text can
        // be compared and the widths with and without it set against each other.
        const QString sUnmarked = QString(text.text).remove(QChar(0x200B));
        printed << sUnmarked;
        EXPECT_EQ(paper.widthOf(text.text), paper.widthOf(sUnmarked));
    }
    // The first row prints with its indent and the second at the left edge, without spaces before
    // it.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("   ") + sFirst, QStringLiteral("знаком 5")}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// Runs the same job twice, once for each way of opening the window, and expects the same list,
// marks, drawing and database text from both.
TEST_F(frmTTInsertTest, TheMainJobFromTheDatabaseToTheDrawingByTheSwitchAndByTheLauncher)
{
    const QString sHardness = QStringLiteral("HRC 40...45.");
    const QString sTyped = QStringLiteral(" Проверять на 10 % деталей.");
    for (const bool bLauncher : {false, true}) {
        SCOPED_TRACE(bLauncher ? "from the launcher" : "by -tt");
        // Each pass starts afresh: the forms of the pass before are unloaded, and the database and
        // the drawings are set up anew in a folder of their own, since the pass before has written
        // into its copies.
        UnloadForms();
        Forms::RegisterForms();
        DemoDatabase();
        const QString sFolder = bLauncher ? QStringLiteral("launcher") : QStringLiteral("switch");
        CopyDemoDocuments(sFolder);
        if (HasFatalFailure())
            return;
        Open(sFolder + u'/' + kDrawing);
        Commun::GetSettingReg();
        if (bLauncher) {
            auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
            launcher->show();
            launcher->mnuTT->trigger();
        } else {
            const StartTovrin::StartSwitch* sw = StartTovrin::FirstSwitch(QStringLiteral("-tt"));
            ASSERT_TRUE(sw);
            Commun::FormSwitch(sw->sForm, nullptr);
        }
        QApplication::processEvents();
        // The form is looked up and not loaded, so the test fails if the switch or the launcher
        // has not opened it.
        auto* tt = qobject_cast<frmTT*>(Forms::Find(QStringLiteral("frmTT")));
        ASSERT_TRUE(tt);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tt));
        tt->activateWindow();
        const QStringList read = Shown(tt);
        ASSERT_EQ(read.size(), 3);
        ExpectNoMark(tt);

        // The group's points, and one of them taken by a double click: it
        // goes before the drawing's points of later groups.
        TreeView* tree = tt->tvGroupsDB;
        TreeNode* group = tree->Node(QStringLiteral("_01.3"));
        // The group must be scrolled and unfolded into view first, because the click below is
        // aimed at the rectangle it has on screen.
        tree->EnsureVisible(group);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
        ASSERT_EQ(tt->lvPointsDB->ItemCount(), 2);
        EXPECT_EQ(tt->lvPointsDB->Item(1)->Text(), sHardness);
        EXPECT_EQ(tt->lvPointsDB->Item(2)->Text(), QStringLiteral("Сопротивление изоляции не менее 20 МОм."));
        QTest::mouseDClick(tt->lvPointsDB->viewport(), Qt::LeftButton, {},
                           tt->lvPointsDB->visualItemRect(tt->lvPointsDB->Item(1)).center());
        QApplication::processEvents();
        // The new point's group 01.3.4 comes before 02.2.1, 03.1 and 03.2, so it is placed at the
        // top and not at the end.
        ASSERT_EQ(Shown(tt), QStringList{sHardness} + read);
        const ListItem* added = tt->lvPointsTT->Item(1);
        EXPECT_EQ(added->Text(), QStringLiteral("!"));
        EXPECT_EQ(added->ForeColor(), QColor(255, 0, 0));
        EXPECT_TRUE(added->Bold());
        EXPECT_EQ(added->Tag(), QStringLiteral("01.3.4"));
        EXPECT_EQ(ForeColor(tt->lblTT), QColor(255, 0, 0));
        EXPECT_EQ(BackColor(tt->lblTT), kTtMarkBack);
        EXPECT_EQ(BackColor(tt->cmdInsert), kTtInputGreen);
        EXPECT_EQ(BackColor(tt->cmdInsertAndPDF), kTtInputGreen);

        // Its text edited in the editor follows into the row.
        QTest::mouseClick(tt->lvPointsTT->viewport(), Qt::LeftButton, {},
                          tt->lvPointsTT->visualItemRect(added).center());
        // The editor holds the point with its three leading spaces, unlike the list column.
        // Clicking the row must load it before the typing below can change it.
        ASSERT_EQ(FieldText(tt->txtPoint), QStringLiteral("   ") + sHardness);
        tt->txtPoint->setFocus();
        QTest::keyClick(tt->txtPoint, Qt::Key_End, Qt::ControlModifier);
        TypeText(sTyped);
        const QStringList entered = QStringList{sHardness + sTyped} + read;
        ASSERT_EQ(Shown(tt), entered);
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty() && bLauncher)
            tt->grab().save(sGrabs + QStringLiteral("/tt-main-job-before-input.png"));

        // "Ввод": the four points in the drawing and its designation row,
        // every mark gone; F5 reads the same four.
        QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
        ExpectNoMark(tt);
        QStringList typed;
        EXPECT_EQ(DrawingPoints(&typed), entered);
        EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.741124.002")), typed.join(QStringLiteral("•")));
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty() && bLauncher)
            tt->grab().save(sGrabs + QStringLiteral("/tt-main-job-after-input.png"));
        Refresh(tt);
        EXPECT_EQ(Shown(tt), entered);
        ExpectNoMark(tt);

        // A point changed again is marked.
        QTest::mouseClick(tt->lvPointsTT->viewport(), Qt::LeftButton, {},
                          tt->lvPointsTT->visualItemRect(tt->lvPointsTT->Item(3)).center());
        tt->txtPoint->setFocus();
        QTest::keyClick(tt->txtPoint, Qt::Key_End, Qt::ControlModifier);
        TypeText(QStringLiteral("!"));
        // Only the edited third point differs now. Its neighbours have kept their places since the
        // input, so the input has become the new state to compare with.
        EXPECT_EQ(Marks(tt), (QStringList{"", "", "!", ""}));
        EXPECT_EQ(BackColor(tt->cmdInsert), kTtInputGreen);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    }
}

// The configured first offset is applied once, when a drawing gets its first TT. Later inputs must
// take the place the notes have; adding 20 each time would give 40 after the second.
TEST_F(frmTTInsertTest, AFirstInsertionTakesTheFirstOffsetAndKeepsItsPlace)
{
    Settings::SaveSetting(QStringLiteral("TTFirstXOffset1"), QStringLiteral("20"));
    WriteSheets(QStringLiteral("Новый.SLDDRW"), {{0.42, 0.297}});
    frmTT* tt = Opened();
    ASSERT_TRUE(tt->bTTNotInDrawing);
    // Before the input the box still shows 0, so the 20 checked below comes from the input and not
    // from the opening.
    ASSERT_EQ(tt->txtHor1->text(), QStringLiteral("0"));
    PointTyped(tt, QStringLiteral("Новый пункт"));
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_EQ(tt->dDrawXoffset1_mm, 20);
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("20"));
    EXPECT_FALSE(tt->bTTNotInDrawing);
    ExpectNoMark(tt);
    // The next "Ввод" keeps the place; Ctrl+I is "Ввод" too.
    PointTyped(tt, QStringLiteral("Второй"));
    QTest::keyClick(tt, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(tt->dDrawXoffset1_mm, 20);
    // The second point is added after the first, and both are in the drawing after the shortcut
    // alone.
    EXPECT_EQ(DrawingPoints(), (QStringList{"Новый пункт", "Второй"}));
    Refresh(tt);
    EXPECT_NEAR(tt->dDrawXoffset1_mm, 20, 1e-6);
    EXPECT_EQ(Shown(tt), (QStringList{"Новый пункт", "Второй"}));
    ExpectNoMark(tt);
}

// Entering an unchanged list must not move the notes. The cases have one note, the demo drawing
// and two notes, as the place of a note may depend on how many rows it and the others have.
TEST_F(frmTTInsertTest, EveryInputAndRefreshKeepsTheNotesInTheFileAndTheBoxesWhateverTheRows)
{
    // The offsets run as horizontal and vertical for parts 1, 2 and 3, and those left out are 0:
    // {7, 18} stands for 7, 18, 0, 0, 0, 0.
    const struct {
        QString file;
        std::array<QString, 3> texts; // none: the demo drawing as it is
        std::array<double, 6> offsets;
    } cases[] = {
        {QStringLiteral("Один.SLDDRW"), {QStringLiteral("   P1")}, {7, 18}},
        {kDrawing, {}, {5}},
        {QStringLiteral("Десять.SLDDRW"), {NumberedRows(1, 6), NumberedRows(7, 10)}, {7, 18, 4, 3}},
    };
    // The places of the notes TT1..TT3 as the saved drawing holds them.
    const auto notesInFile = [this](const QString& file) {
        QStringList places;
        const QJsonObject doc = QJsonDocument::fromJson(ReadFileBytes(PathOf(file))).object();
        for (const QJsonValue value : doc.value("sheets").toArray().at(0).toObject().value("notes").toArray()) {
            const QJsonObject note = value.toObject();
            if (note.value("name").toString().startsWith(QStringLiteral("TT")))
                places << QStringLiteral("%1 %2 %3")
                              .arg(note.value("name").toString())
                              .arg(note.value("x").toDouble(), 0, 'f', 6)
                              .arg(note.value("y").toDouble(), 0, 'f', 6);
        }
        return places;
    };
    const auto boxes = [](const frmTT* tt) {
        return QStringList{tt->txtHor1->text(), tt->txtVer1->text(), tt->txtHor2->text(),
                           tt->txtVer2->text(), tt->txtHor3->text(), tt->txtVer3->text()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        if (!c.texts[0].isEmpty())
            WriteTTDrawing(c.file, 0.42, c.texts, c.offsets);
        const QStringList places = notesInFile(c.file);
        // Without any note found, the comparisons after each input would hold between two empty
        // lists and prove nothing.
        ASSERT_FALSE(places.isEmpty());
        Open(c.file);
        frmTT* tt = Opened();
        // Clicked only while it is off, because a click on a box already checked would switch the
        // save off and leave the file untouched.
        if (!tt->chkSaveFile->isChecked())
            QTest::mouseClick(tt->chkSaveFile, Qt::LeftButton);
        ASSERT_TRUE(tt->chkSaveFile->isChecked());
        const QStringList shown = Shown(tt);
        QStringList expected;
        for (const double offset : c.offsets)
            expected << QString::number(offset);
        ASSERT_EQ(boxes(tt), expected);
        // The second round starts from what the first one wrote, so a small shift on each pass
        // would add up and show here.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
            EXPECT_EQ(notesInFile(c.file), places);
            Refresh(tt);
            EXPECT_EQ(boxes(tt), expected);
            EXPECT_EQ(Shown(tt), shown);
            ExpectNoMark(tt);
        }
        // The next case needs a window that has read its own drawing, so the forms are dropped and
        // registered again.
        UnloadForms();
        Forms::RegisterForms();
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// With the "A4 only" setting the first offset depends on the size of the sheet that will get the
// TT, and that is the first or the active sheet according to the place chosen.
TEST_F(frmTTInsertTest, TheFirstOffsetForA4OnlyGoesByTheSheetThePlaceChooses)
{
    Settings::SaveSetting(QStringLiteral("TTFirstXOffset1"), QStringLiteral("20"));
    Settings::SaveSetting(QStringLiteral("TTFirstXOffset1ForA4Only"), QStringLiteral("1"));
    struct Case {
        const char* name;
        QList<std::pair<double, double>> sheets;
        int place;
        double x;
    } const cases[] = {
        {"first sheet A4, active A3, on the first", {{0.21, 0.297}, {0.42, 0.297}}, 0, 20},
        {"first sheet A4, active A3, on the active", {{0.21, 0.297}, {0.42, 0.297}}, 1, 0},
        {"A4 three times", {{0.63, 0.297}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSheets(QString::fromUtf8(c.name) + QStringLiteral(".SLDDRW"), c.sheets);
        frmTT* tt = Opened();
        ASSERT_TRUE(tt->chkFirstXOffsetA4->isChecked());
        QTest::mouseClick(tt->optPlaceTT[size_t(c.place)], Qt::LeftButton);
        ASSERT_TRUE(tt->optPlaceTT[size_t(c.place)]->isChecked());
        PointTyped(tt, QStringLiteral("Пункт"));
        QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
        EXPECT_EQ(tt->dDrawXoffset1_mm, c.x);
        EXPECT_EQ(DrawingPoints(), QStringList{"Пункт"});
        UnloadForms();
        Forms::RegisterForms();
    }
}

// Two reasons for the input to stop before it begins: an offset box with a bad value, and a
// document that is no drawing. In neither case may a caption change, a PDF appear or a prompt come
// up.
TEST_F(frmTTInsertTest, ARedBoxDoesNothingAndAPartGetsOnlyThePanelsWord)
{
    WriteTTDrawing(QStringLiteral("Два.SLDDRW"), 0.42, {QStringLiteral("   1 A\r\n   2 B")});
    Open(QStringLiteral("Два.SLDDRW"));
    frmTT* tt = Opened();
    QTest::mouseClick(tt->chkSaveFile, Qt::LeftButton);
    ASSERT_TRUE(tt->chkSaveFile->isChecked());
    PointTyped(tt, QStringLiteral("C"));
    // The box belongs to part 2, which has no rows here, yet its bad value stops the input all the
    // same. The text is set from code because the box of a part without rows is hidden.
    tt->txtVer2->setText(QStringLiteral("abc"));
    ASSERT_EQ(ForeColor(tt->txtVer2), QColor(255, 0, 0));
    CaptionRecorder captions({tt->cmdInsertAndPDF, tt->chkSaveFile});
    QTest::mouseClick(tt->cmdInsertAndPDF, Qt::LeftButton);
    EXPECT_EQ(DrawingPoints(), (QStringList{"A", "B"}));
    EXPECT_EQ(tt->arrDrawLinkTT, (QStringList{"A", "B"}));
    // One line means the busy captions were not seen at all: the click ended before the first
    // step.
    EXPECT_EQ(captions.Seen().size(), 1);
    EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // The box is made valid again, so that the part is the one thing left to stop the second
    // click.
    tt->txtVer2->setText(QStringLiteral("0"));
    Open(kPart);
    QTest::mouseClick(tt->cmdInsertAndPDF, Qt::LeftButton);
    EXPECT_EQ(tt->sbStatus->Panel(1)->Text(), QStringLiteral("Чертеж не доступен"));
    EXPECT_EQ(captions.Seen().size(), 1);
    EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// An empty list does not wipe the TT already in the drawing, and the database row gets no text.
// The steps after the input still run.
TEST_F(frmTTInsertTest, AnEmptyListStoresNothingButThePdfAndTheSaveRun)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    WriteTTDrawing(QStringLiteral("Один.SLDDRW"), 0.42, {QStringLiteral("   A")}, {},
                   QStringLiteral("АБВГ.741124.002"));
    Open(QStringLiteral("Один.SLDDRW"));
    frmTT* tt = Opened();
    QTest::mouseClick(tt->chkSaveFile, Qt::LeftButton);
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(1));
    QTest::mouseClick(tt->cmdPointDel, Qt::LeftButton);
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 0);

    CaptionRecorder captions({tt->cmdInsertAndPDF, tt->chkSaveFile});
    QTest::keyClick(tt, Qt::Key_J, Qt::ControlModifier);
    // The window's copies of the TT become a list with one empty text and not an empty list.
    EXPECT_EQ(tt->arrDrawDispTT, QStringList{QString()});
    EXPECT_EQ(tt->arrDrawLinkTT, QStringList{QString()});
    EXPECT_EQ(DrawingPoints(), QStringList{"A"});
    EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.741124.002")), QStringLiteral("<null>"));
    const QString sButton = QStringLiteral("Ввод\n+ &PDF");
    const QString sSave = QStringLiteral("Со&хранять чертеж по вводу");
    // The captions give the order of the steps: input, then PDF, then the save. Each button has
    // its own caption back before the save begins.
    EXPECT_EQ(captions.Seen(), (QStringList{sButton + u'|' + sSave, QStringLiteral("В В О Д|") + sSave,
                                            QStringLiteral("P D F|") + sSave, sButton + u'|' + sSave,
                                            sButton + QStringLiteral("|С О Х Р А Н Е Н И Е"), sButton + u'|' + sSave}));
    EXPECT_EQ(PdfFilesUnder(dir.path()).size(), 1);
}

// The designation is the key of the database row. Without it there is nowhere to store the TT, so
// the user gets one prompt, while the drawing still takes all three points.
TEST_F(frmTTInsertTest, WithoutADesignationTheTTGoesIntoTheDrawingOnly)
{
    WriteTTDrawing(QStringLiteral("Безымянный.SLDDRW"), 0.42, {QStringLiteral("   1 A\r\n   2 B")}, {}, QString());
    Open(QStringLiteral("Безымянный.SLDDRW"));
    frmTT* tt = Opened();
    PointTyped(tt, QStringLiteral("C"));
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_EQ(DrawingPoints().size(), 3);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Обозначение не задано\r\nТТ не будут добавлены в базу данных"));
    // Counts over the whole table, so a text stored under some other designation would be found
    // too.
    EXPECT_EQ(Db::Rows(sDb, QStringLiteral("SELECT COUNT(*) FROM DOCUS WHERE DOCUS_TT IS NOT NULL")), QStringList{"0"});
    ExpectNoMark(tt);
}

// The note refers to point 5 while the drawing has two points. The list shows such a reference as
// an extra row "п.5", which is a reminder and no point, and must not be written anywhere.
TEST_F(frmTTInsertTest, ReferenceMarkersStayOutOfTheDrawingAndTheStoredText)
{
    WriteTTDrawing(QStringLiteral("Ссылка.SLDDRW"), 0.42, {QStringLiteral("   1 A\r\n   2 B")}, {},
                   QStringLiteral("АБВГ.000003.001"), QStringLiteral("см. п. 5"));
    Open(QStringLiteral("Ссылка.SLDDRW"));
    frmTT* tt = Opened();
    ASSERT_EQ(Column(tt, 1), (QStringList{"1", "2", "п.5"}));
    PointTyped(tt, QStringLiteral("C"));
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    // The new point goes in after A. Of the four rows in the list the three real points remain.
    EXPECT_EQ(tt->arrDrawLinkTT, (QStringList{"A", "C", "B"}));
    EXPECT_EQ(DrawingPoints(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.000003.001")), QStringLiteral("A•C•B"));
    ExpectNoMark(tt);
}

// «Ввод» writes the list into the drawing it was read from and into no
// other: with another drawing made active in the CAD application, both
// buttons write, export and save nothing and say so, naming both drawings;
// with the first drawing active again, or after F5 on the other, each
// drawing gets its own points.
TEST_F(frmTTInsertTest, InputWritesOnlyIntoTheDrawingTheListWasReadFrom)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    const QString sAxis = QStringLiteral("АБВГ.715432.003 Ось.SLDDRW");
    const QString sBase = kDrawing;
    // The order matters: the drawing opened last is the active one, so the window reads the axis
    // drawing.
    Open(sBase);
    Open(sAxis);
    oEventSW.SetSwApp(tovrin.m_swApp);
    frmTT* tt = Opened();
    tt->activateWindow();
    ASSERT_TRUE(tt->windowTitle().contains(sAxis)) << tt->windowTitle().toStdString();
    const QStringList axisPoints = Shown(tt);
    ASSERT_TRUE(axisPoints.contains(QStringLiteral("Размеры для справок."))) << axisPoints.join(u'|').toStdString();
    QTest::mouseClick(tt->chkSaveFile, Qt::LeftButton);
    ASSERT_TRUE(tt->chkSaveFile->isChecked());

    // The switch happens in the CAD application, behind the window's back, and Sync makes the
    // program notice it. The list still belongs to the axis drawing, while DrawingPoints now reads
    // the other one.
    OutsideActivate(PathOf(sBase));
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    const QStringList basePoints = DrawingPoints();
    ASSERT_EQ(basePoints.size(), 3);
    // Whole files and both database rows are kept, so that any write to either drawing shows,
    // whatever it may have changed.
    const QByteArray axisBytes = ReadFileBytes(PathOf(sAxis));
    const QByteArray baseBytes = ReadFileBytes(PathOf(sBase));
    const QString sAxisRow = DocusTT(QStringLiteral("АБВГ.715432.003"));
    const QString sBaseRow = DocusTT(QStringLiteral("АБВГ.741124.002"));
    PointTyped(tt, QStringLiteral("Новый пункт"));
    for (QPushButton* button : {tt->cmdInsert, tt->cmdInsertAndPDF}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Cleared for each button, so that exactly one prompt per click can be asked for.
        sink.messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
        const QString sPrompt = sink.LastPrompt();
        EXPECT_TRUE(sPrompt.contains(u'«' + sAxis + u'»')) << sPrompt.toStdString();
        EXPECT_TRUE(sPrompt.contains(u'«' + sBase + u'»')) << sPrompt.toStdString();
        EXPECT_TRUE(sPrompt.contains(QStringLiteral("(F5)"))) << sPrompt.toStdString();
        EXPECT_EQ(ReadFileBytes(PathOf(sBase)), baseBytes);
        EXPECT_EQ(ReadFileBytes(PathOf(sAxis)), axisBytes);
        EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.741124.002")), sBaseRow);
        EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.715432.003")), sAxisRow);
        EXPECT_EQ(DrawingPoints(), basePoints);
        EXPECT_TRUE(PdfFilesUnder(dir.path()).isEmpty());
        EXPECT_TRUE(tt->windowTitle().contains(sAxis));
        // The refusal costs the user nothing: the typed point is still in the list, ready to be
        // entered once the right drawing is active.
        EXPECT_EQ(Shown(tt).size(), axisPoints.size() + 1);
    }

    // Back on the drawing read, the point goes into it alone.
    sink.messages.clear();
    OutsideActivate(PathOf(sAxis));
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    QStringList typed;
    // DrawingPoints replaces the contents of typed, so the same list can be used again for the
    // other drawing further down.
    EXPECT_EQ(DrawingPoints(&typed).size(), axisPoints.size() + 1);
    EXPECT_TRUE(typed.contains(QStringLiteral("Новый пункт")));
    EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.715432.003")), typed.join(QStringLiteral("•")));
    EXPECT_EQ(ReadFileBytes(PathOf(sBase)), baseBytes);
    EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.741124.002")), sBaseRow);

    // F5 on the other drawing reads it: «Ввод» then writes its own points.
    OutsideActivate(PathOf(sBase));
    ASSERT_TRUE(tovrin.m_swApp->Sync());
    // F5 ties the window to the drawing now active. The list of the axis drawing is replaced by
    // the points of this one, and the same button that refused before may write again.
    Refresh(tt);
    EXPECT_TRUE(tt->windowTitle().contains(sBase)) << tt->windowTitle().toStdString();
    EXPECT_EQ(Shown(tt), basePoints);
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(DrawingPoints(&typed), basePoints);
    EXPECT_EQ(DocusTT(QStringLiteral("АБВГ.741124.002")), typed.join(QStringLiteral("•")));
}
