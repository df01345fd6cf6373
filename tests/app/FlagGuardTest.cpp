/*
 * Checks that a nested guard restores true, the value it found, and the outer one false.
 */
#include <gtest/gtest.h>

#include "app/FlagGuard.h"

TEST(FlagGuardTest, TheFlagIsGivenItsValueBackOnTheWayOut)
{
    bool bLoading = false;
    {
        FlagGuard loading(bLoading);
        EXPECT_TRUE(bLoading);
        {
            FlagGuard again(bLoading);
        }
        EXPECT_TRUE(bLoading);
    }
    EXPECT_FALSE(bLoading);
}
