#include "app/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace Numbers {

double RoundHalfEven(double x, int nDigits)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    // The half case is decided on the shortest decimal text of the value, so
    // that 2.675 rounds as the half it was typed as, and whole numbers of any
    // size stay whole.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), std::fabs(x), std::chars_format::scientific);
    const std::string_view scientific(text, written.ptr);
    const size_t e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const std::string_view exponentText = scientific.substr(e + 1 + (scientific[e + 1] == '+' ? 1 : 0));
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Digits kept: those above the last decimal place wanted.
    const long long kept = static_cast<long long>(exponent) + 1 + nDigits;
    if (kept >= static_cast<long long>(digits.size()))
        return x;
    if (kept < 0)
        return std::copysign(0.0, x);
    const std::string rest = digits.substr(static_cast<size_t>(kept));
    digits.resize(static_cast<size_t>(kept));
    const bool half = rest == "5";
    const bool lastOdd = !digits.empty() && (digits.back() - '0') % 2 == 1;
    if (rest[0] > '5' || (rest[0] == '5' && !half) || (half && lastOdd)) {
        // Add one to the kept digits, carrying to the left.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    if (digits.empty())
        return std::copysign(0.0, x);
    const std::string result = digits + 'e' + std::to_string(-nDigits);
    double rounded = 0;
    std::from_chars(result.data(), result.data() + result.size(), rounded);
    return std::copysign(rounded, x);
}

namespace {

// The value of a number text as collected by ReadNumber: plain decimals of
// a size that can neither overflow nor underflow go to from_chars, which
// rounds as exactly as Qt does without building a QString; the rest (an
// exponent, a lone point side) to Qt.
double NumberValue(const std::string& norm, bool bPlain, qsizetype digits)
{
    constexpr qsizetype kPlainDigits = 300;
    if (bPlain && digits <= kPlainDigits) {
        const bool bSigned = norm[0] == '+' || norm[0] == '-';
        const char* first = norm.data() + (bSigned ? 1 : 0);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(first, norm.data() + norm.size(), v);
        if (ec == std::errc() && ptr == norm.data() + norm.size())
            return norm[0] == '-' ? -v : v;
    }
    bool ok = false;
    const double v = QString::fromLatin1(norm.data(), qsizetype(norm.size())).toDouble(&ok);
    return ok ? v : 0.0;
}

// Reads a number at the start of t (no leading blanks); returns the count of
// characters used, 0 when no digit was read.
qsizetype ReadNumber(const QString& t, double* out)
{
    const auto asciiDigit = [&](qsizetype k) { return k < t.size() && IsAsciiDigit(t[k]); };
    qsizetype i = 0;
    std::string norm;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        norm += char(t[i++].unicode());
    qsizetype digits = 0;
    while (asciiDigit(i)) {
        norm += char(t[i++].unicode());
        ++digits;
    }
    // Digits on both sides of a point, or none, and no exponent.
    bool bPlain = digits > 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        qsizetype j = i + 1;
        std::string frac;
        while (asciiDigit(j))
            frac += char(t[j++].unicode());
        if (!frac.empty() || digits > 0) {
            bPlain = bPlain && !frac.empty();
            norm += '.';
            norm += frac;
            digits += qsizetype(frac.size());
            i = j;
        }
    }
    if (digits == 0)
        return 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exp += char(t[j++].unicode());
        const qsizetype expStart = j;
        while (asciiDigit(j))
            exp += char(t[j++].unicode());
        if (j > expStart) {
            norm += exp;
            bPlain = false;
            i = j;
        }
    }
    *out = NumberValue(norm, bPlain, digits);
    return i;
}

} // namespace

bool TextToNumber(const QString& s, double* out)
{
    // A number begins with a sign, a digit or a decimal point after the
    // blanks: any other text is passed over without a copy.
    const auto first = std::find_if(s.begin(), s.end(), [](QChar c) { return !c.isSpace(); });
    if (first == s.end())
        return false;
    if (const QChar c = *first; !IsAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.' && c != u',')
        return false;
    // Digits alone, as item numbers and quantities are, up to 15 of them:
    // the whole number they spell is exact.
    constexpr qsizetype kExactDigits = 15;
    if (s.size() <= kExactDigits && std::all_of(s.begin(), s.end(), IsAsciiDigit)) {
        qint64 n = 0;
        for (const QChar c : s)
            n = n * 10 + (c.unicode() - u'0');
        if (out)
            *out = double(n);
        return true;
    }
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    double v = 0;
    const qsizetype used = ReadNumber(t, &v);
    if (used == 0 || used != t.size())
        return false;
    if (out)
        *out = v;
    return true;
}

bool TextToLong(const QString& s, qint32* out)
{
    double x = 0;
    if (!TextToNumber(s, &x))
        return false;
    x = RoundHalfEven(x);
    if (x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
        return false;
    if (out)
        *out = static_cast<qint32>(x);
    return true;
}

double LeadingNumber(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    double v = 0;
    ReadNumber(s.mid(i), &v);
    return v;
}

QString NumberText(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    // A whole number below 15 digits shows all its digits, as 'g' would
    // give them, without the general conversion's cost.
    if (std::fabs(x) < 1e15 && x == std::trunc(x))
        return QString::number(static_cast<qint64>(x));
    QString t = QString::number(x, 'g', 15);
    t.replace(u'.', u',');
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0) {
        // 1e+20 -> 1E+20, 1e-05 -> 1E-05
        t[e] = u'E';
    }
    return t;
}

QString WholeNumberFormat(const QString& s, int nDigits)
{
    double x = 0;
    if (!TextToNumber(s, &x) || !std::isfinite(x))
        return s;
    // + 0.0 turns a negative zero into zero: «-0,3» shows «0».
    const double whole = std::round(x) + 0.0;
    const QString digits = QString::number(std::fabs(whole), 'f', 0).rightJustified(nDigits, u'0');
    return whole < 0 ? u'-' + digits : digits;
}

} // namespace Numbers
