#pragma once
#include <cmath>

// Window geometry of the original is in twips, 15 to a pixel.
namespace Twips {
constexpr int kPerPixel = 15;
inline int ToPixels(double twips)
{
    return int(std::lround(twips / kPerPixel));
}
inline int FromPixels(int pixels)
{
    return pixels * kPerPixel;
}
} // namespace Twips
