#pragma once
#include <QList>
#include <QtGlobal>

#include <memory>

#include "specification/clsOccu.h"

// The occurrence records of the loaded assembly: element 0 is the top
// assembly (only its drawing fields are used), elements 1.. the occurrences
// of every loaded execution. Records are shared by reference; reordering
// moves references only. A slot may hold no record after a removal.
using OccuArray = QList<std::shared_ptr<clsOccu>>;

extern OccuArray arrOccu;

// One new empty record, as at start (ResetGlobals does the same).
void OccuArrayInit();

// The record at k; a slot without a record reads as an empty record.
const clsOccu& OccuAt(const OccuArray& arr, qsizetype k);
// The record of a slot, read in place; an empty slot reads as an empty record.
const clsOccu& OccuOf(const std::shared_ptr<clsOccu>& slot);

// The name of a record: its specification line without the marks,
// prefix, qualifier, note, blank text and code (Commun::SpecNameParse).
QString OccuSpecName(const clsOccu& occu);

namespace CommonMCAD {

// Copies the drawing, designation, stock-number, name, material and
// quantity values of the source record into the target, through the
// properties (the target's quantity becomes what the source's getter gives).
// False, nothing copied, when either slot holds no record.
bool OccuCopy(OccuArray& arr, qsizetype nTarget, qsizetype nSource);

// Brings records of equal names (the parsed specification lines) together:
// empty names first, then the groups in the order of their first member,
// each in its former order; slots without a record go to the end.
// Element 0 stays.
void OccuArrayReorder(OccuArray& arr);

// Exchanges the nCount records after the previous block (nFirstPrev ..
// nLastPrev) with that block; nLastMoved is the moved block's last index.
// False, nothing moved, when the indexes do not describe two adjoining
// blocks inside the array.
bool OccuBlockMoveUp(OccuArray& arr, qsizetype nCount, qsizetype nFirstPrev, qsizetype nLastPrev, qsizetype nLastMoved);
// Exchanges the nCount records from nFirstMoved with the next block
// (nFirstNext .. nLastNext), which follows them directly.
bool OccuBlockMoveDown(OccuArray& arr, qsizetype nCount, qsizetype nFirstNext, qsizetype nLastNext,
                       qsizetype nFirstMoved);

} // namespace CommonMCAD
