/*
 * Checks the convention by which the documentation, kit and note lists are never without a row: an
 * emptied list holds one empty row, and a writer fills that row before it appends.
 */
#include <gtest/gtest.h>

#include "specification/SpecLists.h"

using namespace SpecLists;

TEST(SpecLists, EmptiedListsHoldOneEmptyRowAndAreNotInUse)
{
    const Table2D doku = EmptyDoku();
    const Table2D komt = EmptyKomt();
    EXPECT_EQ(doku.FieldCount(), 12);
    EXPECT_EQ(komt.FieldCount(), 9);
    // QStringList(12) is a list of twelve empty strings, so this compares a whole row of empty
    // fields.
    EXPECT_EQ(doku.Row(0), QStringList(12));
    EXPECT_EQ(komt.Row(0), QStringList(9));
    EXPECT_EQ(EmptyNote(), QStringList({""}));
    EXPECT_FALSE(DokuInUse(doku));
    EXPECT_FALSE(KomtInUse(komt));
    EXPECT_FALSE(NoteInUse(EmptyNote()));
}

TEST(SpecLists, WritersFillRowZeroFirstThenAppend)
{
    Table2D doku = EmptyDoku();
    // Gives row 0 as long as the list is not in use and an appended row afterwards. The fields of
    // a row must therefore be written before the next call.
    qsizetype r = NextRow(doku);
    EXPECT_EQ(r, 0);
    doku(DokuTypeId, r) = "2";
    doku(DokuNaim, r) = "Сборочный чертеж";
    EXPECT_TRUE(DokuInUse(doku));
    r = NextRow(doku);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(doku.RowCount(), 2);
    EXPECT_EQ(doku.Row(1), QStringList(12));

    // A kit row with its field 0 written but no section is no kit row.
    Table2D komt = EmptyKomt();
    komt(KomtZero, NextRow(komt)) = "0";
    EXPECT_FALSE(KomtInUse(komt));
    komt(KomtSect, 0) = "7";
    EXPECT_TRUE(KomtInUse(komt));

    QStringList notes = EmptyNote();
    // Takes the place of the empty entry; the second note is appended after it.
    AppendNote(notes, "1. Размеры для справок.");
    AppendNote(notes, "2. Маркировать.");
    EXPECT_EQ(notes, QStringList({"1. Размеры для справок.", "2. Маркировать."}));
    EXPECT_TRUE(NoteInUse(notes));
}
