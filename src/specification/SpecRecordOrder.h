#pragma once
#include <QString>

#include "app/Table2D.h"

// The order of the occurrence records (arrOccu, element 0 the top assembly)
// that the specification tables are built from.
namespace Spec {

// Puts records 1.. of arrOccu into specification order, in these steps:
//  - a wiring reference whose document is not among arrDoku's rows of the
//    record's execution is cleared (the record becomes ordinary);
//  - blocks by section; inside them, when bSort and sNaimForSel is empty
//    or cfgAutosorting is on, each section's own order
//    (Spec::SortingOccuInToSect); records of one name together, by
//    qualifier;
//  - in each run of one section, records marked ThisAdaptedAsse 1 first;
//  - ordinary records, then those installed at wiring, then the excluded
//    ones (line beginning "—"), each group in its order;
//  - when any record is installed at wiring, SeeItemIndex pairs each
//    ordinary record with the wiring record of its execution and name
//    (0 for the unpaired); without one SeeItemIndex stays as it was;
//  - in sections "4" and "5", each execution's run by reference
//    designation.
// The sorts report their own failures and the order goes on from there.
void OrderRecords(const Table2D& arrDoku, bool bSort, const QString& sNaimForSel);

} // namespace Spec
