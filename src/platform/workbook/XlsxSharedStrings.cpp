#include "platform/workbook/XlsxSharedStrings.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/workbook/XlsxXml.h"

namespace wb::xlsx {

int SharedStringsWriter::Add(const QString& text)
{
    ++m_references;
    const auto it = m_plain.constFind(text);
    if (it != m_plain.constEnd())
        return *it;
    m_items.append({text, {}});
    const int index = int(m_items.size() - 1);
    m_plain.insert(text, index);
    return index;
}

int SharedStringsWriter::AddRich(const QList<XRun>& runs)
{
    ++m_references;
    XString s;
    for (const auto& run : runs)
        s.text += run.text;
    s.runs = runs;
    for (auto it = m_rich.constFind(s.text); it != m_rich.constEnd() && it.key() == s.text; ++it)
        if (m_items[*it] == s)
            return *it;
    m_items.append(s);
    const int index = int(m_items.size() - 1);
    m_rich.insert(s.text, index);
    return index;
}

QByteArray SharedStringsWriter::Write() const
{
    QByteArray out;
    out.reserve(m_items.size() * 32 + 256);
    QXmlStreamWriter w(&out);
    StartMainPart(w, QStringLiteral("sst"));
    w.writeAttribute(QStringLiteral("count"), QString::number(m_references));
    w.writeAttribute(QStringLiteral("uniqueCount"), QString::number(m_items.size()));
    const QString si = QStringLiteral("si"), r = QStringLiteral("r"), rPr = QStringLiteral("rPr");
    for (const auto& item : m_items) {
        w.writeStartElement(si);
        if (item.runs.isEmpty()) {
            WriteTextElement(w, item.text);
        } else {
            for (const auto& run : item.runs) {
                w.writeStartElement(r);
                if (run.font)
                    WriteFont(w, rPr, *run.font, true);
                WriteTextElement(w, run.text);
                w.writeEndElement();
            }
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out;
}

namespace {

// The text of a <t> element; the reader stands on its start.
QString ReadText(QXmlStreamReader& r)
{
    return DecodeText(r.readElementText(QXmlStreamReader::IncludeChildElements));
}

} // namespace

XString ReadStringItem(QXmlStreamReader& r)
{
    XString s;
    while (r.readNextStartElement()) {
        if (r.name() == u"t") {
            s.text += ReadText(r);
        } else if (r.name() == u"r") {
            XRun run;
            while (r.readNextStartElement()) {
                if (r.name() == u"rPr")
                    run.font = ReadFont(r);
                else if (r.name() == u"t")
                    run.text += ReadText(r);
                else
                    r.skipCurrentElement();
            }
            s.text += run.text;
            s.runs.append(run);
        } else {
            // Phonetic runs and properties are not shown.
            r.skipCurrentElement();
        }
    }
    // Runs that carry no font of their own make a plain text.
    bool plain = true;
    for (const auto& run : s.runs)
        plain = plain && !run.font;
    if (plain)
        s.runs.clear();
    return s;
}

bool ReadSharedStrings(const QString& part, const QByteArray& xml, QList<XString>* out, QString* error)
{
    out->clear();
    QXmlStreamReader r(xml);
    if (r.readNextStartElement()) {
        if (r.name() != u"sst") {
            *error = PartError(part, QStringLiteral("it holds no shared strings"));
            return false;
        }
        while (r.readNextStartElement()) {
            if (r.name() == u"si")
                out->append(ReadStringItem(r));
            else
                r.skipCurrentElement();
        }
    }
    if (r.hasError()) {
        *error = PartError(part, r);
        return false;
    }
    return true;
}

} // namespace wb::xlsx
