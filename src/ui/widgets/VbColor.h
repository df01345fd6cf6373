#pragma once
#include <QColor>

// Colours as the windows' layouts give them: &HBBGGRR values (blue, green,
// red) and the system colours &H800000nn, which take the application
// palette's colour of that use.
namespace Colors {

// The &HBBGGRR value of red, green and blue.
constexpr qint64 RGB(int red, int green, int blue)
{
    return qint64(red & 0xFF) | qint64(green & 0xFF) << 8 | qint64(blue & 0xFF) << 16;
}

// The colour of a value; a system colour of an unknown number is black.
QColor Color(qint64 value);

inline constexpr qint64 vbRed = 0xFF;

inline constexpr qint64 vbWindowBackground = 0x80000005;
inline constexpr qint64 vbWindowText = 0x80000008;
inline constexpr qint64 vbApplicationWorkspace = 0x8000000C;
inline constexpr qint64 vbHighlight = 0x8000000D;
inline constexpr qint64 vbHighlightText = 0x8000000E;
inline constexpr qint64 vbButtonFace = 0x8000000F;
inline constexpr qint64 vbGrayText = 0x80000011;
inline constexpr qint64 vbButtonText = 0x80000012;

} // namespace Colors
