#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The large parts of a package (sheets, shared strings) are walked once
// over their inflated bytes, without building a tree, read as the tree
// reader (pugixml) reads them. What the scanner does not read that way (a
// document type, an encoding other than UTF-8, a zero byte, a reference to
// no character) stops it as a damaged document does; the caller then reads
// the part with the tree reader, which names what is wrong.
namespace wb::xlsx {

class XmlScanner {
public:
    enum class Token { StartElement, EndElement, Text, End, Unreadable };

    explicit XmlScanner(std::string_view bytes);

    Token Next();
    // Whether the whole document reads, from its start; the scanner is
    // used up.
    bool ReadsToTheEnd();

    // Of the current start or end element: the name without its prefix.
    std::string_view LocalName() const { return m_localName; }
    // Of the current start element: an attribute's value with its
    // entities replaced, none when absent (the first of that name). The
    // value stays until Next.
    std::optional<std::string_view> Attribute(std::string_view name);
    size_t AttributeCount() const { return m_attributes.size(); }
    std::string_view AttributeName(size_t i) const { return m_attributes[i].name; }
    std::string_view AttributeValue(size_t i);
    // Of the current text: the characters with their entities replaced.
    std::string_view TextValue();

    // How raw characters become the text they stand for.
    enum class Decoding { Text, CData, Value };

    // After a start element: the text of its descendants joined, and the
    // first text directly inside it; the scanner stops after its end.
    // False when the document does not read.
    bool ReadElementText(std::string* all, std::string* firstDirect = nullptr);
    // After a start element: moves past its end.
    bool SkipElement();

    // Where the current token begins and where the scanner stands.
    size_t TokenStart() const { return m_tokenStart; }
    size_t Position() const { return m_pos; }
    std::string_view Bytes() const { return m_bytes; }

private:
    Token Fail();
    bool CheckEntities(std::string_view raw) const;
    // Passes over a declaration, instruction or comment, or reads a CDATA
    // section as the current text.
    enum class Markup { Bad, Skipped, Text };
    Markup SkipMarkup();

    std::string_view m_bytes;
    size_t m_pos = 0;
    size_t m_tokenStart = 0;
    struct Open {
        std::string_view name, local;
    };
    std::vector<Open> m_open; // the open elements
    bool m_rootSeen = false;
    bool m_closeNext = false; // the last start element was empty (<a/>)
    bool m_failed = false;
    std::string_view m_localName;
    std::string_view m_text;
    std::optional<Decoding> m_textDecoding; // none: taken as it is
    struct Attr {
        std::string_view name, value;
        bool decode;
    };
    std::vector<Attr> m_attributes;
    std::vector<std::string> m_decodedAttributes; // by attribute, where it has entities
    std::string m_decoded;                        // the current text's
};

// Appends raw characters as the text they stand for.
void AppendDecoded(std::string_view raw, XmlScanner::Decoding how, std::string* out);

} // namespace wb::xlsx
