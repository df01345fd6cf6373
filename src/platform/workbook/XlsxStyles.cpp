/*
 * Turns cell styles into the style sheet part of a workbook and back. On writing, Intern splits a
 * style into number format, font, fill and border, stores each distinct piece once, and returns
 * the index of the record that ties them together; Write then puts out the gathered tables, so
 * styles are interned before it. On reading, ReadStyleSheet collects the same tables and
 * afterwards resolves the indexes into complete styles. The colour and font functions work apart
 * from the tables, so that text runs in the shared strings can use them too.
 */
#include "platform/workbook/XlsxStyles.h"

#include <QMap>

#include "platform/workbook/XlsxLimits.h"
#include "platform/workbook/XlsxXml.h"
#include "platform/workbook/XlsxXmlOut.h"

using namespace Qt::StringLiterals;

namespace wb::xlsx {

// This and the overloads below let the pieces of a style be keys in the writer's QHash tables. A
// field hashed here must also count in the type's equality, or equal values could hash apart and
// be stored twice.
size_t qHash(const XColor& c, size_t seed)
{
    return qHashMulti(seed, int(c.kind), c.argb, c.index, c.tint);
}

size_t qHash(const XFont& f, size_t seed)
{
    return qHashMulti(seed, f.name, f.size, f.bold, f.italic, f.strike, f.underline, f.vertAlign, f.color);
}

size_t qHash(const XFill& f, size_t seed)
{
    return qHashMulti(seed, f.pattern, f.fg, f.bg);
}

// The sides go in by position, so a line on the left and the same line on the right are different
// input to the hash.
size_t qHash(const XBorder& b, size_t seed)
{
    return qHashMulti(seed, b.left.style, b.left.color, b.right.style, b.right.color, b.top.style, b.top.color,
                      b.bottom.style, b.bottom.color);
}

size_t qHash(const XAlignment& a, size_t seed)
{
    return qHashMulti(seed, a.horizontal, a.vertical, a.rotation, a.wrap, a.shrink, a.indent);
}

// Hashes the indexes of the pieces, not the pieces themselves. This works because equal pieces
// have already been given equal indexes by the time a record is looked up.
size_t qHash(const StyleSheetWriter::Xf& x, size_t seed) noexcept
{
    return qHashMulti(seed, x.numFmt, x.font, x.fill, x.border, x.alignment);
}

namespace {

constexpr QLatin1StringView kVal("val");

// Ids that are not in the table, such as 5 to 8, come out of value() as an empty string. The
// pieces of code 13 join to two question marks on each side of the slash; written as one literal
// they would contain a trigraph, which older C++ turns into a backslash.
const QMap<int, QString>& BuiltIns()
{
    // Id 14 is the short date of the user's locale; this program's users
    // read it as the Russian one.
    static const QMap<int, QString> table = {
        {0, QStringLiteral("General")},
        {1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},
        {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},
        {12, QStringLiteral("# ?/?")},
        {13, QStringLiteral("# ?"
                            "?/?"
                            "?")},
        {14, QStringLiteral("dd.mm.yyyy")},
        {15, QStringLiteral("d-mmm-yy")},
        {16, QStringLiteral("d-mmm")},
        {17, QStringLiteral("mmm-yy")},
        {18, QStringLiteral("h:mm AM/PM")},
        {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("h:mm")},
        {21, QStringLiteral("h:mm:ss")},
        {22, QStringLiteral("m/d/yy h:mm")},
        {37, QStringLiteral("#,##0 ;(#,##0)")},
        {38, QStringLiteral("#,##0 ;[Red](#,##0)")},
        {39, QStringLiteral("#,##0.00;(#,##0.00)")},
        {40, QStringLiteral("#,##0.00;[Red](#,##0.00)")},
        {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")},
        {47, QStringLiteral("mmss.0")},
        {48, QStringLiteral("##0.0E+0")},
        {49, QStringLiteral("@")},
    };
    return table;
}

// Codes written by their built-in id: those every reader shows alike.
int BuiltInId(const QString& code)
{
    // "0.00" gives 2, but "dd.mm.yyyy" gives -1 although the table has it under 14: that id
    // follows the locale of whoever opens the file, so the code is written out as a custom format
    // instead.
    for (const int id : {0, 1, 2, 3, 4, 9, 10, 11, 49})
        if (BuiltIns().value(id) == code)
            return id;
    return -1;
}

// A colour that is not set writes no element, so the two reserved fills come out with a pattern
// type alone.
void WriteFill(XmlOut& w, const XFill& f)
{
    w.writeStartElement(QStringLiteral("fill"));
    w.writeStartElement(QStringLiteral("patternFill"));
    w.writeAttribute(QStringLiteral("patternType"), f.pattern);
    WriteColor(w, QStringLiteral("fgColor"), f.fg);
    WriteColor(w, QStringLiteral("bgColor"), f.bg);
    w.writeEndElement();
    w.writeEndElement();
}

void WriteBorder(XmlOut& w, const XBorder& b)
{
    w.writeStartElement(QStringLiteral("border"));
    const auto side = [&](const QString& name, const XBorderSide& s) {
        w.writeStartElement(name);
        // A side without a line is still written, as an empty element, and a colour it may hold is
        // dropped.
        if (!s.style.isEmpty()) {
            w.writeAttribute(QStringLiteral("style"), s.style);
            WriteColor(w, QStringLiteral("color"), s.color);
        }
        w.writeEndElement();
    };
    side(QStringLiteral("left"), b.left);
    side(QStringLiteral("right"), b.right);
    side(QStringLiteral("top"), b.top);
    side(QStringLiteral("bottom"), b.bottom);
    w.writeEmptyElement(QStringLiteral("diagonal"));
    w.writeEndElement();
}

// Writes what differs from the defaults, leaving out empty strings, zeros and false flags.
// ReadAlignment turns the missing attributes back into the same values.
void WriteAlignment(XmlOut& w, const XAlignment& a)
{
    w.writeEmptyElement(QStringLiteral("alignment"));
    if (!a.horizontal.isEmpty())
        w.writeAttribute(QStringLiteral("horizontal"), a.horizontal);
    if (!a.vertical.isEmpty())
        w.writeAttribute(QStringLiteral("vertical"), a.vertical);
    if (a.rotation)
        w.writeAttribute(QStringLiteral("textRotation"), QString::number(a.rotation));
    if (a.wrap)
        w.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
    if (a.indent)
        w.writeAttribute(QStringLiteral("indent"), QString::number(a.indent));
    if (a.shrink)
        w.writeAttribute(QStringLiteral("shrinkToFit"), QStringLiteral("1"));
}

// Expects the reader on the start tag of the fill and leaves it at the end tag, as ReadList needs.
// A fill of another kind, such as a gradient, is passed over and gives a default XFill.
XFill ReadFill(QXmlStreamReader& r)
{
    XFill f;
    while (r.readNextStartElement()) {
        if (r.name() == u"patternFill") {
            const auto a = r.attributes();
            // Without the check, a missing attribute would replace the default pattern with an
            // empty string.
            if (a.hasAttribute("patternType"_L1))
                f.pattern = a.value("patternType"_L1).toString();
            while (r.readNextStartElement()) {
                if (r.name() == u"fgColor")
                    f.fg = ReadColor(AttributesOf(r.attributes()));
                else if (r.name() == u"bgColor")
                    f.bg = ReadColor(AttributesOf(r.attributes()));
                // The colour's attributes are read before this, since the skip moves the reader on
                // to the end tag. Without the skip the next call would meet that end tag and end
                // the loop after one colour.
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    return f;
}

XBorder ReadBorder(QXmlStreamReader& r)
{
    XBorder b;
    while (r.readNextStartElement()) {
        const QStringView n = r.name();
        // "start" and "end" are other names for the left and right sides. Diagonals and anything
        // else give no side and are skipped.
        XBorderSide* side = n == u"left" || n == u"start"  ? &b.left
                            : n == u"right" || n == u"end" ? &b.right
                            : n == u"top"                  ? &b.top
                            : n == u"bottom"               ? &b.bottom
                                                           : nullptr;
        if (!side) {
            r.skipCurrentElement();
            continue;
        }
        side->style = r.attributes().value("style"_L1).toString();
        // An explicit "none" becomes the same empty style that a missing attribute gives, so both
        // forms intern to one border and are written without a style.
        if (side->style == u"none")
            side->style.clear();
        while (r.readNextStartElement()) {
            if (r.name() == u"color")
                side->color = ReadColor(AttributesOf(r.attributes()));
            r.skipCurrentElement();
        }
    }
    return b;
}

// The default values "general" and "bottom" are stored as empty strings. A record that spells them
// out then equals one that leaves them out, and Write adds no alignment element for it.
XAlignment ReadAlignment(const QXmlStreamAttributes& a)
{
    XAlignment al;
    al.horizontal = a.value("horizontal"_L1).toString();
    if (al.horizontal == u"general")
        al.horizontal.clear();
    al.vertical = a.value("vertical"_L1).toString();
    if (al.vertical == u"bottom")
        al.vertical.clear();
    al.rotation = IntAttr(a, "textRotation"_L1, 0);
    al.wrap = BoolAttr(a, "wrapText"_L1, false);
    al.shrink = BoolAttr(a, "shrinkToFit"_L1, false);
    al.indent = IntAttr(a, "indent"_L1, 0);
    return al;
}

// Reads the children named `item` up to the end of their list; `read` must leave the reader at the
// end tag of its element. A list of exactly kFormats items is accepted, and one more sets
// `tooMany` and returns at once. The reader then stands in the middle of the list, so the caller
// has to stop instead of reading on.
template <typename T>
QList<T> ReadList(QXmlStreamReader& r, QStringView item, T (*read)(QXmlStreamReader&), bool* tooMany)
{
    QList<T> list;
    while (r.readNextStartElement()) {
        if (r.name() != item) {
            r.skipCurrentElement();
        } else if (list.size() < limits::kFormats) {
            list.append(read(r));
        } else {
            *tooMany = true;
            return list;
        }
    }
    return list;
}

} // namespace

void WriteColor(XmlOut& w, const QString& element, const XColor& c)
{
    if (!c.IsSet())
        return;
    w.writeEmptyElement(element);
    switch (c.kind) {
    case XColor::Kind::Auto: w.writeAttribute(QStringLiteral("auto"), QStringLiteral("1")); break;
    case XColor::Kind::Rgb:
        // Padding to eight digits keeps the alpha: 0x00FF0000 is written as "00FF0000". As
        // "FF0000" it would come back opaque, because ReadColor takes up to six digits as a colour
        // without alpha.
        w.writeAttribute(QStringLiteral("rgb"), QString::number(c.argb, 16).toUpper().rightJustified(8, u'0'));
        break;
    case XColor::Kind::Indexed: w.writeAttribute(QStringLiteral("indexed"), QString::number(c.index)); break;
    case XColor::Kind::Theme: w.writeAttribute(QStringLiteral("theme"), QString::number(c.index)); break;
    case XColor::Kind::None: break;
    }
    if (c.tint != 0)
        w.writeAttribute(QStringLiteral("tint"), NumberText(c.tint));
}

// The first usable attribute decides, in the order auto, rgb, theme, indexed. An auto that is
// false counts as absent, but an rgb that cannot be parsed gives no colour even if a theme
// follows.
XColor ReadColor(const AttributeValue& attribute)
{
    XColor c;
    if (const auto v = attribute("auto"_L1); v && BoolValue(*v)) {
        c.kind = XColor::Kind::Auto;
    } else if (const auto rgb = attribute("rgb"_L1)) {
        bool ok = false;
        c.argb = rgb->trimmed().toUInt(&ok, 16);
        // Six digits carry no alpha, so the colour is made opaque: "FF0000" becomes 0xFFFF0000,
        // while "80FF0000" keeps its alpha of 80.
        if (ok && rgb->trimmed().size() <= 6)
            c.argb |= 0xFF000000u;
        c.kind = ok ? XColor::Kind::Rgb : XColor::Kind::None;
    } else if (const auto theme = attribute("theme"_L1)) {
        c.kind = XColor::Kind::Theme;
        c.index = IntValue(*theme).value_or(0);
    } else if (const auto indexed = attribute("indexed"_L1)) {
        c.kind = XColor::Kind::Indexed;
        c.index = IntValue(*indexed).value_or(64);
    }
    // A tint means something only on top of a colour; a missing or unreadable one counts as 0.
    if (c.IsSet())
        c.tint = DoubleValue(attribute("tint"_L1).value_or(QString())).value_or(0);
    return c;
}

// Serves both the fonts of the style sheet and the properties of a text run. Size and name are
// written in every case, the other properties only when set.
void WriteFont(XmlOut& w, const QString& element, const XFont& f, bool runProperties)
{
    w.writeStartElement(element);
    if (f.bold)
        w.writeEmptyElement(QStringLiteral("b"));
    if (f.italic)
        w.writeEmptyElement(QStringLiteral("i"));
    if (f.strike)
        w.writeEmptyElement(QStringLiteral("strike"));
    if (!f.underline.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("u"));
        // A bare element already means a single underline, and ReadFontProperty reads it so; other
        // kinds need their value.
        if (f.underline != u"single")
            w.writeAttribute(kVal, f.underline);
    }
    if (!f.vertAlign.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("vertAlign"));
        w.writeAttribute(kVal, f.vertAlign);
    }
    w.writeEmptyElement(QStringLiteral("sz"));
    w.writeAttribute(kVal, NumberText(f.size));
    WriteColor(w, QStringLiteral("color"), f.color);
    // The two places name the font by different elements; ReadFontProperty accepts either.
    w.writeEmptyElement(runProperties ? QStringLiteral("rFont") : QStringLiteral("name"));
    w.writeAttribute(kVal, f.name);
    w.writeEndElement();
}

XFont ReadFont(QXmlStreamReader& r)
{
    XFont f;
    while (r.readNextStartElement()) {
        ReadFontProperty(f, r.name(), AttributesOf(r.attributes()));
        // ReadFontProperty looks at attributes alone and does not move the reader, so the step to
        // the end of the property is made here.
        r.skipCurrentElement();
    }
    return f;
}

// Applies one property element to the font and leaves the font as it was for an unknown name.
// Attributes come through a function, so the stream reader here and the tree nodes in
// ReadStringItem share one set of rules.
void ReadFontProperty(XFont& f, QStringView n, const AttributeValue& attribute)
{
    // Keeps a missing value apart from a given one: a bare b element turns bold on, while one with
    // the value 0 turns it off. For a size, a missing or unreadable value keeps the size the font
    // already has.
    const std::optional<QString> val = attribute(kVal);
    if (n == u"b")
        f.bold = !val || BoolValue(*val);
    else if (n == u"i")
        f.italic = !val || BoolValue(*val);
    else if (n == u"strike")
        f.strike = !val || BoolValue(*val);
    else if (n == u"u")
        f.underline = !val ? QStringLiteral("single") : *val == u"none" ? QString() : *val;
    else if (n == u"vertAlign")
        f.vertAlign = val && *val != u"baseline" ? *val : QString();
    else if (n == u"sz")
        f.size = DoubleValue(val.value_or(QString())).value_or(f.size);
    else if (n == u"color")
        f.color = ReadColor(attribute);
    else if (n == u"name" || n == u"rFont")
        f.name = val.value_or(QString());
}

// Empty for an id without a known code; ReadStyleSheet then keeps the default format of XStyle.
QString BuiltInNumberFormat(int id)
{
    return BuiltIns().value(id);
}

// Sets up the tables so that record 0 is the normal style, which Write relies on in several
// places.
StyleSheetWriter::StyleSheetWriter(const XStyle& normal)
{
    // Fills 0 and 1 are reserved by the format.
    m_fills.append(XFill{});
    m_fills.append(XFill{QStringLiteral("gray125"), {}, {}});
    // The reserved fills are entered in the index as well, so that a style using one of them gets
    // 0 or 1 and not a second copy.
    m_fillIndex.insert(m_fills[0], 0);
    m_fillIndex.insert(m_fills[1], 1);
    // Being first, the normal style gets record 0, font 0 and border 0. It also means that the
    // list of records is not empty when Write takes its first one.
    Intern(normal);
}

// List and index grow together, and the index holds each item's position in the list. Items are
// appended and not moved, so an index handed out earlier stays valid.
template <typename T>
int StyleSheetWriter::Add(QList<T>& list, QHash<T, int>& index, const T& item)
{
    const auto it = index.constFind(item);
    if (it != index.constEnd())
        return *it;
    list.append(item);
    index.insert(item, int(list.size() - 1));
    return int(list.size() - 1);
}

int StyleSheetWriter::NumberFormatId(const QString& code)
{
    const int builtIn = BuiltInId(code);
    if (builtIn >= 0)
        return builtIn;
    const auto it = m_numFmtIds.constFind(code);
    if (it != m_numFmtIds.constEnd())
        return *it;
    // Ids from 164 up are for custom formats. The first new code gets 164, the next 165, and a
    // repeat of the first gets 164 again from the lookup above.
    const int id = 164 + int(m_numFmts.size());
    m_numFmts.append({id, code});
    m_numFmtIds.insert(code, id);
    return id;
}

// Equal styles get the same index. If the normal style has no fill and the next style differs from
// it in bold alone, that style gets font 1, fill 0 and border 0, and so record 1.
int StyleSheetWriter::Intern(const XStyle& style)
{
    Xf xf;
    xf.numFmt = NumberFormatId(style.numberFormat);
    xf.font = Add(m_fonts, m_fontIndex, style.font);
    // All fills without a pattern go to reserved fill 0, even when they hold colours, so that
    // leftover colours make no extra entries.
    xf.fill = style.fill.pattern == u"none" ? 0 : Add(m_fills, m_fillIndex, style.fill);
    xf.border = Add(m_borders, m_borderIndex, style.border);
    // Alignment has no table of its own in the format; it is stored and written inside the record.
    xf.alignment = style.alignment;
    return Add(m_xfs, m_xfIndex, xf);
}

QByteArray StyleSheetWriter::Write() const
{
    QByteArray out;
    XmlOut w(&out);
    StartMainPart(w, QStringLiteral("styleSheet"));
    const auto count = [&](qsizetype n) { w.writeAttribute(QStringLiteral("count"), QString::number(n)); };
    // The section is left out when there is nothing to put in it; the other tables have at least
    // one entry from the constructor.
    if (!m_numFmts.isEmpty()) {
        w.writeStartElement(QStringLiteral("numFmts"));
        count(m_numFmts.size());
        for (const auto& [id, code] : m_numFmts) {
            w.writeEmptyElement(QStringLiteral("numFmt"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(id));
            w.writeAttribute(QStringLiteral("formatCode"), code);
        }
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("fonts"));
    count(m_fonts.size());
    for (const auto& f : m_fonts)
        WriteFont(w, QStringLiteral("font"), f, false);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("fills"));
    count(m_fills.size());
    for (const auto& f : m_fills)
        WriteFill(w, f);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("borders"));
    count(m_borders.size());
    for (const auto& b : m_borders)
        WriteBorder(w, b);
    w.writeEndElement();

    const auto xfAttributes = [&](const Xf& x) {
        w.writeAttribute(QStringLiteral("numFmtId"), QString::number(x.numFmt));
        w.writeAttribute(QStringLiteral("fontId"), QString::number(x.font));
        w.writeAttribute(QStringLiteral("fillId"), QString::number(x.fill));
        w.writeAttribute(QStringLiteral("borderId"), QString::number(x.border));
    };
    w.writeStartElement(QStringLiteral("cellStyleXfs"));
    count(1);
    w.writeEmptyElement(QStringLiteral("xf"));
    // The one base record is made from the pieces of the normal style, without its alignment.
    xfAttributes(m_xfs.first());
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("cellXfs"));
    count(m_xfs.size());
    const QString one = QStringLiteral("1");
    for (const auto& x : m_xfs) {
        w.writeStartElement(QStringLiteral("xf"));
        xfAttributes(x);
        // Refers to the single base record written above.
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        // Index 0 gets no apply flag. For font and border it is the piece of the normal style,
        // which the base record already names, and for fill it is the reserved empty one.
        if (x.numFmt)
            w.writeAttribute(QStringLiteral("applyNumberFormat"), one);
        if (x.font)
            w.writeAttribute(QStringLiteral("applyFont"), one);
        if (x.fill)
            w.writeAttribute(QStringLiteral("applyFill"), one);
        if (x.border)
            w.writeAttribute(QStringLiteral("applyBorder"), one);
        if (x.alignment != XAlignment{}) {
            w.writeAttribute(QStringLiteral("applyAlignment"), one);
            WriteAlignment(w, x.alignment);
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    // Gives the base record its name; xfId 0 ties the two together.
    w.writeStartElement(QStringLiteral("cellStyles"));
    count(1);
    w.writeEmptyElement(QStringLiteral("cellStyle"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
    w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Works in two passes: the tables are collected first and the indexes resolved once the whole part
// is read, so the order of the sections does not matter. On failure `error` is set and `out` keeps
// what it held.
bool ReadStyleSheet(const QString& part, const QByteArray& xml, QList<XStyle>* out, QString* error)
{
    QHash<int, QString> customFormats;
    QList<XFont> fonts;
    QList<XFill> fills;
    QList<XBorder> borders;
    // A record as it stands in the file: the indexes are unchecked until the last loop.
    struct RawXf {
        int numFmt = 0, font = 0, fill = 0, border = 0;
        XAlignment alignment;
    };
    QList<RawXf> xfs;
    bool tooMany = false;

    QXmlStreamReader r(xml);
    // A part without any root element does not stop here; the reader's own error reports it
    // further down.
    if (r.readNextStartElement() && r.name() != u"styleSheet") {
        *error = PartError(part, QStringLiteral("в ней нет таблицы стилей"));
        return false;
    }
    if (!r.hasError()) {
        while (r.readNextStartElement()) {
            const QStringView n = r.name();
            if (n == u"numFmts") {
                while (r.readNextStartElement()) {
                    if (r.name() == u"numFmt") {
                        const auto a = r.attributes();
                        // A later entry with the same id replaces an earlier one.
                        customFormats.insert(IntAttr(a, "numFmtId"_L1, -1), a.value("formatCode"_L1).toString());
                    }
                    r.skipCurrentElement();
                }
            } else if (n == u"fonts") {
                fonts = ReadList<XFont>(r, u"font", ReadFont, &tooMany);
            } else if (n == u"fills") {
                fills = ReadList<XFill>(r, u"fill", ReadFill, &tooMany);
            } else if (n == u"borders") {
                borders = ReadList<XBorder>(r, u"border", ReadBorder, &tooMany);
            } else if (n == u"cellXfs") {
                while (r.readNextStartElement()) {
                    if (r.name() != u"xf") {
                        r.skipCurrentElement();
                        continue;
                    }
                    if (xfs.size() >= limits::kFormats) {
                        tooMany = true;
                        // Leaves only the inner loop, with the reader still inside the section;
                        // the check after the sections returns before anything more is read.
                        break;
                    }
                    // Taken before the loop over the children, which moves the reader off this
                    // start tag.
                    const auto a = r.attributes();
                    // The apply flags are not consulted: an index counts whether or not its flag
                    // is set. A missing index is 0.
                    RawXf x{IntAttr(a, "numFmtId"_L1, 0),
                            IntAttr(a, "fontId"_L1, 0),
                            IntAttr(a, "fillId"_L1, 0),
                            IntAttr(a, "borderId"_L1, 0),
                            {}};
                    while (r.readNextStartElement()) {
                        if (r.name() == u"alignment")
                            x.alignment = ReadAlignment(r.attributes());
                        r.skipCurrentElement();
                    }
                    xfs.append(x);
                }
            } else {
                // The base records and named styles end up here too, so cell styles come from
                // cellXfs alone.
                r.skipCurrentElement();
            }
            if (tooMany) {
                *error =
                    limits::TooMany(part, QStringLiteral("форматов, шрифтов, заливок или границ"), limits::kFormats);
                return false;
            }
        }
    }
    // The loops end in the same way on broken XML as at a proper end, so without this check a part
    // cut off halfway would pass as complete.
    if (r.hasError()) {
        *error = PartError(part, r);
        return false;
    }
    // With no records at all, one default style is still given, so that index 0 has something to
    // point to.
    if (xfs.isEmpty())
        xfs.append(RawXf{});
    out->clear();
    out->reserve(xfs.size());
    for (const auto& x : xfs) {
        XStyle s;
        // A code from the file wins over the built-in one with the same id. Id 14 gives
        // "dd.mm.yyyy" unless the file defines its own 14, and an id known to neither gives an
        // empty code.
        const QString code =
            customFormats.contains(x.numFmt) ? customFormats.value(x.numFmt) : BuiltInNumberFormat(x.numFmt);
        if (!code.isEmpty())
            s.numberFormat = code;
        // An index outside its table, negative ones included, leaves the default in place: with
        // three fonts, 2 is the last that counts and 3 is ignored. The same goes for fills and
        // borders.
        if (x.font >= 0 && x.font < fonts.size())
            s.font = fonts[x.font];
        if (x.fill >= 0 && x.fill < fills.size())
            s.fill = fills[x.fill];
        if (x.border >= 0 && x.border < borders.size())
            s.border = borders[x.border];
        s.alignment = x.alignment;
        // One style goes out for each record, even when its references are bad, so that the
        // position in `out` stays equal to the record's index in the file.
        out->append(s);
    }
    return true;
}

} // namespace wb::xlsx
