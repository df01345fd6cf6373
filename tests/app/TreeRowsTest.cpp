/*
 * Builds a small tree of rows and checks that a row is refused when its key is taken or its parent
 * has not been added, and that accepted rows keep their order.
 */
#include <gtest/gtest.h>

#include "app/TreeRows.h"

TEST(TreeRows, KeysAreUniqueAndParentsComeFirst)
{
    TreeRows tree;
    EXPECT_TRUE(tree.Add({QStringLiteral("a"), {}, QStringLiteral("A"), QStringLiteral("SLDASM"), true}));
    EXPECT_TRUE(
        tree.Add({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("SLDPRT"), true}));
    EXPECT_FALSE(tree.Add({QStringLiteral("a"), {}, QStringLiteral("again"), {}, false}));
    EXPECT_FALSE(tree.Add({QStringLiteral("c"), QStringLiteral("none"), QStringLiteral("C"), {}, false}));
    ASSERT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.Nodes().first().text, QStringLiteral("A"));
    EXPECT_EQ(tree.Nodes().last().parentKey, QStringLiteral("a"));
    EXPECT_FALSE(tree.Contains(QStringLiteral("c")));
    // Find gives access to the stored node itself, so a colour set through it shows in Nodes().
    tree.Find(QStringLiteral("b"))->color = RowColor::Red;
    EXPECT_EQ(tree.Nodes().last().color, RowColor::Red);
    EXPECT_EQ(tree.Find(QStringLiteral("c")), nullptr);
    // Clearing has to free the keys too, or "a" would be refused below as a duplicate.
    tree.Clear();
    EXPECT_TRUE(tree.Add({QStringLiteral("a"), {}, QStringLiteral("A"), {}, false}));
}
