#pragma once
#include <QFont>
#include <QString>

namespace cadhost {

// The type texts are drawn in: a narrow, slanted sans-serif. Sizes are in
// hundredths of a millimetre, so that whole pixel sizes keep the heights.
inline constexpr double kTypeUnits = 100;

// The type for capitals of this height (mm), in those units.
QFont DrawingType(double capitalHeight);
// How wide the text runs at that height, in mm.
double DrawnWidth(const QString& text, double capitalHeight);

} // namespace cadhost
