#include <gtest/gtest.h>

#include <vector>

#include "specification/SpecGridBRows.h"

namespace {

// Table B with the caption row, names at the given rows and 30 empty rows
// after the last; a designation-only row at each of designationsOnly.
SpecTable TableWithNames(const std::vector<qsizetype>& named, const std::vector<qsizetype>& designationsOnly = {})
{
    SpecTable t(17, named.back() + 31);
    t.Set(0, SpecCol::Naim, QStringLiteral("Наименование"));
    for (qsizetype i : named)
        t.Set(i, SpecCol::Naim, QStringLiteral("Корпус"));
    for (qsizetype i : designationsOnly)
        t.Set(i, SpecCol::Oboz, QStringLiteral("   Примечания."));
    return t;
}

} // namespace

TEST(SpecGridBRows, ExecutionsGoInBlocksOfTen)
{
    const SpecTable t = TableWithNames({7, 9});
    struct Case {
        qsizetype nLastIsp;
        int nBlocks;
    };
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{19, 2}, Case{20, 3}}) {
        const Spec::GridBLayout layout = Spec::GridBRows(t, c.nLastIsp);
        EXPECT_EQ(layout.blocks.size(), c.nBlocks) << c.nLastIsp;
    }

    const Spec::GridBLayout layout = Spec::GridBRows(t, 20);
    ASSERT_EQ(layout.blocks.size(), 3);
    // Block 0 writes table row i to grid row i and ends at the tenth empty
    // row after row 9; three empty rows, then the next head.
    const Spec::GridBBlock& b0 = layout.blocks[0];
    EXPECT_EQ(b0.h1, 1);
    EXPECT_EQ(b0.iFirst, 0);
    EXPECT_EQ(b0.GridRow(9), 9);
    EXPECT_EQ(b0.EndRow(), 19);
    EXPECT_EQ(b0.NextHeadRow(), 13);
    // Block 1 from table row 4, just under its five head rows 13 to 17.
    const Spec::GridBBlock& b1 = layout.blocks[1];
    EXPECT_EQ(b1.h1, 13);
    EXPECT_EQ(b1.h5(), 17);
    EXPECT_EQ(b1.iFirst, 4);
    EXPECT_EQ(b1.GridRow(4), 18);
    EXPECT_EQ(b1.GridRow(9), 23);
    EXPECT_EQ(b1.Execution(0), 10);
    EXPECT_EQ(b1.NextHeadRow(), 27);
    EXPECT_EQ(layout.blocks[2].h1, 27);
    EXPECT_EQ(layout.blocks[2].GridRow(9), 37);
    EXPECT_EQ(layout.EndRow(), 47);

    // Back from grid rows to table rows: block 1's heads show none.
    struct Back {
        int r;
        qsizetype i;
    };
    for (const Back& c :
         {Back{9, 9}, Back{12, 12}, Back{13, 0}, Back{17, 0}, Back{18, 4}, Back{23, 9}, Back{37, 9}, Back{48, 0}}) {
        EXPECT_EQ(layout.TableRow(c.r), c.i) << c.r;
    }
    EXPECT_EQ(Spec::GridBRows(t, 9).TableRow(40), 40);
}

TEST(SpecGridBRows, TheTenthEmptyRowInARowEndsABlock)
{
    // Nine empty rows (two of them holding only a designation) go on.
    const SpecTable t = TableWithNames({7, 17, 40}, {10, 11});
    const Spec::GridBLayout layout = Spec::GridBRows(t, 0);
    ASSERT_EQ(layout.blocks.size(), 1);
    EXPECT_EQ(layout.blocks[0].EndRow(), 27);
    EXPECT_EQ(layout.blocks[0].nEmpty, 10);
    EXPECT_EQ(layout.iNote, 10);

    // A table that ends first ends the block at its last row.
    SpecTable shortTable(16, 12);
    shortTable.Set(8, SpecCol::PrimB, QStringLiteral("*"));
    const Spec::GridBLayout ended = Spec::GridBRows(shortTable, 12);
    ASSERT_EQ(ended.blocks.size(), 2);
    EXPECT_EQ(ended.blocks[0].EndRow(), 11);
    EXPECT_EQ(ended.blocks[0].NextHeadRow(), 12);
    EXPECT_EQ(ended.EndRow(), 11 + 16 - 3);
}

TEST(SpecGridBRows, NotesAndInsertedRowsAndNarrowTables)
{
    // A notes row past the end of the block is not met.
    EXPECT_EQ(Spec::GridBRows(TableWithNames({7}, {18}), 0).iNote, 0);
    // Ended by the tenth empty row, the last row with a name was row 9.
    EXPECT_EQ(Spec::NotesStartRow(19, 10, 1), 11);
    EXPECT_EQ(Spec::NotesStartRow(19, 10, 10), 20);
    // Ended by the table's last notes line, three rows below row 9.
    EXPECT_EQ(Spec::NotesStartRow(12, 3, 1), 11);
    EXPECT_EQ(Spec::NotesStartRow(12, 3, 2), 12);

    const Spec::GridBLayout layout = Spec::GridBRows(TableWithNames({7, 35}), 10);
    ASSERT_EQ(layout.blocks.size(), 2);
    EXPECT_FALSE(layout.blocks[0].InsertsRow(33));
    EXPECT_TRUE(layout.blocks[0].InsertsRow(34));
    EXPECT_FALSE(layout.blocks[1].InsertsRow(60));

    EXPECT_TRUE(Spec::GridBRows(SpecTable(1, 40), 3).blocks.isEmpty());
    EXPECT_EQ(Spec::GridBRows(SpecTable(1, 40), 3).EndRow(), 0);
}
