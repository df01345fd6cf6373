#pragma once
#include <QString>

#include <functional>

#include "specification/OccuArray.h"
#include "specification/RecordInclusion.h"

// Production variants: another model file that may be made instead of a
// component (the detachable component), a record of its own in the same
// execution. The links are full file paths, compared exactly, within one
// execution.
namespace Spec {

// The marks of a production variant just read into record iVariant of
// execution sVarN (a blank the reading appended after it, ThisZagot, is the
// last record). With bAddFromMenu the execution's records of the file
// ffnDetachable become detachable with ffnSubstitute as their variant, and
// the variant's pieces are the count of them that enter the specification
// (else "1"); the execution's blank made for ffnDetachable (FinishedPath)
// becomes detachable too. The variant's line comes from its designation and
// name as "ObozNaimFrom" says, excluded when the reading found no model.
void SubstituteMarks(OccuArray& arr, qsizetype iVariant, const QString& ffnSubstitute, const QString& ffnDetachable,
                     const QString& sVarN, bool bAddFromMenu);

// The step that gives a detachable record's blank and variant its inclusion
// and pieces (Spec::ZagotOrSubstituteChange's form).
using InclusionStep =
    std::function<void(OccuArray& arr, qsizetype i, const QString& sVar, const QString& sDetachSect,
                       const QString& sNaimForSpec, qsizetype& iZagot, qsizetype& iSubstitute, qsizetype& iSubstZagot)>;

// Removes the production variant of record i of execution sVar, i being
// the detachable record or the variant: the inclusion step runs for the
// detachable record, the detachable records and their blank lose their
// marks, the variant and its blank leave arr (no empty slot stays). A
// variant whose detachable record is gone leaves with its blank. Every
// change is made on copies and put in place at once, so a failure (thrown)
// leaves arr as it was. False, nothing changed, for a record that is
// neither; nRemoved receives the count of records taken out.
bool SubstituteRemove(OccuArray& arr, qsizetype i, const QString& sVar, qsizetype& nRemoved,
                      const InclusionStep& inclusion = ZagotOrSubstituteChange);

} // namespace Spec
