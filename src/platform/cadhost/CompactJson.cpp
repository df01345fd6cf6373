#include "platform/cadhost/CompactJson.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace cadhost {
namespace {

char HexDigit(unsigned digit)
{
    return char(digit < 10 ? '0' + digit : 'a' + digit - 10);
}

// The output doubles, by 32 MiB at most, and is cut to its length once at
// the end: a drawing's text runs to megabytes, and every growth copies it,
// while room reserved and never used still counts under a limit of the
// process's memory.
class JsonText {
public:
    QByteArray Take()
    {
        m_bytes.truncate(m_used);
        m_bytes.squeeze();
        return std::move(m_bytes);
    }

    void Put(char c)
    {
        *Room(1) = c;
        ++m_used;
    }
    void Put(const char* text, qsizetype length)
    {
        std::memcpy(Room(length), text, length);
        m_used += length;
    }
    void Put(const QByteArray& text) { Put(text.constData(), text.size()); }
    // Qt's escaping: quote, backslash and controls escaped (the usual short
    // forms, else \u00xx), everything else in UTF-8 and a lone surrogate as \uxxxx.
    void String(QStringView text);
    // The UTF-16 unit at `in` (with the next one, a pair of surrogates)
    // written at `out`; past what was written.
    static char* Unit(const char16_t*& in, const char16_t* end, char* out);

    void Value(const QCborValue& value);
    void Object(const QCborMap& object);
    void Array(const QCborArray& array);

private:
    char* Room(qsizetype length)
    {
        constexpr qsizetype kLargestGrowth = 32 * 1024 * 1024;
        if (m_used + length > m_bytes.size())
            m_bytes.resize(
                std::max(m_bytes.size() + std::min(m_bytes.size(), kLargestGrowth), m_used + length + 64 * 1024));
        return m_bytes.data() + m_used;
    }

    QByteArray m_bytes;
    qsizetype m_used = 0;
};

void JsonText::String(QStringView text)
{
    Put('"');
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    // Room is made for a part of a long text at a time, as for its longest
    // escapes: a text of megabytes mostly takes one to three bytes a unit.
    constexpr qsizetype kPart = 64 * 1024;
    constexpr qsizetype kLongestEscape = 6;
    while (in != end) {
        const char16_t* const stop = in + std::min<qsizetype>(end - in, kPart);
        // A pair of surrogates may run one unit past the part.
        char* const start = Room(kLongestEscape * (stop - in + 1));
        char* out = start;
        while (in < stop)
            out = Unit(in, end, out);
        m_used += out - start;
    }
    Put('"');
}

char* JsonText::Unit(const char16_t*& in, const char16_t* end, char* out)
{
    const char16_t u = *in++;
    if (u >= 0x20 && u < 0x80 && u != u'"' && u != u'\\') {
        *out++ = char(u);
    } else if (u < 0x80) {
        *out++ = '\\';
        switch (u) {
        case u'"': *out++ = '"'; break;
        case u'\\': *out++ = '\\'; break;
        case u'\b': *out++ = 'b'; break;
        case u'\f': *out++ = 'f'; break;
        case u'\n': *out++ = 'n'; break;
        case u'\r': *out++ = 'r'; break;
        case u'\t': *out++ = 't'; break;
        default:
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = HexDigit(u >> 4);
            *out++ = HexDigit(u & 0xf);
        }
    } else if (u < 0x800) {
        *out++ = char(0xc0 | (u >> 6));
        *out++ = char(0x80 | (u & 0x3f));
    } else if (!QChar::isSurrogate(u)) {
        *out++ = char(0xe0 | (u >> 12));
        *out++ = char(0x80 | ((u >> 6) & 0x3f));
        *out++ = char(0x80 | (u & 0x3f));
    } else if (QChar::isHighSurrogate(u) && in != end && QChar::isLowSurrogate(*in)) {
        const char32_t c = QChar::surrogateToUcs4(u, *in++);
        *out++ = char(0xf0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3f));
        *out++ = char(0x80 | ((c >> 6) & 0x3f));
        *out++ = char(0x80 | (c & 0x3f));
    } else {
        *out++ = '\\';
        *out++ = 'u';
        *out++ = HexDigit(u >> 12);
        *out++ = HexDigit((u >> 8) & 0xf);
        *out++ = HexDigit((u >> 4) & 0xf);
        *out++ = HexDigit(u & 0xf);
    }
    return out;
}

// Qt's compact layout: no space or line break anywhere.
void JsonText::Object(const QCborMap& object)
{
    Put('{');
    for (auto it = object.cbegin(); it != object.cend(); ++it) {
        if (it != object.cbegin())
            Put(',');
        String(it.key().toString());
        Put(':');
        Value(it.value());
    }
    Put('}');
}

void JsonText::Array(const QCborArray& array)
{
    Put('[');
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (i > 0)
            Put(',');
        Value(array.at(i));
    }
    Put(']');
}

// Numbers as Qt writes them: whole ones kept as integers in full, the others
// in their shortest form, and infinities and NaN as null.
void JsonText::Value(const QCborValue& value)
{
    switch (value.type()) {
    case QCborValue::True: Put("true", 4); break;
    case QCborValue::False: Put("false", 5); break;
    case QCborValue::Integer: Put(QByteArray::number(value.toInteger())); break;
    case QCborValue::Double:
        if (const double number = value.toDouble(); qIsFinite(number))
            Put(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
        else
            Put("null", 4);
        break;
    case QCborValue::String: String(value.toString()); break;
    case QCborValue::Array: Array(value.toArray()); break;
    case QCborValue::Map: Object(value.toMap()); break;
    default: Put("null", 4);
    }
}

} // namespace

QByteArray CompactJson(const QJsonObject& object)
{
    JsonText text;
    // A JSON object and the CBOR map made of it share their content.
    text.Object(QCborMap::fromJsonObject(object));
    return text.Take();
}

} // namespace cadhost
