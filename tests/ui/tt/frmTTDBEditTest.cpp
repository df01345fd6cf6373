/*
 * Edits points through the window's own controls: cmdDB[0] changes, cmdDB[1] adds, cmdDB[2]
 * deletes, chkReplace with the group chooser moves, and cmdReplaceDB replaces text in the listed
 * points. After an edit the tests compare the places that hold the point: the table, the list, the
 * copy in arrPointsDB, the slot and typical trees and the current points. Tree nodes carry the
 * point's TT_ID in their tags, whereas a row of lvPointsDB carries its index in arrPointsDB.
 * Replies to questions must be in the sink before the click that raises them.
 */
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include "TTPointsDBFixture.h"
#include "app/MsgBox.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTPointsDB.h"

// The database edits of the window: slot and typical nodes stand for the
// points as the trees hold them, by number in their tags.
class frmTTDBEditTest : public frmTTPointsDBTest {
protected:
    // The tests join columns in SQL, as in TT || '|' || DESCRIPTION, so that each row can be
    // compared as one string.
    QStringList Query(const char* sql) const { return Db::Rows(sDb, QString::fromUtf8(sql)); }
    // The points of the test added to the database, then the window loaded
    // again.
    void MorePoints(const char* sql)
    {
        // The window does not see rows inserted behind it until Form_Load runs again. Tests call
        // this before they add tree nodes or current points, so the reload cannot disturb those.
        RunSql(sql);
        tt->Form_Load();
        QApplication::processEvents();
    }
    // A point of a slot, the slot node added when missing.
    TreeNode* SlotPoint(const QString& sSlot, int nPos, int nPoint, const QString& sText, const QString& sGroup)
    {
        // Slot 05 with point 12 at position 0 in group 01.3.1 gives the parent key "ST05" and the
        // child key "ST05_0_01.3.1". The group is part of the key, so moving a point to another
        // group has to change the key too.
        if (!tt->tvStorage->Node(QStringLiteral("ST") + sSlot))
            tt->tvStorage->AddNode(QString(), QStringLiteral("ST") + sSlot, sSlot, QStringLiteral("stor"));
        TreeNode* node = tt->tvStorage->AddNode(QStringLiteral("ST") + sSlot,
                                                QStringLiteral("ST%1_%2_%3").arg(sSlot).arg(nPos).arg(sGroup), sText,
                                                TTPoints::IconByGroup(sGroup));
        // The tag ties the node to its point; the key holds only slot, position and group.
        node->SetTag(QString::number(nPoint));
        return node;
    }
    // Point 12 gets the key "fav12" under the common node "fav". Its text starts with the group
    // code and a colon, unlike the text of a slot node.
    TreeNode* TypicalPoint(int nPoint, const QString& sText, const QString& sGroup)
    {
        if (!tt->tvFavorDB->Node(QStringLiteral("fav")))
            tt->tvFavorDB->AddNode(QString(), QStringLiteral("fav"), QStringLiteral("Типовые"), QStringLiteral("stor"));
        TreeNode* node = tt->tvFavorDB->AddNode(QStringLiteral("fav"), QStringLiteral("fav") + QString::number(nPoint),
                                                sGroup + QStringLiteral(": ") + sText, TTPoints::IconByGroup(sGroup));
        node->SetTag(QString::number(nPoint));
        return node;
    }
    void Click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Ctrl toggles the row: it joins the selection, or leaves it if it was selected, which is how
    // tests reach a list with nothing selected. There is no scrolling here, so the row must
    // already be in view.
    void CtrlClickRow(int nIndex)
    {
        ListItem* row = tt->lvPointsDB->Item(nIndex);
        QTest::mouseClick(tt->lvPointsDB->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          tt->lvPointsDB->visualItemRect(row).center());
        QApplication::processEvents();
    }
    // Typed at the end of a box.
    void Append(QWidget* box, const QString& sText)
    {
        Click(box);
        // Ctrl+End reaches the end of the whole text; End alone would stop at the end of the
        // current line in a point of several lines.
        Key(box, Qt::Key_End, Qt::ControlModifier);
        TypeText(sText);
        QApplication::processEvents();
    }
    // The group picked in the opened chooser.
    void PickGroup(const QString& sCode)
    {
        // The chooser accepts the pick only while enabled, so tests tick chkReplace first. The
        // item is scrolled into view before its rectangle is read, since the click goes to
        // viewport coordinates.
        ImageCombo* combo = tt->icGroupsDB;
        combo->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = combo->view();
        const QModelIndex item = view->model()->index(combo->IndexOfKey(u'_' + sCode), 0);
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QApplication::processEvents();
    }
    // The demo database in place of the test's, the window loaded again.
    void DemoDatabase()
    {
        // Removing the file first makes sure that none of the fixture's rows stay beside the demo
        // rows.
        ASSERT_TRUE(QFile::remove(sDb));
        ASSERT_TRUE(Db::BuildDatabase(sDb));
        // The byte array is a temporary that lives until the end of this statement, so the pointer
        // stays valid for the whole call.
        RunSql(ReadFileBytes(SourcePath(QStringLiteral("data/demo/seed.sql"))).constData());
        tt->Form_Load();
        QApplication::processEvents();
    }
    QStringList Prompts() const
    {
        QStringList prompts;
        for (const auto& m : sink.messages)
            prompts << m.prompt;
        return prompts;
    }
    // Gives the texts in list order, whatever the order in which the rows were clicked.
    QStringList SelectedTexts() const
    {
        QStringList texts;
        for (int i = 1; i <= tt->lvPointsDB->ItemCount(); ++i)
            if (tt->lvPointsDB->Item(i)->Selected())
                texts << tt->lvPointsDB->Item(i)->Text();
        return texts;
    }
    QStringList CurrentIcons() const
    {
        QStringList icons;
        for (int i = 1; i <= tt->lvPointsTT->ItemCount(); ++i)
            icons << tt->lvPointsTT->Item(i)->SmallIcon();
        return icons;
    }

    const QString sAskDelete = QStringLiteral("Вы действительно хотите удалить этот пункт ТТ из базы данных?");
    // Names both slots, each on a line of its own after a tab, so it fits only a point that lies
    // in slots 05 and 12.
    const QString sAskSlots =
        QStringLiteral("Данный пункт содержится в следующих заготовках:\r\n\r\n\t\"05\"\r\n\t\"12\""
                       "\r\n\r\nИз этих заготовок пункт будет удален. Все-равно удалить?");
    const QString sAskTypical = QStringLiteral(
        "Данный пункт содержится в Типовых\r\n\r\n\r\nИз Типовых пункт будет удален. Все-равно удалить?");
};

TEST_F(frmTTDBEditTest, ADeleteAsksForItsSlotsAndTypicalNodeAndTakesThePointEverywhere)
{
    // The same text stands first and third, with another point between them, to show that a delete
    // reaches every copy and leaves the neighbour alone.
    CurrentPoints({sResistance, sMarking, sResistance});
    SlotPoint("05", 0, 12, sResistance, "01.3.1");
    SlotPoint("05", 1, 17, sMarking, "08");
    SlotPoint("12", 0, 12, sResistance, "01.3.1");
    TypicalPoint(12, sResistance, "01.3.1");
    SlotPoint("12", 1, 17, sMarking, "08");

    // No at any question changes nothing.
    const struct {
        // Each case says Yes to one question more than the case before and then No, so a question
        // is reached only after the earlier ones were accepted.
        QList<int> answers;
        QStringList prompts;
    } refusals[] = {
        {{vbNo}, {sAskDelete}},
        {{vbYes, vbNo}, {sAskDelete, sAskSlots}},
        {{vbYes, vbYes, vbNo}, {sAskDelete, sAskSlots, sAskTypical}},
    };
    for (const auto& c : refusals) {
        // Every round starts from a fresh click, so the cases do not depend on the selection the
        // last refusal left.
        ClickRow(tt->lvPointsDB, RowOf(sResistance));
        sink.messages.clear();
        sink.answers = c.answers;
        Click(tt->cmdDB[2]);
        EXPECT_EQ(Prompts(), c.prompts);
        EXPECT_NE(RowOf(sResistance), 0);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE TT_ID = 12;"), QStringList{"1"});
        // Seven is one node of the current list, two slot nodes and four slot points. The typical
        // tree has its root and one point.
        EXPECT_EQ(tt->tvStorage->NodeCount(), 7) << "the current list's node and the slots";
        EXPECT_EQ(tt->tvFavorDB->NodeCount(), 2);
    }
    EXPECT_EQ(sink.messages.first().style, vbQuestion + vbYesNo);
    EXPECT_EQ(sink.messages.first().caption, Commun::ProgramTitle());

    // Yes to all: the point goes from the list, both slots, the typical
    // points and the copy; the current points of its text are no database
    // points any more.
    ClickRow(tt->lvPointsDB, RowOf(sResistance));
    // The index is read before the delete, because the row that carries it is about to disappear
    // from the list.
    const int nIndex = tt->lvPointsDB->SelectedItem()->Tag().toInt();
    sink.messages.clear();
    sink.answers = {vbYes, vbYes, vbYes};
    Click(tt->cmdDB[2]);
    EXPECT_EQ(Prompts(), (QStringList{sAskDelete, sAskSlots, sAskTypical}));
    EXPECT_EQ(RowOf(sResistance), 0);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE TT_ID = 12;"), QStringList{"0"});
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST05_0_01.3.1")), nullptr);
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST12_0_01.3.1")), nullptr);
    EXPECT_NE(tt->tvStorage->Node(QStringLiteral("ST12_1_08")), nullptr);
    EXPECT_EQ(tt->tvFavorDB->Node(QStringLiteral("fav12")), nullptr);
    // The copy keeps the row with its number and blanks the rest. As no row is removed, the
    // indexes held in the tags of the other list rows still fit.
    EXPECT_EQ(tt->arrPointsDB.Row(nIndex), (QStringList{"12", "", "", ""}));
    // The first and third current points had the deleted text and lose their group icon; the
    // second is another point and keeps its own.
    EXPECT_EQ(CurrentIcons()[0], QStringLiteral("empty"));
    EXPECT_NE(CurrentIcons()[1], QStringLiteral("empty"));
    EXPECT_EQ(CurrentIcons()[2], QStringLiteral("empty"));
    EXPECT_NE(tt->lvPointsDB->SelectedItem(), nullptr) << "the next row is selected";
    EXPECT_EQ(QApplication::focusWidget(), tt->lvPointsDB);

    // In a slot only: two questions; in none: one, through the pop-up.
    sink.messages.clear();
    // Point 17 has no typical node, so the third question does not come up and two replies are
    // enough.
    sink.answers = {vbYes, vbYes};
    ClickRow(tt->lvPointsDB, RowOf(sMarking));
    Click(tt->cmdDB[2]);
    EXPECT_EQ(Prompts().size(), 2);
    EXPECT_EQ(Prompts().last(),
              QStringLiteral("Данный пункт содержится в следующих заготовках:\r\n\r\n\t\"05\"\r\n\t\"12\""
                             "\r\n\r\nИз этих заготовок пункт будет удален. Все-равно удалить?"));
    // Five nodes were left after the first delete; taking point 17 out of both slots leaves the
    // current list's node and the two slot nodes, which stay although they are empty.
    EXPECT_EQ(tt->tvStorage->NodeCount(), 3);
    sink.messages.clear();
    sink.answers = {vbYes};
    ClickRow(tt->lvPointsDB, RowOf(QStringLiteral("Твердость 40...45 HRC.")));
    // The pop-up's action is triggered directly and must ask the same question as the button. This
    // point is in no slot and not typical, so one reply is enough.
    tt->mnuPointDbDel->trigger();
    EXPECT_EQ(Prompts(), QStringList{sAskDelete});
    EXPECT_EQ(RowOf(QStringLiteral("Твердость 40...45 HRC.")), 0);

    // Gone from the database behind the window's back: not deleted.
    RunSql("DELETE FROM TTS WHERE TT_ID = 19;");
    sink.messages.clear();
    sink.answers = {vbYes};
    ClickRow(tt->lvPointsDB, RowOf(QStringLiteral("Материал заменять по согласованию.")));
    Click(tt->cmdDB[2]);
    EXPECT_EQ(Prompts(), (QStringList{sAskDelete, QStringLiteral("Запись не удалена")}));
    EXPECT_EQ(sink.messages.last().style, vbExclamation);
    EXPECT_NE(RowOf(QStringLiteral("Материал заменять по согласованию.")), 0);
}

TEST_F(frmTTDBEditTest, AnAddTakesTheSelectedPointsGroupOrTheChosenLeafGroup)
{
    // The selected point's own text: nothing, no message.
    ClickRow(tt->lvPointsDB, RowOf(sCoating));
    Click(tt->cmdDB[1]);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(Listed().size(), 8);

    // A changed text: a new point of that group, appended and clicked.
    const qsizetype nPoints = tt->arrPointsDB.RowCount();
    Append(tt->txtPoint, QStringLiteral(" Проверить."));
    // Blue marks a text that differs from the stored one; the colour goes back to the window's own
    // after the add.
    EXPECT_EQ(ForeColor(tt->txtPoint), QColor(0, 0, 255));
    Click(tt->cmdDB[1]);
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
    const QString sAdded = sCoating + QStringLiteral(" Проверить.");
    EXPECT_EQ(Listed().last(), sAdded);
    EXPECT_EQ(SelectedTexts(), QStringList{sAdded});
    ASSERT_EQ(tt->arrPointsDB.RowCount(), nPoints + 1);
    // 207 follows the seed's highest number, 206. The text is kept with CR LF though the list
    // shows " ¶ ", and group and description come from the point that was selected.
    EXPECT_EQ(tt->arrPointsDB.Row(nPoints),
              (QStringList{"207", QStringLiteral("Покрытие: Ц9.хр.\r\nТолщина покрытия 9 мкм. Проверить."), "01.3",
                           QStringLiteral("цинковое")}));
    EXPECT_EQ(Query("SELECT GRP_NUMB || '|' || DESCRIPTION FROM TTS WHERE TT_ID = 207;"),
              QStringList{QStringLiteral("01.3|цинковое")});
    const ListItem* added = tt->lvPointsDB->Item(tt->lvPointsDB->ItemCount());
    EXPECT_EQ(added->SmallIcon(), TTPoints::IconByGroup(QStringLiteral("01.3")));
    EXPECT_EQ(added->Tag(), QString::number(nPoints));
    EXPECT_EQ(ForeColor(tt->txtPoint), Colors::Color(Colors::vbWindowText));
    // The editor puts three blanks before the first line for show; the copy checked above has none
    // of them.
    EXPECT_EQ(Editor(), QStringLiteral("   Покрытие: Ц9.хр.\r\nТолщина покрытия 9 мкм. Проверить."));

    // A text another point has: not added.
    ClickRow(tt->lvPointsDB, RowOf(sCoating));
    Append(tt->txtPoint, QStringLiteral(" Проверить."));
    Click(tt->cmdDB[1]);
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Запись не добавлена")});
    EXPECT_EQ(tt->arrPointsDB.RowCount(), nPoints + 1);

    // No row selected: into the clicked group without sub-groups.
    ClickGroup(QStringLiteral("08"));
    // Group 08 lists one point, and the Ctrl-click takes its selection away. The editor keeps the
    // text, so the add has no selected point to take the group from and must use the clicked
    // group.
    CtrlClickRow(1);
    ASSERT_EQ(tt->lvPointsDB->SelectedItem(), nullptr);
    Append(tt->txtPoint, QStringLiteral(" Глубина 0,2 мм."));
    Click(tt->cmdDB[1]);
    EXPECT_EQ(Listed(), (QStringList{sMarking, sMarking + QStringLiteral(" Глубина 0,2 мм.")}));
    EXPECT_EQ(Query("SELECT GRP_NUMB FROM TTS WHERE TT_ID = 208;"), QStringList{"08"});

    // Blanks and line breaks alone are no point, for every button.
    sink.messages.clear();
    for (QPushButton* button : tt->cmdDB) {
        // The blanks are typed afresh for each button, so every one of the three is tested with
        // the same empty input.
        TypeLines(tt->txtPoint, {QStringLiteral("  "), QStringLiteral(" "), QString()});
        Click(button);
    }
    // One message for each of change, add and delete; a delete of an empty text does not get as
    // far as its question.
    EXPECT_EQ(Prompts(), QStringList(3, QStringLiteral("Пункт ТТ не должен быть пустым")));
    EXPECT_EQ(Listed().size(), 2);
}

TEST_F(frmTTDBEditTest, AChangeFollowsIntoTheSlotAndTypicalNodesAndTheMarksGoBack)
{
    // The node pointers are kept and read after the change, so the window has to alter these nodes
    // in place and not replace them.
    TreeNode* slotted = SlotPoint("05", 0, 12, sResistance, "01.3.1");
    TreeNode* typical = TypicalPoint(12, sResistance, "01.3.1");
    ClickRow(tt->lvPointsDB, RowOf(sResistance));
    const int nIndex = tt->lvPointsDB->SelectedItem()->Tag().toInt();
    Append(tt->txtPoint, QStringLiteral(" При 20 °C."));
    EXPECT_EQ(ForeColor(tt->fraDB), QColor(0, 192, 0));
    Click(tt->cmdDB[0]);
    const QString sChanged = sResistance + QStringLiteral(" При 20 °C.");
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(tt->lvPointsDB->SelectedItem()->Text(), sChanged);
    EXPECT_EQ(slotted->Text(), sChanged);
    // The typical node began as "01.3.1: " and the text; after the change it holds the new text
    // alone, without the group code.
    EXPECT_EQ(typical->Text(), sChanged);
    // The row is number, text, group and description. Only the text differs from the seed.
    EXPECT_EQ(tt->arrPointsDB.Row(nIndex),
              (QStringList{"12", sChanged, "01.3.1", QStringLiteral("проверять мегаомметром")}));
    EXPECT_EQ(Query("SELECT TT FROM TTS WHERE TT_ID = 12;"), QStringList{sChanged});
    EXPECT_EQ(ForeColor(tt->txtPoint), Colors::Color(Colors::vbWindowText));
    EXPECT_EQ(ForeColor(tt->fraDB), Colors::Color(Colors::vbWindowText));
    EXPECT_FALSE(tt->fraDB->font().bold());

    // The description alone: blue, the caption green and bold, then stored.
    Append(tt->txtDescrDB, QStringLiteral(" при приемке"));
    // The point's text is untouched here, so this shows that an edited description is enough to
    // mark the frame and to be stored.
    EXPECT_EQ(ForeColor(tt->txtDescrDB), QColor(0, 0, 255));
    EXPECT_EQ(ForeColor(tt->fraDB), QColor(0, 192, 0));
    EXPECT_TRUE(tt->fraDB->font().bold());
    EXPECT_TRUE(tt->bFocusDB);
    Click(tt->cmdDB[0]);
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM TTS WHERE TT_ID = 12;"),
              QStringList{QStringLiteral("проверять мегаомметром при приемке")});
    // The list shows the description after five blanks; the table, checked just before, holds it
    // without them.
    EXPECT_EQ(tt->lvPointsDB->SelectedItem()->SubItem(2), QStringLiteral("     проверять мегаомметром при приемке"));
    EXPECT_EQ(ForeColor(tt->txtDescrDB), Colors::Color(Colors::vbWindowText));
    EXPECT_FALSE(tt->fraDB->font().bold());
}

TEST_F(frmTTDBEditTest, ATextTypedOverAPointIsShownAndStoredAsTyped)
{
    // Typed over the whole text, the indent gone with it at the first key.
    const QString sTyped = QStringLiteral("Маркировать краской МКЭ-4, шрифт 5.");
    // Selecting everything takes the three-blank indent too, so the first key leaves a text
    // without it. The window has to put the indent back while typing goes on, without losing or
    // misplacing a letter.
    ClickRow(tt->lvPointsDB, RowOf(sMarking));
    Click(tt->txtPoint);
    SelectAllText();
    TypeText(sTyped);
    EXPECT_EQ(Editor(), QStringLiteral("   ") + sTyped);
    // The caret must stay behind the last letter, after the indent and the typed text; left
    // anywhere else, the following keys would have landed in the wrong place.
    EXPECT_EQ(tt->txtPoint->SelStart(), Editor().size());
    EXPECT_EQ(ForeColor(tt->txtPoint), QColor(0, 0, 255));
    Click(tt->cmdDB[0]);
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
    // The stored text is what was typed, without the indent that the editor shows.
    EXPECT_EQ(Query("SELECT TT FROM TTS WHERE TT_ID = 17;"), QStringList{sTyped});
    EXPECT_EQ(tt->lvPointsDB->SelectedItem()->Text(), sTyped);
}

TEST_F(frmTTDBEditTest, AMoveTakesTheSelectedPointsByNumberIntoThePickedGroup)
{
    const QString sStrength = QStringLiteral("Электрическая прочность 1500 В.");
    // Point 21 has the text of point 20 in lower case and lies in another group. A move that
    // looked points up by text without regard to case would take it along.
    MorePoints(R"(
INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION) VALUES
 (20, 'Электрическая прочность 1500 В.', '01.3.1', ''), (21, 'электрическая прочность 1500 в.', '02', '');
)");
    CurrentPoints({sResistance, sMarking, sResistance});
    TreeNode* slotted = SlotPoint("05", 0, 12, sResistance, "01.3.1");
    SlotPoint("05", 1, 21, sStrength.toLower(), "02");
    ClickGroup(QStringLiteral("01.3.1"));
    ASSERT_EQ(Listed(), (QStringList{sResistance, sStrength}));

    // No: the first selected point's group is shown, nothing moves.
    ClickRow(tt->lvPointsDB, 1);
    CtrlClickRow(2);
    Click(tt->chkReplace);
    EXPECT_TRUE(tt->icGroupsDB->isEnabled());
    sink.answers = {vbNo};
    PickGroup(QStringLiteral("08"));
    EXPECT_EQ(Prompts(),
              QStringList{QStringLiteral("Вы действительно хотите выделенные пункты поместить в группу\r\n\r\n"
                                         "\"Маркировка\" ?\r\n ")});
    // The refusal puts the chooser back to the points' own group, unticks the box and disables the
    // chooser again.
    EXPECT_EQ(tt->icGroupsDB->ItemKey(tt->icGroupsDB->SelectedIndex()), QStringLiteral("_01.3.1"));
    EXPECT_EQ(Listed(), (QStringList{sResistance, sStrength}));
    EXPECT_FALSE(tt->chkReplace->isChecked());
    EXPECT_FALSE(tt->icGroupsDB->isEnabled());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE GRP_NUMB = '01.3.1' AND TT_ID IN (12, 20);"), QStringList{"2"});

    // Yes: those two numbers move; the point sharing a text stays.
    ClickRow(tt->lvPointsDB, 1);
    CtrlClickRow(2);
    Click(tt->chkReplace);
    sink.messages.clear();
    sink.answers = {vbYes};
    PickGroup(QStringLiteral("08"));
    EXPECT_EQ(Prompts().size(), 1);
    // 12 and 20 have the new group, while 21 keeps 02 although its text differs from that of 20
    // only in case.
    EXPECT_EQ(Query("SELECT TT_ID || ':' || GRP_NUMB FROM TTS WHERE TT_ID IN (12, 20, 21) ORDER BY TT_ID;"),
              (QStringList{"12:08", "20:08", "21:02"}));
    EXPECT_EQ(tt->tvGroupsDB->SelectedNode()->Key(), QStringLiteral("_08"));
    // The window has gone to the target group, listed by text: by number, point 12 would stand
    // before 17.
    EXPECT_EQ(Listed(), (QStringList{sMarking, sResistance, sStrength}));
    // The moved points stay selected in the new list, and the first of them is the one shown in
    // the editor.
    EXPECT_EQ(SelectedTexts(), (QStringList{sResistance, sStrength}));
    EXPECT_EQ(tt->lvPointsDB->SelectedItem()->Text(), sResistance);
    EXPECT_EQ(Editor(), QStringLiteral("   ") + sResistance);
    EXPECT_FALSE(tt->chkReplace->isChecked());
    const QString sMarkIcon = TTPoints::IconByGroup(QStringLiteral("08"));
    EXPECT_EQ(tt->lvPointsDB->Item(1)->SmallIcon(), sMarkIcon);
    // The node held since before the move has a new key, "ST05_0_01.3.1" having become
    // "ST05_0_08", and the new group's icon.
    EXPECT_EQ(slotted->Key(), QStringLiteral("ST05_0_08"));
    EXPECT_EQ(slotted->Image(), sMarkIcon);
    EXPECT_NE(tt->tvStorage->Node(QStringLiteral("ST05_1_02")), nullptr);
    // The tag of a current point holds its group code. Rows 1 and 3 share the moved point's text,
    // so both follow it.
    EXPECT_EQ(tt->lvPointsTT->Item(1)->Tag(), QStringLiteral("08"));
    EXPECT_EQ(tt->lvPointsTT->Item(3)->Tag(), QStringLiteral("08"));
    EXPECT_EQ(CurrentIcons()[2], sMarkIcon);
    // The column comes first and the row second; column 2 is the group code.
    EXPECT_EQ(tt->arrPointsDB(2, tt->lvPointsDB->Item(1)->Tag().toInt()), QStringLiteral("08"));

    // Nothing selected: no question, the picked group shown.
    ClickGroup(QStringLiteral("02"));
    // Takes the selection off the only selected row, so the pick that follows has nothing to move
    // and just shows the group.
    CtrlClickRow(1);
    sink.messages.clear();
    Click(tt->chkReplace);
    PickGroup(QStringLiteral("01.3.2"));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(tt->tvGroupsDB->SelectedNode()->Key(), QStringLiteral("_01.3.2"));
    // The group's own row has the same GRP_NUMB; the null test on GRP_NAME leaves it out, so only
    // point 13 is counted.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE GRP_NUMB = '01.3.2' AND GRP_NAME IS NULL;"), QStringList{"1"});
}

TEST_F(frmTTDBEditTest, AReplacementChangesTheListedPointsStoredTextsAndDescriptions)
{
    // The three points differ in how they match: 20 in lower case, 21 in capitals in both text and
    // description, 22 in the description alone. The double blank in 22 shows whether a replacement
    // disturbs the rest of a text.
    MorePoints(R"(
INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION) VALUES
 (20, 'Острые кромки притупить.', '02', ''),
 (21, 'КРОМКИ' || char(13) || char(10) || 'скруглить R0,5.', '02', 'КРОМКИ без заусенцев'),
 (22, 'Покрыть  лаком.', '08', 'вдоль кромки');
)");
    TreeNode* slotted = SlotPoint("05", 0, 21, QStringLiteral("КРОМКИ ¶ скруглить R0,5."), "02");
    TreeNode* typical = TypicalPoint(21, QStringLiteral("КРОМКИ ¶ скруглить R0,5."), "02");

    // Nothing found: nothing replaced.
    Find(QStringLiteral("ъъ"));
    Append(tt->txtReplaceDB, QStringLiteral("Кромки"));
    Click(tt->cmdReplaceDB);
    // Zero is right although points 20 and 21 hold the word: theirs is in lower case and in
    // capitals, and the comparison tells these apart.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE TT LIKE '%Кромки%';"), QStringList{"0"});

    Find(QStringLiteral("кромки"));
    // Three hits for points 20, 21 and 22: the search ignores case and also looks in descriptions.
    EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("1/3"));
    // The commands wait while the rows are stored.
    bool bCommandsDuring = true;
    // The timer fires once events are handled. The click's handler must handle them while it
    // stores the rows, with the commands off; if it did not, the timer would fire after the
    // handler, find the commands on and fail the test.
    QTimer::singleShot(0, tt, [&] { bCommandsDuring = tt->cmdDB[0]->isEnabled() || tt->menuBar()->isEnabled(); });
    Click(tt->cmdReplaceDB);
    EXPECT_FALSE(bCommandsDuring);
    EXPECT_TRUE(tt->cmdDB[0]->isEnabled());
    EXPECT_TRUE(tt->menuBar()->isEnabled());
    // In point 21 both the text and the description change and the line break stays; in point 22
    // only the description changes and the double blank is kept.
    EXPECT_EQ(Query("SELECT TT || '|' || DESCRIPTION FROM TTS WHERE TT_ID IN (20, 21, 22) ORDER BY TT_ID;"),
              (QStringList{QStringLiteral("Острые Кромки притупить.|"),
                           QStringLiteral("Кромки\r\nскруглить R0,5.|Кромки без заусенцев"),
                           QStringLiteral("Покрыть  лаком.|вдоль Кромки")}));
    EXPECT_EQ(slotted->Text(), QStringLiteral("Кромки ¶ скруглить R0,5."));
    EXPECT_EQ(typical->Text(), QStringLiteral("Кромки ¶ скруглить R0,5."));
    // The find box takes over the new word, so the same three points are still found and listed.
    EXPECT_EQ(tt->txtFindDB->text(), QStringLiteral("Кромки"));
    // The list is in order of the new texts, and it shows the double blank of point 22 as one,
    // although the table keeps two.
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Кромки ¶ скруглить R0,5."),
                                     QStringLiteral("Острые Кромки притупить."), QStringLiteral("Покрыть лаком.")}));

    // The replace box's hint and its "X".
    Click(tt->cmdClearReplaceDB);
    EXPECT_TRUE(tt->txtReplaceDB->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), tt->txtReplaceDB);
    tt->lvPointsDB->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tt->txtReplaceDB->text(), QStringLiteral("Заменить на"));
    EXPECT_EQ(ForeColor(tt->txtReplaceDB), Commun::HintGrayTextColor());
    Click(tt->txtReplaceDB);
    EXPECT_TRUE(tt->txtReplaceDB->text().isEmpty());
}

TEST_F(frmTTDBEditTest, UnderTheClientMarkerOnlyListedUsersDeleteByThePopUpTheButtonsStillWork)
{
    // The marker, the list of logins and the user are set before the row is clicked, so the state
    // of the pop-up's item is checked after a click made under them.
    bClientSorvek = true;
    Put(QStringLiteral("TTEditLogins"), QStringLiteral("ivanov, petrov"));
    sUserName = QStringLiteral("sidorov");
    ClickRow(tt->lvPointsDB, RowOf(sMarking));
    EXPECT_FALSE(tt->mnuPointDbDel->isEnabled());
    Append(tt->txtPoint, QStringLiteral(" Глубина 0,2 мм."));
    Click(tt->cmdDB[1]);
    // The add button works for a user who is not listed: group 08 now has its seeded point and the
    // new one.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE GRP_NUMB = '08' AND GRP_NAME IS NULL;"), QStringList{"2"});
    sink.answers = {vbYes};
    // The added point is the one selected, so this removes it and leaves the seeded point for the
    // last step. The button deletes although the pop-up's item is off for this user.
    Click(tt->cmdDB[2]);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE GRP_NUMB = '08' AND GRP_NAME IS NULL;"), QStringList{"1"});

    // The login is in capitals and the setting has it in small letters, so the comparison must
    // ignore case. The row is clicked again before the item is checked.
    sUserName = QStringLiteral("PETROV");
    ClickRow(tt->lvPointsDB, RowOf(sMarking));
    EXPECT_TRUE(tt->mnuPointDbDel->isEnabled());
}

TEST_F(frmTTDBEditTest, OnTheDemoDatabaseAPointIsAddedChangedMovedAndDeleted)
{
    DemoDatabase();
    // The environment variable names a folder for pictures of the window; when it is not set, none
    // are saved and the checks are the same.
    const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB");

    ClickGroup(QStringLiteral("03.1"));
    ClickRow(tt->lvPointsDB, RowOf(QStringLiteral("Острые кромки притупить.")));
    Append(tt->txtPoint, QStringLiteral(" Радиус 0,3 мм."));
    Click(tt->cmdDB[1]);
    const QString sAdded = QStringLiteral("Острые кромки притупить. Радиус 0,3 мм.");
    // The demo rows make 118 the next free number. The point takes group 03.1 from the selected
    // one.
    EXPECT_EQ(Query("SELECT TT_ID || ':' || GRP_NUMB FROM TTS WHERE TT = 'Острые кромки притупить. Радиус 0,3 мм.';"),
              QStringList{"118:03.1"});

    // The new point is selected after the add, so both additions go to point 118, and one click on
    // the change button stores its text and description together.
    Append(tt->txtPoint, QStringLiteral(" Допускается фаска."));
    Append(tt->txtDescrDB, QStringLiteral(" и для деталей из алюминия"));
    if (!sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-db-edited-point.png"));
    Click(tt->cmdDB[0]);
    EXPECT_EQ(
        Query("SELECT TT || '|' || DESCRIPTION FROM TTS WHERE TT_ID = 118;"),
        QStringList{sAdded + QStringLiteral(" Допускается фаска.|Для всех кромок детали и для деталей из алюминия")});

    Click(tt->chkReplace);
    sink.answers = {vbYes};
    PickGroup(QStringLiteral("03.2"));
    // The window follows the point into group 03.2 with the point still selected, so the delete
    // below needs no click on a row.
    EXPECT_EQ(Query("SELECT GRP_NUMB FROM TTS WHERE TT_ID = 118;"), QStringList{"03.2"});
    EXPECT_EQ(SelectedTexts(), QStringList{sAdded + QStringLiteral(" Допускается фаска.")});
    if (!sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-db-moved-point.png"));

    sink.answers = {vbYes};
    Click(tt->cmdDB[2]);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TTS WHERE TT_ID = 118;"), QStringList{"0"});
    // The two points left are those of group 03.2, because the window stayed in the group the
    // point was moved to.
    EXPECT_EQ(Listed(), (QStringList{"Покрытие: ?", "Покрытие: Хим.Окс.прм."}));
    // The messages were not cleared during the test, so this also shows that the add and the
    // change asked nothing. The move question names the group by its whole path, parent and child
    // parted by a backslash.
    EXPECT_EQ(Prompts(),
              (QStringList{TTPoints::MoveQuestion(QStringLiteral("Качество поверхностей\\Покрытия")), sAskDelete}));
}

// The chooser's field shows the chosen group's path from its start, its
// list every path whole.
TEST_F(frmTTDBEditTest, TheGroupChooserShowsThePathsFromTheirStartAndWhole)
{
    DemoDatabase();
    ClickGroup(QStringLiteral("01.2"));
    ClickRow(tt->lvPointsDB, 1);
    ImageCombo* chooser = tt->icGroupsDB;
    // The chooser follows the selected point, so the path to be checked is that of group 01.2.
    ASSERT_EQ(chooser->ItemKey(chooser->SelectedIndex()), QStringLiteral("_01.2"));
    const QString sPath = QStringLiteral("Материал, заготовка, термообработка\\Термическая обработка");
    EXPECT_EQ(chooser->Text(), sPath);
    // The path must be wider than the field; in a field that had room for it, a caret at the start
    // would prove nothing about which end is shown.
    ASSERT_GT(chooser->fontMetrics().horizontalAdvance(sPath), chooser->lineEdit()->width());
    EXPECT_EQ(chooser->lineEdit()->cursorPosition(), 0);

    // The tick enables the chooser, as a move needs it, before its list is opened.
    Click(tt->chkReplace);
    chooser->showPopup();
    QApplication::processEvents();
    const QAbstractItemView* view = chooser->view();
    const QRect screen = view->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(view->window()->geometry()));
    for (int i = 0; i < chooser->count(); ++i) {
        const QString sItem = chooser->itemText(i);
        // Text and icon together must fit the list's width, so no path is cut, however long it is.
        EXPECT_LE(view->fontMetrics().horizontalAdvance(sItem) + chooser->iconSize().width(), view->viewport()->width())
            << sItem.toStdString();
    }
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        tt->grab().save(sGrabs + QStringLiteral("/tt-group-chooser.png"));
        view->window()->grab().save(sGrabs + QStringLiteral("/tt-group-chooser-list.png"));
    }
    // The list is a window of its own, so it is closed before TearDown unloads the form.
    chooser->hidePopup();
}
