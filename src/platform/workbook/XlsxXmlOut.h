#pragma once
#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QStringEncoder>
#include <string>
#include <string_view>
#include <vector>

// The workbook's own parts (sheets, shared strings, styles) are written
// straight into UTF-8 bytes through this writer: the members QXmlStreamWriter
// has, without its cost per call, which would weigh most in a save.
namespace wb::xlsx {

class XmlOut {
public:
    // The bytes are appended to *out when the document ends.
    explicit XmlOut(QByteArray* out) : m_out(*out) {}

    void writeStartDocument(QAnyStringView version, bool standalone);
    void writeEndDocument();
    // Declarations go on the next element started.
    void writeDefaultNamespace(QAnyStringView uri);
    void writeNamespace(QAnyStringView uri, QAnyStringView prefix);
    void writeStartElement(QAnyStringView name);
    void writeStartElement(QAnyStringView uri, QAnyStringView name);
    void writeEmptyElement(QAnyStringView name);
    void writeEmptyElement(QAnyStringView uri, QAnyStringView name);
    void writeEndElement();
    void writeAttribute(QAnyStringView name, QAnyStringView value);
    void writeAttribute(QAnyStringView uri, QAnyStringView name, QAnyStringView value);
    void writeCharacters(QAnyStringView text);
    void writeTextElement(QAnyStringView name, QAnyStringView text);

private:
    void Open(QAnyStringView uri, QAnyStringView name, bool empty);
    void CloseStart();
    void Name(QAnyStringView uri, QAnyStringView name);
    // Text with the characters XML reserves escaped; in attributes also
    // quotes and line breaks.
    void Escaped(QAnyStringView text, bool attribute);
    void Raw(QAnyStringView text);
    template <typename View>
    void RawText(View view);
    void Put(const char* bytes, size_t size) { m_bytes.append(bytes, size); }
    void Put(std::string_view bytes) { m_bytes.append(bytes); }
    void Put(char byte) { m_bytes.push_back(byte); }

    QByteArray& m_out;
    // Appending to a QByteArray costs a library call each time; a part
    // takes hundreds of thousands of them.
    std::string m_bytes;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    std::vector<std::string> m_open;    // names of the elements open
    QHash<QString, QString> m_prefixes; // namespace -> prefix; empty for the default one
    QByteArray m_declarations;          // for the next element started
    bool m_inStart = false;             // a start tag waits for its ">"
    bool m_empty = false;               // ... and is an empty element
};

} // namespace wb::xlsx
