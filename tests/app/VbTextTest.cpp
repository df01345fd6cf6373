/*
 * Checks string helpers that count positions from 1, the trimming of blanks, and a wildcard
 * matcher in exact and case-ignoring form. Position 0 means not found, so a result can't serve
 * directly as a QString index. In a pattern * stands for any run, ? for one character, # for one
 * digit and brackets for a class, negated by a leading !. A pattern has to fit the whole text, not
 * a part of it. LikeAny tries a list of patterns, and the last test covers the cost of many stars.
 */
#include <gtest/gtest.h>

#include "app/VbText.h"

using namespace Text;

TEST(VbText, PositionsAreOneBased)
{
    EXPECT_EQ(Mid("АБВГД", 2, 3), "БВГ");
    EXPECT_EQ(Mid("АБВГД", 4), "ГД");
    // A start past the end gives an empty string, as does a negative length below; a length
    // greater than the text gives all of it.
    EXPECT_EQ(Mid("АБВ", 9), "");
    EXPECT_EQ(Left("АБВ", 5), "АБВ");
    EXPECT_EQ(Right("АБВ", 2), "БВ");
    EXPECT_EQ(Left("АБВ", -1), "");
    EXPECT_EQ(InStr("АБ-12-34", "-"), 3);
    // The third argument only says where the search begins: the second hyphen is still reported as
    // 6, counted from the start of the text.
    EXPECT_EQ(InStr("АБ-12-34", "-", 4), 6);
    EXPECT_EQ(InStr("АБ", "В"), 0);
    // An empty search text is found at 1, except in an empty text, which gives 0.
    EXPECT_EQ(InStr("АБ", ""), 1);
    EXPECT_EQ(InStr("", ""), 0);
    EXPECT_EQ(InStrRev("АБ-12-34", "-"), 6);
    // Searching back from 5 passes over the hyphen at 6 and reaches the one at 3.
    EXPECT_EQ(InStrRev("АБ-12-34", "-", 5), 3);
    EXPECT_EQ(InStrRev("АБ", "В"), 0);
    EXPECT_EQ(InStr("абв", "Б", 1, Qt::CaseInsensitive), 2);
}

TEST(VbText, TrimTouchesBlanksOnly)
{
    // The last blank goes, then the tab stops the trimming and keeps the blank before it.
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
    // Ranges go by code point, and Ё and ё lie outside А to Я, so "[А-Я]" misses Ё and the negated
    // class takes ё.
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
        {"[a", "[a", true}, // unclosed class matches literally
        {"a]", "a]", true},
        {"RU.1234.12345xyz", "RU.????.#####*", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " ~ " << c.pattern;
}

// Both matchers on one table: * ? # and classes at every place, ranges by
// code point (a reversed one matches nothing), "[]" nothing and "[!]" any
// character, an unclosed "[" a literal; a surrogate pair is two characters
// there, a class with one takes either half.
TEST(VbText, LikeAndLikeNoCaseTable)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool like;
        bool noCase;
    };
    const Case cases[] = {
        {"", "", true, true},
        {"a", "", false, false},
        {"", "**", true, true},
        {"", "#", false, false},
        {"", "[a]", false, false},
        {"", "[!a]", false, false},
        {"", "*?", false, false},
        {"a", "*?", true, true},
        {"a", "?*?", false, false},
        {"abc", "a*c", true, true},
        {"ac", "a**c", true, true},
        {"abcbc", "*bc", true, true},
        {"abcbd", "*bc", false, false},
        {"abcbd", "a*b?", true, true},
        {"abc", "abc*", true, true},
        {"ab", "abc*", false, false},
        {"zx", "*z", false, false},
        {"xyzz", "*z", true, true},
        {"mississippi", "m*iss*iss*ppi", true, true},
        {"mississippi", "m*iss*iss*iss*", false, false},
        {"aaa", "a*a*a*a", false, false},
        {"aaaa", "a*a*a*a", true, true},
        {"AAAAAAAAAAAAAAAAAAAAAAAA.SLDDRW", "*A*A*A*A*A*A*A*B*", false, false},
        {"AAAAAAAAB.SLDDRW", "*A*A*A*A*A*A*A*B*", true, true},
        {"abc", "ABC", false, true},
        {"ДЕТАЛЬ", "деталь", false, true},
        {"Ёлка", "ё*", false, true},
        {"ς", "Σ", false, true},
        {"абв", "а?в", true, true},
        {"ав", "а?в", false, false},
        {"12", "##", true, true},
        {"1a", "##", false, false},
        {"\u0661", "#", false, false},
        {"\uff15", "#", false, false},
        {"#", "#", false, false},
        {"#", "[#]", true, true},
        {"Поз. 12", "*#", true, true},
        {"abc", "*#*", false, false},
        {"a*b", "a*b", true, true},
        {"axb", "a[*]b", false, false},
        {"a*b", "a[*]b", true, true},
        {"a?b", "a[?]b", true, true},
        {"x", "[]", false, false},
        {"]", "[]]", false, false},
        {"x", "[!]", true, true},
        {"x]", "[!]]", true, true},
        {"xa", "[!]a", true, true},
        {"b", "[a-c]", true, true},
        {"d", "[a-c]", false, false},
        {"B", "[a-c]", false, true},
        {"b", "[A-C]", false, true},
        {"b", "[!a-c]", false, false},
        {"d", "[!a-c]", true, true},
        {"D", "[!a-c]", true, true},
        {"B", "[!a-c]", true, false},
        {"b", "[c-a]", false, false},
        {"b", "[a-Z]", false, true},
        {"_", "[A-z]", true, true},
        {"-", "[a-]", true, true},
        {"-", "[-a]", true, true},
        {"d", "[a-c-e]", false, false},
        {"e", "[a-c-e]", true, true},
        {"-", "[a-c-e]", true, true},
        {"!", "[a!]", true, true},
        {"!", "[!!]", false, false},
        {"a", "[!!]", true, true},
        {"[", "[[]", true, true},
        {"a", "[[]", false, false},
        {"A", "[a]", false, true},
        {"Щ", "[А-Я]", true, true},
        {"щ", "[А-Я]", false, true},
        {"Ё", "[А-Я]", false, false},
        {"ё", "[А-Я]", false, false},
        {"ё", "[А-ЯЁ]", false, true},
        {"Ё", "[!А-Я]", true, true},
        {"ДЕТАЛЬ.SLDPRT", "*.[sS][lL][dD][pP][rR][tT]", true, true},
        {"ДЕТАЛЬ.sldprt", "*.SLDPRT", false, true},
        {"РАЗМЕРЫ 10 × 20 × 30 ММ", "РАЗМЕРЫ * × * × * ММ", true, true},
        {"РАЗМЕРЫ 10 × 20 × 30 СМ", "РАЗМЕРЫ * × * × * ММ", false, false},
        {"[", "[", true, true},
        {"x", "[", false, false},
        {"[ab", "[*", true, true},
        {"a[b", "*[*", true, true},
        {"[a-z", "[a-z", true, true},
        {"[!", "[!", true, true},
        {"a[", "[a][", true, true},
        {"a]b[", "a]b[", true, true},
        {"a]b[c", "a]b[*", true, true},
        {"[A", "[a", false, true},
        {"\U0001F600", "?", false, false},
        {"\U0001F600", "??", true, true},
        {"x\U0001F600", "*[\U0001F600]", true, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(Like(text, pattern), c.like) << c.text << " ~ " << c.pattern;
        // Ignoring case can also turn a match into a miss: B fits "[!a-c]" by its code, but here
        // it counts as b and the negated class refuses it.
        EXPECT_EQ(LikeNoCase(text, pattern), c.noCase) << c.text << " ~ " << c.pattern << " ignoring case";
    }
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
    // The first pattern wants two digits and fails on the single 1; the second fits, and one is
    // enough.
    EXPECT_TRUE(LikeAny("АБВГ.1", {u"[А-Я][А-Я][А-Я][А-Я].##", u"[А-Я][А-Я][А-Я][А-Я].#"}));
    EXPECT_FALSE(LikeAny("АБВГ.12А", {u"[А-Я][А-Я][А-Я][А-Я].#", u"*.###"}));
    EXPECT_FALSE(LikeAny("x", {}));
}

// Each star once tried at every place of the text: thirty stars on ten
// thousand characters end at once, whether the text fits or not.
TEST(VbText, ManyStarsOnALongTextEnd)
{
    const QString text = QString(10000, u'A');
    // Thirty stars can share out ten thousand letters in a vast number of ways; a matcher that
    // went back to every earlier star would try them all before the missing B settled the failing
    // case.
    const QString stars = QStringLiteral("A*").repeated(30);
    EXPECT_FALSE(Like(text, stars + u'B'));
    EXPECT_TRUE(Like(text + u'B', stars + u'B'));
    EXPECT_FALSE(LikeNoCase(text, QStringLiteral("*a").repeated(30) + QStringLiteral("*b*")));
    EXPECT_TRUE(Like(text, QStringLiteral("*?").repeated(30) + u'*'));
    // The text has no digit for the final #, so the failure shows only after the thirty classes
    // have found their letters.
    EXPECT_FALSE(Like(text, QStringLiteral("*[A-Z]").repeated(30) + QStringLiteral("*#")));
}
