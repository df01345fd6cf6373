/*
 * Checks how a window's place and its splitter are stored, read back and limited. Stored text
 * becomes a rectangle or the centred default, and closing derives new values from the window state
 * and writes them as text for the same reader. The splitter has its own path: setting text, a
 * check at load, then limits during a drag. Screen and frame sizes are passed as arguments, so no
 * window is opened.
 */
#include <gtest/gtest.h>

#include "app/specification/SpecWindowPlacement.h"

using namespace SpecPlacement;

namespace {
constexpr double kScreenW = 28800;
constexpr double kScreenH = 16200;
const Rect kDefault{(kScreenW - 15420) / 2, (kScreenH - 13500) / 2, 15420, 13500};
} // namespace

TEST(SpecWindowPlacement, StoredPlacementIsFourNumbersOrTheCentredDefault)
{
    // The comma separates numbers and the point marks decimals, so "300,5" is two pieces and makes
    // five in all. One bad piece or a wrong count drops the whole text.
    struct Case {
        const char* stored;
        Rect expected;
    } const cases[] = {
        {"", kDefault},
        {"300,200,16000", kDefault},
        {"300,200,16000,12000,5", kDefault},
        {"300,5,200,16000,12000", kDefault},
        {"300,x,16000,12000", kDefault},
        {"300,200,16000,12000", {300, 200, 16000, 12000}},
        {"300.5,200,16000,12000", {300.5, 200, 16000, 12000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementFromText(QString::fromLatin1(c.stored), kScreenW, kScreenH), c.expected) << c.stored;
}

TEST(SpecWindowPlacement, ClosingStoresByTheWindowStateWithPointsThatReadBack)
{
    // Odd sizes leave fractions when scaled: 0.9 * 28801 = 25920.9, centred at (28800 - 25920.9) /
    // 2 = 1439.55.
    const Rect window{100, 50, 28801, 15001};
    const Closing maximized = ClosingValues(State::Maximized, window, 9001, kScreenW, kScreenH);
    EXPECT_NEAR(maximized.place.width, 25920.9, 1e-6);
    EXPECT_NEAR(maximized.place.height, 13500.9, 1e-6);
    EXPECT_NEAR(maximized.place.left, (kScreenW - 25920.9) / 2, 1e-6);
    EXPECT_NEAR(maximized.place.top, (kScreenH - 13500.9) / 2, 1e-6);
    EXPECT_NEAR(maximized.splitter, 8100.9, 1e-6);
    const QString sText = PlacementText(maximized.place);
    EXPECT_EQ(sText, "1439.55,1349.55,25920.9,13500.9");
    EXPECT_DOUBLE_EQ(PlacementFromText(sText, kScreenW, kScreenH).width, 25920.9);

    const Closing minimized = ClosingValues(State::Minimized, window, 9001, kScreenW, kScreenH);
    EXPECT_EQ(minimized.place, kDefault);
    // The place falls back to the default, but the splitter still follows the passed width 28801,
    // not the default's 15420.
    EXPECT_NEAR(minimized.splitter, 0.85 * 28801, 1e-6);

    const Closing normal = ClosingValues(State::Normal, window, 9001, kScreenW, kScreenH);
    EXPECT_EQ(normal.place, window);
    EXPECT_EQ(normal.splitter, 9001);
}

TEST(SpecWindowPlacement, SplitterPositionFromTheSettingAndAtLoad)
{
    EXPECT_EQ(SpecLeftFromText("7000.5", 15420), 7000.5);
    EXPECT_EQ(SpecLeftFromText("7000,5", 15420), 7000.5);
    EXPECT_EQ(SpecLeftFromText("", 15420), float(13107));
    EXPECT_EQ(SpecLeftFromText("abc", 15420), float(13107));
    // 15420 - 1755 - 5 = 13660: the default stays, a wider one is pulled back.
    EXPECT_EQ(SpecLeftAtLoad(13107, 15420, 1755), 13107);
    // Past the limit the splitter lands further in than the limit itself: 13661 becomes 13545, not
    // 13660.
    EXPECT_EQ(SpecLeftAtLoad(13661, 15420, 1755), 15420 - 1755 - 120);
}

TEST(SpecWindowPlacement, SplitterDragKeepsTheVisibleGridAtTheRightEdgeAndTheTitleInside)
{
    SplitterRoom room;
    room.frameWidth = 15420;
    room.gridAWidth = 7770;
    room.gridAVisible = true;
    room.gridBWidth = 12330;
    room.splitterWidth = 75;
    room.titleWidth = 1755;
    room.lowerBound = 1500;
    const double cA = 15420 - 7770 - 75;
    const double cMax = 15420 - 1755 - 75 - 80;
    struct Case {
        double proposed;
        bool gridB;
        double lowerBound;
        double expected;
    } const cases[] = {
        {100, false, 1500, cA},     {9000, false, 1500, 9000},
        {20000, false, 1500, cMax}, {100, true, 1500, 15420 - 12330 - 75},
        {2000, true, 4000, 4000},
    };
    for (const Case& c : cases) {
        // One grid is visible per case. For grid B the floor is 15420 - 12330 - 75 = 3015, which
        // 100 is raised to; a lower bound of 4000 outranks it.
        room.gridAVisible = !c.gridB;
        room.gridBVisible = c.gridB;
        room.lowerBound = c.lowerBound;
        EXPECT_EQ(SplitterDragPosition(c.proposed, room), c.expected) << c.proposed;
    }
}
