#pragma once
#include <QString>
#include <optional>

namespace cadhost {

// The limit deviations in metres of a fit.
struct FitLimits {
    double lower = 0;
    double upper = 0;
};

// The limits of a fit designation at a nominal size in metres, from the
// standard tolerance grades of ISO 286-1 up to 500 mm: holes "H" and "JS",
// shafts "h" and "js", grades 1 to 18. None for other designations, grades
// or sizes.
std::optional<FitLimits> HoleFitLimits(const QString& designation, double size);
std::optional<FitLimits> ShaftFitLimits(const QString& designation, double size);

} // namespace cadhost
