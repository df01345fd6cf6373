#pragma once
#include <QString>

// Scale ratios as the drawings show them: the smaller term made 1 and both
// written as numbers in the regional form, "1 : 2", "2,5 : 1".
namespace CommonMCAD {

// Makes the smaller term exactly 1 (both 1 when they are equal or cannot be
// compared), in place.
void ScaleNormalize(double& dNum, double& dDen);

// sScale becomes the bare scale text ("1 : 2") and the result is it between
// sPrefix and sSuffix; the two numbers are normalised in place. A zero term
// gives empty texts and leaves the numbers as they are.
QString ScaleText(double& dNum, double& dDen, const QString& sPrefix, const QString& sSuffix, QString& sScale);

} // namespace CommonMCAD
