/*
 * Resolves the four kinds of colour to RGB numbers or palette indexes, and keeps each distinct
 * cell format once. Both colour tables are written as 0xRRGGBB and pass through FromRrggbb on the
 * way out, so callers see red in the lowest byte. Color::ToIndex feeds the result of Color::ToRgb
 * to the nearest-colour search. StyleTable finds formats by hash and then by equality, so qHash
 * and operator== must agree on what is equal.
 */
#include "platform/workbook/Styles.h"

#include <cmath>
#include <cstring>

namespace wb {

namespace {

// Palette as 0xRRGGBB, index 1..56.
constexpr int kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Standard theme as 0xRRGGBB in the spreadsheet's theme numbering: 1 the
// first background (white), 2 the first text colour (black), ...
constexpr int kTheme[12] = {
    0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31,
    0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72,
};

// Swaps the outer bytes: 0xFF6600 gives 255 + 102 * 256 + 0 = 26367.
int FromRrggbb(int c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r + g * 256 + b * 65536;
}

// Moves each channel on its own, towards 0 for a negative tint and towards 255 for a positive one:
// 100 with tint 0.5 gives 100 + 155 * 0.5 = 177.5, rounded to 178.
int Tinted(int rgb, double tint)
{
    if (tint == 0)
        return rgb;
    int out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = (rgb >> shift) & 0xFF;
        const double t = tint < 0 ? c * (1 + tint) : c + (255 - c) * tint;
        // Without the clamp a tint beyond -1..1 would wrap round in the byte mask.
        out |= (int(std::lround(qBound(0.0, t, 255.0))) & 0xFF) << shift;
    }
    return out;
}

} // namespace

int PaletteRgb(int index)
{
    return index >= 1 && index <= 56 ? FromRrggbb(kPalette[index - 1]) : -1;
}

int ThemeRgb(int theme)
{
    return theme >= 1 && theme <= 12 ? FromRrggbb(kTheme[theme - 1]) : -1;
}

int NearestPaletteIndex(int rgb)
{
    int best = 1;
    long bestDistance = -1;
    for (int i = 1; i <= 56; ++i) {
        const int p = PaletteRgb(i);
        long d = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const long delta = long((rgb >> shift) & 0xFF) - long((p >> shift) & 0xFF);
            d += delta * delta;
        }
        // Strictly less, so the lowest index wins among repeated colours: pure blue gives 5, not
        // 32.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int Color::ToRgb(int automatic) const
{
    switch (kind) {
    case Kind::Automatic: return automatic;
    case Kind::Rgb: return value;
    case Kind::Indexed: return PaletteRgb(value) < 0 ? automatic : PaletteRgb(value);
    case Kind::Theme: return ThemeRgb(value) < 0 ? automatic : Tinted(ThemeRgb(value), tint);
    }
    return automatic;
}

int Color::ToIndex(int automatic) const
{
    switch (kind) {
    case Kind::Automatic: return automatic;
    // The stored index goes back as it is, even outside 1..56.
    case Kind::Indexed: return value;
    case Kind::Rgb:
    case Kind::Theme: return NearestPaletteIndex(ToRgb(0));
    }
    return automatic;
}

size_t qHash(const Color& c, size_t seed)
{
    return qHashMulti(seed, int(c.kind), c.value, c.tint);
}

size_t qHash(const Font& f, size_t seed)
{
    return qHashMulti(seed, f.name, f.size, f.bold, f.italic, f.underline, f.strikethrough, f.subscript, f.superscript,
                      f.color);
}

size_t qHash(const CellFormat& f, size_t seed)
{
    // A format is hashed whenever it is interned: the fields besides the
    // texts go into one block hashed at once instead of one by one.
    // Font size, flags and colour (4); alignment (3); interior (2); each
    // border's line and colour (3).
    std::array<quint64, 9 + 3 * std::tuple_size_v<decltype(CellFormat::borders)>> block;
    // Every slot must be filled, as qHashBits reads the whole block: 4 + 3 + 2 + 4 * 3 = 21. A new
    // field of CellFormat needs its slot here and in the size above.
    size_t n = 0;
    // Equal numbers give equal bits: 0 and -0 alike.
    const auto number = [&](double d) {
        d += 0.0;
        std::memcpy(&block[n++], &d, sizeof d);
    };
    const auto color = [&](const Color& c) {
        // The quint32 cast stops a negative value from extending its sign over the kind in the
        // upper half.
        block[n++] = quint64(c.kind) << 32 | quint32(c.value);
        number(c.tint);
    };
    const Font& font = f.font;
    number(font.size);
    block[n++] = quint64(quint32(font.underline)) << 32 | font.bold | font.italic << 1 | font.strikethrough << 2
                 | font.subscript << 3 | font.superscript << 4;
    color(font.color);
    const Alignment& a = f.alignment;
    block[n++] = quint64(quint32(a.horizontal)) << 32 | quint32(a.vertical);
    block[n++] = quint64(quint32(a.orientation)) << 32 | quint32(a.indentLevel);
    block[n++] = a.wrapText | a.shrinkToFit << 1 | a.addIndent << 2;
    color(f.interior);
    for (const Border& b : f.borders) {
        block[n++] = quint64(quint32(b.lineStyle)) << 32 | quint32(b.weight);
        color(b.color);
    }
    return qHashBits(block.data(), sizeof block, qHashMulti(seed, f.numberFormat, font.name));
}

StyleTable::StyleTable()
{
    // Makes the default format index 0, which At falls back on.
    Intern(CellFormat());
}

quint32 StyleTable::Intern(const CellFormat& f)
{
    const auto it = m_index.constFind(f);
    if (it != m_index.constEnd())
        return *it;
    // The index is the size before the append; as formats are only ever appended, it keeps its
    // meaning within this table.
    const quint32 i = quint32(m_formats.size());
    m_formats.append(f);
    m_index.insert(f, i);
    return i;
}

// An index out of range yields the default format. The reference points into the list, whose
// elements a later Intern may move, so don't hold it across one.
const CellFormat& StyleTable::At(quint32 index) const
{
    return index < quint32(m_formats.size()) ? m_formats[index] : m_formats[0];
}

} // namespace wb
