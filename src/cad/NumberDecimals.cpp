/*
 * Counts the characters after the point; a computed number first has its comma turned into a
 * point.
 */
#include "cad/NumberDecimals.h"

#include "app/Numbers.h"

namespace cad {

int DecimalsOfText(const QString& s)
{
    const qsizetype nPoint = s.indexOf(u'.');
    return nPoint < 0 ? 0 : int(s.size() - nPoint - 1);
}

int DecimalsOf(double x)
{
    return DecimalsOfText(Numbers::NumberText(x).replace(u',', u'.'));
}

} // namespace cad
