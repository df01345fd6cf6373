/*
 * Carries a check box change from one component record to the records that depend on it.
 * RecordCheck first filters out the records that may not change, then marks the record and, in the
 * compact view, its identical followers, and last calls ZagotOrSubstituteChange. That function
 * finds the blank, the variant and the variant's blank by path and rewrites their pieces and
 * exclusion marks. Everything is edited in place in arr.
 */
#include "specification/RecordInclusion.h"

#include "specification/OccuChoice.h"
#include "specification/SpecLine.h"
#include "specification/SpecRecordProcessing.h"
#include "specification/SpecWiringDocs.h"

namespace Spec {

namespace {

bool MadeOrAssembled(const QString& sSect)
{
    return sSect == u"2" || sSect == u"3";
}

// The pieces are written even when the record is excluded, so a count of 0 leaves "0" on an
// excluded line.
void PiecesAndInclusion(clsOccu& occu, qsizetype nPieces, bool bInclude)
{
    occu.Pieces = QString::number(nPieces);
    occu.LineNew = IncludeExclude(occu.LineNew, bInclude);
}

// The change of a check box on one record: the wiring mark in wiring mode,
// else the exclusion mark (an excluded record is installed at no wiring).
void CheckOne(clsOccu& occu, bool bChecked, bool bForWiring, const QString& sWiringOboz)
{
    // Wiring mode returns before LineNew is touched, so inclusion in the specification stays as it
    // was.
    if (bForWiring) {
        occu.ObozForWiring = bChecked ? sWiringOboz : QString();
        return;
    }
    occu.LineNew = IncludeExclude(occu.LineNew, bChecked);
    if (!bChecked)
        occu.ObozForWiring.clear();
}

} // namespace

bool IdenticalRecords(const clsOccu& a, const clsOccu& b)
{
    // Numbers are compared without tolerance, so the smallest difference in mass or volume splits
    // a compact row.
    return a.VarNumb == b.VarNumb && a.CompPozi == b.CompPozi && a.Filename == b.Filename
           && NaimFromLine(a.LineNew) == NaimFromLine(b.LineNew) && a.Quantity() == b.Quantity() && a.Mass == b.Mass
           && a.Density == b.Density && a.Lenght() == b.Lenght() && a.Area == b.Area && a.Volume == b.Volume;
}

void ZagotOrSubstituteChange(OccuArray& arr, qsizetype i, const QString& sVar, const QString& sDetachSect,
                             const QString& sNaimForSpec, qsizetype& iZagot, qsizetype& iSubstitute,
                             qsizetype& iSubstZagot)
{
    iZagot = 0;
    iSubstitute = 0;
    iSubstZagot = 0;
    if (i < 1 || i >= arr.size() || !arr[i])
        return;
    const QString sZagotPath = arr[i]->ZagotPath;
    const QString sSubstitutePath = arr[i]->SubstitutePath;
    if (sZagotPath.isEmpty() && sSubstitutePath.isEmpty())
        return;
    if (!sZagotPath.isEmpty())
        iZagot = RecordOfPath(arr, sVar, sZagotPath);
    if (!sSubstitutePath.isEmpty())
        iSubstitute = RecordOfPath(arr, sVar, sSubstitutePath);
    // The variant's blank hangs on the variant's own ZagotPath, so it can be looked up only once
    // the variant is found.
    if (iSubstitute > 0 && !arr[iSubstitute]->ZagotPath.isEmpty())
        iSubstZagot = RecordOfPath(arr, sVar, arr[iSubstitute]->ZagotPath);

    qsizetype nRun = 0;
    const qsizetype nIn = OccuChoice::CountInToSpec(arr, i, sVar, sNaimForSpec, nRun);
    const bool bDetachIn = MadeOrAssembled(sDetachSect) && nIn > 0;
    if (iZagot > 0)
        PiecesAndInclusion(*arr[iZagot], nIn, bDetachIn);
    if (iSubstitute > 0) {
        // For a detachable record in section "3" counted twice and a variant in section "5", the
        // variant gets pieces "2" but is excluded, and so is its blank.
        const bool bIn = bDetachIn && MadeOrAssembled(arr[iSubstitute]->Sect());
        PiecesAndInclusion(*arr[iSubstitute], nIn, bIn);
        if (iSubstZagot > 0)
            PiecesAndInclusion(*arr[iSubstZagot], nIn, bIn);
    }
}

qsizetype RecordOfPath(const OccuArray& arr, const QString& sVar, const QString& sPath)
{
    // Starts at 1, so that a result of 0 can only mean "not found"; the callers test for > 0.
    for (qsizetype k = 1; k < arr.size(); ++k)
        if (arr[k] && arr[k]->VarNumb == sVar && arr[k]->FullFileName == sPath)
            return k;
    return 0;
}

QString WiringDesignationOfTag(const QString& sTag)
{
    const QString sOboz = WiringTagOboz(sTag);
    return sOboz.size() >= 2 ? sOboz : QString();
}

CheckResult RecordCheck(OccuArray& arr, qsizetype i, bool bChecked, bool bForWiring, const QString& sWiringOboz,
                        bool bCompact)
{
    // The caller must pass an index that holds a record; neither is tested here.
    clsOccu& occu = *arr[i];
    if (occu.Sect() == u"9")
        return CheckResult::Unchecked;
    if (occu.ThisZagot || occu.ThisSubstitute)
        return CheckResult::Restored;
    // Comes before any change, so an excluded record cannot gain a wiring mark.
    if (bForWiring && occu.LineNew.startsWith(kExcludeMark))
        return CheckResult::Unchecked;

    CheckOne(occu, bChecked, bForWiring, sWiringOboz);
    // The run ends at the first empty slot or differing record. occu has already changed when it
    // is compared, so the name must come out of NaimFromLine alike with and without the exclusion
    // mark.
    if (bCompact)
        for (qsizetype k = i + 1; k < arr.size() && arr[k] && IdenticalRecords(occu, *arr[k]); ++k)
            CheckOne(*arr[k], bChecked, bForWiring, sWiringOboz);

    qsizetype iZagot = 0;
    qsizetype iSubstitute = 0;
    qsizetype iSubstZagot = 0;
    // Last, because the count for the blank and the variant has to be taken from the marks just
    // set on the whole run.
    ZagotOrSubstituteChange(arr, i, occu.VarNumb, occu.Sect(), NaimFromLine(occu.LineNew), iZagot, iSubstitute,
                            iSubstZagot);
    return CheckResult::Changed;
}

} // namespace Spec
