#pragma once
#include <QtGlobal>

#include "specification/OccuArray.h"

// Ordering the records of a section by hand, without the window.
namespace OccuMove {

// The block of record i (from the first to the last record of its section
// carrying its name, OccuSpecName) exchanged with the whole neighbouring
// block above (bDown false) or below, each keeping its inner order; nothing
// leaves the section. Gives the index of the record whose name the list
// selects afterwards (the moved block's first record going up, its last
// going down); 0 when nothing moved: the block is already first or last in
// its section, or i is no record.
qsizetype MoveBlock(OccuArray& arr, qsizetype i, bool bDown);

} // namespace OccuMove
