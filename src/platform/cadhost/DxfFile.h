#pragma once
#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QRectF>

#include "platform/cadhost/SheetDrawing.h"

namespace cadhost {

// An ASCII DXF file (release 12) of LINE and TEXT entities on layer "0",
// in millimetres; texts in the Windows-1251 code page, other characters
// as \U+XXXX (more digits beyond U+FFFF). limits (y up) are its drawing
// limits and extents: the sheet, or the outline of a flat pattern.
QByteArray DxfOf(const QRectF& limits, const QList<QLineF>& lines, const QList<DrawnText>& texts);

} // namespace cadhost
