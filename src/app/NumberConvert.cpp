/*
 * Reads typed texts as numbers through the Numbers parser and writes grams as kilograms. A text
 * that cannot be read gives 0, so callers cannot tell it from a typed 0.
 */
#include "app/NumberConvert.h"

#include <cmath>
#include <limits>

#include <QStringList>

#include "app/Numbers.h"
#include "app/VbText.h"

namespace Commun {

int ValLong(const QString& sText)
{
    qint32 n = 0;
    return Numbers::TextToLong(sText, &n) ? n : 0;
}

float ValSingle(const QString& sText)
{
    double v = 0;
    if (!Numbers::TextToNumber(Text::Trim(sText), &v))
        return 0;
    // Casting a double beyond the float range is undefined, so such a value counts as unreadable.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return 0;
    return static_cast<float>(v);
}

double ValDouble(const QString& sText)
{
    double v = 0;
    for (const QString& sign : {QStringLiteral("E+"), QStringLiteral("E-")}) {
        if (!sText.contains(sign))
            continue;
        // Both sides are parsed on their own: «1,5E+3» gives 1.5 and 3, hence 1500.
        const QStringList parts = sText.split(sign);
        double mantissa = 0;
        double power = 0;
        if (!Numbers::TextToNumber(parts[0], &mantissa) || !Numbers::TextToNumber(parts[1], &power))
            return 0;
        v = mantissa * std::pow(10.0, sign == QLatin1String("E+") ? power : -power);
        return std::isfinite(v) ? v : 0;
    }
    if (!Numbers::TextToNumber(sText, &v))
        return 0;
    return v;
}

QString GramsToKgText(const QString& sText)
{
    QString s = QString::number(ValDouble(sText) * 0.001, 'f', 2);
    s.replace(u'.', u',');
    // «1,23» has four characters and gets a blank to line up with «12,34».
    if (s.size() == 4)
        s.prepend(u' ');
    return s;
}

} // namespace Commun
