#pragma once
#include <QByteArray>

// Pictures as the program takes them from files: the logo of the title
// block and of formed documents, pictures put on a sheet.
namespace PictureBytes {

// No picture file the program takes is larger.
inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

// A PNG, JPEG, GIF or BMP picture (the kinds a workbook file carries),
// whole enough to be drawn.
bool IsPicture(QByteArray data);

} // namespace PictureBytes
