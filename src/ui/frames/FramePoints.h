#pragma once
#include "ui/widgets/TwipsGeometry.h"

// The frame window's unit, the point (20 twips): its controls are placed
// in points and read back in points as they were set.
namespace FramePoints {

constexpr double kTwipsPerPoint = 20;

inline double Left(const QWidget* w)
{
    return Twips::Left(w) / kTwipsPerPoint;
}
inline double Top(const QWidget* w)
{
    return Twips::Top(w) / kTwipsPerPoint;
}
inline double Width(const QWidget* w)
{
    return Twips::Width(w) / kTwipsPerPoint;
}
inline double Height(const QWidget* w)
{
    return Twips::Height(w) / kTwipsPerPoint;
}
inline void Move(QWidget* w, double left, double top, double width, double height)
{
    Twips::Move(w, left * kTwipsPerPoint, top * kTwipsPerPoint, width * kTwipsPerPoint, height * kTwipsPerPoint);
}
inline void MoveTo(QWidget* w, double left, double top)
{
    Move(w, left, top, Width(w), Height(w));
}
// Points of a length given in pixels.
inline double FromPixels(double pixels)
{
    return pixels * Twips::kPerPixel / kTwipsPerPoint;
}
inline int ToPixels(double points)
{
    return Twips::ToPixels(points * kTwipsPerPoint);
}

} // namespace FramePoints
