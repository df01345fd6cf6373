/*
 * Covers the helpers that take CR LF breaks out of a text and put them back. A break is recorded
 * as the place of its CR, counted from 1 in the broken text, so each earlier break adds two
 * characters to the places after it. MaskOf and ApplyMask work with width patterns and the places,
 * while CrLfSplit and the two restoring functions carry the text itself as one line beside its
 * list.
 */
#include <gtest/gtest.h>

#include "DbTestHelpers.h"
#include "database/LineBreaks.h"

using namespace LineBreaks;

namespace {

struct Case {
    const char* in;
    const char* out;
};

} // namespace

TEST(LineBreaks, WidthPatternFollowsTheWidthClassTable)
{
    // Cyrillic and Latin look-alikes are classed apart: Cyrillic "С" gives "X" while Latin "C"
    // stays. Case matters too: "т" is "w" but "Т" is "X", so "Болт" gives "Xxxw".
    const Case cases[] = {
        {"23456789", "00000000"},
        {"abcdefghknoprsuvyz", "xxxxxxxxxxxxxxxxxx"},
        {"jlm", "iiw"},
        {"ABDEFGHKLNOPQRSTUVXYZM", "XXXXXXXXXXXXXXXXXXXXXW"},
        {"абвгдеёзийклнопрсухцчьыъэюя", "xxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"жмтфшщ", "wwwwww"},
        {"АБВГДЕЁЗИЙКЛНОПРСТУХЦЧЬЫЪЭЮЯ", "XXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {"ЖМФШЩ", "WWWWW"},
        {"'", "i"},
        // Left as they are: 0, 1, Latin i q t w x C I J W, blank, - / , CR LF.
        {"01iqtwxCIJW -/,\r\n", "01iqtwxCIJW -/,\r\n"},
        {"Болт М8", "Xxxw W0"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidthPattern(S(c.in)), S(c.out)) << c.in;
}

TEST(LineBreaks, MaskKeyDropsTheBreaksAndListsTheirPlaces)
{
    QString sKey, sList;
    // The CRs stand at 4 and 8 of the raw text. The first break follows a hyphen and vanishes from
    // the key; the second leaves a blank in its place.
    MaskOf(S("ab-\r\ncd\r\nef"), sKey, sList);
    EXPECT_EQ(sKey, S("xx-xx xx"));
    EXPECT_EQ(sList, S("4,8"));

    MaskOf(S("ab/\r\ncd"), sKey, sList);
    EXPECT_EQ(sKey, S("xx/xx"));
    EXPECT_EQ(sList, S("4"));

    MaskOf(S("Болт М8"), sKey, sList);
    EXPECT_EQ(sKey, S("Xxxw W0"));
    EXPECT_TRUE(sList.isEmpty());
}

TEST(LineBreaks, ApplyMaskBreaksAtBlanksAndAfterHyphensOrSlashes)
{
    const struct {
        const char* text;
        const char* list;
        const char* out;
    } cases[] = {
        {"ab-cd ef", "4,8", "ab-\r\ncd\r\nef"},
        {"ab/cd", "4", "ab/\r\ncd"},
        {"Винт М6", "5", "Винт\r\nМ6"},
        {"abcd", "3", "abcd"},        // neither a blank nor after "-" or "/"
        {"ab cd", "x,3", "ab\r\ncd"}, // a piece that is no number is passed over
        {"ab", "9", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyMask(S(c.text), S(c.list)), S(c.out)) << c.text << " / " << c.list;
}

TEST(LineBreaks, SplitAndRestoreRoundTrip)
{
    const struct {
        const char* text;
        const char* single;
        const char* list;
    } cases[] = {
        {"Болт М8\r\nГОСТ 7798-70", "Болт М8 ГОСТ 7798-70", "8"},
        {"A\r\nB\r\nC", "A B C", "2,5"},
        {"A\r\n\r\nB", "A  B", "2,4"},
        {"\r\nB", " B", "1"},
        {"A\r\n", "A ", "2"},
        {"A\rB\nC", "A\rB\nC", ""}, // a lone CR or LF is no break
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start with old text, so the empty case also proves that they are
        // overwritten.
        QString sSingle = S("old");
        QString sList = S("old");
        CrLfSplit(S(c.text), sSingle, sList);
        EXPECT_EQ(sSingle, S(c.single)) << c.text;
        EXPECT_EQ(sList, S(c.list)) << c.text;
        EXPECT_EQ(CrLfRestore(sSingle, sList), S(c.text)) << c.text;
    }
}

TEST(LineBreaks, RestoreDropsLeadingBlanksOfALine)
{
    QString sSingle, sList;
    CrLfSplit(S("A\r\n  B\r\nC"), sSingle, sList);
    EXPECT_EQ(sList, S("2,7"));
    // Dropping the two blanks before "B" leaves "A", CR, LF, "B C", six characters long. Place 7
    // is then past the end, so the second break is appended instead of parting "B" from "C".
    EXPECT_EQ(CrLfRestore(sSingle, sList), S("A\r\nB C\r\n"));

    bool ok = true;
    EXPECT_EQ(CrLfRestore(S("A B C"), S("2,x"), &ok), S("A\r\nB C"));
    EXPECT_FALSE(ok);
    // Places start at 1, so 0 is refused like a non-number and the text comes back unchanged.
    EXPECT_EQ(CrLfRestore(S("A B"), S("0"), &ok), S("A B"));
    EXPECT_FALSE(ok);
}

TEST(LineBreaks, TrimmedRestoreDropsBlanksAroundEveryBreak)
{
    const Case cases[] = {
        {"2,5", "A\r\nB\r\nC"}, {"2,9", "A\r\nB C\r\n"},      // a position past the end appends a break
        {"2,", "A\r\nB C"},     {"2,5,8", "A\r\nB\r\nC\r\n"}, // every position, not only two
        {"", "A B C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrLfRestoreTrimmed(S("A B C"), S(c.in)), S(c.out)) << c.in;
    EXPECT_EQ(CrLfRestoreTrimmed(S("A B C D"), S("2,5,8")), S("A\r\nB\r\nC\r\nD"));
    EXPECT_EQ(CrLfRestoreTrimmed(S(" A   B"), S("3")), S("A\r\nB"));
    bool ok = true;
    CrLfRestoreTrimmed(S("A B"), S("a"), &ok);
    EXPECT_FALSE(ok);
}
