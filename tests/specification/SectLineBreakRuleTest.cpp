/*
 * Checks the rule that a name shown in a text box may change only in where its line breaks. After
 * a key is released, RecordKeyUp gets the box's text, the caret, the key and the stored name, and
 * returns the text and caret to put back, or nothing when the box may stay as it is.
 */
#include <gtest/gtest.h>

#include "specification/SectLineBreakRule.h"

namespace {

const QString kRuleStored = QStringLiteral("Сборочный чертеж");
const QString kRuleTwoLines = QStringLiteral("Сборочный\r\nчертеж");

// The text and caret are those left by the key. Enter inside a word adds two characters, so
// undoing it moves the caret from 6 back to 4. Enter beside the blank replaces the blank with the
// break, which puts the caret at 9 + 2 = 11.
struct RuleCase {
    const char* what;
    QString sText;
    qsizetype nCaret;
    int keyCode;
    QString sStored;
    // Empty: the box stays as it is.
    QString sExpected;
    qsizetype nExpectedCaret;
    bool bNewLayout;
};

} // namespace

TEST(SectLineBreakRule, KeysOnTheStoredName)
{
    // clang-format off
    const RuleCase cases[] = {
        {"letter typed", "Сборочныйй чертеж", 10, 'Q', kRuleStored, kRuleStored, 10, false},
        {"enter inside a word", "Сбор\r\nочный чертеж", 6, 13, kRuleStored, kRuleStored, 4, false},
        {"enter after the blank", "Сборочный \r\nчертеж", 12, 13, kRuleStored, kRuleTwoLines, 11, true},
        {"enter before the blank", "Сборочный\r\n чертеж", 11, 13, kRuleStored, kRuleTwoLines, 11, true},
        {"backspace at the second line's start", "Сборочныйчертеж", 9, 8, kRuleTwoLines, kRuleStored, 10, true},
        {"delete at the first line's end", "Сборочныйчертеж", 9, 46, kRuleTwoLines, kRuleStored, 9, true},
        {"backspace on the blank", "Сборочныйчертеж", 9, 8, kRuleStored, kRuleStored, 10, true},
        {"backspace on a letter", "Сборочнй чертеж", 7, 8, kRuleStored, kRuleStored, 8, false},
        // A rejected key after an accepted layout: the caller's text, not the layout.
        {"letter after a layout", "Сборочный\r\nчертежи", 18, 'Q', kRuleStored, kRuleStored, 16, false},
    };
    // clang-format on
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = SectLayout::RecordKeyUp(c.sText, c.nCaret, c.keyCode, c.sStored);
        // The result is dereferenced below, so a missing one must end the test here.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->sText, c.sExpected);
        EXPECT_EQ(result->nCaret, c.nExpectedCaret);
        EXPECT_EQ(result->bNewLayout, c.bNewLayout);
    }
}

TEST(SectLineBreakRule, MovementKeysAndAnEmptyStoredTextChangeNothing)
{
    for (int keyCode = 33; keyCode <= 40; ++keyCode)
        EXPECT_FALSE(SectLayout::RecordKeyUp(QStringLiteral("Сборочный чертежи"), 3, keyCode, kRuleStored)) << keyCode;
    EXPECT_FALSE(SectLayout::RecordKeyUp(QStringLiteral("Любой текст"), 5, 'Q', QString()));
    // A letter key that left the stored name as it was also needs no correction.
    EXPECT_FALSE(SectLayout::RecordKeyUp(kRuleStored, 5, 'Q', kRuleStored));
}
