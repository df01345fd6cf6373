#pragma once
#include <QString>

#include "platform/workbook/Styles.h"

namespace wb {

// The fixed geometry of the model, as the spreadsheet lays out a sheet for
// its default font (Calibri 11, maximum digit width 7 pixels) at 96 dots per
// inch: positions and sizes in points, column widths in characters.
namespace Geometry {

constexpr double kDefaultRowHeight = 15;
constexpr double kStandardColumnWidth = 8.43;
constexpr int kMaxDigitWidth = 7;
constexpr double kMaxRowHeight = 409;
constexpr double kMaxColumnWidth = 255;
constexpr double kPointsPerPixel = 0.75;

// A column width in characters as whole pixels, and as points.
int ColumnPixels(double characters);
double ColumnPoints(double characters);
// The character width whose column is `points` wide (whole pixels).
double CharactersForPoints(double points);
// Row heights are kept in whole pixels: 26 points become 26.25.
double RowHeightOnScreen(double points);
// A column as the spreadsheet program prints the saved workbook: the
// file's width (characters and the cell padding) times the default font's
// digit, which it measures unrounded where the screen takes whole pixels.
double PrintedColumnPoints(double characters);

// The width in points a text takes in a font, and the height of one line:
// fixed metrics of the default font scaled by size, so that fitting comes
// out the same on every machine.
double TextWidthPoints(const QString& text, const Font& font);
double LineHeightPoints(const Font& font);

} // namespace Geometry
} // namespace wb
