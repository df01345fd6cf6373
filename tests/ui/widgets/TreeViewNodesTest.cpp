/*
 * Exercises TreeView as a tree of nodes reachable by key, by number and by walking from node to
 * node, then as a widget that reports mouse, keyboard, focus, check and label edit events. Every
 * test starts with one root, "top", and Add hangs new nodes under it unless another parent is
 * named. Tests that send input call Show first, which expands the tree so that child nodes have a
 * place on screen. Ticks are reported only when the user makes them, and a label edit passes
 * through a handler before it reaches the node.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

#include "UserTyping.h"
#include "ui/widgets/TreeView.h"

// The project tree: a top assembly with parts under it.
class TreeViewNodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.AddNode({}, QStringLiteral("top"), QStringLiteral("Сборка"));
        tree.resize(300, 300);
    }

    void Add(const char* key, const QString& sText, const QString& sParent = QStringLiteral("top"))
    {
        tree.AddNode(sParent, QString::fromLatin1(key), sText);
    }

    QStringList ChildTexts(const QString& sKey) const
    {
        QStringList texts;
        // Walks from the first child along Next until null, so it tests those links as well as the
        // order. The key must exist, since the node found is used unchecked.
        for (TreeNode* n = tree.Node(sKey)->FirstChild(); n; n = n->Next())
            texts.append(n->Text());
        return texts;
    }

    void Show()
    {
        // A node under a collapsed parent has an empty rectangle, and clicks aimed at its centre
        // would miss it.
        tree.expandAll();
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    TreeView tree;
};

TEST_F(TreeViewNodesTest, NodesWalkToTheirSiblingsAndChildren)
{
    Add("c", QStringLiteral("в"));
    Add("a", QStringLiteral("а"));
    Add("b", QStringLiteral("б"));
    TreeNode* top = tree.Node(QStringLiteral("top"));
    EXPECT_EQ(top->Children(), 3);
    // Until sorting is switched on, children keep the order in which they were added.
    EXPECT_EQ(ChildTexts(QStringLiteral("top")), (QStringList{"в", "а", "б"}));

    top->SetSorted(true);
    EXPECT_EQ(ChildTexts(QStringLiteral("top")), (QStringList{"а", "б", "в"}));
    // Later nodes are sorted in on arrival. "Аб" lands between "а" and "б", so case is ignored; by
    // character code the capital would come first.
    Add("ab", QStringLiteral("Аб"));
    Add("z", QStringLiteral("я"));
    EXPECT_EQ(ChildTexts(QStringLiteral("top")), (QStringList{"а", "Аб", "б", "в", "я"}));

    TreeNode* last = tree.Node(QStringLiteral("z"));
    EXPECT_EQ(last->Next(), nullptr);
    // The keys do not follow the texts: "c" holds "в", which sorts just before "я".
    EXPECT_EQ(last->Previous(), tree.Node(QStringLiteral("c")));
    EXPECT_EQ(top->FirstChild()->Previous(), nullptr);
    EXPECT_EQ(last->FirstChild(), nullptr);
    EXPECT_EQ(last->Children(), 0);
    EXPECT_EQ(top->Next(), nullptr) << "the only root";
    // An empty parent key makes another root, and roots are siblings of each other.
    tree.AddNode({}, QStringLiteral("lib"), QStringLiteral("Библиотека"));
    EXPECT_EQ(top->Next(), tree.Node(QStringLiteral("lib")));
}

TEST_F(TreeViewNodesTest, IndexesCountNodesInTheOrderAddedWithoutGaps)
{
    Add("p1", QStringLiteral("Деталь 1"));
    Add("p1a", QStringLiteral("Чертеж 1"), QStringLiteral("p1"));
    Add("p2", QStringLiteral("Деталь 2"));
    EXPECT_EQ(tree.Node(1), tree.Node(QStringLiteral("top")));
    // Numbers start at 1 and follow the order of adding, whatever the depth: top 1, p1 2, p1a 3,
    // p2 4.
    EXPECT_EQ(tree.Node(QStringLiteral("p2"))->Index(), 4);

    // A new key finds the node; a key another node holds is refused.
    TreeNode* drawing = tree.Node(QStringLiteral("p1a"));
    EXPECT_TRUE(tree.SetNodeKey(drawing, QStringLiteral("p1b")));
    EXPECT_EQ(tree.Node(QStringLiteral("p1b")), drawing);
    EXPECT_EQ(tree.Node(QStringLiteral("p1a")), nullptr);
    // A refused key leaves both nodes as they were: the drawing keeps "p1b" and "p2" still finds
    // its own node.
    EXPECT_FALSE(tree.SetNodeKey(drawing, QStringLiteral("p2")));
    EXPECT_EQ(drawing->Key(), QStringLiteral("p1b"));
    EXPECT_EQ(tree.Node(QStringLiteral("p2"))->Text(), QStringLiteral("Деталь 2"));

    // The drawing goes with its parent, so two of four nodes remain and p2 moves from number 4 to
    // 2.
    tree.RemoveNode(QStringLiteral("p1"));
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_EQ(tree.Node(QStringLiteral("p2"))->Index(), 2);
    EXPECT_EQ(tree.Node(2), tree.Node(QStringLiteral("p2")));
    EXPECT_EQ(tree.Node(3), nullptr);
    tree.ClearNodes();
    EXPECT_EQ(tree.Node(1), nullptr);
}

TEST_F(TreeViewNodesTest, MouseKeysAndFocusAreReportedInTheirOrder)
{
    Add("p1", QStringLiteral("Деталь 1"));
    Show();
    QStringList seen;
    // Makes a handler that logs the button and shift state under the given name. The name is
    // copied into the handler, which outlives this call; the position is ignored.
    auto button = [&](const char* name) {
        return [&seen, name](int b, int shift, double, double) {
            seen << QStringLiteral("%1 %2 %3").arg(name).arg(b).arg(shift);
        };
    };
    QObject::connect(&tree, &TreeView::MouseDown, &tree, button("down"));
    QObject::connect(&tree, &TreeView::MouseUp, &tree, button("up"));
    QObject::connect(&tree, &TreeView::NodeClick, &tree, [&](TreeNode* n) { seen << n->Key(); });
    QObject::connect(&tree, &TreeView::Click, &tree, [&] { seen << QStringLiteral("click"); });
    QObject::connect(&tree, &TreeView::DblClick, &tree, [&] { seen << QStringLiteral("dbl"); });
    QObject::connect(&tree, &TreeView::KeyUp, &tree,
                     [&](int key, int shift) { seen << QStringLiteral("key %1 %2").arg(key).arg(shift); });
    QSignalSpy focus(&tree, &TreeView::GotFocus);

    const QPoint centre = tree.visualItemRect(tree.Node(QStringLiteral("p1"))).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // For a left click the node and the click are both reported before the button's release. The
    // right button below gives only down and up, with code 2, and shift state 1 for Shift.
    EXPECT_EQ(seen, (QStringList{"down 1 0", "p1", "click", "up 1 0"}));
    seen.clear();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::ShiftModifier, centre);
    EXPECT_EQ(seen, (QStringList{"down 2 1", "up 2 1"}));
    seen.clear();
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // Only the presence of the double click is checked, not its order among the other events.
    EXPECT_TRUE(seen.contains(QStringLiteral("dbl")));
    seen.clear();
    QTest::keyClick(&tree, Qt::Key_Insert);
    EXPECT_EQ(seen, QStringList{"key 45 0"});

    // Sends the focus event by hand, so the signal does not depend on whether the system makes the
    // window active.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&tree, &in);
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(TreeViewNodesTest, ABoxTickedByTheUserIsReportedOneByCodeIsNot)
{
    Add("p1", QStringLiteral("Деталь 1"));
    TreeNode* part = tree.Node(QStringLiteral("p1"));
    QSignalSpy checks(&tree, &TreeView::NodeCheck);
    EXPECT_FALSE(part->data(0, Qt::CheckStateRole).isValid()) << "no boxes yet";
    tree.SetCheckboxes(true);
    Show();

    // Ticked from code: the state must show in the view, but no NodeCheck may come.
    part->SetChecked(true);
    EXPECT_EQ(part->data(0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(checks.count(), 0);

    QStyleOptionViewItem opt;
    opt.initFrom(&tree);
    opt.rect = tree.visualItemRect(part);
    // The style works out the place of the indicator only for an item said to have one, so the
    // option must describe the node as the view would draw it.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = part->Text();
    const QPoint box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &tree).center();
    // The rectangle came from visualItemRect, so the point is already in viewport coordinates.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, box);
    ASSERT_EQ(checks.count(), 1);
    EXPECT_EQ(checks[0][0].value<TreeNode*>(), part);
    // The box was ticked from code above, so the user's click clears it, and that is reported too.
    EXPECT_FALSE(part->Checked());
}

TEST_F(TreeViewNodesTest, TheLabelEditHandlerMayGiveTheNodeAnotherText)
{
    Add("st", QStringLiteral("Заготовка 5"));
    TreeNode* slot = tree.Node(QStringLiteral("st"));
    // As the storages tree does: an emptied label keeps the present text.
    QObject::connect(&tree, &TreeView::AfterLabelEdit, &tree, [](TreeNode* node, QString& sNewText) {
        // The new text comes by reference, so whatever the handler leaves in it is what the node
        // receives.
        if (sNewText.isEmpty())
            sNewText = node->Text();
    });
    Show();
    tree.activateWindow();
    // The editor opened below must get the keyboard focus, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    tree.setFocus();
    tree.SetSelectedNode(slot);
    tree.SetLabelEditAutomatic(true);

    QTest::keyClick(&tree, Qt::Key_F2);
    // F2 must have opened an editor that holds the focus; the keys that follow are sent to the
    // focused widget, whatever it is.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    SelectAllText();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Qt's item delegate queues the commit when Return is pressed, so the events have to run
    // before the node's text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(slot->Text(), QStringLiteral("Заготовка 5"));
}
