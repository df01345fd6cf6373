/*
 * Links a production variant to the records it can replace and undoes that link again.
 * SubstituteMarks writes the flags and paths straight into the records; SubstituteRemove later
 * follows those same paths back, within one execution, to find what must change or leave. Removal
 * therefore depends on FullFileName, DetachablePath and ZagotPath still matching exactly. Both
 * scan from index 1, which leaves 0 free to mean "no record".
 */
#include "specification/ProductionVariants.h"

#include <QList>

#include <algorithm>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "specification/RecordInclusion.h"
#include "specification/SpecLine.h"
#include "specification/SpecRecordProcessing.h"

namespace Spec {

namespace {

// False for an empty slot, so a caller may dereference arr[k] after a true result.
bool OfExecution(const OccuArray& arr, qsizetype k, const QString& sVar)
{
    return arr[k] && arr[k]->VarNumb == sVar;
}

// The variant's line as the setting "ObozNaimFrom" names it from the model.
QString VariantLine(const clsOccu& occu)
{
    // A setting other than "0", "1" or "3" gives an empty line. With "1" an empty DescNew leaves a
    // trailing blank, which SubstituteMarks trims.
    if (cfgObozNaimFrom == u"0")
        return occu.ObozNew;
    if (cfgObozNaimFrom == u"1")
        return occu.ObozNew + u' ' + occu.DescNew;
    if (cfgObozNaimFrom == u"3") {
        QString sOboz;
        QString sNaim;
        QString sObozNaim;
        Commun::ObozNaimFromFileName(Commun::FileNameOfPath(occu.FullFileName), sOboz, sNaim, sObozNaim);
        return sObozNaim;
    }
    return QString();
}

} // namespace

void SubstituteMarks(OccuArray& arr, qsizetype iVariant, const QString& ffnSubstitute, const QString& ffnDetachable,
                     const QString& sVarN, bool bAddFromMenu)
{
    qsizetype nCount = 0;
    if (bAddFromMenu) {
        for (qsizetype k = 1; k < arr.size(); ++k) {
            if (!OfExecution(arr, k, sVarN))
                continue;
            clsOccu& occu = *arr[k];
            if (occu.FullFileName == ffnDetachable) {
                occu.ThisDetachable = true;
                occu.SubstitutePath = ffnSubstitute;
                // Excluded occurrences get the marks but not the count: of five occurrences with
                // two excluded, the variant's pieces become "3".
                if (!occu.LineNew.startsWith(kExcludeMark))
                    ++nCount;
            } else if (occu.FinishedPath == ffnDetachable) {
                occu.ThisDetachable = true;
            }
        }
    }
    const QString sPieces = bAddFromMenu ? QString::number(nCount) : QStringLiteral("1");

    const qsizetype iLast = arr.size() - 1;
    // The index test keeps the variant itself, when it is the last record, from being taken for
    // its own blank.
    if (iLast > iVariant && arr[iLast] && arr[iLast]->ThisZagot) {
        arr[iLast]->ThisSubstitute = true;
        arr[iLast]->Pieces = sPieces;
    }
    clsOccu& variant = *arr[iVariant];
    variant.VarNumb = sVarN;
    QString sLine = VariantLine(variant).trimmed();
    // The reading found no model.
    if (variant.Pieces.isEmpty())
        sLine.prepend(kExcludeMark);
    variant.LineNew = sLine;
    variant.LineOld = sLine;
    // Written only after the emptiness test above, which needs the value the reading left.
    variant.Pieces = sPieces;
    variant.ThisSubstitute = true;
    variant.DetachablePath = ffnDetachable;
}

bool SubstituteRemove(OccuArray& arr, qsizetype i, const QString& sVar, qsizetype& nRemoved,
                      const InclusionStep& inclusion)
{
    nRemoved = 0;
    if (i < 1 || i >= arr.size() || !arr[i])
        return false;
    // Stays bound to the record in arr, so it keeps its old values while the copies in work
    // change; not to be used after the swap.
    const clsOccu& chosen = *arr[i];
    QString sDetachPath;
    qsizetype iDetach = 0;
    if (chosen.ThisDetachable) {
        sDetachPath = chosen.FullFileName;
        iDetach = i;
    } else if (chosen.ThisSubstitute) {
        sDetachPath = chosen.DetachablePath;
        // iDetach stays 0 when no detachable record matches, which selects the branch without the
        // inclusion step below.
        for (qsizetype k = 1; k < arr.size() && iDetach == 0; ++k)
            if (OfExecution(arr, k, sVar) && arr[k]->ThisDetachable && arr[k]->FullFileName == sDetachPath)
                iDetach = k;
    } else {
        return false;
    }

    // The records of the execution change as copies, put in place at the end.
    OccuArray work = arr;
    for (qsizetype k = 1; k < work.size(); ++k)
        if (OfExecution(work, k, sVar))
            work[k] = std::make_shared<clsOccu>(*work[k]);

    qsizetype iZagot = 0;
    qsizetype iSubstitute = 0;
    qsizetype iSubstZagot = 0;
    // The inclusion step must run before the marks are cleared: the default one finds the variant
    // through the detachable record's SubstitutePath.
    if (iDetach > 0) {
        inclusion(work, iDetach, sVar, work[iDetach]->Sect(), NaimFromLine(work[iDetach]->LineNew), iZagot, iSubstitute,
                  iSubstZagot);
    } else {
        // Nothing has been removed yet, so index i means the same record in work as in arr.
        iSubstitute = i;
        if (!chosen.ZagotPath.isEmpty())
            iSubstZagot = RecordOfPath(work, sVar, chosen.ZagotPath);
    }
    for (qsizetype k = 1; k < work.size(); ++k) {
        if (!OfExecution(work, k, sVar) || !work[k]->ThisDetachable || work[k]->FullFileName != sDetachPath)
            continue;
        work[k]->ThisDetachable = false;
        work[k]->SubstitutePath.clear();
    }
    if (iZagot > 0)
        work[iZagot]->ThisDetachable = false;

    QList<qsizetype> gone;
    for (const qsizetype k : {iSubstitute, iSubstZagot})
        if (k > 0 && !gone.contains(k))
            gone.append(k);
    // Highest index first: with 5 and 8 to remove, taking out 5 first would shift the other record
    // to 7.
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (const qsizetype k : gone)
        work.removeAt(k);

    arr.swap(work);
    nRemoved = gone.size();
    return true;
}

} // namespace Spec
