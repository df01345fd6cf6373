#include "platform/workbook/XlsxXmlOut.h"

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
    return char16_t(uchar(c));
}

} // namespace

void XmlOut::writeStartDocument(QAnyStringView version, bool standalone)
{
    m_out += "<?xml version=\"";
    Raw(version);
    m_out += standalone ? "\" encoding=\"UTF-8\" standalone=\"yes\"?>" : "\" encoding=\"UTF-8\"?>";
}

void XmlOut::writeEndDocument()
{
    while (!m_open.empty())
        writeEndElement();
    CloseStart();
    m_out += '\n';
}

void XmlOut::writeDefaultNamespace(QAnyStringView uri)
{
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
    CloseStart();
    m_out += '<';
    const qsizetype start = m_out.size();
    Name(uri, name);
    if (!empty)
        m_open.emplace_back(m_out.constData() + start, size_t(m_out.size() - start));
    if (!m_declarations.isEmpty()) {
        m_out += m_declarations;
        m_declarations.clear();
    }
    m_inStart = true;
    m_empty = empty;
}

void XmlOut::CloseStart()
{
    if (!m_inStart)
        return;
    m_out += m_empty ? "/>" : ">";
    m_inStart = false;
    m_empty = false;
}

void XmlOut::writeEndElement()
{
    if (m_open.empty())
        return;
    if (m_inStart && !m_empty) {
        m_out += "/>";
        m_inStart = false;
    } else {
        CloseStart();
        m_out += "</";
        m_out.append(m_open.back().data(), qsizetype(m_open.back().size()));
        m_out += '>';
    }
    m_open.pop_back();
}

void XmlOut::writeAttribute(QAnyStringView name, QAnyStringView value)
{
    writeAttribute({}, name, value);
}

void XmlOut::writeAttribute(QAnyStringView uri, QAnyStringView name, QAnyStringView value)
{
    m_out += ' ';
    Name(uri, name);
    m_out += "=\"";
    Escaped(value, true);
    m_out += '"';
}

void XmlOut::writeCharacters(QAnyStringView text)
{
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
        const QString prefix = m_prefixes.value(uri.toString());
        if (!prefix.isEmpty()) {
            Raw(prefix);
            m_out += ':';
        }
    }
    Raw(name);
}

void XmlOut::Raw(QAnyStringView text)
{
    text.visit([&](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            // Names and most values are ASCII, copied as they are.
            qsizetype ascii = 0;
            while (ascii < view.size() && view[ascii].unicode() < 0x80)
                ++ascii;
            qsizetype at = m_out.size();
            m_out.resize(at + ascii);
            char* to = m_out.data() + at;
            for (qsizetype i = 0; i < ascii; ++i)
                to[i] = char(view[i].unicode());
            if (ascii == view.size())
                return;
            view = view.sliced(ascii);
            at = m_out.size();
            m_out.resize(at + m_utf8.requiredSpace(view.size()));
            char* end = m_utf8.appendToBuffer(m_out.data() + at, view);
            m_out.resize(end - m_out.constData());
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            Raw(QString(view));
        } else {
            m_out.append(reinterpret_cast<const char*>(view.data()), view.size());
        }
    });
}

void XmlOut::Escaped(QAnyStringView text, bool attribute)
{
    text.visit([&](auto view) {
        qsizetype from = 0;
        for (qsizetype i = 0; i < view.size(); ++i) {
            const char16_t c = Unit(view[i]);
            const char* escape = c == u'&'    ? "&amp;"
                                 : c == u'<'  ? "&lt;"
                                 : c == u'>'  ? "&gt;"
                                 : !attribute ? nullptr
                                 : c == u'"'  ? "&quot;"
                                 : c == u'\n' ? "&#10;"
                                 : c == u'\r' ? "&#13;"
                                 : c == u'\t' ? "&#9;"
                                              : nullptr;
            if (!escape)
                continue;
            Raw(view.sliced(from, i - from));
            m_out += escape;
            from = i + 1;
        }
        Raw(view.sliced(from));
    });
}

} // namespace wb::xlsx
