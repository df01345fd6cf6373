#pragma once
#include <QString>

// The sketch tab's size boxes: numbers read from their texts, the texts
// they are given back, and the rectangle they describe.
namespace MiscRules {

// The number a box's text begins with, a comma read as the point
// ("12,5мм" is 12.5); 0 when it begins with none.
double BoxValue(const QString& sText);
// The number read from the text with nDecimals decimals under a decimal
// comma, followed by the unit ("12" → "12,0мм").
QString FormattedBoxValue(const QString& sText, int nDecimals, const QString& sUnit);

// The sizes in metres handed to the CAD layer for the sizes typed in
// millimetres: a width of exactly 0 is 10 mm, a height of exactly 0 is
// 5 mm; a square takes the height for its width.
struct RectangleMetres {
    double dWidth = 0;
    double dHeight = 0;
};
RectangleMetres RectangleToSketch(double dWidthMm, double dHeightMm, bool bSquare);

// The captions of the rectangle and square buttons: "10 x 5" and "5 x 5"
// (sizes to one decimal, no trailing zeros) while dimensions are to be set
// and the sizes are above 0; empty otherwise.
struct RectangleCaptions {
    QString sRectangle;
    QString sSquare;
};
RectangleCaptions RectangleButtonCaptions(double dWidthMm, double dHeightMm, bool bWithDims);

} // namespace MiscRules
