#pragma once
#include <QString>
#include <QStringList>

// The scale window's choice of a ratio without the window: the standard
// scales, the two bars that step a term by 0.1, the ratio boxes read as
// numbers and the marks that tell a ratio waiting to be applied.
namespace ScaleChoice {

// The bars' range: a term from 1 to 3277.6.
inline constexpr int kBarMin = 1;
inline constexpr int kBarMax = 32767;

// The standard scales as the list shows them, leading blanks included.
const QStringList& StandardScales();
// The first standard row that, without its outer blanks, is the bare scale
// text ("2,5 : 1"); -1 for none.
int StandardRow(const QString& sBare);
// The two terms of a standard row ("    1 : 2,5"), a decimal comma or
// point whatever the regional settings.
void RowRatio(const QString& sRow, double& dNum, double& dDen);

// The term a bar's value stands for: 1 at 1, 0.1 more a step (2 gives 1.1,
// 11 gives 2).
double TermOfBar(int nValue);
// The bar's value for a term, halves to even, kept inside the bar's range:
// a term above 3277.6 stands at the bar's end.
int BarOfTerm(double dTerm);

// A ratio box's text as a term: the number it starts with, a comma or a
// point as the decimal separator; false for an empty text, one that starts
// with no number and 0.
bool ReadTerm(const QString& sText, double& dTerm);

// The text every entry holds; "" when they differ or there are none.
QString CommonText(const QStringList& texts);
// Whether the shown scale text differs from the scale of a chosen row.
bool RatioPending(const QStringList& chosenScales, const QString& sShown);

} // namespace ScaleChoice
