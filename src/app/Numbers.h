#pragma once
#include <QString>

namespace Numbers {

// One of the digits 0 to 9 only, which is what a typed number is made of
// (QChar::isDigit takes other scripts' digits too).
inline bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Rounds to nDigits decimals with halves going to the even neighbour
// (2.5 -> 2, 3.5 -> 4). A half is one in the value's shortest decimal text
// (2.675 to two decimals is a half, though its binary value lies below).
double RoundHalfEven(double x, int nDigits = 0);

// A typed number: the whole text (blanks around it allowed) with a point or a
// comma as the decimal separator. False when it is not a number.
bool TextToNumber(const QString& s, double* out);
// A typed whole number as the 32-bit conversion takes it: TextToNumber, halves
// to even. False when it is no number or lies outside the 32-bit range.
bool TextToLong(const QString& s, qint32* out);

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with one point or comma, an optional exponent; reading stops at the
// first character that cannot continue the number. 0 when none.
double LeadingNumber(const QString& s);

// A number in the Russian regional form: decimal comma, no grouping, up to
// 15 significant digits («0,5», «12», «1E+20»).
QString NumberText(double x);

// A text in the number format of nDigits zeros ("0", "00000"): a number
// (TextToNumber) becomes a whole one, halves rounded away from zero, with
// zeros in front up to nDigits digits; any other text comes back unchanged.
QString WholeNumberFormat(const QString& s, int nDigits);

} // namespace Numbers
