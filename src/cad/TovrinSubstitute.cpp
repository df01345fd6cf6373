/*
 * Appends a substitute's occurrences to arrOccu as one block and marks that block, or cuts it off
 * again after a cancel.
 */
#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"
#include "specification/ProductionVariants.h"

void clsTovrin::SP_SubstituteAdd(const QString& ffnSubstitute, const QString& ffnDetachable, const QString& sCode,
                                 const QString& sVarN, const QString& sLite, bool bFindDraw, KeyedStatusSink* sbStatus,
                                 bool bAddFromMenu)
{
    // The old length is also the index of the record appended next, so it serves as the block's
    // start and as the size to return to.
    const qsizetype nBefore = arrOccu.size();
    arrOccu.append(std::make_shared<clsOccu>());
    Table2D arrSyzeAndFile(4, 1);
    SP_OccurrencesQuery3(ffnSubstitute, QString(), QString(), nBefore, nBefore, QString(), sCode, sVarN, sLite,
                         arrSyzeAndFile, bFindDraw, sbStatus);
    if (bCancel) {
        arrOccu.resize(nBefore);
        return;
    }
    Spec::SubstituteMarks(arrOccu, nBefore, ffnSubstitute, ffnDetachable, sVarN, bAddFromMenu);
}
