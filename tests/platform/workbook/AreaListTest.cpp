#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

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

// Editing those reaching a row leaves the ones above it untouched and keeps
// the count of one-cell areas and the look-ups right.
TEST(AreaListTest, UpdateReachingEditsOnlyTheAreasReachingTheRow)
{
    AreaList<CellRange> areas;
    for (const CellRange& a : {CellRange{2, 1, 3, 2}, CellRange{9, 1, 20, 1}, CellRange{40, 1, 40, 1},
                               CellRange{1, 5, 3000, 5}, CellRange{60, 2, 61, 3}})
        areas.Append(a);
    EXPECT_EQ(areas.SingleCells(), 1);
    QList<CellRange> reaching;
    areas.ForEachReaching(20, [&](const CellRange& a) { reaching.append(a); });
    EXPECT_EQ(reaching, (QList<CellRange>{{9, 1, 20, 1}, {40, 1, 40, 1}, {1, 5, 3000, 5}, {60, 2, 61, 3}}));

    QList<CellRange> seen;
    areas.UpdateReaching(21, [&](CellRange& a) {
        seen.append(a);
        if (a.top == 40)
            return false;
        a.top += 5;
        a.bottom += 5;
        return true;
    });
    EXPECT_EQ(seen, (QList<CellRange>{{40, 1, 40, 1}, {1, 5, 3000, 5}, {60, 2, 61, 3}}));
    EXPECT_EQ(areas.All(), (QList<CellRange>{{2, 1, 3, 2}, {9, 1, 20, 1}, {6, 5, 3005, 5}, {65, 2, 66, 3}}));
    EXPECT_EQ(areas.SingleCells(), 0);
    EXPECT_EQ(areas.At(61, 2), nullptr);
    EXPECT_EQ(*areas.At(66, 3), (CellRange{65, 2, 66, 3}));
    EXPECT_EQ(*areas.At(3005, 5), (CellRange{6, 5, 3005, 5}));
}

// Walking those that touch an area meets each once, whether it spans one row
// block or several, stands apart as a tall one, or was removed; whether the
// area reaches few blocks or more blocks than are held.
TEST(AreaListTest, ForEachIntersectingMeetsEachAreaTouchedOnce)
{
    AreaList<CellRange> areas;
    for (const CellRange& a :
         {CellRange{1, 1, 2, 2}, CellRange{7, 1, 9, 3}, CellRange{5, 4, 40, 4}, CellRange{1, 6, 5000, 6},
          CellRange{17, 2, 17, 8}, CellRange{100, 1, 100, 1}, CellRange{20, 1, 20, 1}})
        areas.Append(a);
    areas.RemoveWithin({20, 1, 20, 1});
    const auto sorted = [](QList<CellRange> list) {
        std::sort(list.begin(), list.end(), [](const CellRange& x, const CellRange& y) {
            return std::tie(x.top, x.left, x.bottom, x.right) < std::tie(y.top, y.left, y.bottom, y.right);
        });
        return list;
    };
    for (const CellRange& area : {CellRange{8, 1, 8, 1}, CellRange{8, 1, 17, 8}, CellRange{16, 4, 30, 4},
                                  CellRange{1, 1, 2000, 16}, CellRange{3, 5, 3, 5}, CellRange{20, 1, 99, 1}}) {
        QList<CellRange> met;
        areas.ForEachIntersecting(area, [&](const CellRange& a) { met.append(a); });
        EXPECT_EQ(sorted(met), sorted(areas.Intersecting(area)))
            << area.top << "," << area.left << ":" << area.bottom << "," << area.right;
    }
}

// Areas of every height around the point where one stops being indexed
// row by row and is held apart as a tall one are found from their first
// and last rows, and not from the rows next to them.
TEST(AreaListTest, AreasAroundTheTallHeightAreFoundOnEveryRowTheyCover)
{
    for (const int rows : {1, 2, 255, 256, 257, 258, 2048, 2049}) {
        AreaList<CellRange> areas;
        const CellRange area{7, 2, 7 + rows - 1, 3};
        areas.Append({1, 1, 1, 1});
        areas.Append(area);
        areas.Append({area.bottom + 1, 2, area.bottom + 1, 3});
        for (const int row : {area.top, area.top + rows / 2, area.bottom}) {
            const CellRange* at = areas.At(row, 3);
            ASSERT_NE(at, nullptr) << rows << " rows, row " << row;
            EXPECT_EQ(*at, area) << rows << " rows, row " << row;
            QList<CellRange> met;
            areas.ForEachIntersecting({row, 3, row, 3}, [&](const CellRange& a) { met.append(a); });
            EXPECT_EQ(met, QList<CellRange>{area}) << rows << " rows, row " << row;
        }
        EXPECT_EQ(areas.At(area.top - 1, 2), nullptr) << rows << " rows";
        EXPECT_EQ(*areas.At(area.bottom + 1, 2), (CellRange{area.bottom + 1, 2, area.bottom + 1, 3}))
            << rows << " rows";
        EXPECT_EQ(areas.Intersecting({area.bottom, 1, area.bottom + 1, 1}), QList<CellRange>{}) << rows << " rows";
        EXPECT_EQ(areas.Intersecting({area.bottom, 1, area.bottom + 1, 2}).size(), 2) << rows << " rows";
    }
}

// Those reaching a row are the same whether the row lies far above the last
// area, so that every block is looked at, or close to it, so that only the
// blocks from the row on are; after one was added below the others and
// after the last ones went.
TEST(AreaListTest, ForEachReachingGivesTheAreasEndingAtOrBelowTheRow)
{
    AreaList<CellRange> areas;
    for (int row = 1; row < 200; row += 2)
        areas.Append({row, 1, row, 2});
    areas.Append({150, 4, 152, 4});
    areas.Append({1, 6, 5000, 6});
    const auto expected = [&](int row) {
        QList<CellRange> out;
        for (const CellRange& a : areas.All())
            if (a.bottom >= row)
                out.append(a);
        return out;
    };
    const auto check = [&](const char* when) {
        for (const int row : {1, 2, 100, 151, 152, 153, 199, 200, 290, 301, 6000}) {
            QList<CellRange> met;
            areas.ForEachReaching(row, [&](const CellRange& a) { met.append(a); });
            EXPECT_EQ(met, expected(row)) << when << ", row " << row;
        }
    };
    check("all held");
    areas.Append({300, 1, 301, 1});
    check("one added below them");
    areas.RemoveWithin({197, 1, 199, 2});
    areas.RemoveWithin({1, 6, 5000, 6});
    check("the last ones removed");
}
