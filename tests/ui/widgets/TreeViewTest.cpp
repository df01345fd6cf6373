/*
 * Drives a real tree widget through its public calls and simulated mouse and key input. A fixture
 * builds the same four nodes afresh for each test, so a test may remove or rename them freely. One
 * test works on the nodes alone; the two on label editing first show the window and wait for its
 * exposure, since they need a live editor and delivered events.
 */
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/TreeSearch.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/TreeView.h"

// The storages tree: the current TT and a slot with two points.
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QPixmap slot(16, 16);
        slot.fill(Qt::darkGreen);
        images.Add(QStringLiteral("stor"), slot);
        tree.SetImageList(&images);
        // The nodes differ in their images: CURR names none, ST01 names one the list holds, and
        // ST01_2 names "x", which the list lacks, so it gets no icon while Image() still returns
        // the key.
        tree.AddNode({}, QStringLiteral("CURR"), QStringLiteral("Текущие ТТ"));
        tree.AddNode({}, QStringLiteral("ST01"), QStringLiteral("Заготовка 1"), QStringLiteral("stor"));
        tree.AddNode(QStringLiteral("ST01"), QStringLiteral("ST01_1"), QStringLiteral("Пункт 1"));
        tree.AddNode(QStringLiteral("ST01"), QStringLiteral("ST01_2"), QStringLiteral("Пункт 2"), QStringLiteral("x"));
        tree.resize(300, 200);
    }

    // Declared before the tree, so it is destroyed after the tree that was given its address.
    ImageList images;
    TreeView tree;
};

TEST_F(TreeViewTest, NodesAreFoundByKeyUnderTheirParents)
{
    TreeNode* point = tree.Node(QStringLiteral("ST01_2"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Parent(), tree.Node(QStringLiteral("ST01")));
    EXPECT_EQ(point->FullPath(), QStringLiteral("Заготовка 1\\Пункт 2"));
    EXPECT_EQ(tree.Node(QStringLiteral("CURR"))->FullPath(), QStringLiteral("Текущие ТТ"));
    EXPECT_FALSE(tree.Node(QStringLiteral("ST01"))->icon(0).isNull());
    EXPECT_TRUE(point->icon(0).isNull());
    EXPECT_EQ(point->Image(), QStringLiteral("x"));

    // A taken key and an unknown parent both yield null and add nothing, so the count stays at the
    // four of SetUp.
    EXPECT_EQ(tree.AddNode({}, QStringLiteral("CURR"), QStringLiteral("again")), nullptr);
    EXPECT_EQ(tree.AddNode(QStringLiteral("nobody"), QStringLiteral("k"), QStringLiteral("orphan")), nullptr);
    EXPECT_EQ(tree.NodeCount(), 4);

    point->SetTag(QStringLiteral("01.3"));
    point->SetBold(true);
    EXPECT_EQ(point->Tag(), QStringLiteral("01.3"));
    tree.EnsureVisible(point);
    EXPECT_TRUE(tree.Node(QStringLiteral("ST01"))->Expanded());

    // The tree search takes the tree and its bold marks.
    Commun::TreeMarksClear(&tree, nullptr);
    EXPECT_FALSE(point->Bold());

    // Removing ST01 takes its two points along, which leaves 4 - 3 = 1 node, and frees the key for
    // a new node.
    tree.RemoveNode(QStringLiteral("ST01"));
    EXPECT_EQ(tree.Node(QStringLiteral("ST01_1")), nullptr);
    EXPECT_EQ(tree.NodeCount(), 1);
    EXPECT_NE(tree.AddNode({}, QStringLiteral("ST01"), QStringLiteral("Заготовка 1")), nullptr);
}

TEST_F(TreeViewTest, ALabelEditHandsTheNewTextBeforeTheNodeTakesIt)
{
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TreeNode* slot = tree.Node(QStringLiteral("ST01"));
    tree.SetSelectedNode(slot);
    QString sShownDuring;
    QString sNewText;
    QObject::connect(&tree, &TreeView::AfterLabelEdit, [&](TreeNode* node, const QString& sText) {
        // The node's text is sampled inside the handler, the one moment that shows whether the
        // signal comes before the change.
        sShownDuring = node->Text();
        sNewText = sText;
    });

    tree.StartLabelEdit();
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Крепеж"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit on Return may be queued, so pending events run before the checks.
    QApplication::processEvents();

    EXPECT_EQ(sShownDuring, QStringLiteral("Заготовка 1"));
    EXPECT_EQ(sNewText, QStringLiteral("Крепеж"));
    EXPECT_EQ(slot->Text(), QStringLiteral("Крепеж"));
}

TEST_F(TreeViewTest, LabelsAreEditedByAFurtherClickOnlyWhenAutomatic)
{
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TreeNode* current = tree.Node(QStringLiteral("CURR"));
    QSignalSpy clicks(&tree, &TreeView::NodeClick);
    const QPoint at = tree.visualItemRect(current).center();

    tree.SetSelectedNode(current);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 1);
    auto editing = [&] { return tree.viewport()->findChild<QLineEdit*>() != nullptr; };
    // Outlasts the double click interval, the delay an edit by click waits for; a shorter wait
    // could pass merely because the editor had not opened yet.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(editing());

    tree.SetLabelEditAutomatic(true);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    // Editing starts once a double click can no longer come.
    EXPECT_TRUE(QTest::qWaitFor(editing, 3000));
}
