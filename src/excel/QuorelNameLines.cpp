// Name lines cut to the name column of a formed specification.
#include "excel/clsQuorel.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include "platform/workbook/Geometry.h"

namespace {

// The room a cell keeps between its text and its lines, both sides.
constexpr double kCellMargins = 6;

} // namespace

double clsQuorel::SheetTextPoints(const QString& sText, const QString& sFontName)
{
    const double dSize = SheetFontSize(sFontName);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        wb::Font font;
        font.name = sFontName;
        font.size = dSize;
        return wb::Geometry::TextWidthPoints(sText, font);
    }
    QFont font(sFontName);
    font.setPointSizeF(dSize);
    // A device of 72 dots per inch measures in points.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    return QFontMetricsF(font, &device).horizontalAdvance(sText);
}

QStringList clsQuorel::NameLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec)
{
    const double dRoom = (bGroupSpec ? NameColumnPointsSPB() : NameColumnPointsA4()) - kCellMargins;
    const auto fits = [&](const QString& s) { return SheetTextPoints(s, sFontName) <= dRoom; };
    if (fits(sLine))
        return {sLine};
    QStringList lines;
    for (const QString& sWord : sLine.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fits(lines.last() + u' ' + sWord))
            lines.last() += u' ' + sWord;
        else
            lines << sWord;
    }
    return lines.isEmpty() ? QStringList{sLine} : lines;
}
