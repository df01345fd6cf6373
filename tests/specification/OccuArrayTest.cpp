#include <gtest/gtest.h>

#include "OccuTestHelpers.h"
#include "app/Globals.h"

TEST(OccuArray, ResetLeavesOneNewEmptyRecord)
{
    arrOccu = OccusOf(QStringList{"a", "b"});
    const auto old = arrOccu[0];
    ResetGlobals();
    ASSERT_EQ(arrOccu.size(), 1);
    ASSERT_TRUE(arrOccu[0]);
    EXPECT_NE(arrOccu[0], old);
    EXPECT_TRUE(arrOccu[0]->CompName.isEmpty());
}

TEST(OccuArrayReorder, GroupsEqualNamesInOrderOfFirstAppearance)
{
    // Names are the parsed lines: marks, prefix, qualifier, note and code do
    // not count.
    OccuArray arr = OccusOf(
        {{"A", "a1"}, {"СБ B: 2", "b1"}, {"—A [прим]", "a2"}, {"", "e1"}, {"B {К1}", "b2"}, {"C", "c1"}, {"  ", "e2"}});
    arr.insert(3, nullptr);
    const auto top = arr[0];
    CommonMCAD::OccuArrayReorder(arr);
    EXPECT_EQ(arr[0], top);
    EXPECT_EQ(Tags(arr), QStringList({"e1", "e2", "a1", "a2", "b1", "b2", "c1", "-"}));

    OccuArray alone{top};
    CommonMCAD::OccuArrayReorder(alone);
    EXPECT_EQ(alone, OccuArray{top});
}

TEST(OccuArrayReorder, KeepsTheRecordsThemselves)
{
    OccuArray arr = OccusOf(QStringList{"A", "B", "A", "", "B"});
    const OccuArray before = arr;
    CommonMCAD::OccuArrayReorder(arr);
    EXPECT_EQ(Tags(arr), QStringList({"", "A", "A", "B", "B"}));
    EXPECT_EQ(arr[1], before[4]);
    EXPECT_EQ(arr[2], before[1]);
    EXPECT_EQ(arr[3], before[3]);
}

TEST(OccuBlockMove, ExchangesAdjoiningBlocks)
{
    OccuArray arr = OccusOf(QStringList{"a", "b", "c", "d", "e", "f"});
    // c d e move up before a b.
    ASSERT_TRUE(CommonMCAD::OccuBlockMoveUp(arr, 3, 1, 2, 5));
    EXPECT_EQ(Tags(arr), QStringList({"c", "d", "e", "a", "b", "f"}));
    // c d move down after e a b.
    ASSERT_TRUE(CommonMCAD::OccuBlockMoveDown(arr, 2, 3, 5, 1));
    EXPECT_EQ(Tags(arr), QStringList({"e", "a", "b", "c", "d", "f"}));

    const QStringList unchanged = Tags(arr);
    EXPECT_FALSE(CommonMCAD::OccuBlockMoveUp(arr, 2, 1, 2, 5));   // blocks do not adjoin
    EXPECT_FALSE(CommonMCAD::OccuBlockMoveUp(arr, 3, 4, 5, 8));   // past the end
    EXPECT_FALSE(CommonMCAD::OccuBlockMoveDown(arr, 1, 3, 5, 1)); // blocks do not adjoin
    EXPECT_FALSE(CommonMCAD::OccuBlockMoveDown(arr, 2, 5, 7, 3)); // past the end
    EXPECT_EQ(Tags(arr), unchanged);
}
