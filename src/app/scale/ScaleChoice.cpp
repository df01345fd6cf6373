/*
 * Converts between scale texts, the two terms of a ratio and bar values. The standard rows are
 * padded with blanks for show, so StandardRow and RowRatio trim a row before using it. Within the
 * bar's range BarOfTerm undoes TermOfBar, so a term taken from a bar leads back to the same bar
 * value.
 */
#include "app/scale/ScaleChoice.h"

#include <algorithm>

#include "app/Numbers.h"

namespace ScaleChoice {

const QStringList& StandardScales()
{
    static const QStringList kRows = {
        QStringLiteral("100 : 1"),    QStringLiteral("  50 : 1"),    QStringLiteral("  20 : 1"),
        QStringLiteral("  10 : 1"),   QStringLiteral("    5 : 1"),   QStringLiteral("    4 : 1"),
        QStringLiteral(" 2,5 : 1"),   QStringLiteral("    2 : 1"),   QStringLiteral("    1 : 1"),
        QStringLiteral("    1 : 2"),  QStringLiteral("    1 : 2,5"), QStringLiteral("    1 : 4"),
        QStringLiteral("    1 : 5"),  QStringLiteral("    1 : 10"),  QStringLiteral("    1 : 20"),
        QStringLiteral("    1 : 50"), QStringLiteral("    1 : 100"),
    };
    return kRows;
}

int StandardRow(const QString& sBare)
{
    const QStringList& rows = StandardScales();
    // The comparison is exact after trimming: "2,5 : 1" is found, "2.5 : 1" is not.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).trimmed() == sBare)
            return i;
    return -1;
}

void RowRatio(const QString& sRow, double& dNum, double& dDen)
{
    const QStringList terms = sRow.trimmed().split(QStringLiteral(" : "));
    dNum = Numbers::LeadingNumber(terms.value(0));
    // value() gives an empty text when a row has no second term, where at() would run past the
    // list.
    dDen = Numbers::LeadingNumber(terms.value(1));
}

double TermOfBar(int nValue)
{
    // (v + 9) / 10 is v / 10 + 1 - 0.1 without the rounding of the sum.
    return nValue == 1 ? 1.0 : (nValue + 9) / 10.0;
}

int BarOfTerm(double dTerm)
{
    // A term of 2.5 gives 25 - 9 = 16, and TermOfBar(16) is 2.5 again.
    const double dValue = Numbers::RoundHalfEven(dTerm * 10 - 9);
    // The negated test also sends NaN to the lower end. Both limits come before the cast, because
    // converting a double outside int's range is undefined.
    if (!(dValue >= kBarMin))
        return kBarMin;
    return dValue > kBarMax ? kBarMax : static_cast<int>(dValue);
}

bool ReadTerm(const QString& sText, double& dTerm)
{
    const QString sTrimmed = sText.trimmed();
    if (sTrimmed.isEmpty())
        return false;
    dTerm = Numbers::LeadingNumber(sTrimmed);
    // A zero is already written to dTerm when false is returned; an empty text leaves dTerm
    // untouched.
    return dTerm != 0;
}

QString CommonText(const QStringList& texts)
{
    if (texts.isEmpty())
        return {};
    const QString& sFirst = texts.first();
    const bool bSame = std::all_of(texts.cbegin(), texts.cend(), [&](const QString& s) { return s == sFirst; });
    return bSame ? sFirst : QString();
}

bool RatioPending(const QStringList& chosenScales, const QString& sShown)
{
    // With no chosen rows nothing is pending.
    return std::any_of(chosenScales.cbegin(), chosenScales.cend(), [&](const QString& s) { return s != sShown; });
}

} // namespace ScaleChoice
