/*
 * Puts one tolerance, given as text, on the dimensions selected in the active drawing.
 * SetTolNumerical reads the text as "Нет", a JS fit, an H or h fit, or else a plain number in
 * millimetres. SetTolValues writes symmetric limits, and SetTolPrecision sets how many decimals
 * the limits show. The host keeps lengths in metres, hence the factors 1000 and 0.001.
 */
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "cad/NumberDecimals.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/ModelDoc.h"

using namespace cad;

namespace {

constexpr double kTolScaledFont = 0.7;

} // namespace

// A d of -0.00002 gives the limits -0.00002 and +0.00002. The caller sets font and decimals when
// the result is true.
bool clsTovrin::SetTolValues(cadhost::Dimension& oDim, double d)
{
    // Lower -|d|, upper +|d|: a symmetric tolerance whatever the sign read.
    const double dMagnitude = std::abs(d);
    return Need(oDim.GetTolerance())->SetValues(-dMagnitude, dMagnitude);
}

void clsTovrin::SetTolPrecision(cadhost::DisplayDimension& oDispDim, int N)
{
    // Read and passed back unchanged, so that N affects the tolerance decimals alone.
    const int nPrimary = oDispDim.GetPrimaryPrecision();
    const int nDual = oDispDim.GetDualPrecision();
    oDispDim.SetPrecision(0, nPrimary, nDual, N, N);
}

void clsTovrin::SetTolNumerical(const QString& sTol)
{
    if (!m_swApp)
        return;
    // Counts selected dimensions before their tolerance is set, so one that refuses it does not
    // lead to the warning at the end.
    int nDimsCount = 0;
    try {
        SwModelDoc oDoc = ActiveDoc();
        if (!oDoc || oDoc->GetType() != cadhost::DocDrawing)
            return;
        cadhost::SelectionManager& oSelMgr = *Need(oDoc->GetSelectionManager());
        const int nSelected = oSelMgr.GetSelectedObjectCount();
        if (nSelected == 0)
            return;
        {
            // The guards end with this block, before the warning box opens.
            BusyCursor busy;
            SWCommandInProgress inProgress(*this);
            SWRedrawLock lock(*this);
            // Selection indices start at 1 in the host, and the mark -1 accepts an object whatever
            // its mark.
            for (int i = 1; i <= nSelected; ++i) {
                if (oSelMgr.GetSelectedObjectType(i, -1) != cadhost::SelDimensions)
                    continue;
                ++nDimsCount;
                auto& oDispDim = *Need(dynamic_cast<cadhost::DisplayDimension*>(oSelMgr.GetSelectedObject(i, -1)));
                cadhost::Dimension& oDim = *Need(oDispDim.GetDimension());
                cadhost::DimensionTolerance& oTol = *Need(oDim.GetTolerance());
                if (sTol == QStringLiteral("Нет")) {
                    oTol.SetType(cadhost::TolNone);
                } else if (sTol.contains(QStringLiteral("JS"))) {
                    oTol.SetType(cadhost::TolSymmetric);
                    // The type is read back because a dimension may not accept it; such a
                    // dimension is skipped and the others go on.
                    if (oTol.GetType() != cadhost::TolSymmetric || !oTol.SetFitValues(sTol, sTol.toLower()))
                        continue;
                    // The host works out the limit from the fit. A value of -0.0000105 metres
                    // becomes -0.0105 millimetres, and the decimals are taken from that.
                    const double d = oTol.GetMinValue();
                    if (SetTolValues(oDim, d)) {
                        oTol.SetFont(true, false, 1);
                        SetTolPrecision(oDispDim, DecimalsOf(d * 1000));
                    }
                } else if (sTol.contains(u'H') || sTol.contains(u'h')) {
                    const bool bHole = sTol.contains(u'H');
                    oTol.SetType(cadhost::TolBilateral);
                    // "H7" is passed as the hole fit with an empty shaft fit, "h6" the other way
                    // round.
                    if (oTol.GetType() != cadhost::TolBilateral
                        || !oTol.SetFitValues(bHole ? sTol : QString(), bHole ? QString() : sTol))
                        continue;
                    // One limit of an H or h fit is zero, the lower for H and the upper for h, so
                    // the decimals come from the other.
                    const double d = bHole ? oTol.GetMaxValue() : oTol.GetMinValue();
                    oTol.SetFont(false, true, kTolScaledFont);
                    SetTolPrecision(oDispDim, DecimalsOf(d * 1000));
                } else {
                    oTol.SetType(cadhost::TolSymmetric);
                    if (oTol.GetType() != cadhost::TolSymmetric)
                        continue;
                    // Counted on the text, because as a number "0.10" is no different from "0.1".
                    const int N = DecimalsOfText(sTol);
                    // "0.05" becomes 0.00005 metres.
                    const double d = Numbers::LeadingNumber(sTol) * 0.001;
                    if (SetTolValues(oDim, d)) {
                        oTol.SetFont(true, false, 1);
                        SetTolPrecision(oDispDim, N);
                    }
                }
            }
            oDoc->GraphicsRedraw();
            oDoc->ForceRebuild();
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SetTolNumerical"), Commun::ErrorReason(e));
        return;
    }
    if (nDimsCount == 0)
        Commun::MsgWarn(QStringLiteral("В чертеже выделите один размер или несколько") + SWVersion(kTwoLines),
                        vbOKOnly);
}
