#include <QWidget>
#include <gtest/gtest.h>

#include "app/widgets/WindowGuards.h"

TEST(WindowGuardsTest, LocksAndFlagsAreGivenBackOnTheWayOut)
{
    QWidget window;
    QWidget child(&window);
    bool bLoading = false;
    {
        WindowUpdateLock lock(&window);
        FlagGuard loading(bLoading);
        EXPECT_FALSE(child.updatesEnabled());
        EXPECT_TRUE(bLoading);
        {
            WindowUpdateLock inner(&window);
            FlagGuard again(bLoading);
        }
        EXPECT_FALSE(window.updatesEnabled());
        EXPECT_TRUE(bLoading);
    }
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(child.updatesEnabled());
    EXPECT_FALSE(bLoading);
}
