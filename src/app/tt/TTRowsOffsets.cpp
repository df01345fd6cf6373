/*
 * Keeps the row counts of the three TT parts consistent with their total and carries offsets
 * between drawing and boxes. AfterPartOne redistributes rows when part 1 changes, AfterShrink when
 * the total falls. OffsetPassed relies on OffsetShown to recognise an untouched box.
 */
#include "app/tt/TTRowsOffsets.h"

#include <algorithm>

#include "app/Numbers.h"

namespace TTRows {

QString OffsetShown(double dOffset_mm)
{
    return Numbers::NumberText(Numbers::RoundHalfEven(dOffset_mm));
}

double OffsetPassed(const QString& sBox, double dBoxValue, double dDrawOffset_mm)
{
    return sBox == OffsetShown(dDrawOffset_mm) ? dDrawOffset_mm : dBoxValue;
}

PartOneChange AfterPartOne(int nTotal, int nRows1, int nRows2, int nRows3)
{
    PartOneChange change{nRows2, nRows3, 0};
    if (nRows3 > 0)
        change.nRows3 = nTotal - (nRows1 + nRows2);
    else
        change.nRows2 = nTotal - nRows1;
    change.nUpper2 = std::max(change.nRows2, change.nRows3);
    return change;
}

RowsTaken AfterShrink(int nOldTotal, int nTotal, int nRows1, int nRows2, int nRows3, int nUpper2)
{
    const int s = nOldTotal - nTotal;
    RowsTaken taken;
    if (nRows3 >= s) {
        taken.nRows3 = nRows3 - s;
        taken.nUpper2 = nUpper2 - s;
        taken.nUpper1 = nTotal;
        return taken;
    }
    // What part 3 cannot give comes from part 2: from 12 to 7 rows with parts 5, 4, 3, s is 5,
    // part 3 gives 3 and part 2 gives 2, so nUpper2 is 2.
    const int nRest2 = s - nRows3;
    if (nRows2 >= nRest2) {
        taken.nUpper2 = nRows2 - nRest2;
        // Every row taken leaves part 1's range, those of part 3 too.
        taken.nUpper1 = nTotal;
        return taken;
    }
    taken.bHold = true;
    const int nRest1 = nRest2 - nRows2;
    taken.nUpper1 = nRows1 >= nRest1 ? nRows1 - nRest1 : 0;
    return taken;
}

} // namespace TTRows
