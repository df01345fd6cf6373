/*
 * Checks how a window's place is read from stored texts, written back and limited while a splitter
 * is dragged. FromStored and WinPosText are a pair: what one writes the other must accept. Both
 * take the screen size, for the centred default and for the place stored for a maximized window.
 */
#include <gtest/gtest.h>

#include "app/tt/TTWindowPlacement.h"

using namespace TTPlacement;

namespace {
constexpr double kTtScreenW = 28800;
constexpr double kTtScreenH = 16200;
// The default size in the middle of the screen: left (28800 - 14760) / 2 = 7020, top (16200 -
// 11250) / 2 = 2475.
const QRectF kTtCentred((kTtScreenW - 14760) / 2, (kTtScreenH - 11250) / 2, 14760, 11250);
} // namespace

TEST(TTWindowPlacement, StoredRectangleIsFourWholeNumbersOrAllDefaults)
{
    // One bad part of the rectangle, be it zero, negative, missing, extra or with a leading zero,
    // drops the rectangle and both splitters, though "4000" and "6000" are good by themselves. A
    // bad splitter text costs only that splitter, and there a leading zero is accepted: "0300" is
    // 300.
    struct Case {
        const char* winPos;
        const char* upper;
        const char* under;
        Positions expected;
    } const cases[] = {
        {"300,200,15000,11500", "4000", "6000", {4000, 6000, QRectF(300, 200, 15000, 11500)}},
        {" 300 , 200,15000,11500", "4000", "6000", {4000, 6000, QRectF(300, 200, 15000, 11500)}},
        {"300,200,15000", "4000", "6000", {3620, 5700, kTtCentred}},
        {"0,200,15000,11500", "4000", "6000", {3620, 5700, kTtCentred}},
        {"300,-200,15000,11500", "4000", "6000", {3620, 5700, kTtCentred}},
        {"300,2a0,15000,11500", "4000", "6000", {3620, 5700, kTtCentred}},
        {"0300,200,15000,11500", "4000", "6000", {3620, 5700, kTtCentred}},
        {"300,200,15000,11500,1", "4000", "6000", {3620, 5700, kTtCentred}},
        {"300,,15000,11500", "4000", "6000", {3620, 5700, kTtCentred}},
        {"", "", "", {3620, 5700, kTtCentred}},
        // A splitter text with anything but digits falls back on its own.
        {"300,200,15000,11500", "3600,5", "", {3620, 5700, QRectF(300, 200, 15000, 11500)}},
        {"300,200,15000,11500", " 3600", "4.5", {3620, 5700, QRectF(300, 200, 15000, 11500)}},
        {"300,200,15000,11500", "0300", "6000", {300, 6000, QRectF(300, 200, 15000, 11500)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromStored(QString::fromLatin1(c.upper), QString::fromLatin1(c.under), QString::fromLatin1(c.winPos),
                             kTtScreenW, kTtScreenH),
                  c.expected)
            << c.winPos << " / " << c.upper << " / " << c.under;
}

TEST(TTWindowPlacement, StoredTextsAreWholeNumbersAndAMaximizedWindowStoresNineTenthsCentred)
{
    // Halves round to even: 300.5 becomes 300 and 201.5 becomes 202.
    EXPECT_EQ(WinPosText(QRectF(300.5, 201.5, 15000, 11250.4), false, kTtScreenW, kTtScreenH),
              QStringLiteral("300,202,15000,11250"));
    // 0.9 of 28800 x 16200 is 25920 x 14580, centred at 1440, 810.
    EXPECT_EQ(WinPosText(QRectF(-60, -60, 28800, 16200), true, kTtScreenW, kTtScreenH),
              QStringLiteral("1440,810,25920,14580"));
    // The stored texts of a maximized window must read back as a usable rectangle. The raw -60,
    // -60 would be refused as negative, so the centred one is stored.
    const Positions back =
        FromStored(SplitText(3620), SplitText(5235),
                   WinPosText(QRectF(-60, -60, 28800, 16200), true, kTtScreenW, kTtScreenH), kTtScreenW, kTtScreenH);
    EXPECT_EQ(back, (Positions{3620, 5235, QRectF(1440, 810, 25920, 14580)}));
}

TEST(TTWindowPlacement, ADragStopsAtTheLowerLimitFirst)
{
    // The lower limit is tested first, which matters once the limits cross. With 3620 and 3005, a
    // candidate of 3400 is below the lower limit and gives 3620, while 5000 passes that test and
    // is then cut to 3005.
    struct Case {
        double candidate, lower, upper, expected;
    } const cases[] = {
        {3000, 3620, 4145, 3620},
        {5000, 3620, 4145, 4145},
        {4000, 3620, 4145, 4000},
        // Limits the wrong way round: the lower one wins below it.
        {3000, 3620, 3005, 3620},
        {3400, 3620, 3005, 3620},
        {5000, 3620, 3005, 3005},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragLimited(c.candidate, c.lower, c.upper), c.expected) << c.candidate;
}
