#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "platform/workbook/XlsxXml.h"

// Parts read as trees with pugixml, which parses in place: what the
// scanner (XlsxXmlScanner.h) does not read, and the small elements around a
// sheet's cells. Elements are known by their local names, since other
// programs prefix them ("x:row").
namespace wb::xlsx {

class FastXml {
public:
    // Parses the part's bytes, which it keeps; false with the reason.
    bool Parse(const QString& part, QByteArray bytes, QString* error);
    // Parses one element of a part the scanner read, inside a copy of the
    // part's root start tag so that the prefixes declared there resolve;
    // null when it does not parse.
    pugi::xml_node ParseElement(std::string_view element, std::string_view rootStart = {});
    // The root element; null when the part has none.
    pugi::xml_node Root() const { return m_doc.document_element(); }

private:
    QByteArray m_bytes;
    pugi::xml_document m_doc;
};

// The element's name without its prefix, and whether it is that one.
std::string_view LocalName(pugi::xml_node n);
bool Is(pugi::xml_node n, std::string_view localName);
// The first child element of that local name; null when there is none.
pugi::xml_node Child(pugi::xml_node n, std::string_view localName);

// Texts as the parts hold them: an element's text with its children's, and
// attributes by name, empty when absent.
QString Text(pugi::xml_node n);
std::string_view AttrView(pugi::xml_node n, const char* name);
QString AttrText(pugi::xml_node n, const char* name);
bool HasAttr(pugi::xml_node n, const char* name);
bool BoolAttr(pugi::xml_node n, const char* name, bool fallback);
// Whole numbers and finite numbers; none when absent or unreadable.
std::optional<qint64> IntegerAttr(pugi::xml_node n, const char* name);
std::optional<double> NumberAttr(pugi::xml_node n, const char* name);
std::optional<double> NumberIn(std::string_view text);
std::optional<qint64> IntegerIn(std::string_view text);
AttributeValue AttributesOf(pugi::xml_node n);
// The relationship id of an element (r:id in either namespace form).
QString RelId(pugi::xml_node n, std::string_view localName = "id");

} // namespace wb::xlsx
