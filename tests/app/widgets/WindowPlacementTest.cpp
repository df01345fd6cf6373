/*
 * Checks by a table of rectangles that OnScreen first brings a stored window to a size between the
 * least size and the screen, then moves it inside.
 */
#include <gtest/gtest.h>

#include "app/widgets/WindowPlacement.h"

using WindowPlacement::OnScreen;

TEST(WindowPlacement, AStoredRectangleIsPutOntoTheScreenNeverBelowTheLeastSize)
{
    // The right edge is -24000 + 28800 = 4800 and the bottom 1200 + 16200 = 17400, so a 15000 x
    // 11500 window can start no further than (-10200, 5900). The second row sits exactly there;
    // the third is one unit beyond and is moved back.
    const QRectF screen(-24000, 1200, 28800, 16200);
    const QSizeF least(14760, 11250);
    const struct Case {
        QRectF window;
        QRectF expected;
    } cases[] = {
        {QRectF(-20000, 2000, 15000, 11500), QRectF(-20000, 2000, 15000, 11500)},
        {QRectF(-10200, 5900, 15000, 11500), QRectF(-10200, 5900, 15000, 11500)},
        {QRectF(-10199, 5901, 15000, 11500), QRectF(-10200, 5900, 15000, 11500)},
        {QRectF(-30000, 0, 15000, 11500), QRectF(-24000, 1200, 15000, 11500)},
        {QRectF(99999999, 99999999, 99999999, 99999999), QRectF(-24000, 1200, 28800, 16200)},
        {QRectF(1e15, -1e15, 1e15, 1e15), QRectF(-24000, 1200, 28800, 16200)},
        {QRectF(-20000, 2000, 100, 100), QRectF(-20000, 2000, 14760, 11250)},
        {QRectF(-20000, 2000, -5000, -5000), QRectF(-20000, 2000, 14760, 11250)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnScreen(c.window, screen, least), c.expected) << "row " << &c - cases;
    // A screen smaller than the least size: its top left corner.
    EXPECT_EQ(OnScreen(QRectF(3000, 2000, 15000, 11500), QRectF(0, 0, 12000, 9000), least), QRectF(0, 0, 14760, 11250));
}
