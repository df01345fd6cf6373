/*
 * Checks how the specification's cell table grows by rows while its columns stay as made, how its
 * width tells table A from table B, and how an execution number maps to a quantity column.
 */
#include <gtest/gtest.h>

#include "specification/SpecTable.h"

TEST(SpecTable, WritesBelowTheLastRowAddRowsAndReadsOutsideAreEmpty)
{
    SpecTable t(8);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t(0, 0), "");

    // A write at row 3 of an empty table makes rows 0 to 3, so the count is 4.
    t.Set(3, 6, "шт.");
    EXPECT_EQ(t.RowCount(), 4);
    EXPECT_EQ(t(3, 6), "шт.");
    t.Set(1, 4, "Винт");
    EXPECT_EQ(t.RowCount(), 4);
    EXPECT_EQ(t(1, 4), "Винт");
    EXPECT_EQ(t(3, 6), "шт.");

    // Columns stay as made.
    t.Set(5, 8, "x");
    t.Set(-1, 0, "x");
    EXPECT_EQ(t.RowCount(), 4);
    EXPECT_EQ(t.ColumnCount(), 8);
    for (auto [row, column] : {std::pair{3, 8}, {4, 0}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(t(row, column), "") << row << "," << column;
        EXPECT_EQ(t.At(row, column), "") << row << "," << column;
    }
    EXPECT_EQ(t.At(3, 6), "шт.");
    EXPECT_EQ(t.At(1, 4), "Винт");
}

TEST(SpecTable, ALastColumnBelowNineMeansTableA)
{
    struct Case {
        qsizetype columns;
        bool tableA;
        qsizetype noteColumn;
    };
    for (const Case c : {Case{8, true, 6}, Case{9, true, 6}, Case{10, false, 15}, Case{16, false, 15}}) {
        const SpecTable t(c.columns, 1);
        EXPECT_EQ(t.IsTableA(), c.tableA) << c.columns;
        EXPECT_EQ(t.NoteColumn(), c.noteColumn) << c.columns;
        EXPECT_EQ(t.RowCount(), 1);
    }
}

TEST(SpecTable, QuantityColumnsOfTableBSkipTheNoteColumn)
{
    // Execution 9 gives 9 + 5 = 14; execution 10 would give 15, the note column, so it goes to 16.
    const std::pair<qsizetype, qsizetype> cases[] = {{0, 5}, {9, 14}, {10, 16}, {12, 18}};
    for (auto [execution, column] : cases)
        EXPECT_EQ(SpecCol::KoliB(execution), column) << execution;
}
