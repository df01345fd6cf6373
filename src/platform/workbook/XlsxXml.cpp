/*
 * Converts text and numbers between the program's form and the one workbook parts carry, and words
 * the errors for parts that do not read. Going out, StartMainPart opens the part on an XmlOut and
 * WriteTextElement encodes text into it. Coming in, the value parsers return none for what does
 * not read, and the attribute helpers built on them put the caller's fallback in its place.
 * Nothing here keeps state between calls.
 */
#include "platform/workbook/XlsxXml.h"

#include <QLocale>
#include <cmath>

#include "platform/workbook/XlsxXmlOut.h"

namespace wb::xlsx {

namespace {

bool IsXmlChar(char16_t c)
{
    return c >= 0x20 ? (c != 0xFFFE && c != 0xFFFF) : (c == u'\t' || c == u'\n');
}

bool IsHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// An _xHHHH_ escape starts at `i`.
bool EscapeAt(QStringView text, qsizetype i)
{
    // The form is seven units long, so the size test comes first and keeps the fixed offsets in
    // range. The x must be lower case; the digits may be either.
    if (i + 7 > text.size() || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!IsHex(text[k]))
            return false;
    return true;
}

QString Hex4(char16_t c)
{
    return QStringLiteral("_x") + QString::number(int(c), 16).toUpper().rightJustified(4, u'0') + u'_';
}

} // namespace

QString EncodeText(const QString& text)
{
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const QChar c = text[i];
        // A surrogate alone does not make text unencodable, but it sends the text to the slower
        // pass, where pairs are told from halves.
        plain = IsXmlChar(c.unicode()) && !c.isSurrogate() && !(c == u'_' && EscapeAt(text, i));
    }
    if (plain)
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A proper pair is one valid character and is copied whole; a lone half goes on to be
            // escaped.
            out += c;
            out += text[++i];
        } else if (!IsXmlChar(c.unicode()) || c.isSurrogate() || (c == u'_' && EscapeAt(text, i))) {
            // For a literal "_x0041_" only the underscore is replaced, giving "_x005F_x0041_".
            // Decoding turns the first seven units into "_" and goes on at "x0041_", which no
            // longer matches.
            out += Hex4(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

QString DecodeText(QStringView text)
{
    if (!text.contains(u"_x"))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && EscapeAt(text, i)) {
            out += QChar(char16_t(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            // With the loop's own step this passes all seven units, so a decoded underscore cannot
            // begin another escape.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString DecodeText(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Both searched characters are ASCII, so the raw UTF-8 bytes can be searched directly.
    return utf8.find("_x") == std::string_view::npos ? text : DecodeText(QStringView(text));
}

bool NeedsPreserve(const QString& text)
{
    if (text.isEmpty())
        return false;
    const auto edge = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return edge(text.front()) || edge(text.back()) || text.contains(u'\n');
}

void StartMainPart(XmlOut& w, const QString& root, bool withRelationships)
{
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // Namespaces are declared before the root is started, because XmlOut puts them on the next
    // element.
    w.writeDefaultNamespace(ns::kMain);
    if (withRelationships)
        w.writeNamespace(ns::kRel, QStringLiteral("r"));
    w.writeStartElement(ns::kMain, root);
}

void WriteTextElement(XmlOut& w, const QString& text)
{
    w.writeStartElement(QStringLiteral("t"));
    if (NeedsPreserve(text))
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    w.writeCharacters(EncodeText(text));
    w.writeEndElement();
}

QString PartError(const QString& part, const QXmlStreamReader& r)
{
    QString reason = r.errorString();
    // The reason is followed by a bracket here, so its closing full stop is dropped.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    return QStringLiteral("часть «%1» повреждена: %2 (строка %3)").arg(part, reason).arg(r.lineNumber());
}

QString PartError(const QString& part, const QString& reason)
{
    return QStringLiteral("часть «%1» повреждена: %2").arg(part, reason);
}

bool BoolValue(QStringView v)
{
    v = v.trimmed();
    return v == u"1" || v == u"true" || v == u"on";
}

std::optional<int> IntValue(QStringView v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> DoubleValue(QStringView v)
{
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

bool BoolAttr(const QXmlStreamAttributes& a, QLatin1StringView name, bool fallback)
{
    // A present attribute with an unknown word is false; the fallback serves only an absent one.
    return a.hasAttribute(name) ? BoolValue(a.value(name)) : fallback;
}

int IntAttr(const QXmlStreamAttributes& a, QLatin1StringView name, int fallback)
{
    // An absent attribute yields an empty value, which does not parse, so absent and unreadable
    // both give the fallback.
    return IntValue(a.value(name)).value_or(fallback);
}

double DoubleAttr(const QXmlStreamAttributes& a, QLatin1StringView name, double fallback)
{
    return DoubleValue(a.value(name)).value_or(fallback);
}

AttributeValue AttributesOf(const QXmlStreamAttributes& a)
{
    // The list is captured by value, so the function does not depend on the caller's object
    // staying alive.
    return [a](QLatin1StringView name) {
        return a.hasAttribute(name) ? std::optional<QString>(a.value(name).toString()) : std::nullopt;
    };
}

QString RelId(const QXmlStreamAttributes& a, QStringView name)
{
    // The namespace is compared, not the prefix, so a part may bind any prefix; a plain id without
    // a namespace is passed over.
    for (const auto& attr : a)
        if (attr.name() == name && (attr.namespaceUri() == ns::kRel || attr.namespaceUri() == ns::kStrictRel))
            return attr.value().toString();
    return {};
}

QString NumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace wb::xlsx
