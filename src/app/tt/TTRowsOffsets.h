#pragma once
#include <QString>

// The rows of the three parts of a drawing's TT and their offsets, as the
// technical-requirements window keeps them beside the drawing, without the
// window. Part 1 stands above the title block, part 2 to its left, part 3
// further left.
namespace TTRows {

// An offset of the drawing as its box shows it: whole millimetres, halves
// to even.
QString OffsetShown(double dOffset_mm);

// The offset that goes into the drawing for a box: the drawing's own value
// while the box still shows it, so an offset nobody touched keeps its
// decimals; the box's value otherwise.
double OffsetPassed(const QString& sBox, double dBoxValue, double dDrawOffset_mm);

// Part 1 set to nRows1 rows (its box showing sRows1): while part 3 holds
// rows it takes the change and part 2 keeps its count, else part 2 takes
// it. nUpper2 is the upper limit of part 2's spinner.
struct PartOneChange {
    int nRows2 = 0;
    int nRows3 = 0;
    int nUpper2 = 0;
};
PartOneChange AfterPartOne(int nTotal, int nRows1, int nRows2, int nRows3);

// The rows a shrunk total takes away: from part 3 first, then part 2,
// then part 1. Part 1's spinner always ends at the new total (or at what
// part 1 keeps). bHold: part 2 is emptied, and its change must leave part 3
// alone.
struct RowsTaken {
    int nRows3 = 0;
    int nUpper2 = 0;
    int nUpper1 = 0;
    bool bHold = false;
};
// nOldTotal > nTotal; nRows1..nRows3 as the boxes show them, nUpper2 the
// upper limit of part 2's spinner.
RowsTaken AfterShrink(int nOldTotal, int nTotal, int nRows1, int nRows2, int nRows3, int nUpper2);

} // namespace TTRows
