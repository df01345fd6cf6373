#pragma once
#include <QString>

#include "app/Table2D.h"

// The first row of the section "Документация" that a load makes for the
// top assembly's drawing.
namespace Spec {

// When no document was read (field 0 of row 0 empty), row 0 becomes the
// assembly drawing of base designation sBase: execution sDrawIsp (trimmed,
// "00" when empty), "СБ", "Сборочный чертеж" twice, format and note.
void FirstDokuRow(Table2D& arrDoku, const QString& sBase, const QString& sDrawIsp, const QString& sDrawSize,
                  const QString& sDrawPrim);

// Fields 0, 9, 10 and 11 of row 0 from the first type of arrDocTypes coded
// "СБ" and named "Сборочный чертеж"; "2", "1", "000", "1,1" without one.
void FirstDokuRowType(Table2D& arrDoku, const Table2D& arrDocTypes);

} // namespace Spec
