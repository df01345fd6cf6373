#pragma once

#include "specification/SpecTableBState.h"

// The record writers of table B, one per section: each turns the record
// into rows below the cursor or merges it into the row of the record
// before it, numbers it, and sets the occurrence's CompPozi. The section's
// heading is already written when they run.
namespace Spec {

// "2": an assembly unit in format "A4", marked as own/borrowed or by use.
void WriteAsseRecord(SpecBState& st, SpecBRecord& rec);
// "3": a detail; one without a drawing ("БЧ") gets its mass as remark and
// its sizes into its name, one with a drawing its mass and sizes below the
// remark as the settings ask.
void WriteDetaRecord(SpecBState& st, SpecBRecord& rec);
// "4": a standard item.
void WriteStanRecord(SpecBState& st, SpecBRecord& rec);
// "5": an other item; blanks of one material following each other share a
// row that lists the finished parts of each.
void WritePrchRecord(SpecBState& st, SpecBRecord& rec);
// "6": a material with its quantity and unit.
void WriteMateRecord(SpecBState& st, SpecBRecord& rec);

} // namespace Spec
