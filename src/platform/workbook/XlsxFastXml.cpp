/*
 * Reads XML parts into pugixml trees and offers small helpers for picking names, texts, numbers
 * and relationship ids out of the nodes. FastXml owns both the bytes and the tree; because parsing
 * is in place, nodes and string views point into those bytes. They hold only until the same object
 * parses again or is destroyed. The helpers are free functions that take a node by value, and they
 * accept a null node, which reads as having no name, attributes or children.
 */
#include "platform/workbook/XlsxFastXml.h"

#include <charconv>
#include <cmath>

namespace wb::xlsx {

namespace {

// Strips the four characters XML counts as white space, without copying.
std::string_view Trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

QString Utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// What the parser found wrong, as the user reads it.
QString Fault(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory: return QStringLiteral("не хватает памяти");
    case pugi::status_bad_pi:
    case pugi::status_bad_doctype: return QStringLiteral("испорчено объявление документа");
    case pugi::status_bad_comment: return QStringLiteral("испорчен комментарий");
    case pugi::status_bad_cdata: return QStringLiteral("испорчен блок CDATA");
    case pugi::status_bad_pcdata: return QStringLiteral("испорчен текст");
    case pugi::status_bad_start_element: return QStringLiteral("испорчен открывающий тег");
    case pugi::status_bad_attribute: return QStringLiteral("испорчен атрибут");
    case pugi::status_bad_end_element: return QStringLiteral("испорчен закрывающий тег");
    case pugi::status_end_element_mismatch: return QStringLiteral("теги не закрыты или закрыты не по порядку");
    case pugi::status_no_document_element: return QStringLiteral("нет ни одного элемента");
    default: return QStringLiteral("XML не разбирается");
    }
}

} // namespace

// Takes the bytes over before parsing, since the tree refers to them afterwards. On failure error
// is written without a check, so it must point to a string.
bool FastXml::Parse(const QString& part, QByteArray bytes, QString* error)
{
    m_bytes = std::move(bytes);
    // Whitespace-only texts are kept: a cell's text may be a blank.
    const pugi::xml_parse_result result =
        m_doc.load_buffer_inplace(m_bytes.data(), size_t(m_bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    if (result)
        return true;
    // The parser's offset is clamped to the buffer before newlines are counted up to it; the first
    // line is number 1.
    const qsizetype offset = qBound<qsizetype>(0, qsizetype(result.offset), m_bytes.size());
    const qsizetype line = 1 + std::count(m_bytes.constData(), m_bytes.constData() + offset, '\n');
    *error = QStringLiteral("часть «%1» повреждена: %2 (строка %3)").arg(part, Fault(result.status)).arg(line);
    return false;
}

// Reuses the same buffer and document, so nodes from an earlier call die here. With a root start
// tag the buffer becomes that tag, the element and a matching end tag. pugixml does not resolve
// prefixes itself; the copied root is there for lookups such as RelId, which climb to it for the
// declarations.
pugi::xml_node FastXml::ParseElement(std::string_view element, std::string_view rootStart)
{
    // A self-closed root tag cannot enclose anything, so the element is then parsed alone.
    const bool wrapped = rootStart.size() > 1 && !rootStart.ends_with("/>");
    m_bytes.clear();
    if (wrapped)
        m_bytes.append(rootStart.data(), qsizetype(rootStart.size()));
    m_bytes.append(element.data(), qsizetype(element.size()));
    if (wrapped) {
        // The root's name ends at the first blank, slash or bracket.
        const std::string_view rootName = rootStart.substr(1, rootStart.find_first_of(" \t\n\r/>") - 1);
        m_bytes.append("</").append(rootName.data(), qsizetype(rootName.size())).append('>');
    }
    if (!m_doc.load_buffer_inplace(m_bytes.data(), size_t(m_bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata))
        return {};
    // Blank texts are kept as nodes, so white space ahead of the element would be returned in its
    // place; the element must start at its "<".
    return wrapped ? Root().first_child() : Root();
}

std::string_view LocalName(pugi::xml_node n)
{
    const std::string_view name = n.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The type check keeps texts and other node kinds out; a null node gives false.
bool Is(pugi::xml_node n, std::string_view localName)
{
    return n.type() == pugi::node_element && LocalName(n) == localName;
}

pugi::xml_node Child(pugi::xml_node n, std::string_view localName)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (Is(c, localName))
            return c;
    return {};
}

QString Text(pugi::xml_node n)
{
    // Most elements hold one piece of text.
    const pugi::xml_node first = n.first_child();
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return QString::fromUtf8(first.value());
    // Walks the subtree in document order without recursion, so deep nesting does not use up the
    // call stack. Two runs holding "a" and "b" give "ab". Bytes are joined first and decoded once
    // at the end.
    QByteArray all;
    for (pugi::xml_node d = first; d && d != n;) {
        if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata)
            all += d.value();
        if (d.first_child()) {
            d = d.first_child();
            continue;
        }
        // Climbs until a node has a next sibling. Stopping at n keeps the walk from running on
        // into the siblings of the element itself.
        while (d != n && !d.next_sibling())
            d = d.parent();
        if (d != n)
            d = d.next_sibling();
    }
    return QString::fromUtf8(all);
}

// An absent attribute and an empty one look alike here; HasAttr tells them apart. The name is
// compared whole, prefix included.
std::string_view AttrView(pugi::xml_node n, const char* name)
{
    return n.attribute(name).value();
}

QString AttrText(pugi::xml_node n, const char* name)
{
    return Utf8(AttrView(n, name));
}

bool HasAttr(pugi::xml_node n, const char* name)
{
    return bool(n.attribute(name));
}

bool BoolAttr(pugi::xml_node n, const char* name, bool fallback)
{
    const pugi::xml_attribute a = n.attribute(name);
    // The fallback covers only an absent attribute; a present one goes to BoolValue whatever it
    // holds.
    return a ? BoolValue(QString::fromUtf8(a.value())) : fallback;
}

std::optional<qint64> IntegerAttr(pugi::xml_node n, const char* name)
{
    return IntegerIn(AttrView(n, name));
}

std::optional<qint64> IntegerIn(std::string_view text)
{
    const std::string_view v = Trimmed(text);
    qint64 x = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    // The whole text must be consumed: "12" gives 12, while "12a", "1.5" and a number too large
    // for qint64 give none.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return x;
}

std::optional<double> NumberIn(std::string_view text)
{
    std::string_view v = Trimmed(text);
    // from_chars takes no leading plus, so it is removed first: "+2.5" gives 2.5.
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    double x = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    // from_chars also reads "inf" and "nan", which the finite check turns away.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<double> NumberAttr(pugi::xml_node n, const char* name)
{
    return NumberIn(AttrView(n, name));
}

AttributeValue AttributesOf(pugi::xml_node n)
{
    // The returned function holds a node handle, not a copy of the data, so the document must
    // outlive it. The name must end in a null character, as literals do, because only its pointer
    // is passed on.
    return [n](QLatin1StringView name) {
        const pugi::xml_attribute a = n.attribute(name.data());
        return a ? std::optional<QString>(QString::fromUtf8(a.value())) : std::nullopt;
    };
}

// Finds the attribute by namespace, not by the customary prefix "r". An attribute without a prefix
// is passed over, so a plain id is not mistaken for a relationship id.
QString RelId(pugi::xml_node n, std::string_view localName)
{
    for (const pugi::xml_attribute a : n.attributes()) {
        const std::string_view name = a.name();
        const size_t colon = name.find(':');
        if (colon == std::string_view::npos || name.substr(colon + 1) != localName)
            continue;
        // The prefix's namespace, declared here or on an ancestor.
        const std::string declaration = "xmlns:" + std::string(name.substr(0, colon));
        for (pugi::xml_node e = n; e; e = e.parent()) {
            if (const pugi::xml_attribute ns = e.attribute(declaration.c_str())) {
                const QString uri = QString::fromUtf8(ns.value());
                // Lookup before "::" ignores variables, so ns:: still means the namespace although
                // ns is also the attribute here.
                if (uri == ns::kRel || uri == ns::kStrictRel)
                    return Utf8(a.value());
                // The nearest declaration decides, as an inner one hides those of the ancestors;
                // the search goes on with the next attribute.
                break;
            }
        }
    }
    return {};
}

} // namespace wb::xlsx
