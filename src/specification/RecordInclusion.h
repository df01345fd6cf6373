#pragma once
#include <QString>

#include "specification/OccuArray.h"

// Whether a component record enters the specification, without the window:
// the records one compact list row stands for, the blank and production
// variant that follow their detachable record, and the change a row's check
// box makes.
namespace Spec {

// Record b equals record a in what the compact list compares: execution,
// item number, file, name (Spec::NaimFromLine), quantity, mass, density,
// length, area and volume, each exactly.
bool IdenticalRecords(const clsOccu& a, const clsOccu& b);

// The blank and production variant of record i (among the records of
// execution sVar, by their full file names, exactly) take the count of the
// run of i that enters the specification (OccuChoice::CountInToSpec for
// sNaimForSpec) as their pieces. The blank is included when the detachable
// record's section sDetachSect is "2" or "3" and the count is not 0; the
// variant, and the variant's own blank, when its own section is "2" or "3"
// too. The outs receive the records found (0 for none).
void ZagotOrSubstituteChange(OccuArray& arr, qsizetype i, const QString& sVar, const QString& sDetachSect,
                             const QString& sNaimForSpec, qsizetype& iZagot, qsizetype& iSubstitute,
                             qsizetype& iSubstZagot);

// The first record of execution sVar whose full file name is sPath; 0 for none.
qsizetype RecordOfPath(const OccuArray& arr, const QString& sVar, const QString& sPath);

// The wiring document of an execution tab's Tag: the text after its first
// two blanks when it is two characters or more, else "".
QString WiringDesignationOfTag(const QString& sTag);

// What a row's check box does to its record i.
enum class CheckResult {
    Unchecked, // the box is cleared again, nothing changes
    Restored,  // the box goes back to its former state, nothing changes
    Changed,   // the records changed: the window is filled again
};

// A row's check box set to bChecked for record i. A record of section "9"
// stays unchecked, a blank or production variant as it was. In wiring mode
// (bForWiring) an excluded record stays unchecked; another takes
// sWiringOboz as its wiring mark when checked and loses it when unchecked.
// Otherwise the record is included or excluded, losing its wiring mark
// when excluded. In the compact view the identical records after i change
// alike. Then its blank and variant follow it (ZagotOrSubstituteChange).
CheckResult RecordCheck(OccuArray& arr, qsizetype i, bool bChecked, bool bForWiring, const QString& sWiringOboz,
                        bool bCompact);

} // namespace Spec
