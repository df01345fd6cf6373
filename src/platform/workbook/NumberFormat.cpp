/*
 * Turns typed text into cell values and cell values into shown text, and converts between dates
 * and serial day numbers. To show a number, FormatValue picks a section of the format by sign,
 * cuts it into literal and code pieces, and hands the code to the date, fixed-decimal or general
 * writer. IsDateFormat uses the same pieces, so quoted letters never make a format a date. Its
 * answers are kept in a cache for each thread.
 */
#include "platform/workbook/NumberFormat.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "app/Numbers.h"

namespace wb {

// The first test that matches wins, so their order matters: the text format comes before "=",
// which leaves "=A1" as text in such a cell, and the apostrophe comes before numbers, so '12
// becomes the text 12.
TypedInput ConvertTypedInput(const QString& text, const QString& numberFormat)
{
    TypedInput in;
    if (text.isEmpty())
        return in;
    if (numberFormat == kTextFormat) {
        in.value = Value(text);
        return in;
    }
    // A lone "=" is not taken as a formula and goes on to the later tests.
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

namespace {

// A piece of a format's first section: code, or text shown as it stands
// ("quoted", \-escaped, the [$text-locale] of a currency; _x shows as a
// blank; colours, conditions and *fill are not shown).
struct FormatPiece {
    bool literal;
    QString text;
};

QList<FormatPiece> FormatPieces(const QString& format)
{
    QList<FormatPiece> pieces;
    const auto add = [&](bool literal, const QString& text) {
        // Neighbouring pieces of one kind are joined, so "dd.mm" arrives as a single code piece.
        if (!pieces.isEmpty() && pieces.last().literal == literal)
            pieces.last().text += text;
        else
            pieces.append({literal, text});
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u';') {
            break;
        } else if (c == u'"') {
            // A quote that is never closed runs to the end of the format; the same holds for a
            // bracket below.
            const qsizetype close = format.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            add(true, format.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\' && i + 1 < format.size()) {
            add(true, format.mid(++i, 1));
        } else if (c == u'_' && i + 1 < format.size()) {
            add(true, QStringLiteral(" "));
            ++i;
        } else if (c == u'*' && i + 1 < format.size()) {
            ++i;
        } else if (c == u'-' || c == u'+' || c == u'(' || c == u')' || c == u' ') {
            add(true, QString(c));
        } else if (c == u'[') {
            const qsizetype close = format.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            const QString inside = format.mid(i + 1, end - i - 1);
            // [$€-407] gives "€", the part between the dollar sign and the first hyphen.
            if (inside.startsWith(u'$'))
                add(true, inside.mid(1).section(u'-', 0, 0));
            i = end;
        } else {
            add(false, QString(c));
        }
    }
    return pieces;
}

// The sections of a format, split at the semicolons outside its quoted
// texts, escapes and brackets.
QStringList Sections(const QString& format)
{
    // The list starts with one empty section, so callers can read sections[0] even for an empty
    // format.
    QStringList sections{QString()};
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        qsizetype end = i;
        if (c == u'"')
            end = format.indexOf(u'"', i + 1);
        else if (c == u'[')
            end = format.indexOf(u']', i + 1);
        else if (c == u'\\' && i + 1 < format.size())
            end = i + 1;
        else if (c == u';') {
            sections.append(QString());
            continue;
        }
        if (end < 0)
            end = format.size() - 1;
        // Quotes, escapes and brackets are copied with their marks, because FormatPieces still has
        // to parse the section.
        sections.last() += format.mid(i, end - i + 1);
        i = end;
    }
    return sections;
}

// The code of the pieces, their text left out.
QString CodeOf(const QList<FormatPiece>& pieces)
{
    QString code;
    for (const FormatPiece& p : pieces)
        if (!p.literal)
            code += p.text;
    return code;
}

bool IsGeneral(const QString& code)
{
    return code.trimmed().compare(kGeneralFormat, Qt::CaseInsensitive) == 0;
}

// Expects code with the literals already removed. A day or year letter is required: "m" alone does
// not count, so "h:mm" is no date.
bool IsDateCode(const QString& code)
{
    const QString f = code.toLower();
    return !IsGeneral(code) && (f.contains(u'd') || f.contains(u'y'));
}

} // namespace

bool IsDateFormat(const QString& numberFormat)
{
    // Asked for each number read, of the few formats a workbook has: each
    // is parsed once.
    constexpr qsizetype kMaxKept = 1024;
    thread_local QHash<QString, bool> known;
    if (const auto it = known.constFind(numberFormat); it != known.constEnd())
        return *it;
    // Emptying the whole cache at the limit keeps its size bounded; formats still in use are
    // simply parsed again.
    if (known.size() >= kMaxKept)
        known.clear();
    const bool date = IsDateCode(CodeOf(FormatPieces(numberFormat)));
    known.insert(numberFormat, date);
    return date;
}

// The fraction, a time of day, is dropped. Serial 59 gives 28 February 1900, 60 gives the same day
// since QDate has no 29th that year, and 61 gives 1 March. Anything below 1 gives 31 December
// 1899.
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
    // 1 March 1900 is 61 days from the base and keeps that number; 28 February is 60 days away and
    // becomes 59. Serial 60 is thus never returned.
    return n < 61 ? double(n - 1) : double(n);
}

namespace {

QString Fixed(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(x) * scale) / scale; // half away from zero
    QString t = QString::number(rounded, 'f', decimals);
    t.replace(u'.', u',');
    // The sign is added after rounding, so -0.004 with two decimals shows "0,00" and not "-0,00".
    if (x < 0 && rounded != 0)
        t.prepend(u'-');
    return t;
}

QString General(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    // A whole number of up to ten digits keeps all of them, and its digits
    // come without the costly shortest-text conversion.
    if (std::fabs(x) < 1e10 && x == std::trunc(x))
        return QString::number(qint64(x));
    // Rounds to ten significant digits: 1234567.891234 has magnitude 6, so the scale is 1000 and
    // 1234567.891 remains.
    const int magnitude = int(std::floor(std::log10(std::fabs(x))));
    const double scale = std::pow(10.0, 9 - magnitude);
    return Numbers::NumberText(std::round(x * scale) / scale);
}

// Reads the code in runs of one repeated letter, ignoring case. Serial 45292 under "dd.mm.yy"
// gives "01.01.24"; three or more "y" give the full year.
QString DateText(double serial, const QString& code)
{
    const QDate d = DateFromSerial(serial);
    QString out;
    const QString f = code.toLower();
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        if (c == u'd') {
            out += n >= 2 ? QString::number(d.day()).rightJustified(2, u'0') : QString::number(d.day());
        } else if (c == u'm') {
            out += n >= 2 ? QString::number(d.month()).rightJustified(2, u'0') : QString::number(d.month());
        } else if (c == u'y') {
            out += n >= 3 ? QString::number(d.year()) : QString::number(d.year() % 100).rightJustified(2, u'0');
        } else {
            // Other characters are copied from the original code, not the lowercased copy, to keep
            // their case.
            out += code.mid(i, n);
        }
        i += n;
    }
    return out;
}

} // namespace

QString FormatValue(const Value& v, const QString& numberFormat)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return {};
    case Value::Kind::Text: return v.Text();
    case Value::Kind::Bool: return v.Bool() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case Value::Kind::Error: return ErrorText(v.Error());
    case Value::Kind::Number:
    case Value::Kind::Date: break;
    }
    double x = v.Number();
    if (numberFormat.isEmpty() || numberFormat == kGeneralFormat || numberFormat == kTextFormat)
        return General(x);
    // Positive; negative without its sign; zero; an empty section shows
    // nothing.
    const QStringList sections = Sections(numberFormat);
    QString section = sections[0];
    if (x < 0 && sections.size() >= 2) {
        section = sections[1];
        // The negative section brings its own sign, so "0.00;(0.00)" shows -1.5 as "(1,50)". With
        // a single section the number keeps its minus.
        x = -x;
    } else if (x == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    // The format "0;;" hides negative numbers and zeros this way.
    if (section.isEmpty())
        return {};
    const QList<FormatPiece> pieces = FormatPieces(section);
    const QString code = CodeOf(pieces);
    // A section of literals alone shows no digits: a third section of "-" in quotes turns zero
    // into a dash.
    if (code.isEmpty()) {
        QString text;
        for (const FormatPiece& p : pieces)
            text += p.text;
        return text;
    }
    if (IsDateCode(code)) {
        QString out;
        // Each code piece is written apart, since hyphens and spaces in a date format are literals
        // that split the code.
        for (const FormatPiece& p : pieces)
            out += p.literal ? p.text : DateText(x, p.text);
        return out;
    }
    // A number between the texts before and after it.
    QString before, after;
    bool inCode = false;
    for (const FormatPiece& p : pieces) {
        if (!p.literal)
            inCode = true;
        else
            (inCode ? after : before) += p.text;
    }
    const bool percent = code.endsWith(u'%');
    const QString body = percent ? code.chopped(1) : code;
    // Matches one zero with optional decimals; the captured zeros give the count of decimals, none
    // for a plain "0". Under "0.0%" the value 0.125 is multiplied by 100 and shows "12,5%".
    static const QRegularExpression fixed(QStringLiteral("^0(?:[.,](0+))?$"));
    if (const auto m = fixed.match(body); m.hasMatch())
        return before + Fixed(percent ? x * 100 : x, int(m.capturedLength(1)))
               + (percent ? QStringLiteral("%") : QString()) + after;
    // Codes outside that pattern, such as "#,##0", end here: 1234 shows as "1234", still between
    // its literal texts.
    return before + General(x) + after;
}

} // namespace wb
