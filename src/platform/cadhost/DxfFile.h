#pragma once
#include <QByteArray>
#include <QLineF>
#include <QList>

#include "platform/cadhost/SheetDrawing.h"

namespace cadhost {

// An ASCII DXF file (release 12) of LINE and TEXT entities on layer "0",
// in millimetres; texts in the Windows-1251 code page, other characters
// as \U+XXXX.
QByteArray DxfOf(const QList<QLineF>& lines, const QList<DrawnText>& texts);

} // namespace cadhost
