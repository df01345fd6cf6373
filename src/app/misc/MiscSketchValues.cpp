/*
 * Turns size-box texts into numbers and back, and typed millimetres into metres and button
 * captions. FormattedBoxValue reads its number through BoxValue; the two rectangle functions start
 * from numbers, and no state is kept.
 */
#include "app/misc/MiscSketchValues.h"

#include "app/Numbers.h"

namespace MiscRules {

double BoxValue(const QString& sText)
{
    return Numbers::LeadingNumber(sText);
}

QString FormattedBoxValue(const QString& sText, int nDecimals, const QString& sUnit)
{
    return QString::number(BoxValue(sText), 'f', nDecimals).replace(u'.', u',') + sUnit;
}

RectangleMetres RectangleToSketch(double dWidthMm, double dHeightMm, bool bSquare)
{
    double dWidth = dWidthMm * 0.001;
    double dHeight = dHeightMm * 0.001;
    if (dWidth == 0)
        dWidth = 0.01;
    if (dHeight == 0)
        dHeight = 0.005;
    // The defaults are already in place, so a square of height 0 becomes 0.005 by 0.005 whatever
    // the width.
    return {bSquare ? dHeight : dWidth, dHeight};
}

RectangleCaptions RectangleButtonCaptions(double dWidthMm, double dHeightMm, bool bWithDims)
{
    RectangleCaptions captions;
    if (!bWithDims)
        return captions;
    // Rounding comes before the tests, so a width of 0.04 counts as 0 and leaves the rectangle
    // caption empty.
    const double w = Numbers::RoundHalfEven(dWidthMm, 1);
    const double h = Numbers::RoundHalfEven(dHeightMm, 1);
    const QString sHeight = Numbers::NumberText(h);
    if (w > 0 && h > 0)
        captions.sRectangle = Numbers::NumberText(w) + QStringLiteral(" x ") + sHeight;
    if (h > 0)
        captions.sSquare = sHeight + QStringLiteral(" x ") + sHeight;
    return captions;
}

} // namespace MiscRules
