#pragma once
#include <QString>

#include "specification/SpecTable.h"

namespace Spec {

// Writes the table (variant A or B) into the specification sheet oExcelSheet
// in one block and gives its cells the emphasis the table cannot carry:
// section headings, variable-data heads, the note column, marks, square and
// cubic metres, zero quantities, item sizes, the notes block, the repeated
// base of execution designations and groups of standard products. A failed
// cell or search is skipped; only a failed block write gives false, with
// its description in sError.
bool FillSheetSpec(const SpecTable& arrSp, QString& sError);

} // namespace Spec
