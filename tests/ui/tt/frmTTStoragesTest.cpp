/*
 * Drives the requirements window with real clicks and key presses on the demo database, then
 * checks that the tree, the TTS and TTSTORS tables, the slot menu and the captions agree. SetUp
 * opens the window and each test works on from there. A store goes from the point list through
 * mnuTextPlaceToStorage[n] into column STnn of TTS; a click on the slot's node brings it back into
 * the list, and a click on "CURR" restores the working list. Messages end up in sink, where they
 * are counted. Steps within a test build on each other, so their order matters.
 */
#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TTWindowFixture.h"
#include "UserTyping.h"
#include "app/MsgBox.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"

// The storage slots on the demo database beside the demo part drawing,
// whose points 1 and 2 are database points and point 3 is not.
class frmTTStoragesTest : public TTWindowTest {
protected:
    void SetUp() override
    {
        TTWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // window would be opened on a half-built fixture.
        if (HasFatalFailure())
            return;
        tt = OpenedOnTheDemo(kDrawing, 2);
    }

    QStringList Children(const QString& sKey) const
    {
        QStringList keys;
        const TreeNode* node = tt->tvStorage->Node(sKey);
        // An unknown key gives a null node and so an empty list, the same result as a node without
        // children.
        for (int i = 0; node && i < node->Children(); ++i)
            keys << node->Child(i)->Key();
        return keys;
    }
    void ClickNode(TreeNode* node)
    {
        TreeView* tree = tt->tvStorage;
        // The rectangle below is in viewport coordinates, so the node must be scrolled into view
        // before its centre can be clicked.
        tree->EnsureVisible(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QApplication::processEvents();
    }
    void ClickNode(const QString& sKey) { ClickNode(tt->tvStorage->Node(sKey)); }
    // The slot's points, in slot order, with their places.
    QStringList Slot(const char* column) const
    {
        // The column is named after the slot and holds each point's place in it; points without a
        // place above 0 are not in the slot. One arg() fills all three %1.
        return Db::Rows(sDb, QStringLiteral("SELECT %1 || ' ' || TT FROM TTS WHERE %1 > 0 ORDER BY %1;")
                                 .arg(QString::fromLatin1(column)));
    }
    QString StoredName(const char* key) const
    {
        // A missing row and an empty name both come back as an empty string.
        return Db::Rows(sDb, QStringLiteral("SELECT STOR_NAME FROM TTSTORS WHERE STOR_NUMB = '%1';")
                                 .arg(QString::fromLatin1(key)))
            .value(0);
    }
    // F2 on the node, then the text typed over the label and Enter.
    void Renamed(const QString& sKey, const QString& sName)
    {
        // The click selects the node that F2 will act on. A failed ASSERT below ends only this
        // helper, and the calling test goes on.
        ClickNode(sKey);
        QTest::keyClick(tt->tvStorage, Qt::Key_F2);
        QApplication::processEvents();
        ASSERT_TRUE(Editing());
        SelectAllText();
        // The old text is deleted before typing, so that an empty sName really commits an empty
        // label instead of leaving the old one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        TypeText(sName);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // A label editor of the tree has the focus.
    bool Editing() const
    {
        const QWidget* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The ancestor check rules out line edits elsewhere in the window.
        return editor && tt->tvStorage->isAncestorOf(editor);
    }

    frmTT* tt = nullptr;
    // The fixture is built anew for each test, so message counts do not carry over.
    RecordingMessageSink sink;
};

TEST_F(frmTTStoragesTest, TheFortySlotsAreListedWithTheirNamesAndTheCurrentTT)
{
    const TreeNode* curr = tt->tvStorage->Node(QStringLiteral("CURR"));
    ASSERT_TRUE(curr);
    EXPECT_EQ(curr->Text(), QStringLiteral("Текущие ТТ"));
    EXPECT_EQ(curr->Children(), 3);
    // "CURR" plus ST00 to ST39; points are children and do not count here.
    EXPECT_EQ(tt->tvStorage->topLevelItemCount(), 1 + 40);
    EXPECT_EQ(Children(QStringLiteral("ST00")).size(), 3);
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST01"))->Text(), QStringLiteral("Сборочные чертежи"));
    // The menu index is the slot number, as is the second index of arrStorNames: 1 stands for
    // ST01, 39 for the last slot.
    EXPECT_EQ(tt->mnuTextPlaceToStorage[1]->text(), QStringLiteral("Сборочные чертежи"));
    EXPECT_EQ(tt->mnuTextPlaceToStorage[39]->text(), QStringLiteral("Заготовка 39"));
    EXPECT_EQ(tt->arrStorNames(1, 5), QStringLiteral("Заготовка 05"));
    EXPECT_TRUE(tt->mnuTextPlace->isEnabled());
    EXPECT_EQ(tt->tvStorage->SelectedNode(), curr);
}

TEST_F(frmTTStoragesTest, TheDatabasePointsGoIntoASlotAndComeBackTheOthersAreCountedAndAnEmptySlotLoadsNothing)
{
    // A typed point between the two database points; the third point is
    // no database text either.
    ClickListRow(tt->lvPointsTT, tt->lvPointsTT->Item(2));
    // focusWidget() answers only for the active window, so the window is activated before the
    // focus is checked.
    tt->activateWindow();
    tt->mnuAddEmptyUp->trigger();
    ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
    SelectAllText();
    QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
    TypeText(QStringLiteral("   Маркировать"));
    ASSERT_EQ(PointTexts(tt).size(), 4);
    // The list now holds database, typed, database and drawing-only point, at 0 to 3; Item()
    // counts from 1 instead.
    const QString sFirst = PointTexts(tt).at(0);
    const QString sSecond = PointTexts(tt).at(2);

    tt->mnuTextPlaceToStorage[5]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("В ячейку не записаны пункты, которых нет в базе: 2"));
    // Masked, so that other bits in the style do not matter.
    EXPECT_EQ(sink.messages.last().style & vbInformation, vbInformation);
    // A point keeps its place in the whole list: the typed point at 2 is skipped, and the next one
    // is stored as 3, not 2.
    EXPECT_EQ(Slot("ST05"), (QStringList{"1 " + sFirst, "3 " + sSecond}));
    // The middle number of a key counts the slot's points from 0, so place 3 becomes _1_; the tail
    // is the point's Tag.
    EXPECT_EQ(Children(QStringLiteral("ST05")), (QStringList{"ST05_0_02.2.1", "ST05_1_03.1"}));
    EXPECT_EQ(tt->TabStrip1->SelectedItem(), 2);
    EXPECT_EQ(tt->tvStorage->SelectedNode(), tt->tvStorage->Node(QStringLiteral("ST05")));
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("CURR"))->Children(), 4);

    // This node is already selected, so a handler waiting for a changed selection would miss the
    // click.
    ClickNode(QStringLiteral("ST05"));
    EXPECT_EQ(PointTexts(tt), (QStringList{sFirst, sSecond}));
    EXPECT_EQ(tt->lvPointsTT->Item(2)->Tag(), QStringLiteral("03.1"));
    EXPECT_EQ(tt->lvPointsTT->Item(2)->ToolTipText(), sSecond);
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (2) : Заготовка 05"));
    EXPECT_TRUE(FieldText(tt->txtPoint).endsWith(sFirst));
    // With the variable set to a directory, a picture of the window is saved there; no check
    // depends on it.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-storages.png"));

    // "CURR" brings back the list as last changed.
    ClickNode(QStringLiteral("CURR"));
    // Two of these four points are not in the database, so they cannot have been read back from
    // it.
    EXPECT_EQ(PointTexts(tt).size(), 4);
    EXPECT_EQ(PointTexts(tt).at(2), sSecond);
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (4) :"));

    // An empty slot loads nothing: the list, the point in the editor and
    // the caption stay.
    const QString sEditor = FieldText(tt->txtPoint);
    ClickNode(QStringLiteral("ST06"));
    EXPECT_EQ(PointTexts(tt).size(), 4);
    EXPECT_EQ(PointTexts(tt).at(2), sSecond);
    EXPECT_EQ(FieldText(tt->txtPoint), sEditor);
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (4) :"));

    // The points deleted one by one, the drawing's reference marker left:
    // slot 5 is emptied, with nothing to say.
    for (int nPoints = int(PointTexts(tt).size()); nPoints > 0; --nPoints) {
        // The search restarts at row 1 because each deletion shifts the rows. It passes over rows
        // with an empty SubItem(2), and ends because a point is still left on each pass.
        int nRow = 1;
        while (tt->lvPointsTT->Item(nRow)->SubItem(2).isEmpty())
            ++nRow;
        ClickListRow(tt->lvPointsTT, tt->lvPointsTT->Item(nRow));
        QTest::keyClick(tt->lvPointsTT, Qt::Key_Delete);
        QApplication::processEvents();
    }
    ASSERT_TRUE(PointTexts(tt).isEmpty());
    tt->mnuTextPlaceToStorage[5]->trigger();
    EXPECT_TRUE(Slot("ST05").isEmpty());
    EXPECT_TRUE(Children(QStringLiteral("ST05")).isEmpty());
    // Still the one message from the first store.
    EXPECT_EQ(sink.messages.size(), 1) << sink.LastPrompt().toStdString();
}

// A slot's name too long for the caption ends cut in "…", whole in the tip.
TEST_F(frmTTStoragesTest, ALoadedSlotsCaptionFitsItsLabel)
{
    ClickNode(QStringLiteral("ST00"));
    ASSERT_EQ(PointTexts(tt).size(), 3);
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (3) : Детали механообработки"));
    QString sShown = tt->lblTT->ShownText();
    EXPECT_TRUE(sShown.startsWith(QStringLiteral("Т&ехнические требования (3) : Дет"))) << sShown.toStdString();
    EXPECT_TRUE(sShown.endsWith(u'…')) << sShown.toStdString();
    // The "&" is not drawn, so it is left out of the measured width. remove() changes sShown
    // itself, so the checks on its text have to come first.
    EXPECT_LE(tt->lblTT->fontMetrics().horizontalAdvance(sShown.remove(u'&')), tt->lblTT->contentsRect().width());
    // The event is sent directly, which spares the hover delay; the tip shows the full caption
    // without the "&".
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), tt->lblTT->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(tt->lblTT, &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Технические требования (3) : Детали механообработки"));
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-slot-caption.png"));

    // A caption that fits shows whole.
    ClickNode(QStringLiteral("CURR"));
    EXPECT_EQ(tt->lblTT->ShownText(), tt->lblTT->text());
}

TEST_F(frmTTStoragesTest, F2RenamesTheSlotOfASlotPointAndNothingOfTheCurrentTT)
{
    tt->mnuTextPlaceToStorage[3]->trigger();
    ASSERT_EQ(Children(QStringLiteral("ST03")).size(), 2);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("В ячейку не записаны пункты, которых нет в базе: 1"));
    // Cleared so that the checks below count only what the renames say.
    sink.messages.clear();

    // From a slot point: its slot is renamed, the apostrophe kept.
    TreeNode* point = tt->tvStorage->Node(QStringLiteral("ST03"))->Child(1);
    // The key belongs to the point, yet the new name must reach its parent slot in the table,
    // tree, menu and array. A raw apostrophe would end an SQL string literal early.
    Renamed(point->Key(), QStringLiteral("Крепёж 'М'"));
    EXPECT_EQ(StoredName("ST03"), QStringLiteral("Крепёж 'М'"));
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST03"))->Text(), QStringLiteral("Крепёж 'М'"));
    EXPECT_EQ(tt->mnuTextPlaceToStorage[3]->text(), QStringLiteral("Крепёж 'М'"));
    EXPECT_EQ(tt->arrStorNames(1, 3), QStringLiteral("Крепёж 'М'"));

    // An empty name keeps the old one.
    Renamed(point->Key(), QString());
    EXPECT_EQ(StoredName("ST03"), QStringLiteral("Крепёж 'М'"));
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST03"))->Text(), QStringLiteral("Крепёж 'М'"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // A slot whose row went: the rename is refused, the menu keeps its name.
    RunSql("DELETE FROM TTSTORS WHERE STOR_NUMB = 'ST07';");
    // The row was deleted behind the window's back, so the tree still offers the node while the
    // table has nothing to update.
    Renamed(QStringLiteral("ST07"), QStringLiteral("Новая"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Имя заготовки в базе данных не изменено"));
    EXPECT_EQ(sink.messages.last().style & vbInformation, vbInformation);
    EXPECT_EQ(tt->mnuTextPlaceToStorage[7]->text(), QStringLiteral("Заготовка 07"));
    EXPECT_EQ(tt->arrStorNames(1, 7), QStringLiteral("Заготовка 07"));

    // F2 on "CURR" or on one of its points edits nothing, also after a
    // slot's load selected a point of "CURR".
    ClickNode(QStringLiteral("ST03"));
    EXPECT_EQ(tt->tvStorage->SelectedNode()->Parent(), tt->tvStorage->Node(QStringLiteral("CURR")));
    // F2 is sent without another click, which would replace the selection the load has just made.
    QTest::keyClick(tt->tvStorage, Qt::Key_F2);
    EXPECT_FALSE(Editing());
    for (TreeNode* node :
         {tt->tvStorage->Node(QStringLiteral("CURR")), tt->tvStorage->Node(QStringLiteral("CURR"))->Child(0)}) {
        ClickNode(node);
        QTest::keyClick(tt->tvStorage, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_FALSE(Editing());
    }
}

TEST_F(frmTTStoragesTest, TheCurrentTTComesBackWithItsPropertyLinksUnmarked)
{
    WriteTTDrawing(QStringLiteral("Связь.SLDDRW"), 0.42,
                   {QStringLiteral("   1 Материал $PRP:\"Обозначение\" ГОСТ\r\n   2 Острые кромки притупить.")});
    Open(QStringLiteral("Связь.SLDDRW"));
    // SetUp opened the window on the demo drawing; the count of two below shows that F5 took up
    // the new one.
    QTest::keyClick(tt, Qt::Key_F5);
    QApplication::processEvents();
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 2);
    const QString sLink = tt->lvPointsTT->Item(1)->ToolTipText();
    // Without the link in the text, the comparison after the round trip would prove nothing about
    // links.
    ASSERT_TRUE(sLink.contains(QStringLiteral("$PRP:")));

    // Loading another slot first replaces the list, so "CURR" has something to restore.
    ClickNode(QStringLiteral("ST00"));
    ClickNode(QStringLiteral("CURR"));
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 2);
    EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), sLink);
    // Text() is the mark column, and empty means unmarked.
    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(tt->lvPointsTT->Item(i)->Text().isEmpty()) << i;
    EXPECT_TRUE(FieldText(tt->txtPoint).endsWith(sLink));
}
