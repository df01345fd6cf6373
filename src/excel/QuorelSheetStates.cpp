// The state of a document sheet, told from the captions of its head.
#include "excel/clsQuorel.h"

#include <cmath>

#include "excel/HeadSignatures.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

bool Shows(Worksheet& ws, const QString& sCell, const QString& sCaption)
{
    const std::optional<QString> text = ws.RangeAt(sCell).Text();
    return text && *text == sCaption;
}

// Every place is read and compared, also after a mismatch.
bool Holds(Worksheet& ws, const HeadSignature& sig)
{
    bool bAll = true;
    for (const HeadCaption& c : sig.arrCaptions) {
        bool bPlace = Shows(ws, c.sCell, c.sCaption);
        if (!c.sOrCell.isEmpty()) {
            const bool bOr = Shows(ws, c.sOrCell, c.sOrCaption);
            bPlace = bPlace || bOr;
        }
        bAll = bAll && bPlace;
    }
    return bAll;
}

// Rows of 26 points, give or take 0.6, from row 2 down to the bound; a
// failure leaves the rows counted so far.
void CountContentRows(Worksheet& ws, int nBound, qint32& n)
{
    n = 0;
    for (int i = 2; i <= nBound; ++i) {
        if (std::abs(ws.Rows(i).RowHeight().value_or(0) - 26.0) > 0.6)
            return;
        ++n;
    }
}

} // namespace

qint32 clsQuorel::StateOfDocument(WorksheetPtr& oWorksheet, qint32& rowHead, qint32& colFrmt, qint32& colPrim,
                                  qint32& nContentRows1) const
{
    rowHead = 1;
    qint32 nCode = 0;
    try {
        if (!oWorksheet)
            oWorksheet = oCurSheet;
        if (!oWorksheet)
            RaiseNotSet();
        Worksheet& ws = *oWorksheet;
        const int nBound = ws.UsedRange().RowsCount();
        for (const HeadSignature& sig : HeadSignatures()) {
            if (!Holds(ws, sig))
                continue;
            if (sig.bByBorders) {
                const std::optional<int> style = ws.RangeAt(QStringLiteral("A1:I1")).Borders().LineStyle();
                nCode = style == xlLineStyleNone ? INVENTORY_CODE : INVENTORY_LINED_CODE;
                break;
            }
            if (sig.bCodeFirst)
                nCode = sig.nCode;
            if (sig.nRowHead != 0)
                rowHead = sig.nRowHead;
            if (!sig.sFrmtCell.isEmpty()) {
                colFrmt = ws.RangeAt(sig.sFrmtCell).Column();
                colPrim = ws.RangeAt(sig.sPrimCell).Column();
            }
            nCode = sig.nCode;
            break;
        }
        if (nCode == SPA_FORM_CODE)
            CountContentRows(ws, nBound, nContentRows1);
    } catch (const std::exception&) {
        // The code reached so far and the outputs written so far stand.
    }
    return nCode;
}

qint32 clsQuorel::DocumIsForm(WorksheetPtr& oWorksheet, qint32& nSod, bool& IsSPB, bool& bIsOD, Application* oApp) const
{
    if (!oWorksheet) {
        if (!oApp)
            return -1;
        oWorksheet = oApp->ActiveSheet();
    }
    if (!oWorksheet)
        return -1;
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
    nSod = StateOfDocument(oWorksheet, rowHead, colFrmt, colPrim, nContentRows1);
    IsSPB = nSod == SPB_EDIT_CODE || nSod == SPB_FORM_CODE;
    bIsOD = nSod == OD_EDIT_CODE || nSod == OD_FORM_CODE;
    // Kinds without a document name are known by their heads alone and,
    // like the inventory register, are no document here.
    const DocumentKind* kind = DocumentKindByCode(nSod);
    if (!kind || kind->arrDocNames.isEmpty())
        return -1;
    return nSod == kind->nFormCode ? 1 : 0;
}

qint32 clsQuorel::DocumIsForm(WorksheetPtr& oWorksheet, qint32& nSod) const
{
    bool IsSPB = false, bIsOD = false;
    return DocumIsForm(oWorksheet, nSod, IsSPB, bIsOD, nullptr);
}
