#include <gtest/gtest.h>

#include "app/VbText.h"

using namespace Text;

TEST(VbText, PositionsAreOneBased)
{
    EXPECT_EQ(Mid("АБВГД", 2, 3), "БВГ");
    EXPECT_EQ(Mid("АБВГД", 4), "ГД");
    EXPECT_EQ(Mid("АБВ", 9), "");
    EXPECT_EQ(Left("АБВ", 5), "АБВ");
    EXPECT_EQ(Right("АБВ", 2), "БВ");
    EXPECT_EQ(Left("АБВ", -1), "");
    EXPECT_EQ(InStr("АБ-12-34", "-"), 3);
    EXPECT_EQ(InStr("АБ-12-34", "-", 4), 6);
    EXPECT_EQ(InStr("АБ", "В"), 0);
    EXPECT_EQ(InStr("АБ", ""), 1);
    EXPECT_EQ(InStr("", ""), 0);
    EXPECT_EQ(InStrRev("АБ-12-34", "-"), 6);
    EXPECT_EQ(InStrRev("АБ-12-34", "-", 5), 3);
    EXPECT_EQ(InStrRev("АБ", "В"), 0);
    EXPECT_EQ(InStr("абв", "Б", 1, Qt::CaseInsensitive), 2);
}

TEST(VbText, TrimTouchesBlanksOnly)
{
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
}

TEST(VbText, LikeTable)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"ESKD_A4v1", "ESKD_A[0-4][vVhH][12]", true},
        {"ESKD_A5v1", "ESKD_A[0-4][vVhH][12]", false},
        {"ESKD_A3x4h2", "ESKD_A[0-4][xX][2-9][vVhH][12]", true},
        {"АБВГ.123456.001", "????.######.###", true},
        {"АБВГ.12345A.001", "????.######.###", false},
        {"Болт", "Б*", true},
        {"Болт", "*т", true},
        {"Болт", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"Болт", "б*", false},
        {"Ж", "[А-Я]", true},
        {"Ё", "[А-Я]", false},
        {"ё", "[!А-Я]", true},
        {"5", "[!0-9]", false},
        {"-", "[-]", true},
        {"[a", "[a", true},      // unclosed class matches literally
        {"a]", "a]", true},
        {"RU.1234.12345xyz", "RU.????.#####*", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " ~ " << c.pattern;
}

TEST(VbText, LikeNoCaseFoldsCyrillicAndLatin)
{
    EXPECT_TRUE(LikeNoCase("ДЕТАЛЬ.SLDPRT", "*.sldprt"));
    EXPECT_TRUE(LikeNoCase("деталь", "ДЕТ*"));
    EXPECT_TRUE(LikeNoCase("ж", "[А-Я]"));
    EXPECT_FALSE(Like("ж", "[А-Я]"));
}

TEST(VbText, LikeAnyMatchesWhenOnePatternDoes)
{
    EXPECT_TRUE(LikeAny("АБВГ.1", {u"[А-Я][А-Я][А-Я][А-Я].##", u"[А-Я][А-Я][А-Я][А-Я].#"}));
    EXPECT_FALSE(LikeAny("АБВГ.12А", {u"[А-Я][А-Я][А-Я][А-Я].#", u"*.###"}));
    EXPECT_FALSE(LikeAny("x", {}));
}
