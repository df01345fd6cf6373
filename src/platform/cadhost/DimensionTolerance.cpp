/*
 * Holds a dimension's tolerance and writes it out as text. Type, fit, limits and font are set
 * separately, and a setter that succeeds tells the owning dimension through Changed. Limits stay
 * in metres until ShownText turns them into millimetres. A fit's limits are taken at the size
 * known at that moment, so the size has to be set first; a later size does not move them.
 */
#include "platform/cadhost/DimensionTolerance.h"

#include <algorithm>
#include <cmath>

#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Fits.h"

namespace cadhost {

int DimensionTolerance::GetType() const
{
    if (Failing("DimensionTolerance.GetType"))
        return 0;
    return m_type;
}

bool DimensionTolerance::SetType(int type)
{
    if (Failing("DimensionTolerance.SetType") || (type != TolNone && type != TolBilateral && type != TolSymmetric))
        return false;
    m_type = type;
    Changed();
    return true;
}

bool DimensionTolerance::SetFitValues(const QString& hole, const QString& shaft)
{
    if (Failing("DimensionTolerance.SetFitValues") || (hole.isEmpty() && shaft.isEmpty()))
        return false;
    const std::optional<FitLimits> holeLimits = hole.isEmpty() ? std::nullopt : HoleFitLimits(hole, m_size);
    const std::optional<FitLimits> shaftLimits = shaft.isEmpty() ? std::nullopt : ShaftFitLimits(shaft, m_size);
    // Both designations are checked before anything is stored, so a bad shaft beside a good hole
    // leaves the old fit and limits whole.
    if ((!hole.isEmpty() && !holeLimits) || (!shaft.isEmpty() && !shaftLimits))
        return false;
    // With both given, the hole's limits win and the shaft is kept only as text.
    const FitLimits limits = holeLimits ? *holeLimits : *shaftLimits;
    SetFit(hole, shaft);
    m_lower = limits.lower;
    m_upper = limits.upper;
    return true;
}

// Stores the designations alone, neither checking them nor touching the limits.
void DimensionTolerance::SetFit(const QString& hole, const QString& shaft)
{
    m_hole = hole;
    m_shaft = shaft;
    Changed();
}

void DimensionTolerance::Changed()
{
    if (m_owner)
        m_owner->AnnotationChanged();
}

QString DimensionTolerance::GetHoleFitValue() const
{
    if (Failing("DimensionTolerance.GetHoleFitValue"))
        return {};
    return m_hole;
}

QString DimensionTolerance::GetShaftFitValue() const
{
    if (Failing("DimensionTolerance.GetShaftFitValue"))
        return {};
    return m_shaft;
}

double DimensionTolerance::GetMinValue() const
{
    if (Failing("DimensionTolerance.GetMinValue"))
        return 0;
    return m_lower;
}

double DimensionTolerance::GetMaxValue() const
{
    if (Failing("DimensionTolerance.GetMaxValue"))
        return 0;
    return m_upper;
}

bool DimensionTolerance::SetValues(double lower, double upper)
{
    // Only finite numbers are asked for; a lower limit above the upper one is taken as it is.
    if (Failing("DimensionTolerance.SetValues") || !std::isfinite(lower) || !std::isfinite(upper))
        return false;
    m_lower = lower;
    m_upper = upper;
    Changed();
    return true;
}

bool DimensionTolerance::SetFont(bool useDimensionFont, bool useScale, double scaleOrHeight)
{
    // Written as a negated test so that NaN is refused too, along with zero and negatives.
    if (Failing("DimensionTolerance.SetFont") || !(scaleOrHeight > 0))
        return false;
    m_useDimensionFont = useDimensionFont;
    m_useScale = useScale;
    m_scaleOrHeight = scaleOrHeight;
    Changed();
    return true;
}

bool DimensionTolerance::GetUseDimensionFont() const
{
    if (Failing("DimensionTolerance.GetUseDimensionFont"))
        return false;
    return m_useDimensionFont;
}

bool DimensionTolerance::GetUseScale() const
{
    if (Failing("DimensionTolerance.GetUseScale"))
        return false;
    return m_useScale;
}

double DimensionTolerance::GetFontScaleOrHeight() const
{
    if (Failing("DimensionTolerance.GetFontScaleOrHeight"))
        return 0;
    return m_scaleOrHeight;
}

QString DimensionTolerance::ShownText(int decimals) const
{
    const auto mm = [decimals](double metres) {
        return QString::number(metres * 1000, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    // Zero is a bare "0" and a negative number brings its own minus. The sign goes by the
    // unrounded value: 0.0000001 m with three decimals shows "+0,000".
    const auto signedMm = [&mm](double metres) {
        return metres == 0 ? QStringLiteral("0") : (metres > 0 ? QStringLiteral("+") : QString()) + mm(metres);
    };
    switch (m_type) {
    // The larger magnitude is shown, so the order of the limits does not matter: -0.00001 and
    // 0.00002 with three decimals give "±0,020".
    case TolSymmetric: return QStringLiteral("±") + mm(std::max(std::abs(m_lower), std::abs(m_upper)));
    case TolBilateral: return signedMm(m_upper) + QLatin1Char('/') + signedMm(m_lower);
    default: return {};
    }
}

} // namespace cadhost
