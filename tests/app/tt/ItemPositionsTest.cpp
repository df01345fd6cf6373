#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/tt/ItemPositions.h"

using namespace TTPoints;

TEST(ItemPositionsTest, PositionsTheTextRefersTo)
{
    const struct {
        QString text;
        QStringList positions;
    } cases[] = {
        {"Поз. 3, 5-7", {"3", "5", "6", "7"}},
        {"Клеймить поз.9", {"9"}},
        {"ПОЗ. 2 и 4", {"2", "4"}},
        {"Поз. 10...8", {"10", "9", "8"}},
        {"Поз. 1–2, 4—5", {"1", "2", "4", "5"}},
        // The walk stops before a position already listed.
        {"Поз. 3, 1-5", {"3", "1", "2"}},
        // Text after a number ends the list, text before one too.
        {"Поз. 4шт, 6", {"4"}},
        {"Поз. 3-4 шт, 6", {"3", "4"}},
        {"Поз. см. 6", {""}},
        {"Поз. 05", {""}},
        {"Покрыть эмалью", {""}},
        {"", {""}},
        // A position written in a list may come twice.
        {"Поз. 1" + CRLF + "Поз. 1", {"1", "1"}},
        {"Поз. 2, 2", {"2", "2"}},
        {"Поз." + CRLF + "1," + CRLF + "2", {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ItemPositionsFromText(c.text), c.positions);
    }
}

TEST(ItemPositionsTest, ALongRangeStopsAtTheLimit)
{
    const QStringList positions = ItemPositionsFromText("Поз. 1-90000, 7");
    ASSERT_EQ(positions.size(), 5001);
    EXPECT_EQ(positions.first(), "1");
    EXPECT_EQ(positions.last(), "5001");
}
