#pragma once
#include <QString>

#include "app/Table2D.h"

class QWidget;

namespace Commun {

// Fills the window's model-material combos from arrPartMate (material
// name, density text, category, material database by row) and its copy
// sorted by density: the category combo icGrMates (one "grmate" item per
// database and category, keyed "<database>\<category>") and the material
// combo icMates ("mate" items of one category, name first with the
// densities in a column, or density first). arrPartMate is sorted in
// place, by name or, density first, as arrPartDens. nCategory 0 rebuilds
// the categories, selects that of sMate and runs the window's
// icGrMates_Click by name, which comes back with the category's number
// (counted from 1) to list its materials. lblGrMates turns black when
// sMate was found and red when not.
void FillingPartMates(QWidget* form, Table2D& arrPartMate, Table2D& arrPartDens, const QString& sMate, bool bDensFirst,
                      int nCategory);

} // namespace Commun
