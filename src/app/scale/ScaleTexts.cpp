/*
 * Reduces a ratio so that its smaller term is 1 and writes it as text.
 */
#include "app/scale/ScaleTexts.h"

#include "app/Numbers.h"

namespace CommonMCAD {

void ScaleNormalize(double& dNum, double& dDen)
{
    if (dNum > dDen) {
        // The division must come before dDen is overwritten: 5 and 2 become 2.5 and 1.
        dNum /= dDen;
        dDen = 1;
    } else if (dNum < dDen) {
        dDen /= dNum;
        dNum = 1;
    } else {
        dNum = 1;
        dDen = 1;
    }
}

QString ScaleText(double& dNum, double& dDen, const QString& sPrefix, const QString& sSuffix, QString& sScale)
{
    sScale.clear();
    // Zero is refused before ScaleNormalize could divide by it.
    if (dNum == 0 || dDen == 0)
        return {};
    ScaleNormalize(dNum, dDen);
    sScale = Numbers::NumberText(dNum) + QStringLiteral(" : ") + Numbers::NumberText(dDen);
    return sPrefix + sScale + sSuffix;
}

} // namespace CommonMCAD
