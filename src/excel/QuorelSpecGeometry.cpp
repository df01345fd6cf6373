// The page geometry of a specification sheet by its state.
#include "excel/clsQuorel.h"

#include "excel/DocumentKinds.h"

using namespace wb;

namespace {

struct SpecGeometry {
    qint32 nState;
    bool bEdit;
    qint32 nHeadRowsCount;
    qint32 nContentRows1; // kCounted: as the state reader counted them
    qint32 nContentRows2;
    qint32 nRows1;
    qint32 nRows2;
};

constexpr qint32 kCounted = -1;

constexpr SpecGeometry kGeometries[] = {
    {SPA_EDIT_CODE, true, 1, 22, 29, 36, 36},
    {SPA_FORM_CODE, false, 1, kCounted, 29, 36, 36},
    {SPB_EDIT_CODE, true, 4, 8, 17, 27, 27},
    {SPB_FORM_CODE, false, 4, 8, 17, 27, 27},
};

} // namespace

void clsQuorel::ParamOfSpec(WorksheetPtr& oSheetSpec, bool& bIsSp, bool& bEdit, qint32& nHeadRowsCount,
                            qint32& nContentRows1, qint32& nContentRows2, qint32& nRows1, qint32& nRows2,
                            qint32& rowHead, qint32& colFrmt, qint32& colPrim) const
{
    bIsSp = false;
    const qint32 nState = StateOfDocument(oSheetSpec, rowHead, colFrmt, colPrim, nContentRows1);
    for (const SpecGeometry& g : kGeometries) {
        if (g.nState != nState)
            continue;
        bIsSp = true;
        bEdit = g.bEdit;
        nHeadRowsCount = g.nHeadRowsCount;
        nContentRows2 = g.nContentRows2;
        nRows2 = g.nRows2;
        if (g.nContentRows1 != kCounted)
            nContentRows1 = g.nContentRows1;
        // A first page counted with 23 content rows is one row longer.
        nRows1 = g.nContentRows1 == kCounted && nContentRows1 == 23 ? g.nRows1 + 1 : g.nRows1;
    }
}

bool clsQuorel::EditPageRows(qint32 nState, qint32& rowFirst, qint32& rowPageEnd1, qint32& nPageRows)
{
    const DocumentKind* kind = DocumentKindByCode(nState);
    for (const SpecGeometry& g : kGeometries) {
        if (g.nState != nState || !g.bEdit || !kind)
            continue;
        // The content follows the head rows of the editing sheet.
        rowFirst = kind->nHeadRows + 1;
        rowPageEnd1 = kind->nHeadRows + g.nContentRows1;
        nPageRows = g.nContentRows2;
        return true;
    }
    return false;
}
