#pragma once
#include <QString>

// Where the specification window opens, what its closing stores and where
// its splitter may stand; all in twips. Numbers are written with a decimal
// point whatever the locale and read with a point or a comma.
namespace SpecPlacement {

inline constexpr double kWidth = 15420;
inline constexpr double kHeight = 13500;
inline constexpr double kMinHeight = 9000;

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

enum class State { Normal, Minimized, Maximized };

// 15420 x 13500 centred on the screen.
Rect DefaultPlacement(double dScreenWidth, double dScreenHeight);
// "WindowPosition": left, top, width and height joined by ","; anything
// that is not four numbers gives the default placement. The window puts
// it onto its screen.
Rect PlacementFromText(const QString& sStored, double dScreenWidth, double dScreenHeight);
QString PlacementText(const Rect& place);

// A single-precision number as stored: up to seven significant digits, point.
QString NumberText(double dValue);
// "SpecLeft" as stored; 0.85 of the frame's width when it is no number.
double SpecLeftFromText(const QString& sStored, double dFrameWidth);
// At load the splitter leaves room for the grids' title.
double SpecLeftAtLoad(double dSpecLeft, double dFrameWidth, double dTitleWidth);

struct Closing {
    Rect place;
    double splitter = 0;
};
// What closing stores: a minimized window the default placement with the
// splitter at 0.85 of its width, a maximized one 0.9 of its size centred
// with 0.9 of the splitter, a normal one its own place and splitter.
Closing ClosingValues(State state, const Rect& window, double dSplitterLeft, double dScreenWidth, double dScreenHeight);

// What a splitter drag may reach: the visible grid never ends short of the
// frame's right edge, the grids' title stays in the frame, and the first
// execution tab stays reachable (dLowerBound).
struct SplitterRoom {
    double frameWidth = 0;
    double gridAWidth = 0;
    bool gridAVisible = false;
    double gridBWidth = 0;
    bool gridBVisible = false;
    double splitterWidth = 0;
    double titleWidth = 0;
    double lowerBound = 0;
};
double SplitterDragPosition(double dProposed, const SplitterRoom& room);

} // namespace SpecPlacement
