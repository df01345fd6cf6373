#include <gtest/gtest.h>

#include "database/LineBreaks.h"

using namespace LineBreaks;

namespace {

struct Case {
    const char* in;
    const char* out;
};

QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(LineBreaks, WidthPatternFollowsTheWidthClassTable)
{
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
        EXPECT_EQ(WidthPattern(U(c.in)), U(c.out)) << c.in;
}

TEST(LineBreaks, MaskKeyDropsTheBreaksAndListsTheirPlaces)
{
    QString sKey, sList;
    MaskOf(U("ab-\r\ncd\r\nef"), sKey, sList);
    EXPECT_EQ(sKey, U("xx-xx xx"));
    EXPECT_EQ(sList, U("4,8"));

    MaskOf(U("ab/\r\ncd"), sKey, sList);
    EXPECT_EQ(sKey, U("xx/xx"));
    EXPECT_EQ(sList, U("4"));

    MaskOf(U("Болт М8"), sKey, sList);
    EXPECT_EQ(sKey, U("Xxxw W0"));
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
        {"abcd", "3", "abcd"},      // neither a blank nor after "-" or "/"
        {"ab cd", "x,3", "ab\r\ncd"}, // a piece that is no number is passed over
        {"ab", "9", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyMask(U(c.text), U(c.list)), U(c.out)) << c.text << " / " << c.list;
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
        QString sSingle = U("old");
        QString sList = U("old");
        CrLfSplit(U(c.text), sSingle, sList);
        EXPECT_EQ(sSingle, U(c.single)) << c.text;
        EXPECT_EQ(sList, U(c.list)) << c.text;
        EXPECT_EQ(CrLfRestore(sSingle, sList), U(c.text)) << c.text;
    }
}

TEST(LineBreaks, RestoreDropsLeadingBlanksOfALine)
{
    QString sSingle, sList;
    CrLfSplit(U("A\r\n  B\r\nC"), sSingle, sList);
    EXPECT_EQ(sList, U("2,7"));
    EXPECT_EQ(CrLfRestore(sSingle, sList), U("A\r\nB C\r\n"));

    bool ok = true;
    EXPECT_EQ(CrLfRestore(U("A B C"), U("2,x"), &ok), U("A\r\nB C"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(CrLfRestore(U("A B"), U("0"), &ok), U("A B"));
    EXPECT_FALSE(ok);
}

TEST(LineBreaks, TrimmedRestoreDropsBlanksAroundEveryBreak)
{
    const Case cases[] = {
        {"2,5", "A\r\nB\r\nC"},
        {"2,9", "A\r\nB C\r\n"},        // a position past the end appends a break
        {"2,", "A\r\nB C"},
        {"2,5,8", "A\r\nB\r\nC\r\n"},   // every position, not only two
        {"", "A B C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrLfRestoreTrimmed(U("A B C"), U(c.in)), U(c.out)) << c.in;
    EXPECT_EQ(CrLfRestoreTrimmed(U("A B C D"), U("2,5,8")), U("A\r\nB\r\nC\r\nD"));
    EXPECT_EQ(CrLfRestoreTrimmed(U(" A   B"), U("3")), U("A\r\nB"));
    bool ok = true;
    CrLfRestoreTrimmed(U("A B"), U("a"), &ok);
    EXPECT_FALSE(ok);
}
