/*
 * Builds a complete DXF document in memory as a run of code and value pairs. DxfOf writes a header
 * with the limits and extents, then one entity for each line and text, and returns the collected
 * bytes. DxfWriter formats the pairs, TextBytes encodes the strings, and DrawnWidth supplies the
 * measure for narrowing a text.
 */
#include "platform/cadhost/DxfFile.h"

#include <numbers>

#include "app/Cp1251.h"
#include "platform/cadhost/DrawingType.h"

namespace cadhost {
namespace {

class DxfWriter {
public:
    void Pair(int code, const QByteArray& value)
    {
        // The code is padded to three places, so 8 goes out as two spaces and "8".
        m_bytes += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
    }
    // Fixed notation with six decimals, so no value comes out with an exponent.
    void Pair(int code, double value) { Pair(code, QByteArray::number(value, 'f', 6)); }
    void Point(int code, const QPointF& point)
    {
        // x, y and z take codes ten apart: a line's second point, code 11, fills 11, 21 and 31.
        Pair(code, point.x());
        Pair(code + 10, point.y());
        Pair(code + 20, 0.0);
    }
    QByteArray Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A text in the code page: a character outside it as one \U+ code of the
// whole character (also beyond U+FFFF), a percent sign of a run of two or
// more as "%%%", so that no reader takes "%%d" for a control code.
QByteArray TextBytes(const QString& text)
{
    QByteArray bytes;
    // UCS-4 makes a surrogate pair one element, hence one code.
    const QList<uint> chars = text.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const uint c = chars.at(i);
        if (c == u'%') {
            // "50%" keeps its single sign, while both signs of "%%d" are tripled.
            const bool inRun = (i > 0 && chars.at(i - 1) == u'%') || (i + 1 < chars.size() && chars.at(i + 1) == u'%');
            bytes += inRun ? "%%%" : "%";
            continue;
        }
        const char32_t c32 = c;
        const QString one = QString::fromUcs4(&c32, 1);
        const QByteArray encoded = Cp1251::Encode(one);
        // A '?' in the encoded bytes marks a character the code page lacks, so a real question
        // mark has to be exempted.
        if (c != u'?' && encoded.contains('?'))
            bytes += "\\U+" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
        else
            bytes += encoded;
    }
    return bytes;
}

} // namespace

QByteArray DxfOf(const QRectF& limits, const QList<QLineF>& lines, const QList<DrawnText>& texts)
{
    DxfWriter dxf;
    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "HEADER");
    dxf.Pair(9, "$ACADVER");
    dxf.Pair(1, "AC1009");
    dxf.Pair(9, "$DWGCODEPAGE");
    dxf.Pair(3, "ANSI_1251");
    dxf.Pair(9, "$LIMMIN");
    dxf.Pair(10, limits.left());
    // With y up, QRectF's top is the smaller y and so the lower limit.
    dxf.Pair(20, limits.top());
    dxf.Pair(9, "$LIMMAX");
    dxf.Pair(10, limits.right());
    dxf.Pair(20, limits.bottom());
    dxf.Pair(9, "$EXTMIN");
    dxf.Point(10, limits.topLeft());
    dxf.Pair(9, "$EXTMAX");
    dxf.Point(10, limits.bottomRight());
    dxf.Pair(0, "ENDSEC");
    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "ENTITIES");
    for (const QLineF& line : lines) {
        dxf.Pair(0, "LINE");
        dxf.Pair(8, "0");
        dxf.Point(10, line.p1());
        dxf.Point(11, line.p2());
    }
    for (const DrawnText& text : texts) {
        dxf.Pair(0, "TEXT");
        dxf.Pair(8, "0");
        dxf.Point(10, text.start);
        dxf.Pair(40, text.height);
        dxf.Pair(1, TextBytes(text.text));
        // Angles are held in radians and written in degrees: pi/2 becomes 90.
        if (text.angle != 0)
            dxf.Pair(50, text.angle * 180 / std::numbers::pi);
        // Narrowed into its room as on the sheet's pages.
        if (const double width = DrawnWidth(text.text, text.height); text.room > 0 && width > text.room)
            dxf.Pair(41, text.room / width);
    }
    dxf.Pair(0, "ENDSEC");
    dxf.Pair(0, "EOF");
    return dxf.Bytes();
}

} // namespace cadhost
