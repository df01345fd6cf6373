/*
 * Builds an XML document as UTF-8 bytes in a growing buffer, tracking just enough state to close
 * tags correctly. Every element starts through Open, which leaves its start tag unfinished so
 * attributes can follow; the next element, text or end tag finishes it through CloseStart.
 * Namespaces are declared before the element that carries them, and writeEndDocument must come
 * last, since it delivers what is still buffered. With a ZipEntry as the target, Open also hands
 * over full pieces along the way.
 */
#include "platform/workbook/XlsxXmlOut.h"

#include "platform/workbook/XlsxZip.h"

namespace wb::xlsx {

namespace {

char16_t Unit(QChar c)
{
    return c.unicode();
}

char16_t Unit(QLatin1Char c)
{
    return c.unicode();
}

template <typename Byte>
char16_t Unit(Byte c)
{
    // Going through uchar keeps a UTF-8 byte above 0x7F from being sign-extended.
    return char16_t(uchar(c));
}

} // namespace

void XmlOut::writeStartDocument(QAnyStringView version, bool standalone)
{
    Put("<?xml version=\"");
    Raw(version);
    Put(standalone ? "\" encoding=\"UTF-8\" standalone=\"yes\"?>" : "\" encoding=\"UTF-8\"?>");
}

void XmlOut::writeEndDocument()
{
    while (!m_open.empty())
        writeEndElement();
    // An empty element is not on the stack of open names, so one written last would otherwise lack
    // its "/>".
    CloseStart();
    Put('\n');
    if (m_entry) {
        m_entry->Write(m_bytes.constData(), m_size);
        m_entry->Finish();
    } else {
        // The array's size is the room made, not the bytes written; the tail past m_size is cut
        // before the array is handed over.
        m_bytes.truncate(m_size);
        m_bytes.squeeze();
        // A part is written into an empty array: it takes the bytes as they
        // are, not a copy of a part's size beside them.
        if (m_out->isEmpty())
            m_out->swap(m_bytes);
        else
            m_out->append(m_bytes);
    }
    m_bytes = QByteArray();
    m_size = 0;
}

void XmlOut::Grow(qsizetype size)
{
    // Doubling keeps the number of moves small: the first small write makes 4096 bytes of room,
    // the next growth at least 12288. The array may move, so a pointer from Room is good only
    // until the next call of Room.
    m_bytes.resize(qMax(m_size + size, 2 * m_bytes.size() + 4096));
}

void XmlOut::writeDefaultNamespace(QAnyStringView uri)
{
    // An empty prefix marks the default namespace, so Name writes its elements bare. The uri is
    // written without escaping.
    m_prefixes.insert(uri.toString(), QString());
    m_declarations += " xmlns=\"";
    m_declarations += uri.toString().toUtf8();
    m_declarations += '"';
}

void XmlOut::writeNamespace(QAnyStringView uri, QAnyStringView prefix)
{
    m_prefixes.insert(uri.toString(), prefix.toString());
    m_declarations += " xmlns:";
    m_declarations += prefix.toString().toUtf8();
    m_declarations += "=\"";
    m_declarations += uri.toString().toUtf8();
    m_declarations += '"';
}

void XmlOut::writeStartElement(QAnyStringView name)
{
    Open({}, name, false);
}

void XmlOut::writeStartElement(QAnyStringView uri, QAnyStringView name)
{
    Open(uri, name, false);
}

void XmlOut::writeEmptyElement(QAnyStringView name)
{
    Open({}, name, true);
}

void XmlOut::writeEmptyElement(QAnyStringView uri, QAnyStringView name)
{
    Open(uri, name, true);
}

void XmlOut::Open(QAnyStringView uri, QAnyStringView name, bool empty)
{
    // Handed on between elements, where no name is being taken from the
    // bytes written.
    if (m_entry && m_size >= kHandedOn) {
        m_entry->Write(m_bytes.constData(), m_size);
        // The room itself is kept and filled again from its start.
        m_size = 0;
    }
    CloseStart();
    Put('<');
    const qsizetype start = m_size;
    Name(uri, name);
    if (!empty)
        m_open.emplace_back(m_bytes.constData() + start, size_t(m_size - start));
    if (!m_declarations.isEmpty()) {
        // Declarations stand right after the name, before attributes, and are cleared so that
        // later elements do not repeat them.
        Put(m_declarations.constData(), size_t(m_declarations.size()));
        m_declarations.clear();
    }
    m_inStart = true;
    m_empty = empty;
}

void XmlOut::CloseStart()
{
    if (!m_inStart)
        return;
    Put(m_empty ? std::string_view("/>") : std::string_view(">"));
    m_inStart = false;
    m_empty = false;
}

void XmlOut::writeEndElement()
{
    if (m_open.empty())
        return;
    // An element with nothing inside is shortened to "<row/>". If the waiting tag is an empty
    // child instead, CloseStart ends the child first, giving "<c/></row>". Elements from
    // writeEmptyElement are never on the stack, so they take no writeEndElement; a call would
    // close their parent.
    if (m_inStart && !m_empty) {
        Put("/>");
        m_inStart = false;
    } else {
        CloseStart();
        Put("</");
        Put(m_open.back());
        Put('>');
    }
    m_open.pop_back();
}

void XmlOut::writeAttribute(QAnyStringView name, QAnyStringView value)
{
    writeAttribute({}, name, value);
}

void XmlOut::writeAttribute(QAnyStringView uri, QAnyStringView name, QAnyStringView value)
{
    // Goes straight into the waiting start tag, so attributes must come before any text or child.
    Put(' ');
    Name(uri, name);
    Put("=\"");
    Escaped(value, true);
    Put('"');
}

void XmlOut::writeCharacters(QAnyStringView text)
{
    // Runs even for empty text, which is why such an element comes out as "<t></t>" and not
    // "<t/>".
    CloseStart();
    Escaped(text, false);
}

void XmlOut::writeTextElement(QAnyStringView name, QAnyStringView text)
{
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlOut::Name(QAnyStringView uri, QAnyStringView name)
{
    if (!uri.isEmpty()) {
        // A uri that is the default namespace, or was not declared, gives no prefix and the name
        // stands alone.
        const QString prefix = m_prefixes.value(uri.toString());
        if (!prefix.isEmpty()) {
            Raw(prefix);
            Put(':');
        }
    }
    Raw(name);
}

void XmlOut::Raw(QAnyStringView text)
{
    text.visit([&](auto view) { RawText(view); });
}

template <typename View>
void XmlOut::RawText(View view)
{
    if constexpr (std::is_same_v<View, QStringView>) {
        // Names and most values are ASCII, copied as they are.
        qsizetype ascii = 0;
        while (ascii < view.size() && view[ascii].unicode() < 0x80)
            ++ascii;
        char* to = Room(ascii);
        for (qsizetype i = 0; i < ascii; ++i)
            to[i] = char(view[i].unicode());
        m_size += ascii;
        if (ascii == view.size())
            return;
        view = view.sliced(ascii);
        // The encoder needs its worst-case room up front; m_size then advances only by the bytes
        // it really wrote.
        char* at = Room(m_utf8.requiredSpace(view.size()));
        m_size += m_utf8.appendToBuffer(at, view) - at;
    } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
        // Latin-1 characters above 0x7F take two bytes in UTF-8, so this text goes through the
        // UTF-16 branch.
        Raw(QString(view));
    } else {
        Put(reinterpret_cast<const char*>(view.data()), size_t(view.size()));
    }
}

void XmlOut::Escaped(QAnyStringView text, bool attribute)
{
    // The characters escaped, as bits by their code: all are below 64.
    constexpr quint64 inText = 1ull << '&' | 1ull << '<' | 1ull << '>';
    // Parsers turn raw line breaks and tabs in an attribute into spaces; as character references
    // they survive.
    constexpr quint64 inAttribute = inText | 1ull << '"' | 1ull << '\n' | 1ull << '\r' | 1ull << '\t';
    const quint64 escaped = attribute ? inAttribute : inText;
    text.visit([&](auto view) {
        qsizetype from = 0;
        for (qsizetype i = 0; i < view.size(); ++i) {
            const char16_t c = Unit(view[i]);
            // The comparison with 64 comes first because a 64-bit value may not be shifted by 64
            // or more. It also lets the bytes of multi-byte characters through untouched.
            if (c >= 64 || !(escaped >> c & 1))
                continue;
            const char* escape = c == u'&'    ? "&amp;"
                                 : c == u'<'  ? "&lt;"
                                 : c == u'>'  ? "&gt;"
                                 : c == u'"'  ? "&quot;"
                                 : c == u'\n' ? "&#10;"
                                 : c == u'\r' ? "&#13;"
                                              : "&#9;";
            // Unescaped runs are written whole: "a<b" becomes the run "a", then "&lt;", then the
            // run "b".
            RawText(view.sliced(from, i - from));
            Put(escape);
            from = i + 1;
        }
        RawText(view.sliced(from));
    });
}

} // namespace wb::xlsx
