/*
 * Works out window and splitter positions when the specification window opens, closes or has its
 * splitter dragged. PlacementText and PlacementFromText are a pair: numbers are written with a
 * decimal point, which leaves the comma free to separate them.
 */
#include "app/specification/SpecWindowPlacement.h"

#include <QStringList>

#include "app/Numbers.h"

namespace SpecPlacement {

Rect DefaultPlacement(double dScreenWidth, double dScreenHeight)
{
    return {(dScreenWidth - kWidth) / 2, (dScreenHeight - kHeight) / 2, kWidth, kHeight};
}

Rect PlacementFromText(const QString& sStored, double dScreenWidth, double dScreenHeight)
{
    const QStringList parts = sStored.split(QLatin1Char(','));
    double values[4] = {};
    // A decimal comma inside a number makes a fifth part, so such a text gives the default
    // placement.
    if (parts.size() != 4)
        return DefaultPlacement(dScreenWidth, dScreenHeight);
    for (int i = 0; i < 4; ++i)
        if (!Numbers::TextToNumber(parts[i], &values[i]))
            return DefaultPlacement(dScreenWidth, dScreenHeight);
    return {values[0], values[1], values[2], values[3]};
}

QString NumberText(double dValue)
{
    // QString::number ignores the locale; 15420.123456 becomes "15420.12".
    return QString::number(float(dValue), 'g', 7);
}

QString PlacementText(const Rect& place)
{
    return NumberText(place.left) + u',' + NumberText(place.top) + u',' + NumberText(place.width) + u','
           + NumberText(place.height);
}

double SpecLeftFromText(const QString& sStored, double dFrameWidth)
{
    double dValue = 0;
    if (Numbers::TextToNumber(sStored, &dValue))
        return float(dValue);
    return float(0.85 * dFrameWidth);
}

double SpecLeftAtLoad(double dSpecLeft, double dFrameWidth, double dTitleWidth)
{
    // With a frame of 15000 and a title of 2000 the limit is 12995: 12995 stays, while 12996 moves
    // back to 12880.
    if (dFrameWidth - dTitleWidth - 5 < dSpecLeft)
        return dFrameWidth - dTitleWidth - 120;
    return dSpecLeft;
}

Closing ClosingValues(State state, const Rect& window, double dSplitterLeft, double dScreenWidth, double dScreenHeight)
{
    switch (state) {
    case State::Minimized: return {DefaultPlacement(dScreenWidth, dScreenHeight), 0.85 * window.width};
    case State::Maximized: {
        const double dWidth = 0.9 * window.width;
        const double dHeight = 0.9 * window.height;
        return {{(dScreenWidth - dWidth) / 2, (dScreenHeight - dHeight) / 2, dWidth, dHeight}, 0.9 * dSplitterLeft};
    }
    case State::Normal: break;
    }
    return {window, dSplitterLeft};
}

double SplitterDragPosition(double dProposed, const SplitterRoom& room)
{
    // At this position the grid's right edge meets the frame's. A frame of 15000, a grid of 6000
    // and a splitter of 60 give 8940, so a drag to 8000 stops there if grid A is visible.
    const double cA = room.frameWidth - room.gridAWidth - room.splitterWidth;
    const double cB = room.frameWidth - room.gridBWidth - room.splitterWidth;
    const double cMax = room.frameWidth - room.titleWidth - room.splitterWidth - 80;
    double dPos = dProposed;
    if (dProposed < cA && room.gridAVisible)
        dPos = cA;
    else if (dProposed < cB && room.gridBVisible)
        dPos = cB;
    else if (dProposed > cMax)
        dPos = cMax;
    // Applied last, so the lower bound wins over the other limits, cMax included.
    if (room.lowerBound > dPos)
        dPos = room.lowerBound;
    return dPos;
}

} // namespace SpecPlacement
