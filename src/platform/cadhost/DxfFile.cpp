#include "platform/cadhost/DxfFile.h"

#include <numbers>

#include "app/Cp1251.h"

namespace cadhost {
namespace {

class DxfWriter {
public:
    void Pair(int code, const QByteArray& value)
    {
        m_bytes += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
    }
    void Pair(int code, double value) { Pair(code, QByteArray::number(value, 'f', 6)); }
    void Point(int code, const QPointF& point)
    {
        Pair(code, point.x());
        Pair(code + 10, point.y());
        Pair(code + 20, 0.0);
    }
    QByteArray Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray TextBytes(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const QByteArray encoded = Cp1251::Encode(QString(c));
        if (encoded == "?" && c != u'?')
            bytes += "\\U+" + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
        else
            bytes += encoded;
    }
    return bytes;
}

} // namespace

QByteArray DxfOf(const QList<QLineF>& lines, const QList<DrawnText>& texts)
{
    QRectF extents;
    for (const QLineF& line : lines)
        extents |= QRectF(line.p1(), line.p2()).normalized().adjusted(0, 0, 1e-9, 1e-9);
    for (const DrawnText& text : texts)
        extents |= QRectF(text.start, QSizeF(1e-9, 1e-9));

    DxfWriter dxf;
    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "HEADER");
    dxf.Pair(9, "$ACADVER");
    dxf.Pair(1, "AC1009");
    dxf.Pair(9, "$DWGCODEPAGE");
    dxf.Pair(3, "ANSI_1251");
    dxf.Pair(9, "$EXTMIN");
    dxf.Point(10, extents.topLeft());
    dxf.Pair(9, "$EXTMAX");
    dxf.Point(10, extents.bottomRight());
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
        if (text.angle != 0)
            dxf.Pair(50, text.angle * 180 / std::numbers::pi);
    }
    dxf.Pair(0, "ENDSEC");
    dxf.Pair(0, "EOF");
    return dxf.Bytes();
}

} // namespace cadhost
