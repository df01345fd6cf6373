/*
 * Drives the drawings tab of the TT window against a handful of stored documents and checks what
 * its tree shows and what a click loads. Start stores four DOCUS rows and only then opens the
 * window on tab 3, so the first tree already holds them. The tests find nodes by key, click them
 * with real mouse events and read the outcome from the point list, the label and the edit field. A
 * test that needs a drawing opens it before Start.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TTWindowFixture.h"
#include "app/tt/GroupIcons.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"

// The TT stored with the test's documents, offered by designation, name
// and material.
class frmTTDrawingsTest : public TTWindowTest {
protected:
    void Start()
    {
        // The first two rows share the class code 301318, the name and the very same TT, so they
        // must fall together. Only one row has a material. The last two rows try the splitting at
        // "•": an empty point between two separators, and the separator written as an entity.
        RunSql(R"(
INSERT INTO DOCUS (OBOZ, NAIM, MATE, DOCUS_TT) VALUES
 ('АБВГ.301318.001', 'Кронштейн', 'Сталь 45', 'Сопротивление изоляции не менее 20 МОм.•Неизвестный пункт'),
 ('ВГДЕ.301318.002', 'Кронштейн', '', 'Сопротивление изоляции не менее 20 МОм.•Неизвестный пункт'),
 ('ЭСКИЗ', 'Ось', '', 'A••C•D'),
 ('АБВГ7.1', 'Втулка', '', 'X&#8226;Y');
)");
        tt = OpenedOnTab(3);
    }
    // Children count from 0 here, unlike the rows of the point list, which count from 1. A null
    // node gives an empty list, so a missing group fails the comparison instead of crashing the
    // test.
    QStringList ChildTexts(const TreeNode* node) const
    {
        QStringList texts;
        for (int i = 0; node && i < node->Children(); ++i)
            texts << node->Child(i)->Text();
        return texts;
    }
    void ClickNode(TreeNode* node)
    {
        TreeView* tree = tt->tvDrawing;
        // visualItemRect answers in viewport coordinates, so a node scrolled out of sight would
        // take the click outside the visible area. The node must be brought into view before its
        // centre is computed.
        tree->EnsureVisible(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QApplication::processEvents();
    }
    // A key can differ from the text shown: the group with the text "301318 (1)" has the key
    // ".301318". An unknown key gives null, which the tests use to check that a group is absent.
    TreeNode* Node(const char* key) const { return tt->tvDrawing->Node(QString::fromUtf8(key)); }

    frmTT* tt = nullptr;
    RecordingMessageSink sink;
};

TEST_F(frmTTDrawingsTest, DocumentsAreGroupedAndAClickLoadsTheFirstTTOfAGroup)
{
    Start();
    TreeNode* oboz = Node("oboz");
    ASSERT_TRUE(oboz);
    // The number on a root counts its groups: four documents, but two of them share 301318, which
    // leaves three.
    EXPECT_EQ(oboz->Text(), QStringLiteral("Обозначения (3)"));
    EXPECT_EQ(ChildTexts(oboz), (QStringList{"301318 (1)", "АБВГ7.1 (1)", "ЭСКИЗ (1)"}));
    // Two documents with an equal TT give one child, hence also the (1) and not (2) on the group
    // and on their common name.
    EXPECT_EQ(ChildTexts(Node(".301318")), QStringList{"Сопротивление изоляции не менее 20 МОм.•Неизвестный пункт"});
    EXPECT_EQ(Node("naim")->Text(), QStringLiteral("Наименования (3)"));
    EXPECT_EQ(Node("Кронштейн")->Text(), QStringLiteral("Кронштейн (1)"));
    // Three of the four documents have an empty material, and these make no group.
    EXPECT_EQ(Node("mate")->Text(), QStringLiteral("Материалы (1)"));

    // The root: every group collapsed, the first TT of the first group.
    Node("ЭСКИЗ")->SetExpanded(true);
    ClickNode(oboz);
    EXPECT_FALSE(Node("ЭСКИЗ")->Expanded());
    EXPECT_TRUE(Node(".301318")->Expanded());
    EXPECT_EQ(tt->tvDrawing->SelectedNode(), Node(".301318")->FirstChild());
    ASSERT_EQ(PointTexts(tt), (QStringList{"Сопротивление изоляции не менее 20 МОм.", "Неизвестный пункт"}));
    EXPECT_EQ(tt->lvPointsTT->Item(1)->Tag(), QStringLiteral("01.3.1"));
    EXPECT_EQ(tt->lvPointsTT->Item(1)->SmallIcon(), TTPoints::IconByGroup(QStringLiteral("01.3.1")));
    // No database point: no picture.
    EXPECT_TRUE(tt->lvPointsTT->Item(2)->Tag().isEmpty());
    EXPECT_TRUE(tt->lvPointsTT->Item(2)->SmallIcon().isEmpty());
    // The label gives the number of points loaded and the key of the group they came from.
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (2) : .301318"));
    EXPECT_TRUE(FieldText(tt->txtPoint).endsWith(QStringLiteral("Сопротивление изоляции не менее 20 МОм.")));

    // A "•" inside a point stays in it.
    ClickNode(Node("АБВГ7.1"));
    EXPECT_EQ(PointTexts(tt), QStringList{"X•Y"});
    // An empty point between two "•" goes with the renumbering.
    ClickNode(Node("ЭСКИЗ"));
    EXPECT_EQ(PointTexts(tt), (QStringList{"A", "C", "D"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    // F5 builds the tree again with what was stored meanwhile.
    RunSql("INSERT INTO DOCUS (OBOZ, NAIM, DOCUS_TT) VALUES ('ГДЕЖ.123456.001', 'Ось', 'Q');");
    // The new row brings a fourth designation group. Its TT "Q" differs from the one already under
    // the same name, so that name goes from 1 to 2.
    QTest::keyClick(tt, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(Node("oboz")->Text(), QStringLiteral("Обозначения (4)"));
    EXPECT_EQ(Node("Ось")->Text(), QStringLiteral("Ось (2)"));
}

TEST_F(frmTTDrawingsTest, TheCurrentTTComesBackAsReadWithItsPropertyLinks)
{
    WriteTTDrawing(QStringLiteral("Связь.SLDDRW"), 0.42,
                   {QStringLiteral("   1 Материал $PRP:\"Обозначение\" ГОСТ\r\n   2 Острые кромки притупить.")});
    Open(QStringLiteral("Связь.SLDDRW"));
    Start();
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 2);
    // The tool tip keeps the link as written in the drawing, and so serves as the reference for
    // the comparison after the round trip.
    const QString sLink = tt->lvPointsTT->Item(1)->ToolTipText();
    ASSERT_TRUE(sLink.contains(QStringLiteral("$PRP:")));
    TreeNode* curr = Node("CURR");
    ASSERT_EQ(curr->Children(), 2);

    // Another TT with three points is loaded in between, so the two points found later must have
    // been put back and cannot simply be left over.
    ClickNode(Node("ЭСКИЗ"));
    ASSERT_EQ(PointTexts(tt).size(), 3);
    ClickNode(curr->Child(1));
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 2);
    EXPECT_EQ(tt->lvPointsTT->Item(1)->ToolTipText(), sLink);
    for (int i = 1; i <= 2; ++i)
        EXPECT_TRUE(tt->lvPointsTT->Item(i)->Text().isEmpty()) << i;
    // The drawing's own TT has no group, so nothing follows the colon.
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (2) :"));
    // The picture is written only when the environment variable names a folder; an ordinary run
    // skips it.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-drawings.png"));
}

TEST_F(frmTTDrawingsTest, AStoredInsertBuildsTheTreeAgain)
{
    Settings::SaveSetting(QStringLiteral("SaveFileTT"), QStringLiteral("0"));
    Open(kDrawing);
    Start();
    // The group must be missing at first, or finding it after the insert would prove nothing. No
    // F5 is pressed in between: the insert itself has to rebuild the tree.
    ASSERT_FALSE(Node(".741124"));
    QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Node(".741124"));
    EXPECT_EQ(Node(".741124")->Children(), 1);
    EXPECT_EQ(Node("oboz")->Text(), QStringLiteral("Обозначения (4)"));
}
