#pragma once
#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QStringEncoder>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The workbook's own parts (sheets, shared strings, styles) are written
// straight into UTF-8 bytes through this writer: the members QXmlStreamWriter
// has, without its cost per call, which would weigh most in a save.
namespace wb::xlsx {

class ZipEntry;

class XmlOut {
public:
    // The bytes are appended to *out when the document ends.
    explicit XmlOut(QByteArray* out) : m_out(out) {}
    // The bytes go into the entry as they are written, a part's size never
    // held whole; the entry is finished when the document ends.
    explicit XmlOut(ZipEntry* out) : m_entry(out) {}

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
    // Room for size more bytes after those written; where they go.
    char* Room(qsizetype size)
    {
        if (m_size + size > m_bytes.size())
            Grow(size);
        return m_bytes.data() + m_size;
    }
    void Grow(qsizetype size);
    void Put(const char* bytes, size_t size)
    {
        std::memcpy(Room(qsizetype(size)), bytes, size);
        m_size += qsizetype(size);
    }
    void Put(std::string_view bytes) { Put(bytes.data(), bytes.size()); }
    void Put(char byte)
    {
        *Room(1) = byte;
        ++m_size;
    }

    // The bytes an entry is given at a time.
    static constexpr qsizetype kHandedOn = 64 * 1024;
    QByteArray* m_out = nullptr;
    ZipEntry* m_entry = nullptr;
    // Appending to a QByteArray costs a library call each time, and a part
    // takes hundreds of thousands of them: the bytes go into room made
    // ahead, m_size of them so far, and are handed over at the end (to an
    // entry, a piece at a time).
    QByteArray m_bytes;
    qsizetype m_size = 0;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    std::vector<std::string> m_open;    // names of the elements open
    QHash<QString, QString> m_prefixes; // namespace -> prefix; empty for the default one
    QByteArray m_declarations;          // for the next element started
    bool m_inStart = false;             // a start tag waits for its ">"
    bool m_empty = false;               // ... and is an empty element
};

} // namespace wb::xlsx
