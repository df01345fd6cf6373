#include "platform/workbook/NumberFormat.h"

#include <QRegularExpression>
#include <cmath>

#include "app/Numbers.h"

namespace wb {

TypedInput ConvertTypedInput(const QString& text, const QString& numberFormat)
{
    TypedInput in;
    if (text.isEmpty())
        return in;
    if (numberFormat == kTextFormat) {
        in.value = Value(text);
        return in;
    }
    if (text.size() > 1 && text.startsWith(u'=')) {
        in.isFormula = true;
        in.formula = text;
        return in;
    }
    if (text.startsWith(u'\'')) {
        in.value = Value(text.mid(1));
        return in;
    }
    double d = 0;
    if (Numbers::TextToNumber(text, &d)) {
        in.value = Value(d);
        return in;
    }
    CellError e;
    if (ErrorFromText(text, &e)) {
        in.value = Value(e);
        return in;
    }
    in.value = Value(text);
    return in;
}

bool IsDateFormat(const QString& numberFormat)
{
    const QString f = numberFormat.toLower();
    return f != QLatin1String("general") && (f.contains(u'd') || f.contains(u'y'))
        && !f.contains(u'"');
}

QDate DateFromSerial(double serial)
{
    const qint64 day = qint64(std::floor(serial));
    if (day < 1)
        return QDate(1900, 1, 1).addDays(-1);
    // Serial 60 is the 29th of February 1900 that the system counts; later
    // serials run from the 30th of December 1899.
    if (day < 60)
        return QDate(1899, 12, 31).addDays(day);
    if (day == 60)
        return QDate(1900, 2, 28);
    return QDate(1899, 12, 30).addDays(day);
}

double SerialFromDate(const QDate& d)
{
    const qint64 n = QDate(1899, 12, 30).daysTo(d);
    return n < 61 ? double(n - 1) : double(n);
}

namespace {

QString Fixed(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(x) * scale) / scale; // half away from zero
    QString t = QString::number(rounded, 'f', decimals);
    t.replace(u'.', u',');
    if (x < 0 && rounded != 0)
        t.prepend(u'-');
    return t;
}

QString General(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(x))));
    const double scale = std::pow(10.0, 9 - magnitude);
    return Numbers::NumberText(std::round(x * scale) / scale);
}

QString DateText(double serial, const QString& format)
{
    const QDate d = DateFromSerial(serial);
    QString out;
    const QString f = format.toLower();
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        if (c == u'd') {
            out += n >= 2 ? QString::number(d.day()).rightJustified(2, u'0') : QString::number(d.day());
        } else if (c == u'm') {
            out += n >= 2 ? QString::number(d.month()).rightJustified(2, u'0')
                          : QString::number(d.month());
        } else if (c == u'y') {
            out += n >= 3 ? QString::number(d.year())
                          : QString::number(d.year() % 100).rightJustified(2, u'0');
        } else {
            out += format.mid(i, n);
        }
        i += n;
    }
    return out;
}

} // namespace

QString FormatValue(const Value& v, const QString& numberFormat)
{
    switch (v.kind()) {
    case Value::Kind::Empty:
        return {};
    case Value::Kind::Text:
        return v.Text();
    case Value::Kind::Bool:
        return v.Bool() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case Value::Kind::Error:
        return ErrorText(v.Error());
    case Value::Kind::Number:
    case Value::Kind::Date:
        break;
    }
    const double x = v.Number();
    const QString f = numberFormat;
    if (f.isEmpty() || f == kGeneralFormat || f == kTextFormat)
        return General(x);
    if (IsDateFormat(f))
        return DateText(x, f);
    const bool percent = f.endsWith(u'%');
    const QString body = percent ? f.chopped(1) : f;
    static const QRegularExpression fixed(QStringLiteral("^0(?:[.,](0+))?$"));
    const auto m = fixed.match(body);
    if (m.hasMatch())
        return Fixed(percent ? x * 100 : x, int(m.capturedLength(1))) + (percent ? QStringLiteral("%") : QString());
    return General(x);
}

} // namespace wb
