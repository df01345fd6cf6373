/*
 * Reads material quantities out of occurrence properties, file names and typed answers, and turns
 * them back into text. Most readers go through RealNumber, which finds a number anywhere in a
 * text; NumberAndUnit instead splits at the first blank and serves the mass. MaterialQuantity ties
 * these together and may also rewrite the record's Quantity.
 */
#include "specification/SpecMaterialQuantity.h"

#include "app/Globals.h"
#include "app/NumberConvert.h"
#include "app/Numbers.h"
#include "app/SpecTextHelpers.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "specification/OccuArray.h"

namespace Spec {

using Text::InStr;
using Text::InStrRev;
using Text::Mid;
using Text::Trim;

namespace {

// The quantity rules are pure text rules of the utility object; before
// start-up has made it, a local one serves.
const clsFunc& FuncOrLocal()
{
    static const clsFunc local;
    return oFunc ? *oFunc : local;
}

// The first number of the text (decimal comma) and the unit after it.
QString NumberOf(const QString& s, QString& sUnit)
{
    QString sPrefix, sSuffix;
    return RealNumber(s, sUnit, sPrefix, sSuffix);
}

} // namespace

float MaterialQuantity(qsizetype i, QString& sUnit)
{
    sUnit.clear();
    if (i < 0 || i >= arrOccu.size())
        return 0.0f;
    const clsOccu& occu = OccuAt(arrOccu, i);
    QString s;
    // The first filled property decides alone: if it holds no number the result is 0, and the
    // later sources are not tried.
    for (const QString& v : {occu.Volume, occu.Area, occu.Lenght()})
        if (!v.isEmpty()) {
            s = v;
            break;
        }
    if (s.isEmpty() && !occu.Quantity().isEmpty()) {
        s = occu.Quantity();
        const QString n = NumberOf(s, sUnit);
        if (!n.isEmpty()) {
            // Trim matters when there is no unit: "5" is written back without a trailing blank. A
            // text without a number is left as it was.
            s = Trim(n + u' ' + sUnit);
            arrOccu[i]->set_Quantity(s);
        }
    }
    if (s.isEmpty()) {
        // Reached only when all four properties are empty. A size in the file name wins over the
        // mass.
        s = SizeFromBrackets(occu.FullFileName);
        if (s.isEmpty())
            return NumberAndUnit(occu.Mass, sUnit);
    }
    const QString n = NumberOf(s, sUnit);
    return n.isEmpty() ? 0.0f : Commun::ValSingle(n);
}

QString SizeFromBrackets(const QString& sFileName)
{
    const qsizetype o = InStrRev(sFileName, QStringLiteral("["));
    if (o == 0)
        return QString();
    qsizetype p = InStr(sFileName, QStringLiteral("L="), o + 1, Qt::CaseInsensitive);
    for (const QString& sKey : {QStringLiteral("L ="), QStringLiteral("S="), QStringLiteral("S ="),
                                QStringLiteral("V="), QStringLiteral("V =")}) {
        // The order of the keys decides, not their place in the name: with "[S=2 м2 L=5 м]" the
        // value after "L=" is taken.
        if (p > 0)
            break;
        p = InStr(sFileName, sKey, 1, Qt::CaseInsensitive);
    }
    const qsizetype e = InStrRev(sFileName, QStringLiteral("]"));
    // Without a "]" e is 0, so this test also rejects a bracket that is never closed.
    if (p == 0 || p >= e)
        return QString();
    QString sUnit;
    // The cut starts at the key itself; RealNumber puts "L=" into the prefix, which NumberOf
    // drops.
    const QString n = NumberOf(Mid(sFileName, p, e - p), sUnit);
    if (n.isEmpty() || sUnit.isEmpty())
        return n;
    return n + u' ' + sUnit;
}

float NumberAndUnit(const QString& sText, QString& sUnit, bool* pbNumber)
{
    sUnit.clear();
    if (pbNumber)
        *pbNumber = false;
    const qsizetype b = InStr(sText, QStringLiteral(" "));
    // Covers both no blank (0) and a leading blank (1). For "2,5 кг" b is 4, giving the number
    // "2,5" and the unit "кг".
    if (b <= 1)
        return 0.0f;
    sUnit = Mid(sText, b + 1);
    const QString sNumber = sText.left(b - 1);
    if (pbNumber) {
        // Only the success flag is used here; it lets the caller tell a real 0 from a text that is
        // no number.
        double v = 0;
        *pbNumber = Numbers::TextToNumber(sNumber, &v);
    }
    return Commun::ValSingle(sNumber);
}

QString RealNumber(const QString& sText, QString& sUnit, QString& sPrefix, QString& sSuffix)
{
    return FuncOrLocal().ExtractRealNumber(sText, sUnit, sPrefix, sSuffix);
}

// sNumber is set even when the unit is missing or unknown, while sQuantity is filled only for
// Done.
TypedQuantity TypedMaterialQuantity(const QString& sAnswer, QString& sNumber, QString& sQuantity)
{
    sQuantity.clear();
    QString sUnit;
    QString sPrefix;
    QString sSuffix;
    sNumber = RealNumber(sAnswer, sUnit, sPrefix, sSuffix);
    if (sNumber.isEmpty())
        return TypedQuantity::NoNumber;
    if (sUnit.isEmpty())
        return TypedQuantity::NoUnit;
    const QString sLower = sUnit.toLower();
    if (!CommunQuorelKelumTovrin::IsMeasureUnit(sLower))
        return TypedQuantity::NoMeasureUnit;
    sQuantity = sNumber + u' ' + sLower;
    return TypedQuantity::Done;
}

// 0.1f widened to double is 0.10000000149; seven digits give "0.1", and parsing that back yields
// the double nearest to 0.1 for NumberText.
QString QuantityText(float q)
{
    // The single-precision value's own seven digits, not the binary tail a
    // double shows.
    return Numbers::NumberText(QString::number(double(q), 'g', 7).toDouble());
}

QString FormatedQuantity(float q, QString& sUnit)
{
    return FuncOrLocal().FormatedMaterialQuantity(q, sUnit, cfgSpecLenInMeters, cfgSpecWeightInKg);
}

} // namespace Spec
