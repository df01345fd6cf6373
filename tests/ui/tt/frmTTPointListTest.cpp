/*
 * Drives the main drawing-requirements window through clicks, key presses and menu triggers and
 * checks the list of current points after each step. The fixture loads a real window and fills the
 * lists by hand, then runs the window's own numbering and refresh passes, so the later steps start
 * from the state a reading would leave. The expectations compare the visible columns, the
 * selection, the editor and the tooltip, which holds a point's full text with its tags. Rows count
 * from 1 and the editor puts three blanks before the text, so character k of a point, counted from
 * 0, stands at position k + 3.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "SettingsTestFixture.h"
#include "UserTyping.h"
#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "ui/FormCatalog.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"

// The window opened without a database; the tests put the database
// side's rows and the current list's points in as the browser and the
// reading of the drawing put them.
class frmTTPointListTest : public SettingsTest {
protected:
    // The base fixture goes first, and the forms must be registered before one can be loaded by
    // its name. The window is shown and activated because the tests check which widget has the
    // focus. The messages are emptied last, so whatever loading reported is not counted against a
    // test.
    void SetUp() override
    {
        SettingsTest::SetUp();
        Forms::RegisterForms();
        tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
        tt->show();
        QApplication::processEvents();
        tt->activateWindow();
        sink.messages.clear();
    }
    // The reverse of SetUp: the window goes while the settings of the base fixture still stand.
    void TearDown() override
    {
        UnloadForms();
        SettingsTest::TearDown();
    }

    // A database row: text, icon, group code in sub-item 1, Tag = its row
    // in arrPointsDB.
    ListItem* DbRow(const QString& sText, const QString& sCode, const QString& sIcon = QStringLiteral("mat"),
                    const QString& sDescr = {})
    {
        ListItem* row = tt->lvPointsDB->AddItem(sText, sIcon);
        row->SetSubItem(1, sCode);
        // Taken before the row is appended, so the count is the index the new row will get: 0 in
        // an empty table, then 1. Clearing lvPointsDB leaves the table as it is, so in a loop over
        // cases the tags grow on while the list starts again at row 1.
        row->SetTag(QString::number(tt->arrPointsDB.RowCount()));
        // The row appended below has four fields, so a narrower table is replaced by an empty one
        // of the right width. Field 0 stays blank here; text, group code and description follow in
        // fields 1 to 3.
        if (tt->arrPointsDB.FieldCount() < 4)
            tt->arrPointsDB = Table2D(4, 0);
        tt->arrPointsDB.AppendRow({QString(), sText, sCode, sDescr});
        return row;
    }
    // Points as a reading leaves them: texts, tags, the numbering done.
    void TaggedPoints(const QList<std::pair<QString, QString>>& points, const QString& sIcon = {})
    {
        // Rows are added behind those already in the list, so a test that loops over cases clears
        // the list first. The same holds for arrRefPoints, which must be set before this call
        // because the numbering reads it.
        for (const auto& [sText, sTag] : points) {
            ListItem* row = tt->lvPointsTT->AddItem(QString(), sIcon);
            row->SetSubItem(2, sText);
            // The tooltip carries the full text of the point, and the editor is filled from it. It
            // can differ from column 2, where a tag such as <MOD-DIAM> is shown shortened to
            // «MOD».
            row->SetToolTipText(sText);
            row->SetTag(sTag);
        }
        // The three passes run after the last row is in. The first one numbers the rows and
        // appends the markers for references that have no point.
        tt->RefPointsUpdate();
        tt->PointMoveUpdate();
        tt->CurrTTNodeFill();
    }
    // Points without a tag belong to no database group.
    void Points(const QStringList& texts)
    {
        QList<std::pair<QString, QString>> points;
        for (const QString& s : texts)
            points.append({s, QString()});
        TaggedPoints(points);
    }
    QStringList Column(int nColumn) const
    {
        QStringList texts;
        for (int i = 1; i <= tt->lvPointsTT->ItemCount(); ++i)
            texts << tt->lvPointsTT->Item(i)->SubItem(nColumn);
        return texts;
    }
    QStringList Texts() const { return Column(2); }
    QStringList Numbers() const { return Column(1); }
    // 0 can stand for "nothing selected" because row indexes start at 1.
    int Selected() const
    {
        const ListItem* row = tt->lvPointsTT->SelectedItem();
        return row ? row->Index() : 0;
    }
    QString Editor() const { return FieldText(tt->txtPoint); }

    // A click as the user makes it.
    static void Click(ListView* list, int nIndex, Qt::MouseButton button = Qt::LeftButton)
    {
        ListItem* row = list->Item(nIndex);
        // A row outside the visible part has a rectangle outside the viewport, and the click would
        // miss it.
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(row).center());
        QApplication::processEvents();
    }
    // Sends the press and the release together. A test that needs a key held down sends the two
    // events itself.
    void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w, key, modifiers);
        QApplication::processEvents();
    }
    // The caret put at nPos of the editor's text, the editor focused.
    void Caret(int nPos)
    {
        // The focus comes first: TypeText is given no widget, so the typed characters depend on
        // where the focus is.
        tt->txtPoint->setFocus();
        tt->txtPoint->SetSelStart(nPos);
    }

    frmTT* tt = nullptr;
    // Shared by all steps of one test and emptied at the end of SetUp.
    RecordingMessageSink sink;
};

TEST_F(frmTTPointListTest, ADatabasePointGoesByItsGroupCodeAndNeverTwice)
{
    // The added row has the code 01.3. In the first case it goes before C, the first point with a
    // greater code (02.1), and passes the untagged B. In the second it lands behind 01.10, because
    // the codes compare as text and "01.10" sorts before "01.3". In the third the "?" of the
    // database text already fits the second point, letter case aside, so nothing is added and that
    // point is selected.
    const struct {
        QList<std::pair<QString, QString>> points;
        QList<int> refs;
        QString dbText;
        QStringList texts;
        int selected;
    } cases[] = {
        {{{"A", "01.2"}, {"B", ""}, {"C", "02.1"}}, {9, 0}, "Новый", {"A", "B", "Новый", "C", ""}, 3},
        {{{"A", "01.2"}, {"B", "01.10"}}, {0}, "Новый", {"A", "B", "Новый"}, 3},
        {{{"A", "01.2"}, {"покрытие: ц9.хр.", "02"}}, {0}, "Покрытие: ?", {"A", "покрытие: ц9.хр."}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dbText.toStdString());
        tt->lvPointsTT->ClearItems();
        tt->lvPointsDB->ClearItems();
        tt->arrRefPoints = c.refs;
        TaggedPoints(c.points);
        ListItem* db = DbRow(c.dbText, QStringLiteral("01.3"), QStringLiteral("mat_prop"));
        Click(tt->lvPointsDB, 1);
        tt->mnuTextAdd->trigger();
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Selected(), c.selected);
        // True when a row was really added: 5 > 3 + 1 with the marker for reference 9, 3 > 2 + 0
        // in the second case, but 2 > 2 + 0 fails in the third, which has no new row to look at.
        if (c.texts.size() > c.points.size() + (c.refs.front() != 0)) {
            const ListItem* added = tt->lvPointsTT->Item(c.selected);
            EXPECT_EQ(added->Tag(), QStringLiteral("01.3"));
            EXPECT_EQ(added->SmallIcon(), QStringLiteral("mat_prop"));
            EXPECT_EQ(added->ToolTipText(), c.dbText);
            // A database row whose point is in the current list is shown bold.
            EXPECT_TRUE(db->Bold());
        }
    }
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("CURR"))->Text(), QStringLiteral("Текущие ТТ"));
}

TEST_F(frmTTPointListTest, EmptyPointsAndDuplicatesGoBesideTheSelectedPointAndTheEditorTakesThem)
{
    // The list has no rows here, so the empty point becomes the first one.
    tt->mnuTextAddEmpty->trigger();
    EXPECT_EQ(Texts(), QStringList{"Пусто"});
    EXPECT_EQ(tt->txtPoint, QApplication::focusWidget());
    EXPECT_EQ(Editor(), QStringLiteral("   Пусто"));
    // Three leading blanks and five letters put the caret at 8, behind the text.
    EXPECT_EQ(tt->txtPoint->SelStart(), 8);

    tt->lvPointsTT->ClearItems();
    Points({"1", "2", "3", "4", "5"});
    Click(tt->lvPointsTT, 3);
    // The new row takes position 3 and the selected point moves down to 4; the numbers are given
    // anew over the whole list.
    tt->mnuAddEmptyUp->trigger();
    EXPECT_EQ(Texts(), (QStringList{"1", "2", "Пусто", "3", "4", "5"}));
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // The flag holds for one insertion. Left set, it would send the next empty point above the
    // selected one too.
    EXPECT_FALSE(tt->bAddEmptyAbove);

    // Point "3" now stands in row 4, so the row below it is 5.
    Click(tt->lvPointsTT, 4);
    tt->mnuAddEmptyDown->trigger();
    EXPECT_EQ(Texts(), (QStringList{"1", "2", "Пусто", "3", "Пусто", "4", "5"}));
    EXPECT_EQ(Selected(), 5);

    // Icon, tag and tooltip get values of their own, so that each can be told apart in the copy.
    // The first and the last are copied; the tag is not, and the copy belongs to no group.
    tt->lvPointsTT->Item(2)->SetSmallIcon(QStringLiteral("qua"));
    tt->lvPointsTT->Item(2)->SetTag(QStringLiteral("06"));
    tt->lvPointsTT->Item(2)->SetToolTipText(QStringLiteral("2 link"));
    Click(tt->lvPointsTT, 2);
    tt->mnuAddCopy->trigger();
    const ListItem* copy = tt->lvPointsTT->Item(3);
    EXPECT_EQ(copy->SubItem(2), QStringLiteral("2"));
    EXPECT_EQ(copy->ToolTipText(), QStringLiteral("2 link"));
    EXPECT_EQ(copy->SmallIcon(), QStringLiteral("qua"));
    EXPECT_TRUE(copy->Tag().isEmpty());
    EXPECT_FALSE(tt->bAddDuplicate);

    // Rows but none selected: the empty point goes to the end.
    tt->lvPointsTT->SetSelectedItem(nullptr);
    tt->mnuTextAddEmpty->trigger();
    // Five points, one empty above, one empty below, one copy and this last one make nine. The
    // storage tree's node of current points is refilled to the same count.
    EXPECT_EQ(Texts().size(), 9);
    EXPECT_EQ(Texts().last(), QStringLiteral("Пусто"));
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("CURR"))->Children(), 9);
}

TEST_F(frmTTPointListTest, ReplaceTakesOnlyADifferentText)
{
    // The first database row has exactly the text of point 1, the second differs in the case of
    // one letter. Adding ignores case when it looks for a fitting point, but replacing compares
    // exactly, so the second row counts as different.
    Points({"Покрыть лаком", "B"});
    DbRow(QStringLiteral("Покрыть лаком"), QStringLiteral("05"), QStringLiteral("qua"));
    DbRow(QStringLiteral("покрыть лаком"), QStringLiteral("05.1"), QStringLiteral("qua"));
    Click(tt->lvPointsTT, 1);
    Click(tt->lvPointsDB, 1);
    tt->cmdReplace->click();
    // The text would look the same either way; the tag still being empty is what shows that no
    // replacement took place.
    EXPECT_TRUE(tt->lvPointsTT->Item(1)->Tag().isEmpty());
    Click(tt->lvPointsDB, 2);
    tt->cmdReplace->click();
    EXPECT_EQ(Texts(), (QStringList{"покрыть лаком", "B"}));
    EXPECT_EQ(tt->lvPointsTT->Item(1)->Tag(), QStringLiteral("05.1"));
    EXPECT_EQ(tt->lvPointsTT->Item(1)->SmallIcon(), QStringLiteral("qua"));
}

TEST_F(frmTTPointListTest, DeleteSelectsTheNextOrThePreviousPointAndOnlyOnTheActiveList)
{
    // Deleting row 1 of three leaves B in row 1, and B is selected. Deleting row 3 with a marker
    // behind it goes back to B in row 2, since a marker is not chosen as the next point. Deleting
    // the single point leaves no selection and an empty editor.
    const struct {
        QStringList points;
        QList<int> refs;
        int deleted;
        QStringList texts;
        int selected;
        QString editor;
    } cases[] = {
        {{"A", "B", "C"}, {0}, 1, {"B", "C"}, 1, "   B"},
        {{"A", "B", "C"}, {7, 0}, 3, {"A", "B", ""}, 2, "   B"},
        {{"A"}, {0}, 1, {}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        tt->lvPointsTT->ClearItems();
        tt->arrRefPoints = c.refs;
        Points(c.points);
        Click(tt->lvPointsTT, c.deleted);
        Key(tt->lvPointsTT, Qt::Key_Delete);
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Editor(), c.editor);
    }

    // A marker stays; a click on the database side makes Delete do nothing.
    tt->lvPointsTT->ClearItems();
    tt->arrRefPoints = {7, 0};
    Points({"A", "B"});
    // Two points and the marker for reference 7 make three rows, so row 3 is the marker.
    Click(tt->lvPointsTT, 3);
    Key(tt->lvPointsTT, Qt::Key_Delete);
    EXPECT_EQ(Texts(), (QStringList{"A", "B", ""}));
    DbRow(QStringLiteral("X"), QStringLiteral("01"));
    Click(tt->lvPointsTT, 1);
    // Makes the database side active without a click. Point A stays selected in the list, yet the
    // delete button leaves it alone, because the active side decides.
    tt->FocusSideSet(false);
    tt->cmdPointDel->click();
    EXPECT_EQ(Texts(), (QStringList{"A", "B", ""}));
}

TEST_F(frmTTPointListTest, PointsMoveByCtrlArrowsAndJumpByTheMoveCombo)
{
    // Tags and an icon are given so that a move can be seen to carry the whole row and not just
    // the text.
    TaggedPoints({{"A", "01"}, {"B", "02"}, {"C", ""}}, QStringLiteral("mat"));
    Click(tt->lvPointsTT, 2);
    Key(tt->lvPointsTT, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(tt->lvPointsTT->Item(3)->Tag(), QStringLiteral("02"));
    EXPECT_EQ(Editor(), QStringLiteral("   B"));
    // Two steps up from row 3: A, C, B becomes A, B, C and then B, A, C.
    Key(tt->lvPointsTT, Qt::Key_Up, Qt::ControlModifier);
    Key(tt->lvPointsTT, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(Selected(), 1);
    // The point is already first, so the key changes nothing.
    Key(tt->lvPointsTT, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"B", "A", "C"}));

    // The last point before a marker: the marker takes the selection.
    tt->lvPointsTT->ClearItems();
    tt->arrRefPoints = {5, 0};
    Points({"A", "B"});
    Click(tt->lvPointsTT, 2);
    // A marker does not change places with a point: the order stays, while the selection steps
    // onto row 3 and the editor empties, the marker having no text.
    Key(tt->lvPointsTT, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Texts(), (QStringList{"A", "B", ""}));
    EXPECT_EQ(Selected(), 3);
    EXPECT_TRUE(Editor().isEmpty());

    // A jump: point 1 of 5 chosen to 4, the points between move up.
    tt->lvPointsTT->ClearItems();
    tt->arrRefPoints = {0};
    Points({"1", "2", "3", "4", "5"});
    Click(tt->lvPointsTT, 1);
    // Index 3 is the fourth item, the position "4". Setting the index from code does not emit
    // activated, which Qt sends for a choice by the user, so the signal is emitted by hand.
    tt->cboPointMove->setCurrentIndex(3);
    emit tt->cboPointMove->activated(3);
    EXPECT_EQ(Texts(), (QStringList{"2", "3", "4", "1", "5"}));
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(tt->cboPointMove->currentText(), QStringLiteral("4"));
    EXPECT_EQ(Editor(), QStringLiteral("   1"));

    // The middle button gives the combo the focus; Up moves the point.
    Click(tt->lvPointsTT, 4);
    Click(tt->lvPointsTT, 4, Qt::MiddleButton);
    EXPECT_EQ(QApplication::focusWidget(), tt->cboPointMove);
    EXPECT_EQ(tt->cboPointMove->currentText(), QStringLiteral("4"));
    // The combo steps from "4" to "3" and the point follows: 2, 3, 4, 1, 5 becomes 2, 3, 1, 4, 5.
    // After the move the focus is back in the list.
    Key(tt->cboPointMove, Qt::Key_Up);
    EXPECT_EQ(Texts(), (QStringList{"2", "3", "1", "4", "5"}));
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(QApplication::focusWidget(), tt->lvPointsTT);
}

TEST_F(frmTTPointListTest, TheRightButtonOnAPointOpensTheListsItemsOfThePopUp)
{
    Points({"A", "B"});
    Click(tt->lvPointsTT, 2);
    // The other side is made active first, so that bFocusTT can be true below only through the
    // right click.
    tt->FocusSideSet(false);
    Click(tt->lvPointsTT, 2, Qt::RightButton);
    EXPECT_TRUE(tt->bFocusTT);
    EXPECT_TRUE(tt->mnuPopUp->isVisible());
    for (const QAction* hidden : {tt->mnuPointAdd, tt->mnuPointReplace, tt->mnuStorRen, tt->mnuPointDbDel})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    for (const QAction* shown : {tt->mnuPointDel, tt->mnuAddEmptyUp, tt->mnuAddCopy, tt->mnuUpDown[2]})
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    EXPECT_FALSE(tt->mnuJoinUp->isEnabled());
    // Point 2 is the last of two, so there is room to move in one direction and the item for the
    // other is disabled.
    EXPECT_TRUE(tt->mnuUpDown[1]->isEnabled());
    EXPECT_FALSE(tt->mnuUpDown[2]->isEnabled());
    // The menu does not block: the click returned with it still open, so it is closed by hand.
    tt->mnuPopUp->close();
}

TEST_F(frmTTPointListTest, WhileCtrlIsHeldTheFirstActivatedPointComesBack)
{
    Points({"A", "B", "C"});
    // As the platform sends them: the state before the key, so that the
    // release of Ctrl itself reads as no modifier.
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    // The press is sent alone because Ctrl has to stay down over the next two clicks. Those clicks
    // carry no modifier, so the window must rely on the state it keeps in bCtrlDown.
    QApplication::sendEvent(tt->lvPointsTT, &ctrlDown);
    EXPECT_TRUE(tt->bCtrlDown);
    Click(tt->lvPointsTT, 1);
    // Point 1 was activated first after Ctrl went down and is remembered; the click on 3 is
    // answered by selecting 1 again.
    Click(tt->lvPointsTT, 3);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Editor(), QStringLiteral("   A"));
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(tt->lvPointsTT, &ctrlUp);
    EXPECT_FALSE(tt->bCtrlDown);
    Click(tt->lvPointsTT, 3);
    EXPECT_EQ(Selected(), 3);
    // With Ctrl up no point is remembered, and a click selects the row it hits.
    EXPECT_EQ(tt->oCtrlItem, nullptr);
}

TEST_F(frmTTPointListTest, ThePreviewFollowsTheListAndItsCursorSelectsAPoint)
{
    Points({"A", "B"});
    Click(tt->lvPointsTT, 2);
    tt->mnuTextAddEmpty->trigger();
    // One line for each point: a bullet, the number and the text, parted by a carriage return and
    // a line feed.
    const QString sPreview = QStringLiteral(" • 1 A\r\n • 2 B\r\n • 3 Пусто");
    EXPECT_EQ(FieldText(tt->txtPointsTT), sPreview);
    tt->txtPointsTT->show();
    tt->txtPointsTT->setFocus();
    // B stands at position 13, with the line break of the first line counted as two characters.
    // That is in the second line, so the selection must leave the empty point just added in row 3
    // and go to point 2.
    tt->txtPointsTT->SetSelStart(int(sPreview.indexOf(u'B')));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Editor(), QStringLiteral("   B"));
}

TEST_F(frmTTPointListTest, NumberingMarksReferredPointsAndAppendsMarkers)
{
    // A reference to an existing point changes that point's number: 2 gives "п.2". One beyond the
    // last point gets a marker row, so 5 gives "п.5" behind three points. The pair {4, 4} yields
    // one marker, not two, and 0 yields none.
    const struct {
        QList<int> refs;
        bool withPoint;
        QStringList numbers;
    } cases[] = {
        {{2, 5, 0}, false, {"1", "п.2", "3", "п.5"}},
        {{2, 5, 0}, true, {"1.", "п.2.", "3.", "п.5."}},
        {{4, 4}, false, {"1", "2", "3", "п.4"}},
        {{0}, false, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        tt->lvPointsTT->ClearItems();
        tt->arrRefPoints = c.refs;
        // The numbering reads this global, so it is set before the points go in. The last case
        // leaves it false, from which the click on the check box below turns it on.
        cfgTTPointsWithPoints = c.withPoint;
        Points({"A", "B", "C"});
        EXPECT_EQ(Numbers(), c.numbers);
        // Four numbers mean that a marker was appended, and its icon is "exclam". With three the
        // last row is a plain point, added without an icon.
        EXPECT_EQ(tt->lvPointsTT->Item(tt->lvPointsTT->ItemCount())->SmallIcon(),
                  c.numbers.size() > 3 ? QStringLiteral("exclam") : QString());
        // Markers are counted neither in the caption nor in the combo, which offers positions 1 to
        // 3 in every case.
        EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (3) :"));
        EXPECT_EQ(tt->cboPointMove->count(), 3);
        EXPECT_EQ(tt->cboPointMove->itemText(2), QStringLiteral("3"));
    }
    // The check box of numbers with a dot renumbers at once.
    tt->arrRefPoints = {0};
    QTest::mouseClick(tt->chkPointsWithPointsTT, Qt::LeftButton);
    EXPECT_TRUE(cfgTTPointsWithPoints);
    EXPECT_EQ(Numbers(), (QStringList{"1.", "2.", "3."}));
    QTest::mouseClick(tt->chkPointsWithPointsTT, Qt::LeftButton);
    EXPECT_EQ(Numbers(), (QStringList{"1", "2", "3"}));

    // An erased point goes at the next pass.
    tt->lvPointsTT->Item(2)->SetSubItem(2, QString());
    // Column 2 decides: the tooltip of the row still holds "B", but the row is removed and C moves
    // up to number 2.
    tt->RefPointsUpdate();
    EXPECT_EQ(Texts(), (QStringList{"A", "C"}));
    EXPECT_EQ(Numbers(), (QStringList{"1", "2"}));
}

TEST_F(frmTTPointListTest, AClickFillsTheEditorMarksTheDatabaseRowsAndCopiesLines)
{
    // The first and the third row both fit the first point: "?" and "#" stand for the variable
    // part and letter case is ignored. The second row has a different text and must stay unmarked.
    ListItem* first = DbRow(QStringLiteral("Покрытие: ?"), QStringLiteral("05"), QStringLiteral("qua"), "одно");
    DbRow(QStringLiteral("Другое"), QStringLiteral("06"), QStringLiteral("qua"));
    ListItem* last = DbRow(QStringLiteral("покрытие: #"), QStringLiteral("05.1"), QStringLiteral("qua"), "второе");
    TaggedPoints({{"Покрытие: Ц9.хр.", "05"}, {"L1 ¶ L2", ""}, {"   ", ""}}, QStringLiteral("qua"));
    tt->TabStrip1->SetSelectedItem(2);
    Click(tt->lvPointsTT, 1);
    EXPECT_EQ(Editor(), QStringLiteral("   Покрытие: Ц9.хр."));
    EXPECT_TRUE(first->Bold());
    EXPECT_TRUE(first->Selected());
    EXPECT_TRUE(last->Bold());
    // Both fitting rows are selected, and the last one found is the current row, so its
    // description is the one shown.
    EXPECT_EQ(tt->lvPointsDB->SelectedItem(), last);
    EXPECT_FALSE(tt->lvPointsDB->Item(2)->Bold());
    EXPECT_EQ(FieldText(tt->txtDescrDB), QStringLiteral("второе"));
    ASSERT_NE(tt->tvStorage->SelectedNode(), nullptr);
    EXPECT_EQ(tt->tvStorage->SelectedNode()->Text(), QStringLiteral("Покрытие: Ц9.хр."));
    EXPECT_FALSE(tt->fraDB->isVisible());

    Click(tt->lvPointsTT, 2);
    // The mark ¶ with its blanks stands for a line break: the list shows the point in one line,
    // while the editor and the clipboard get two.
    EXPECT_EQ(Editor(), QStringLiteral("   L1\r\nL2"));
    ASSERT_NE(tt->tvStorage->SelectedNode(), nullptr);
    EXPECT_EQ(tt->tvStorage->SelectedNode()->Text(), QStringLiteral("L1 ¶ L2"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Key(tt->lvPointsTT, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("L1\nL2"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // The text of this point is blanks alone. Copying it must leave the clipboard as it was, which
    // the word put there beforehand shows.
    tt->lvPointsTT->SetSelectedItem(tt->lvPointsTT->Item(3));
    Key(tt->lvPointsTT, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    // The database side active: its selected row is copied.
    tt->FocusSideSet(false);
    tt->lvPointsDB->SetSelectedItem(tt->lvPointsDB->Item(2));
    tt->mnuPointCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Другое"));
}

// A database point of ten placeholders tried on a long point of many
// blanks: the click marks the rows the point fits and the window goes on.
TEST_F(frmTTPointListTest, APointOfManyPlaceholdersMarksALongPointAtOnce)
{
    ListItem* sizes = DbRow(QStringLiteral("Размеры ? ? ? ? ? ? ? ? ? ? мм"), QStringLiteral("02"));
    ListItem* byStandard = DbRow(QStringLiteral("Размеры ? по гост"), QStringLiteral("02"));
    QString sLong = QStringLiteral("Размеры");
    // Each turn adds four characters to the seven of the first word, so the loop ends at 271.
    // Cutting to 269 and adding the eight of the ending gives 277. The text has over a hundred
    // blanks and no "мм" at the end, so a matcher that tries every way to place ten placeholders
    // would hardly finish.
    for (int i = 1; sLong.size() < 270; ++i)
        sLong += u' ' + QString::number(i % 10) + QStringLiteral(" x");
    sLong = sLong.left(269) + QStringLiteral(" по ГОСТ");
    ASSERT_EQ(sLong.size(), 277);
    Points({sLong, QStringLiteral("Размеры 1 2 3 4 5 6 7 8 9 10 мм")});
    tt->TabStrip1->SetSelectedItem(2);

    Click(tt->lvPointsTT, 1);
    // The ending "мм" is lacking, so the ten placeholders do not fit, while the single one takes
    // all the text up to "по ГОСТ", with case ignored.
    EXPECT_FALSE(sizes->Bold());
    EXPECT_TRUE(byStandard->Bold());

    Click(tt->lvPointsTT, 2);
    EXPECT_TRUE(sizes->Bold());
    EXPECT_FALSE(byStandard->Bold());
}

TEST_F(frmTTPointListTest, EditsReachThePointWhileTagsAreKept)
{
    Points({"x"});
    ListItem* point = tt->lvPointsTT->Item(1);
    // The tag is put into the tooltip by hand; column 2 still reads "x". That the editor shows the
    // tag proves it is filled from the tooltip.
    point->SetToolTipText(QStringLiteral("A <MOD-DIAM> B"));
    Click(tt->lvPointsTT, 1);
    ASSERT_EQ(Editor(), QStringLiteral("   A <MOD-DIAM> B"));

    // Three blanks and the 14 characters of the text: 17 is the end, outside the tag.
    Caret(17);
    TypeText(QStringLiteral("в"));
    EXPECT_EQ(point->ToolTipText(), QStringLiteral("A <MOD-DIAM> Bв"));
    EXPECT_EQ(point->SubItem(2), QStringLiteral("A «MOD» Bв"));
    EXPECT_EQ(tt->lblTT->text(), TagOf(tt->lblTT));

    // Both positions lie inside the tag, whose "<" is at 5. Delete at 6 takes the "M", and the
    // letter typed at 8 goes into what remains. The editor keeps the damaged text, but the point
    // stays at its last state with a whole tag.
    for (const int nAt : {6, 8}) {
        SCOPED_TRACE(nAt);
        Caret(nAt);
        if (nAt == 6)
            Key(tt->txtPoint, Qt::Key_Delete);
        else
            TypeText(QStringLiteral("z"));
        EXPECT_EQ(point->ToolTipText(), QStringLiteral("A <MOD-DIAM> Bв"));
        EXPECT_EQ(point->SubItem(2), QStringLiteral("A «MOD» Bв"));
        EXPECT_NE(Editor(), QStringLiteral("   A <MOD-DIAM> Bв"));
    }

    // Activating the point again fills the editor from the tooltip and so drops the damaged text.
    Click(tt->lvPointsTT, 1);
    // Typing before the three leading blanks makes the editor put three new ones in front, so the
    // old ones end up behind the "q". The caret then goes to the end of the text.
    Caret(0);
    TypeText(QStringLiteral("q"));
    EXPECT_EQ(Editor(), QStringLiteral("   q   A <MOD-DIAM> Bв"));
    EXPECT_EQ(tt->txtPoint->SelStart(), int(Editor().size()));

    // Two trailing blanks go from the link, one stays; the activation
    // shows runs of blanks as one.
    Click(tt->lvPointsTT, 1);
    Caret(int(Editor().size()));
    TypeText(QStringLiteral(" "));
    EXPECT_EQ(point->ToolTipText(), QStringLiteral("q A <MOD-DIAM> Bв "));
    TypeText(QStringLiteral(" "));
    EXPECT_EQ(point->ToolTipText(), QStringLiteral("q A <MOD-DIAM> Bв"));
}

TEST_F(frmTTPointListTest, SymbolsGoInAtTheCaretAndMarkupsAroundTheSelection)
{
    Points({"abcdefghij"});
    Click(tt->lvPointsTT, 1);
    // Behind the blanks and five letters, between "e" and "f".
    Caret(3 + 5);
    tt->cmdDiameter->click();
    EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), QStringLiteral("abcde<HOLE-DIAM>fghij"));
    // Five letters and the eleven characters of the tag make 16: the caret stands behind the
    // inserted tag, so the degree sign follows it directly.
    EXPECT_EQ(tt->txtPoint->SelStart(), 3 + 16);
    EXPECT_EQ(QApplication::focusWidget(), tt->txtPoint);
    tt->cmdDegreeCelsius->click();
    EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), QStringLiteral("abcde<HOLE-DIAM>°Cfghij"));
    EXPECT_EQ(tt->cmdDegreeCelsius->toolTip(), QStringLiteral("Вставить значок градуса Цельсия"));

    const struct {
        QPushButton* button;
        QString result;
    } cases[] = {
        {tt->cmdSuperscript, "<STACK size=0.6 divider=no>x<OVER></STACK>"},
        {tt->cmdSubscript, "<STACK size=0.6 divider=no valign=bottom><OVER>x</STACK>"},
    };
    for (const auto& c : cases) {
        tt->lvPointsTT->Item(1)->SetToolTipText(QStringLiteral("x"));
        Click(tt->lvPointsTT, 1);
        Caret(3);
        // Nothing is selected yet, so the button must change nothing. With the "x" selected it is
        // wrapped: before <OVER> for a superscript, behind it for a subscript.
        c.button->click();
        EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), QStringLiteral("x"));
        tt->txtPoint->SetSelLength(1);
        c.button->click();
        EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), c.result);
    }
}

TEST_F(frmTTPointListTest, AbbreviationsReplaceFullWordsAsTheUserTypes)
{
    cfgAutoAbbrWordsTT = true;
    // Field 0 is the full word, field 1 what replaces it.
    tt->arrDrawWords = Table2D(2, 0);
    tt->arrDrawWords.AppendRow({QStringLiteral("отверстие"), QStringLiteral("отв.")});
    Points({"Сверлить"});
    Click(tt->lvPointsTT, 1);
    Caret(int(Editor().size()));
    // The word is replaced as soon as its last letter is typed, with no blank or other character
    // needed after it. The caret ends behind the shortened text, ready for further typing.
    TypeText(QStringLiteral(" отверстие"));
    EXPECT_EQ(Editor(), QStringLiteral("   Сверлить отв."));
    EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), QStringLiteral("Сверлить отв."));
    EXPECT_EQ(tt->txtPoint->SelStart(), int(Editor().size()));
}

TEST_F(frmTTPointListTest, AnEditedDatabasePointIsMarkedUntilItsTextComesBack)
{
    DbRow(QStringLiteral("Точка"), QStringLiteral("01"));
    Click(tt->lvPointsDB, 1);
    tt->FocusSideSet(false);
    // The editor starts with exactly the text of the database row, so the marking can come from
    // the typed letter alone.
    SetFieldText(tt->txtPoint, QStringLiteral("   Точка"));
    Caret(int(Editor().size()));
    // The order matters: the first round types one letter, the second takes that same letter away,
    // and every colour must return to its default.
    for (const bool bChanged : {true, false}) {
        SCOPED_TRACE(bChanged);
        if (bChanged)
            TypeText(QStringLiteral("х"));
        else
            Key(tt->txtPoint, Qt::Key_Backspace);
        EXPECT_EQ(ForeColor(tt->txtPoint), bChanged ? QColor(0, 0, 255) : Colors::Color(Colors::vbWindowText));
        EXPECT_EQ(ForeColor(tt->fraDB), bChanged ? QColor(0, 192, 0) : Colors::Color(Colors::vbButtonText));
        EXPECT_EQ(tt->fraDB->font().bold(), bChanged);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(BackColor(tt->cmdDB[i]), bChanged ? QColor(128, 255, 128) : Colors::Color(Colors::vbButtonFace));
        // Saves a picture of the marked state when the variable names a folder; the result of the
        // test does not depend on it.
        if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); bChanged && !sGrabs.isEmpty())
            tt->grab().save(sGrabs + QStringLiteral("/tt-db-point-edited.png"));
    }
}
