#pragma once
#include <QString>
#include <QtGlobal>

#include "specification/SpecTable.h"

// Remarks of parts taken from assemblies, of blanks and of substitutes.
// The occurrences scanned are those of arrOccu from 1 on.
namespace Spec {

// When the name says " из " and what follows begins with the name of an
// occurrence: "шт.", "из инд. " and that occurrence's index on two lines in
// front of the remark, and the occurrence is marked as such a source.
// Otherwise the remark unchanged.
QString FromAssemblyPrim(const QString& sNaim, const QString& sPrim);

// The text names a part taken from a composition or kit.
bool IsFromComposition(const QString& sText);

// Table B: a blank item's row whose note is "шт." takes its quantity into
// the note ("X — 2 шт.") and "X" as quantity, and a following line "из инд.
// n" becomes "из поз. " and the item of occurrence n.
void BlankQuantityToPrim(SpecTable& t, qsizetype nLastRow);

// Table A or B: the rows of a detachable part and of the substitute that may
// replace it get each other's item after "на поз. ". A failure is reported
// as "DetachableSubstitutePrimCorrection: " and its description; the cells
// changed so far stay.
void DetachableSubstitutePrimCorrection(SpecTable& t, qsizetype nLastRow);

} // namespace Spec
