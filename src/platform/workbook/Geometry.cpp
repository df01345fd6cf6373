/*
 * Converts column widths between characters, whole pixels and points, and sizes text from fixed
 * digit metrics. On-screen measures round to whole pixels first, so their points are multiples of
 * 0.75, while printed and text widths skip that rounding. CharactersForPoints reverses
 * ColumnPoints to two decimals.
 */
#include "platform/workbook/Geometry.h"

#include <QStringList>
#include <cmath>

#include "platform/workbook/XlsxCellFormats.h"

namespace wb::Geometry {

int ColumnPixels(double characters)
{
    if (characters <= 0)
        return 0;
    // Below one character the 5 pixels of padding shrink with the width; both formulas give 12
    // pixels at exactly 1. A width of 8.43 gives 59 + 5 = 64 pixels.
    if (characters < 1)
        return int(std::floor(characters * (kMaxDigitWidth + 5) + 0.5));
    return int(std::floor(characters * kMaxDigitWidth + 0.5)) + 5;
}

double ColumnPoints(double characters)
{
    return ColumnPixels(characters) * kPointsPerPixel;
}

double CharactersForPoints(double points)
{
    const int px = int(std::floor(points / kPointsPerPixel + 0.5));
    if (px <= 0)
        return 0;
    if (px < kMaxDigitWidth + 5)
        return std::round(double(px) / (kMaxDigitWidth + 5) * 100) / 100;
    return std::round(double(px - 5) / kMaxDigitWidth * 100) / 100;
}

double RowHeightOnScreen(double points)
{
    return std::floor(points / kPointsPerPixel + 0.5) * kPointsPerPixel;
}

double PrintedColumnPoints(double characters)
{
    // Measured on its printed pages: 1.953 mm a unit, against the
    // screen's 7 pixels (5.25 points).
    constexpr double kPrintedDigitPoints = 5.537;
    return xlsx::FileColumnWidth(characters) * kPrintedDigitPoints;
}

double TextWidthPoints(const QString& text, const Font& font)
{
    double widest = 0;
    for (const QString& line : text.split(u'\n')) {
        double w = line.size() * kMaxDigitWidth * kPointsPerPixel * font.size / 11.0;
        if (font.bold)
            w *= 1.1;
        widest = std::max(widest, w);
    }
    return widest;
}

double LineHeightPoints(const Font& font)
{
    // Size 10 gives 13.64 points, which rounds to 18 pixels, or 13.5 points.
    return RowHeightOnScreen(font.size * 15.0 / 11.0);
}

} // namespace wb::Geometry
