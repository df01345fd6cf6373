#pragma once
#include <QString>

namespace cad {

// How many decimals a number shows in its shortest text of up to 15
// significant digits: 0.021 -> 3, -0.0125 -> 4, 1.5 -> 1, 2 -> 0.
int DecimalsOf(double x);
// The same count for a typed number with "." as the point ("0.05" -> 2).
int DecimalsOfText(const QString& s);

} // namespace cad
