#include <QWidget>
#include <gtest/gtest.h>

#include "app/widgets/WindowGuards.h"

TEST(WindowGuardsTest, LocksAreGivenBackOnTheWayOut)
{
    QWidget window;
    QWidget child(&window);
    {
        WindowUpdateLock lock(&window);
        EXPECT_FALSE(child.updatesEnabled());
        {
            WindowUpdateLock inner(&window);
        }
        EXPECT_FALSE(window.updatesEnabled());
    }
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(child.updatesEnabled());
}
