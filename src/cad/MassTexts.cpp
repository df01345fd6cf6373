/*
 * Turns a mass in kilograms into display text. MassText sorts out zero and impossible values,
 * rounds the rest, and takes the first band whose limit lies above the rounded mass.
 * NumberByPattern then formats the number as that band's pattern asks.
 */
#include "cad/MassTexts.h"

#include "app/Numbers.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"

#include <cmath>

namespace CommonMCAD {

namespace {

// One magnitude: masses below `below` kg are shown as mass × scale with
// the pattern and unit; with kilograms only, as the mass with kgPattern.
struct Band {
    double below;
    double scale;
    const char16_t* pattern;
    const char16_t* unit;
    const char16_t* kgPattern;
};

// Sorted by rising limit, because the search stops at the first fit; a mass at or above the last
// limit finds no band and stays unknown.
constexpr Band kBands[] = {
    {0.001, 1e3, u"0.00", u" г", u"0.0000"},  {0.01, 1e3, u"0.0", u" г", u"0.0000"},
    {0.1, 1e3, u"00", u" г", u"0.000"},       {1, 1, u"0.00", u" кг", u"0.00"},
    {10, 1, u"0.0", u" кг", u"0.0"},          {100, 1, u"00", u" кг", u"00"},
    {1e3, 1e-3, u"0.00", u" т", u"000"},      {1e4, 1e-3, u"0.0", u" т", u"0000"},
    {1e5, 1e-3, u"00", u" т", u"00000"},      {1e6, 1e-6, u"0.00", u" кт", u"000000"},
    {1e7, 1e-6, u"0.00", u" кт", u"0000000"},
};

} // namespace

QString NumberByPattern(double dValue, const QString& sPattern)
{
    const qsizetype nPoint = sPattern.indexOf(u'.');
    const int nDecimals = nPoint < 0 ? 0 : static_cast<int>(sPattern.size() - nPoint - 1);
    const qsizetype nWhole = nPoint < 0 ? sPattern.size() : nPoint;
    QString s = QString::number(dValue, 'f', nDecimals);
    const qsizetype nDigits = nPoint < 0 ? s.size() : s.indexOf(u'.');
    // The pattern "000" and the value 7.4 give "7" first, then "007".
    if (nDigits < nWhole)
        s.prepend(QString(nWhole - nDigits, u'0'));
    return s.replace(u'.', u',');
}

QString UnknownMass()
{
    return QStringLiteral("?");
}

QString MassText(double dMass, bool bKgOnly, bool bNoKg)
{
    if (dMass == 0)
        return QString();
    // NaN is unequal to 0, so it gets past the zero test and is caught here.
    if (!std::isfinite(dMass) || dMass < 0)
        return UnknownMass();
    // Four decimals would turn 0.00004 kg into 0; the floor of 0.0001 makes it "0,10 г" instead.
    const double m = dMass >= 0.00015 ? Numbers::RoundHalfEven(dMass, 4) : 0.0001;
    QString sText = UnknownMass();
    for (const Band& band : kBands) {
        if (m >= band.below)
            continue;
        // 0.0126 kg falls in the band below 0.1: "13 г", or "0,013 кг" with kilograms only.
        sText = bKgOnly
                    ? NumberByPattern(m, QString::fromUtf16(band.kgPattern)) + QStringLiteral(" кг")
                    : NumberByPattern(m * band.scale, QString::fromUtf16(band.pattern)) + QString::fromUtf16(band.unit);
        break;
    }
    if (bNoKg)
        sText = Text::Trim(Commun::WithoutKg(sText));
    return sText;
}

} // namespace CommonMCAD
