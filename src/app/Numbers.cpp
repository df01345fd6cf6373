#include "app/Numbers.h"

#include <cmath>
#include <limits>

namespace Numbers {

double RoundHalfEven(double x, int nDigits)
{
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, nDigits);
    const double scaled = x * scale;
    // Decide the half case on the printed value so 2.675 * 100 stays a half.
    const double floorV = std::floor(scaled);
    const double diff = scaled - floorV;
    double result;
    if (std::fabs(diff - 0.5) < 1e-9 * std::max(1.0, std::fabs(scaled)))
        result = std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
    else
        result = std::round(scaled);
    return result / scale;
}

namespace {

// Reads a number at the start of t (no leading blanks); returns the count of
// characters used, 0 when no digit was read.
qsizetype ReadNumber(const QString& t, double* out)
{
    qsizetype i = 0;
    QString norm;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        norm += t[i++];
    qsizetype digits = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        norm += t[i++];
        ++digits;
    }
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        qsizetype j = i + 1;
        QString frac;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128)
            frac += t[j++];
        if (!frac.isEmpty() || digits > 0) {
            norm += u'.';
            norm += frac;
            digits += frac.size();
            i = j;
        }
    }
    if (digits == 0)
        return 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exp += t[j++];
        const qsizetype expStart = j;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128)
            exp += t[j++];
        if (j > expStart) {
            norm += exp;
            i = j;
        }
    }
    bool ok = false;
    const double v = norm.toDouble(&ok);
    *out = ok ? v : 0.0;
    return i;
}

} // namespace

bool TextToNumber(const QString& s, double* out)
{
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
    QString t = QString::number(x, 'g', 15);
    t.replace(u'.', u',');
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0) {
        // 1e+20 -> 1E+20, 1e-05 -> 1E-05
        t[e] = u'E';
    }
    return t;
}

} // namespace Numbers
