/*
 * Gathers the texts of cells into one numbered list and writes it as the shared-strings part, and
 * reads such a part back in the same order. Add and AddRich hand out indexes into one common list,
 * and Write puts the entries out in that order, so it belongs after the last text is added.
 * Reading first tries a scanner over the raw bytes and builds a tree of the whole part if the
 * scanner gives up. Both ways leave items with runs to ReadStringItem.
 */
#include "platform/workbook/XlsxSharedStrings.h"

#include "platform/workbook/XlsxXmlOut.h"

#include "platform/workbook/XlsxFastXml.h"
#include "platform/workbook/XlsxLimits.h"
#include "platform/workbook/XlsxXml.h"
#include "platform/workbook/XlsxXmlScanner.h"

namespace wb::xlsx {

int SharedStringsWriter::Add(const QString& text)
{
    // Goes up for repeats too: adding "a", "b", "a" to a new writer gives the indexes 0, 1, 0,
    // three references and two entries.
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
    // Texts that read the same but differ in fonts share a key, so the runs are compared before an
    // index is reused. Equal keys lie together in a QMultiHash, so the loop can stop at the first
    // other key.
    for (auto it = m_rich.constFind(s.text); it != m_rich.constEnd() && it.key() == s.text; ++it)
        if (m_items[*it] == s)
            return *it;
    m_items.append(s);
    const int index = int(m_items.size() - 1);
    m_rich.insert(s.text, index);
    return index;
}

void SharedStringsWriter::Write(XmlOut& w) const
{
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
}

XString ReadStringItem(pugi::xml_node item)
{
    XString s;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        if (Is(n, "t")) {
            s.text += DecodeText(Text(n));
        } else if (Is(n, "r")) {
            XRun run;
            for (pugi::xml_node p = n.first_child(); p; p = p.next_sibling()) {
                if (Is(p, "rPr")) {
                    // An rPr gives the run a font even when it is empty; properties it leaves out
                    // keep the defaults of XFont.
                    XFont font;
                    for (pugi::xml_node property = p.first_child(); property; property = property.next_sibling())
                        if (property.type() == pugi::node_element) {
                            const std::string_view name = LocalName(property);
                            ReadFontProperty(font, QString::fromUtf8(name.data(), qsizetype(name.size())),
                                             AttributesOf(property));
                        }
                    run.font = font;
                } else if (Is(p, "t")) {
                    run.text += DecodeText(Text(p));
                }
            }
            s.text += run.text;
            s.runs.append(run);
        }
        // Phonetic runs and properties are not shown.
    }
    // Runs that carry no font of their own make a plain text.
    bool plain = true;
    for (const auto& run : s.runs)
        plain = plain && !run.font;
    // An empty run list is what marks a plain text, and Write chooses the form of the entry by it.
    if (plain)
        s.runs.clear();
    return s;
}

namespace {

// The items read straight from the part's bytes; false, with some read,
// when the part takes a form left to the tree reader or holds more items
// than are read (the tree reader then gives the reason).
bool StreamSharedStrings(const QByteArray& xml, QList<XString>* out)
{
    using Token = XmlScanner::Token;
    XmlScanner x(std::string_view(xml.constData(), size_t(xml.size())));
    if (x.Next() != Token::StartElement || x.LocalName() != "sst")
        return false;
    std::string text;
    FastXml rich;
    for (;;) {
        const Token t = x.Next();
        // Children of sst are consumed whole below, so an end tag met here is that of sst itself.
        if (t == Token::EndElement)
            return x.ReadsToTheEnd();
        if (t == Token::Text)
            continue;
        if (t != Token::StartElement)
            return false;
        if (x.LocalName() != "si") {
            if (!x.SkipElement())
                return false;
            continue;
        }
        if (out->size() >= limits::kItems)
            return false;
        // Kept so that the item's bytes can be cut out once its end is known.
        const size_t start = x.TokenStart();
        XString item;
        bool plain = true;
        for (Token c = x.Next(); c != Token::EndElement; c = x.Next()) {
            if (c == Token::Text)
                continue;
            if (c != Token::StartElement)
                return false;
            if (x.LocalName() == "t") {
                if (!x.ReadElementText(&text))
                    return false;
                item.text += DecodeText(std::string_view(text));
            } else {
                // Runs and phonetic texts are read as the tree reader reads them.
                plain = false;
                if (!x.SkipElement())
                    return false;
            }
        }
        if (!plain) {
            // The cut reaches from the item's start tag to the scanner's position after its end
            // tag: 100 and 180 give 80 bytes. The result replaces the text gathered so far.
            const pugi::xml_node si = rich.ParseElement(x.Bytes().substr(start, x.Position() - start));
            if (!si)
                return false;
            item = ReadStringItem(si);
        }
        out->append(std::move(item));
    }
}

} // namespace

bool ReadSharedStrings(const QString& part, const QByteArray& xml, QList<XString>* out, QString* error)
{
    out->clear();
    if (StreamSharedStrings(xml, out))
        return true;
    // The scanner may have stopped midway; items left from it would shift the indexes by which
    // cells find their texts.
    out->clear();
    FastXml doc;
    if (!doc.Parse(part, xml, error))
        return false;
    const pugi::xml_node sst = doc.Root();
    if (!Is(sst, "sst")) {
        *error = PartError(part, QStringLiteral("в ней нет общих строк"));
        return false;
    }
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
        if (!Is(si, "si"))
            continue;
        if (out->size() >= limits::kItems) {
            *error = limits::TooMany(part, QStringLiteral("общих строк"), limits::kItems);
            // A caller gets no cut-off list along with the error.
            out->clear();
            return false;
        }
        out->append(ReadStringItem(si));
    }
    return true;
}

} // namespace wb::xlsx
