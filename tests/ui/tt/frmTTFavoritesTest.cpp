/*
 * Checks the tab of typical points: adding and removing them through the menus, using them from
 * the tree by keyboard, and locking them for a login that is not listed. Typical reads the tree
 * and StoredTypical the database, and comparing the two shows that the window and the table stay
 * in step. The window is opened by Start, so a test that depends on settings or the user name must
 * set them first.
 */
#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TTWindowFixture.h"
#include "app/Globals.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"

// The typical points of the demo database beside the demo part drawing.
class frmTTFavoritesTest : public TTWindowTest {
protected:
    void Start() { tt = OpenedOnTheDemo(kDrawing, 4); }
    QStringList Typical() const
    {
        QStringList texts;
        for (int i = 1; i <= tt->tvFavorDB->NodeCount(); ++i)
            texts << tt->tvFavorDB->Node(i)->Text();
        return texts;
    }
    // The lists are compared with their order, so this ORDER BY is also the order the tree has to
    // show: by group number, then by text.
    QStringList StoredTypical() const
    {
        return Db::Rows(sDb, QStringLiteral("SELECT TT FROM TTS WHERE FAVOR = 1 ORDER BY GRP_NUMB, TT;"));
    }
    void ClickDBPoint(const QString& sText)
    {
        ListItem* row = tt->lvPointsDB->FindItem(sText);
        // A failed ASSERT leaves only this helper, not the calling test. It keeps a missing row
        // from reaching the click.
        ASSERT_TRUE(row) << sText.toStdString();
        ClickListRow(tt->lvPointsDB, row);
    }
    // Nodes are numbered from 1 in tree order, as in Typical.
    void ClickTypical(int nIndex)
    {
        TreeView* tree = tt->tvFavorDB;
        TreeNode* node = tree->Node(nIndex);
        tree->EnsureVisible(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QApplication::processEvents();
    }

    frmTT* tt = nullptr;
    RecordingMessageSink sink;
};

TEST_F(frmTTFavoritesTest, APointAddedComesIntoTheTreeAndTheLastRemovedLeavesItEmpty)
{
    Start();
    ASSERT_EQ(Typical(), StoredTypical());
    ASSERT_EQ(Typical().size(), 3);

    const QString sPoint = QStringLiteral("HRC 40...45.");
    ASSERT_FALSE(StoredTypical().contains(sPoint));
    ClickDBPoint(sPoint);
    // Item 0 adds the chosen point and item 1 removes it. Only the fitting one of the two is
    // visible, so they swap places once the point is stored.
    ASSERT_TRUE(tt->mnuTextFavorites[0]->isVisible());
    ASSERT_TRUE(tt->mnuTextFavorites[0]->isEnabled());
    tt->mnuTextFavorites[0]->trigger();
    EXPECT_TRUE(StoredTypical().contains(sPoint));
    EXPECT_EQ(Typical(), StoredTypical());
    EXPECT_TRUE(tt->mnuTextFavorites[1]->isVisible());
    EXPECT_FALSE(tt->mnuTextFavorites[0]->isVisible());
    EXPECT_TRUE(tt->mnuPointFavor[1]->isEnabled());

    // Every one removed through the pop-up's item.
    for (const QString& sText : StoredTypical()) {
        ClickDBPoint(sText);
        ASSERT_TRUE(tt->mnuPointFavor[1]->isVisible());
        tt->mnuPointFavor[1]->trigger();
    }
    EXPECT_TRUE(StoredTypical().isEmpty());
    EXPECT_EQ(tt->tvFavorDB->NodeCount(), 0);
    EXPECT_TRUE(tt->sbStatus->Panel(1)->Text().isEmpty());
    // The point removed last is still the chosen one and no longer typical, so adding is offered
    // again.
    EXPECT_TRUE(tt->mnuTextFavorites[0]->isVisible());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(frmTTFavoritesTest, InTheTreeEnterAddsAndSpaceReplacesAndAClickOffersTheRemoval)
{
    Start();
    const QStringList before = PointTexts(tt);
    ASSERT_EQ(before.size(), 3);
    ClickTypical(1);
    const QString sTypical = tt->tvFavorDB->Node(1)->Text();
    // A click in the tree also selects the same point in the database list, and the menu follows
    // that selection.
    ASSERT_TRUE(tt->lvPointsDB->SelectedItem());
    EXPECT_EQ(tt->lvPointsDB->SelectedItem()->Text(), sTypical);
    EXPECT_TRUE(tt->mnuTextFavorites[1]->isVisible());
    EXPECT_TRUE(tt->mnuTextFavorites[1]->isEnabled());

    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-typical.png"));
    // Enter adds to the three points and replaces none, hence four.
    QTest::keyClick(tt->tvFavorDB, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(PointTexts(tt).size(), 4);
    EXPECT_TRUE(PointTexts(tt).contains(sTypical));

    // Point 3 replaced by the second typical point.
    ClickListRow(tt->lvPointsTT, tt->lvPointsTT->Item(PointTexts(tt).indexOf(before.at(2)) + 1));
    ClickTypical(2);
    const QString sSecond = tt->tvFavorDB->Node(2)->Text();
    QTest::keyClick(tt->tvFavorDB, Qt::Key_Space);
    QApplication::processEvents();
    // Still four: one text went out and another came in.
    EXPECT_EQ(PointTexts(tt).size(), 4);
    EXPECT_FALSE(PointTexts(tt).contains(before.at(2)));
    EXPECT_TRUE(PointTexts(tt).contains(sSecond));
}

TEST_F(frmTTFavoritesTest, UnderTheMarkerAnUnlistedLoginMayNeitherRemoveNorStore)
{
    // An empty file is enough as the marker. It, the list of logins and the user name all have to
    // be in place before the window opens.
    ASSERT_TRUE(WriteFileBytes(sAppPath + QStringLiteral("/Sorvek.txt"), QByteArray()));
    Settings::SaveSetting(QStringLiteral("TTEditLogins"), QStringLiteral("ivanov"));
    sUserName = QStringLiteral("sidorov");
    Start();
    ClickTypical(1);
    // The removal stays visible for the typical point and is only disabled, so both states are
    // checked apart.
    EXPECT_TRUE(tt->mnuTextFavorites[1]->isVisible());
    EXPECT_FALSE(tt->mnuTextFavorites[1]->isEnabled());
    EXPECT_FALSE(tt->mnuPointFavor[1]->isEnabled());
    EXPECT_FALSE(tt->mnuTextPlace->isEnabled());
    // The checks above are EXPECTs, which do not leave the test when they fail, so the marker is
    // still removed then.
    QFile::remove(sAppPath + QStringLiteral("/Sorvek.txt"));
}
