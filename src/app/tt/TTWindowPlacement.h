#pragma once
#include <QRectF>
#include <QString>

// Where the technical-requirements window opens and what it stores of its
// place and its two splitters ("TtWinPos", "TtSplitUpperY",
// "TtSplitUnderY"); all in twips. The window's rectangle is the outer one,
// frame included.
namespace TTPlacement {

inline constexpr double kTtWinWidth = 14760;
inline constexpr double kTtWinHeight = 11250;
// At the default size both splitters stand inside their drag limits there.
inline constexpr double kTtSplitUpper = 3620;
inline constexpr double kTtSplitUnder = 5700;

struct Positions {
    double upper = kTtSplitUpper;
    double under = kTtSplitUnder;
    QRectF window;
    bool operator==(const Positions&) const = default;
};

// The stored texts read back. A splitter text that is empty or holds any
// character but the digits 0 to 9 gives that splitter's default. The
// rectangle is four whole numbers joined by ",", each trimmed of blanks,
// made of digits only and not starting with 0; anything else gives the
// default size centred on the screen and both splitters' defaults,
// whatever their own texts hold.
Positions FromStored(const QString& sUpper, const QString& sUnder, const QString& sWinPos, double dScreenWidth,
                     double dScreenHeight);

// "TtWinPos" of the window's outer rectangle: a maximized window stores a
// rectangle of 0.9 of its size centred on the screen. Each number is
// rounded half to even; no blanks.
QString WinPosText(const QRectF& window, bool bMaximized, double dScreenWidth, double dScreenHeight);
// A splitter's top as stored: a whole number without a decimal part.
QString SplitText(double dTop);

// A dragged splitter's candidate held by its limits: below the lower one it
// takes the lower, otherwise above the upper one the upper.
double DragLimited(double dCandidate, double dLower, double dUpper);

} // namespace TTPlacement
