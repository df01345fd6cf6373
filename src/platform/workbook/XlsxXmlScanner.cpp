/*
 * Splits the UTF-8 bytes of a part into start tags, end tags and text, one token for each call of
 * Next, without building a tree or resolving namespaces. Names, texts and attribute values are
 * kept as views into the bytes, and only those marked as needing it are decoded, when asked for. A
 * stack of open elements checks nesting. Anything the scanner does not handle as the tree reader
 * would makes it unreadable for good, so a caller must be ready to drop what it has gathered.
 */
#include "platform/workbook/XlsxXmlScanner.h"

#include <QtGlobal>
#include <array>
#include <charconv>
#include <cstring>

namespace wb::xlsx {

namespace {

// What a byte may be: in a name, a blank, or where a text or an attribute
// value needs a closer look.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kBlank = 4, kTextMark = 8, kValueMark = 16 };

// Built at compile time so the scanning loops need one lookup per byte. Bytes from 0x80 up count
// as name characters, which lets multi-byte names through without decoding them.
constexpr std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        if (start)
            t[c] |= kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            t[c] |= kNameChar;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            t[c] |= kBlank;
        if (c == '<' || c == '&' || c == '\r')
            t[c] |= kTextMark;
        if (c == '&' || c == '\r' || c == '\t' || c == '\n' || c == '"' || c == '\'')
            t[c] |= kValueMark;
    }
    return t;
}();

bool HasClass(char c, unsigned char what)
{
    // Without the cast a byte above 0x7F could become a negative index where char is signed.
    return kClass[static_cast<unsigned char>(c)] & what;
}

// An entity at the start of `s` ("&amp;..."), read as the tree reader
// reads it: a character, or kept as written where it is none. A character
// reference to no character the scanner writes as the tree reader does is
// odd.
struct Entity {
    // The defaults mean "keep this one ampersand as it is", which is what an empty result returns.
    enum Kind { Keep, Character, Odd } kind = Keep;
    char32_t character = 0;
    size_t length = 1;
};

Entity EntityAt(std::string_view s)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&apos;", '\''}, {"&gt;", '>'}, {"&lt;", '<'}, {"&quot;", '"'}};
    for (const auto& [name, c] : kNamed)
        if (s.starts_with(name))
            return {Entity::Character, char32_t(c), name.size()};
    if (s.size() < 3 || s[1] != '#')
        return {};
    const bool hex = s[2] == 'x';
    size_t i = hex ? 3 : 2;
    // A reference with no digits, such as "&#;" or "&#x;", is kept as written.
    if (i >= s.size() || s[i] == ';')
        return {};
    unsigned long code = 0;
    for (; i < s.size() && s[i] != ';'; ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            digit = (c | 0x20) - 'a' + 10;
        if (digit < 0)
            return {};
        // For "&#x41;" the code goes 4, then 4 * 16 + 1 = 65. It is held at 0x110000, one past the
        // last valid code, so a long run of digits cannot overflow and still ends as odd.
        code = qMin<unsigned long>(code * (hex ? 16 : 10) + unsigned(digit), 0x110000);
    }
    if (i >= s.size())
        return {};
    // Zero, surrogate halves and codes past the Unicode range name no character that UTF-8 can
    // carry here.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {Entity::Odd, 0, i + 1};
    return {Entity::Character, char32_t(code), i + 1};
}

void AppendCodePoint(char32_t c, std::string* out)
{
    // The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2
    // 82 AC.
    if (c < 0x80) {
        out->push_back(char(c));
    } else if (c < 0x800) {
        out->push_back(char(0xC0 | (c >> 6)));
        out->push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(char(0xE0 | (c >> 12)));
        out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(char(0x80 | (c & 0x3F)));
    } else {
        out->push_back(char(0xF0 | (c >> 18)));
        out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

void AppendDecoded(std::string_view raw, XmlScanner::Decoding how, std::string* out)
{
    using Decoding = XmlScanner::Decoding;
    // Bytes from done up to i are waiting to be copied unchanged, so plain runs are appended in
    // one piece. The output is appended to, not cleared.
    size_t done = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&' && how != Decoding::CData) {
            const Entity entity = EntityAt(raw.substr(i));
            // The ampersand simply stays in the waiting run.
            if (entity.kind != Entity::Character)
                continue;
            out->append(raw.substr(done, i - done));
            AppendCodePoint(entity.character, out);
            // Moving past the whole entity keeps its result from being decoded again: "&amp;lt;"
            // gives "&lt;", not "<". For the same reason a tab written as "&#9;" in a value stays
            // a tab.
            i += entity.length - 1;
            done = i + 1;
        } else if (c == '\r' || (how == Decoding::Value && (c == '\t' || c == '\n'))) {
            // Line ends become line breaks; in a value, blanks become spaces.
            out->append(raw.substr(done, i - done));
            out->push_back(how == Decoding::Value ? ' ' : '\n');
            // A carriage return and line feed together count as one line end, so they give one
            // character.
            if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            done = i + 1;
        }
    }
    out->append(raw.substr(done));
}

XmlScanner::XmlScanner(std::string_view bytes) : m_bytes(bytes)
{
    // A byte-order mark of UTF-8 is passed over; a zero byte ends the
    // tree reader's reading early, so such a part is left to it.
    if (m_bytes.substr(0, 3) == "\xEF\xBB\xBF")
        m_pos = 3;
    // The whole part is searched before the first token, so the failure shows at once and not
    // after some content was delivered.
    if (std::memchr(m_bytes.data(), 0, m_bytes.size()))
        m_failed = true;
}

XmlScanner::Token XmlScanner::Fail()
{
    // Next tests this flag first, so every later call is unreadable too.
    m_failed = true;
    return Token::Unreadable;
}

bool XmlScanner::CheckEntities(std::string_view raw) const
{
    for (size_t amp = raw.find('&'); amp != std::string_view::npos; amp = raw.find('&', amp + 1))
        if (EntityAt(raw.substr(amp)).kind == Entity::Odd)
            return false;
    return true;
}

XmlScanner::Token XmlScanner::Next()
{
    if (m_failed)
        return Token::Unreadable;
    // A self-closing tag was reported as a start; its end is reported now. Callers that count
    // depth thus see "<c/>" just like "<c></c>".
    if (m_closeNext) {
        m_closeNext = false;
        m_localName = m_open.back().local;
        m_open.pop_back();
        return Token::EndElement;
    }
    const char* const begin = m_bytes.data();
    const char* const end = begin + m_bytes.size();
    // The name at p, and where its local part starts; null when there is none.
    const auto name = [end](const char*& p, const char** local) {
        if (p >= end || !HasClass(*p, kNameStart))
            return false;
        *local = p;
        // The local part begins after the last colon, so "x:row" gives "row".
        for (; p < end && HasClass(*p, kNameChar); ++p)
            if (*p == ':')
                *local = p + 1;
        return true;
    };
    const auto blanks = [end](const char*& p) {
        while (p < end && HasClass(*p, kBlank))
            ++p;
    };
    for (;;) {
        // Set again after each skipped piece, so it marks the token returned. For the end of a
        // self-closing tag it stays at that tag's start.
        m_tokenStart = m_pos;
        const char* p = begin + m_pos;
        // The bytes may run out only after a root was seen and everything was closed; an empty or
        // cut-off part is unreadable.
        if (p >= end)
            return m_open.empty() && m_rootSeen ? Token::End : Fail();
        if (*p != '<') {
            const char* q = p;
            bool marked = false;
            // Text runs to the next "<"; an ampersand or carriage return on the way only marks it
            // for decoding.
            for (; q < end; ++q) {
                if (!HasClass(*q, kTextMark))
                    continue;
                if (*q == '<')
                    break;
                marked = true;
            }
            m_pos = size_t(q - begin);
            // Text outside the root element is passed over, as the tree reader does.
            if (m_open.empty())
                continue;
            m_text = std::string_view(p, size_t(q - p));
            if (marked && !CheckEntities(m_text))
                return Fail();
            // No decoding means TextValue can return the view itself, which spares a copy for
            // plain text.
            m_textDecoding = marked ? std::optional(Decoding::Text) : std::nullopt;
            return Token::Text;
        }
        if (p + 1 >= end)
            return Fail();
        if (p[1] == '?' || p[1] == '!') {
            const Markup markup = SkipMarkup();
            if (markup == Markup::Bad)
                return Fail();
            if (markup == Markup::Text)
                return Token::Text;
            continue;
        }
        if (p[1] == '/') {
            p += 2;
            const char* start = p;
            const char* local = nullptr;
            if (!name(p, &local) || m_open.empty())
                return Fail();
            const Open& open = m_open.back();
            // The full name is compared, prefix included, as it was written in the start tag.
            if (std::string_view(start, size_t(p - start)) != open.name)
                return Fail();
            blanks(p);
            if (p >= end || *p != '>')
                return Fail();
            m_pos = size_t(p + 1 - begin);
            // The name is taken before the pop, which ends the life of the entry that open refers
            // to.
            m_localName = open.local;
            m_open.pop_back();
            return Token::EndElement;
        }
        ++p;
        const char* start = p;
        const char* local = nullptr;
        // A second root element is refused.
        if (!name(p, &local) || (m_open.empty() && m_rootSeen))
            return Fail();
        const std::string_view element(start, size_t(p - start));
        // The list is cleared only here, so attributes stay readable until the next start tag.
        m_attributes.clear();
        for (;;) {
            // Remembered to require a blank before each attribute: in a="1"b="2" the position has
            // not moved at b, and the tag is refused.
            const char* before = p;
            blanks(p);
            if (p >= end)
                return Fail();
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/') {
                if (p + 1 >= end || p[1] != '>')
                    return Fail();
                p += 2;
                m_closeNext = true;
                break;
            }
            const char* attributeStart = p;
            const char* attributeLocal = nullptr;
            if (p == before || !name(p, &attributeLocal))
                return Fail();
            const std::string_view attribute(attributeStart, size_t(p - attributeStart));
            blanks(p);
            if (p >= end || *p != '=')
                return Fail();
            ++p;
            blanks(p);
            if (p >= end || (*p != '"' && *p != '\''))
                return Fail();
            const char quote = *p++;
            const char* close = p;
            bool marked = false;
            for (; close < end; ++close) {
                const char c = *close;
                if (!HasClass(c, kValueMark))
                    continue;
                if (c == quote)
                    break;
                // Only the quote that opened the value closes it. The other kind is ordinary
                // content and needs no decoding, unlike an ampersand, a tab or a line end.
                marked = marked || (c != '"' && c != '\'');
            }
            if (close >= end)
                return Fail();
            const std::string_view value(p, size_t(close - p));
            if (marked && !CheckEntities(value))
                return Fail();
            m_attributes.push_back({attribute, value, marked});
            p = close + 1;
        }
        // The position and the stack change only once the whole tag has been read.
        m_pos = size_t(p - begin);
        m_rootSeen = true;
        m_localName = std::string_view(local, size_t(element.end() - local));
        m_open.push_back({element, m_localName});
        return Token::StartElement;
    }
}

XmlScanner::Markup XmlScanner::SkipMarkup()
{
    const std::string_view rest = m_bytes.substr(m_pos);
    if (rest.starts_with("<?")) {
        const size_t close = rest.find("?>");
        // The target must begin like a name, so "<?" followed by a blank or a digit is refused.
        if (close == std::string_view::npos || rest.size() < 3 || !HasClass(rest[2], kNameStart))
            return Markup::Bad;
        // A declared encoding other than UTF-8 is converted by the tree reader.
        const std::string_view pi = rest.substr(0, close);
        // The test after "<?xml" keeps out longer targets such as "<?xml-stylesheet", and a
        // declaration counts only before the root.
        if (pi.starts_with("<?xml") && (pi.size() == 5 || HasClass(pi[5], kBlank)) && !m_rootSeen) {
            const size_t encoding = pi.find("encoding");
            // A declaration that names no encoding is accepted, since UTF-8 is then the default.
            if (encoding != std::string_view::npos) {
                const std::string_view value = pi.substr(encoding + 8);
                const size_t quote = value.find_first_of("\"'");
                if (quote == std::string_view::npos)
                    return Markup::Bad;
                const std::string_view name = value.substr(quote + 1, 5);
                // The letters may be in either case, and the quote after the 8 must match the
                // opening one. "utf-16" fails at its fifth character, where 1 stands in place of
                // 8.
                if (name.size() < 5 || (name[0] | 0x20) != 'u' || (name[1] | 0x20) != 't' || (name[2] | 0x20) != 'f'
                    || name[3] != '-' || name[4] != '8' || value.substr(quote + 6, 1) != value.substr(quote, 1))
                    return Markup::Bad;
            }
        }
        m_pos += close + 2;
        return Markup::Skipped;
    }
    if (rest.starts_with("<!--")) {
        // The search starts after the opening, so the dashes of "<!-->" are not taken for its end.
        const size_t close = rest.find("-->", 4);
        if (close == std::string_view::npos)
            return Markup::Bad;
        m_pos += close + 3;
        return Markup::Skipped;
    }
    if (rest.starts_with("<![CDATA[")) {
        const size_t close = rest.find("]]>", 9);
        if (!m_rootSeen || close == std::string_view::npos)
            return Markup::Bad;
        if (m_open.empty()) // after the root, passed over
            return Markup::Skipped;
        m_text = rest.substr(9, close - 9);
        // Ampersands are plain text in such a section, so only a carriage return calls for
        // decoding.
        m_textDecoding = m_text.find('\r') != std::string_view::npos ? std::optional(Decoding::CData) : std::nullopt;
        m_pos += close + 3;
        return Markup::Text;
    }
    // A document type, or markup that is none.
    return Markup::Bad;
}

bool XmlScanner::ReadsToTheEnd()
{
    // Reads on from the current token and does not go back, so afterwards the content is used up;
    // what it tells is whether the rest is well formed for this scanner.
    for (;;) {
        const Token t = Next();
        if (t == Token::End)
            return true;
        if (t == Token::Unreadable)
            return false;
    }
}

std::optional<std::string_view> XmlScanner::Attribute(std::string_view name)
{
    // Names are compared as written, prefix included, and the first match wins.
    for (size_t i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].name == name)
            return AttributeValue(i);
    return std::nullopt;
}

std::string_view XmlScanner::AttributeValue(size_t i)
{
    const Attr& a = m_attributes[i];
    if (!a.decode)
        return a.value;
    if (m_decodedAttributes.size() <= i)
        m_decodedAttributes.resize(i + 1);
    // The buffer for this index is reused from element to element, so a decoded value is to be
    // used or copied before the next request.
    m_decodedAttributes[i].clear();
    AppendDecoded(a.value, Decoding::Value, &m_decodedAttributes[i]);
    return m_decodedAttributes[i];
}

std::string_view XmlScanner::TextValue()
{
    if (!m_textDecoding)
        return m_text;
    // One buffer serves all texts: the view returned holds only until the next text is decoded.
    m_decoded.clear();
    AppendDecoded(m_text, *m_textDecoding, &m_decoded);
    return m_decoded;
}

bool XmlScanner::ReadElementText(std::string* all, std::string* firstDirect)
{
    all->clear();
    bool direct = firstDirect != nullptr;
    if (firstDirect)
        firstDirect->clear();
    // Starts just after the element's start tag and reads through its end tag. For
    // "<v>1<b>2</b>3</v>" the whole text is "123" and the first direct one "1". Text may come in
    // several tokens, since a CDATA section is its own, hence the appending.
    for (int depth = 0;;) {
        switch (Next()) {
        case Token::Text: {
            const std::string_view text = TextValue();
            all->append(text);
            // Text inside a child does not use up the chance: in "<v><b>2</b>3</v>" the first
            // direct text is "3".
            if (direct && depth == 0) {
                firstDirect->assign(text);
                direct = false;
            }
            break;
        }
        case Token::StartElement: ++depth; break;
        case Token::EndElement:
            // Depth counts children still open, so an end tag at zero belongs to the element
            // itself.
            if (depth-- == 0)
                return true;
            break;
        case Token::End:
        // On failure the output keeps what was read so far, so only a true result makes it
        // complete.
        case Token::Unreadable: return false;
        }
    }
}

bool XmlScanner::SkipElement()
{
    // Expects the start tag to have been read, as ReadElementText does, and leaves the scanner
    // just past the matching end tag. Text is passed over without being decoded.
    for (int depth = 0;;) {
        switch (Next()) {
        case Token::StartElement: ++depth; break;
        case Token::EndElement:
            if (depth-- == 0)
                return true;
            break;
        case Token::Text: break;
        case Token::End:
        case Token::Unreadable: return false;
        }
    }
}

} // namespace wb::xlsx
