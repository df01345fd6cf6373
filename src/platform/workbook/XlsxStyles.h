#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/workbook/XlsxXml.h"

// Cell formats as the styles part keeps them (the X types hold the file's
// own values), and the table that writes each font, fill, border, number
// format and cell format once.
namespace wb::xlsx {

struct XColor {
    enum class Kind : quint8 { None, Auto, Rgb, Indexed, Theme };
    Kind kind = Kind::None;
    quint32 argb = 0; // Rgb: alpha, red, green, blue
    int index = 0;    // Indexed: the file's index (64: system foreground); Theme: the file's theme slot
    double tint = 0;

    static XColor Auto() { return {Kind::Auto, 0, 0, 0}; }
    static XColor Rgb(quint32 argb, double tint = 0) { return {Kind::Rgb, argb, 0, tint}; }
    static XColor Indexed(int index) { return {Kind::Indexed, 0, index, 0}; }
    static XColor Theme(int slot, double tint = 0) { return {Kind::Theme, 0, slot, tint}; }
    bool IsSet() const { return kind != Kind::None; }
    bool operator==(const XColor&) const = default;
};

struct XFont {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QString underline; // empty: none; "single", "double" ...
    QString vertAlign; // empty: baseline; "subscript", "superscript"
    XColor color;
    bool operator==(const XFont&) const = default;
};

struct XFill {
    QString pattern = QStringLiteral("none"); // "none", "solid", "gray125" ...
    XColor fg;
    XColor bg;
    bool operator==(const XFill&) const = default;
};

struct XBorderSide {
    QString style; // empty: no line; "thin", "medium", "thick", "hair", "dashed" ...
    XColor color;
    bool operator==(const XBorderSide&) const = default;
};

struct XBorder {
    XBorderSide left, right, top, bottom;
    bool operator==(const XBorder&) const = default;
};

struct XAlignment {
    QString horizontal; // empty: general
    QString vertical;   // empty: bottom
    int rotation = 0;   // 0..90 counter-clockwise, 91..180 clockwise by value - 90
    bool wrap = false;
    bool shrink = false;
    int indent = 0;
    bool operator==(const XAlignment&) const = default;
};

// One cell format in full.
struct XStyle {
    QString numberFormat = QStringLiteral("General");
    XFont font;
    XFill fill;
    XBorder border;
    XAlignment alignment;
    bool operator==(const XStyle&) const = default;
};

size_t qHash(const XColor& c, size_t seed = 0);
size_t qHash(const XFont& f, size_t seed = 0);
size_t qHash(const XFill& f, size_t seed = 0);
size_t qHash(const XBorder& b, size_t seed = 0);
size_t qHash(const XAlignment& a, size_t seed = 0);

// Colours and fonts as elements: <color rgb="FF0000FF"/>, and a font as the
// styles part writes it (<name>) or as a text run's properties (<rFont>).
void WriteColor(XmlOut& w, const QString& element, const XColor& c);
XColor ReadColor(const AttributeValue& attribute);
void WriteFont(XmlOut& w, const QString& element, const XFont& f, bool runProperties);
// Reads the children of the current font or run-properties element.
XFont ReadFont(QXmlStreamReader& r);
// One child of a font or run-properties element (<b/>, <sz val="11"/> ...).
void ReadFontProperty(XFont& f, QStringView element, const AttributeValue& attribute);

// The code of a built-in number format; empty for an id that is none.
QString BuiltInNumberFormat(int id);

// Collects the cell formats of a workbook being saved. Format 0 is the one
// given at construction (the workbook's default).
class StyleSheetWriter {
public:
    explicit StyleSheetWriter(const XStyle& normal = {});
    // The cell format index (the s attribute of a cell) for a format.
    int Intern(const XStyle& style);
    int Count() const { return int(m_xfs.size()); }
    QByteArray Write() const;

private:
    struct Xf {
        int numFmt = 0, font = 0, fill = 0, border = 0;
        XAlignment alignment;
        bool operator==(const Xf&) const = default;
    };
    friend size_t qHash(const Xf& x, size_t seed) noexcept;
    template <typename T>
    static int Add(QList<T>& list, QHash<T, int>& index, const T& item);
    int NumberFormatId(const QString& code);

    QList<XFont> m_fonts;
    QHash<XFont, int> m_fontIndex;
    QList<XFill> m_fills;
    QHash<XFill, int> m_fillIndex;
    QList<XBorder> m_borders;
    QHash<XBorder, int> m_borderIndex;
    QList<std::pair<int, QString>> m_numFmts; // custom formats, ids from 164
    QHash<QString, int> m_numFmtIds;
    QList<Xf> m_xfs;
    QHash<Xf, int> m_xfIndex;
};

// The cell formats of a styles part in the order of their index, each
// resolved in full. Indexes the part does not define read as format 0.
bool ReadStyleSheet(const QString& part, const QByteArray& xml, QList<XStyle>* out, QString* error);

} // namespace wb::xlsx
