/*
 * Puts a Cyrillic text on the clipboard and reads it back unchanged.
 */
#include <gtest/gtest.h>

#include "app/widgets/Clipboard.h"

TEST(Clipboard, TextRoundTrip)
{
    EXPECT_TRUE(Commun::ClipboardSetText("АБВГ.123456.001"));
    EXPECT_EQ(Commun::ClipboardGetText(), "АБВГ.123456.001");
}
