#include <gtest/gtest.h>

#include "platform/workbook/AreaList.h"

using namespace wb;

// The area a cell falls in is the first one added that holds it, whether
// short or spanning many row blocks, and never one removed or moved away.
TEST(AreaListTest, AtGivesTheFirstAreaAddedThatHoldsTheCell)
{
    AreaList<CellRange> areas;
    const CellRange tall{1, 3, 5000, 3};
    areas.Append({10, 1, 12, 4});
    areas.Append(tall);
    areas.Append({11, 2, 11, 2});
    areas.Append({30, 1, 30, 9});
    struct Case {
        int row, column;
        const CellRange* expected;
    };
    const CellRange first{10, 1, 12, 4}, wide{30, 1, 30, 9};
    for (const Case& c : {Case{11, 2, &first}, Case{11, 3, &first}, Case{13, 3, &tall}, Case{4000, 3, &tall},
                          Case{30, 3, &tall}, Case{30, 9, &wide}, Case{31, 1, nullptr}, Case{9, 1, nullptr}}) {
        const CellRange* at = areas.At(c.row, c.column);
        ASSERT_EQ(at != nullptr, c.expected != nullptr) << c.row << "," << c.column;
        if (at) {
            EXPECT_EQ(*at, *c.expected) << c.row << "," << c.column;
        }
    }
    areas.RemoveWithin(first); // and the one inside it
    EXPECT_EQ(areas.At(11, 2), nullptr);
    EXPECT_EQ(*areas.At(11, 3), tall);
    areas.Update([](CellRange& a) {
        a.top += 100;
        a.bottom += 100;
        return true;
    });
    EXPECT_EQ(areas.At(30, 1), nullptr);
    EXPECT_EQ(*areas.At(130, 1), (CellRange{130, 1, 130, 9}));
}
