#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <array>

#include "platform/workbook/Constants.h"

namespace wb {

// A colour as the spreadsheet keeps it: automatic, an RGB value, an index
// into the 56-colour palette, or a theme colour with a tint. RGB values use
// the spreadsheet's numbering: red + 256 * green + 65536 * blue.
struct Color {
    enum class Kind : quint8 { Automatic, Rgb, Indexed, Theme };
    Kind kind = Kind::Automatic;
    int value = 0;
    double tint = 0;

    static Color Automatic() { return {}; }
    static Color Rgb(int rgb) { return {Kind::Rgb, rgb & 0xFFFFFF, 0}; }
    static Color Indexed(int index) { return {Kind::Indexed, index, 0}; }
    static Color Theme(int theme, double tint = 0) { return {Kind::Theme, theme, tint}; }

    // The RGB value shown; `automatic` is what an automatic colour shows.
    int ToRgb(int automatic) const;
    // The palette index: the nearest one for RGB and theme colours;
    // `automatic` for an automatic colour.
    int ToIndex(int automatic) const;

    bool operator==(const Color&) const = default;
};

// The default palette (index 1..56) and the standard theme (1..12) in the
// spreadsheet's numbering; -1 out of range.
int PaletteRgb(int index);
int ThemeRgb(int theme);
int NearestPaletteIndex(int rgb);

struct Font {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false;
    bool italic = false;
    int underline = xlUnderlineStyleNone;
    bool strikethrough = false;
    bool subscript = false;
    bool superscript = false;
    Color color;
    bool operator==(const Font&) const = default;
};

struct Alignment {
    int horizontal = xlGeneral;
    int vertical = xlBottom;
    int orientation = 0; // degrees -90..90
    bool wrapText = false;
    bool shrinkToFit = false;
    int indentLevel = 0;
    bool addIndent = false;
    bool operator==(const Alignment&) const = default;
};

struct Border {
    int lineStyle = xlLineStyleNone;
    int weight = xlThin;
    Color color;
    bool IsNone() const { return lineStyle == xlLineStyleNone; }
    bool operator==(const Border&) const = default;
};

// The sides of one cell.
enum Side { SideLeft = 0, SideTop = 1, SideRight = 2, SideBottom = 3 };

// Everything a cell shows besides its content. A value type: cells share
// equal formats through the workbook's StyleTable.
struct CellFormat {
    QString numberFormat = QStringLiteral("General");
    Font font;
    Alignment alignment;
    Color interior; // automatic: no fill
    std::array<Border, 4> borders;
    bool operator==(const CellFormat&) const = default;
};

size_t qHash(const Color& c, size_t seed = 0);
size_t qHash(const Font& f, size_t seed = 0);
size_t qHash(const CellFormat& f, size_t seed = 0);

// The formats of one workbook, each kept once. Index 0 is the default
// format; indexes stay valid for the workbook's life.
class StyleTable {
public:
    StyleTable();
    quint32 Intern(const CellFormat& f);
    const CellFormat& At(quint32 index) const;
    int Count() const { return int(m_formats.size()); }

private:
    QList<CellFormat> m_formats;
    QHash<CellFormat, quint32> m_index;
};

} // namespace wb
