#include "platform/cadhost/DrawingType.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace cadhost {
namespace {

// Capital height of a sans-serif type per unit of its pixel size.
constexpr double kCapHeight = 0.72;

} // namespace

QFont DrawingType(double capitalHeight)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setItalic(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(capitalHeight * kTypeUnits / kCapHeight))));
    return font;
}

double DrawnWidth(const QString& text, double capitalHeight)
{
    return QFontMetricsF(DrawingType(capitalHeight)).horizontalAdvance(text) / kTypeUnits;
}

} // namespace cadhost
