/*
 * Translates cell formats between the workbook model and the records of the styles part, in both
 * directions, and converts column widths the same way. The style functions build on the font,
 * border side and colour functions, while border and alignment names go through shared tables that
 * serve writing and reading alike. Nothing here keeps state, so calls may come in any order. Round
 * trips are not exact everywhere: a value the other side has no form for falls back to a default
 * or a near match.
 */
#include "platform/workbook/XlsxCellFormats.h"

#include <cmath>
#include <utility>

#include "platform/workbook/Geometry.h"

namespace wb::xlsx {

namespace {

constexpr int kPaletteBase = 7; // file index of palette entry 0

// Returns the value of the first row holding the key, or the fallback. The scan is linear, so row
// order would decide between repeated keys.
template <typename A, typename B>
B Lookup(const std::initializer_list<std::pair<A, B>>& table, const A& key, const B& fallback)
{
    for (const auto& [a, b] : table)
        if (a == key)
            return b;
    return fallback;
}

// The same search from the value side. Two rows with one value would make the later key
// unreachable when reading.
template <typename A, typename B>
A Reverse(const std::initializer_list<std::pair<A, B>>& table, const B& key, const A& fallback)
{
    for (const auto& [a, b] : table)
        if (b == key)
            return a;
    return fallback;
}

// xlGeneral has no row: it is written as an empty name, and FromFileStyle turns an empty or
// unknown name back into xlGeneral.
const std::initializer_list<std::pair<int, QString>> kHorizontal = {
    {xlLeft, QStringLiteral("left")},
    {xlCenter, QStringLiteral("center")},
    {xlRight, QStringLiteral("right")},
    {xlFill, QStringLiteral("fill")},
    {xlJustify, QStringLiteral("justify")},
    {xlCenterAcrossSelection, QStringLiteral("centerContinuous")},
    {xlDistributed, QStringLiteral("distributed")},
};

// xlBottom is left out in the same way and comes back as the fallback in FromFileStyle.
const std::initializer_list<std::pair<int, QString>> kVertical = {
    {xlTop, QStringLiteral("top")},
    {xlCenter, QStringLiteral("center")},
    {xlJustify, QStringLiteral("justify")},
    {xlDistributed, QStringLiteral("distributed")},
};

// Line style and weight of the model against the file's border styles.
const std::initializer_list<std::pair<std::pair<int, int>, QString>> kBorderStyles = {
    {{xlContinuous, xlThin}, QStringLiteral("thin")},
    {{xlContinuous, xlHairline}, QStringLiteral("hair")},
    {{xlContinuous, xlMedium}, QStringLiteral("medium")},
    {{xlContinuous, xlThick}, QStringLiteral("thick")},
    {{xlDash, xlThin}, QStringLiteral("dashed")},
    {{xlDash, xlMedium}, QStringLiteral("mediumDashed")},
    {{xlDot, xlThin}, QStringLiteral("dotted")},
    {{xlDouble, xlThick}, QStringLiteral("double")},
    {{xlDashDot, xlThin}, QStringLiteral("dashDot")},
    {{xlDashDot, xlMedium}, QStringLiteral("mediumDashDot")},
    {{xlDashDotDot, xlThin}, QStringLiteral("dashDotDot")},
    {{xlDashDotDot, xlMedium}, QStringLiteral("mediumDashDotDot")},
    {{xlSlantDashDot, xlMedium}, QStringLiteral("slantDashDot")},
};

// Tries the exact pair of line style and weight, then the line style alone. The second pass takes
// the first row of that style, so the order of kBorderStyles matters: xlDash with xlHairline has
// no exact row and becomes "dashed", which stands before "mediumDashed".
QString BorderStyle(const Border& b)
{
    if (b.IsNone())
        return {};
    for (const auto& [key, style] : kBorderStyles)
        if (key.first == b.lineStyle && key.second == b.weight)
            return style;
    // Weights a style has no form for take the style's nearest one.
    for (const auto& [key, style] : kBorderStyles)
        if (key.first == b.lineStyle)
            return b.lineStyle == xlContinuous ? QStringLiteral("thin") : style;
    // A line style missing from the table still gives a line, so the border is not lost.
    return QStringLiteral("thin");
}

XBorderSide ToFileSide(const Border& b)
{
    XBorderSide s;
    s.style = BorderStyle(b);
    // Automatic is spelt out as an auto colour here, because ToFileColor returns a default XColor
    // for it. A side without a style gets no colour.
    if (!s.style.isEmpty())
        s.color = b.color.kind == Color::Kind::Automatic ? XColor::Auto() : ToFileColor(b.color);
    return s;
}

Border FromFileSide(const XBorderSide& s)
{
    Border b;
    // Without a style name there is no line, and a colour given for the side is ignored.
    if (s.style.isEmpty())
        return b;
    // An unknown style name reads as a thin continuous line.
    const auto key = Reverse(kBorderStyles, s.style, std::pair{xlContinuous, xlThin});
    b.lineStyle = key.first;
    b.weight = key.second;
    b.color = FromFileColor(s.color);
    return b;
}

} // namespace

XColor ToFileColor(const Color& c)
{
    switch (c.kind) {
    case Color::Kind::Automatic: return {};
    case Color::Kind::Rgb: {
        // The model keeps red in the lowest byte, the file keeps blue there and an opaque alpha on
        // top: 0x0000FF, pure red, becomes 0xFFFF0000.
        const quint32 r = c.value & 0xFF, g = (c.value >> 8) & 0xFF, b = (c.value >> 16) & 0xFF;
        return XColor::Rgb(0xFF000000u | (r << 16) | (g << 8) | b);
    }
    case Color::Kind::Indexed: return XColor::Indexed(c.value + kPaletteBase);
    case Color::Kind::Theme: return XColor::Theme(c.value - 1, c.tint);
    }
    return {};
}

Color FromFileColor(const XColor& c)
{
    switch (c.kind) {
    case XColor::Kind::None:
    case XColor::Kind::Auto: return Color::Automatic();
    case XColor::Kind::Rgb: {
        const int r = int((c.argb >> 16) & 0xFF), g = int((c.argb >> 8) & 0xFF), b = int(c.argb & 0xFF);
        // Undoes the packing of ToFileColor and drops the alpha: 0xFFFF0000 has r = 255 and gives
        // 255.
        return Color::Rgb(r + 256 * g + 65536 * b);
    }
    case XColor::Kind::Indexed:
        // 0..7 repeat the first palette entries; 64 and up are the system's
        // foreground and background.
        if (c.index < 8)
            return Color::Indexed(c.index + 1);
        // 8 gives 1 and 63 gives 56, the reverse of the shift in ToFileColor.
        if (c.index <= 63)
            return Color::Indexed(c.index - kPaletteBase);
        return Color::Automatic();
    case XColor::Kind::Theme: return Color::Theme(c.index + 1, c.tint);
    }
    return Color::Automatic();
}

XFont ToFileFont(const Font& f)
{
    XFont x;
    x.name = f.name;
    x.size = f.size;
    x.bold = f.bold;
    x.italic = f.italic;
    x.strike = f.strikethrough;
    // Any underline other than none is written as "single", so it reads back as
    // xlUnderlineStyleSingle.
    if (f.underline != xlUnderlineStyleNone)
        x.underline = QStringLiteral("single");
    // The file has one field for both flags; subscript wins if both are set.
    if (f.subscript)
        x.vertAlign = QStringLiteral("subscript");
    else if (f.superscript)
        x.vertAlign = QStringLiteral("superscript");
    x.color = ToFileColor(f.color);
    return x;
}

Font FromFileFont(const XFont& x)
{
    Font f;
    f.name = x.name;
    f.size = x.size;
    f.bold = x.bold;
    f.italic = x.italic;
    f.strikethrough = x.strike;
    f.underline = x.underline.isEmpty() ? xlUnderlineStyleNone : xlUnderlineStyleSingle;
    f.subscript = x.vertAlign == u"subscript";
    f.superscript = x.vertAlign == u"superscript";
    f.color = FromFileColor(x.color);
    return f;
}

XStyle ToFileStyle(const CellFormat& f)
{
    XStyle s;
    s.numberFormat = f.numberFormat;
    s.font = ToFileFont(f.font);
    // An automatic interior means no fill, so the default one stays. A solid fill shows its
    // foreground, which is why the cell's colour goes there and not into the background.
    if (f.interior.kind != Color::Kind::Automatic)
        s.fill = {QStringLiteral("solid"), ToFileColor(f.interior), XColor::Indexed(64)};
    s.border.left = ToFileSide(f.borders[SideLeft]);
    s.border.top = ToFileSide(f.borders[SideTop]);
    s.border.right = ToFileSide(f.borders[SideRight]);
    s.border.bottom = ToFileSide(f.borders[SideBottom]);
    const Alignment& a = f.alignment;
    s.alignment.horizontal = Lookup(kHorizontal, a.horizontal, QString());
    s.alignment.vertical = Lookup(kVertical, a.vertical, QString());
    // Downward angles are stored past 90: -45 becomes 135, and FromFileStyle gets it back as 90 -
    // 135.
    s.alignment.rotation = a.orientation >= 0 ? a.orientation : 90 - a.orientation;
    s.alignment.wrap = a.wrapText;
    s.alignment.shrink = a.shrinkToFit;
    s.alignment.indent = a.indentLevel;
    return s;
}

CellFormat FromFileStyle(const XStyle& s)
{
    CellFormat f;
    f.numberFormat = s.numberFormat;
    f.font = FromFileFont(s.font);
    // Other patterns are reduced to their foreground colour, or to palette entry 1 when they name
    // none.
    if (s.fill.pattern != u"none" && s.fill.pattern != u"gray125")
        f.interior = s.fill.fg.IsSet() ? FromFileColor(s.fill.fg) : Color::Indexed(1);
    f.borders[SideLeft] = FromFileSide(s.border.left);
    f.borders[SideTop] = FromFileSide(s.border.top);
    f.borders[SideRight] = FromFileSide(s.border.right);
    f.borders[SideBottom] = FromFileSide(s.border.bottom);
    const XAlignment& a = s.alignment;
    f.alignment.horizontal = Reverse(kHorizontal, a.horizontal, int(xlGeneral));
    f.alignment.vertical = Reverse(kVertical, a.vertical, int(xlBottom));
    // 255 is text stacked letter over letter; the model shows it upright.
    f.alignment.orientation = a.rotation <= 90 ? a.rotation : a.rotation <= 180 ? 90 - a.rotation : 0;
    f.alignment.wrapText = a.wrap;
    f.alignment.shrinkToFit = a.shrink;
    f.alignment.indentLevel = a.indent;
    return f;
}

double FileColumnWidth(double characters)
{
    const double padding = 5.0 / Geometry::kMaxDigitWidth;
    return characters >= 1 ? characters + padding : characters * (1 + padding);
}

double ModelColumnWidth(double fileWidth)
{
    const double padding = 5.0 / Geometry::kMaxDigitWidth;
    // The branch point is 1 + padding, the file width of one character, so each width is undone by
    // the formula that made it.
    const double characters = fileWidth >= 1 + padding ? fileWidth - padding : fileWidth / (1 + padding);
    // Two decimals absorb the floating-point residue of the division and subtraction.
    return std::round(characters * 100) / 100;
}

} // namespace wb::xlsx
