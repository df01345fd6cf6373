/*
 * Checks the text rules for matching, comparing, dates and numbers twice: first by calling the
 * functions directly, then through SQL statements on the fixture's connection. The second part
 * relies on the rows the fixture puts in, so its expected counts change with them.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "database/SqlFunctions.h"

namespace {

TEST(SqlFunctions, LikeReadsThePatternsOfTheStatements)
{
    // The pattern must cover the whole text, which is why the "-01" ending fails, and letter case
    // is ignored. "#" stands for one digit, "_" for one character and "%" for a run that may be
    // empty. The set [012345689] leaves out 7, so "723456" fails there and matches only the
    // pattern with 7 written out.
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Комплекс испытательный", "%комплекс%", true},
        {"КОМПЛЕКТ", "%Комплекс%", false},
        {"ST05", "ST%", true},
        {"st05", "ST%", true},
        {"XST05", "ST%", false},
        {"АБВГ.123456.001", "[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###", true},
        {"абвг.123456.001", "[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###", true},
        {"АБВГ.723456.001", "[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###", false},
        {"АБВГ.723456.001", "[А-Я][А-Я][А-Я][А-Я].7[123456]####.###", true},
        {"АБВГ.123456.001-01", "[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###", false},
        {"АБВ 123", "% %", true},
        {"АБВ.123", "% %", false},
        {"ivanov", "ivanov", true},
        {"petrov, ivanov", "%, ivanov", true},
        {"ivanov,petrov", "ivanov,%", true},
        {"A1B", "A_B", true},
        {"A*B", "A*B", true}, // "*" and "?" are plain characters here
        {"AxxB", "A*B", false},
        {"AxB", "A?B", false},
        {"A", "[!B]", true},
        {"B", "[!B]", false},
        {"[x", "[x", true}, // an unclosed bracket is a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlFunctions::SqlLike(S(c.text), S(c.pattern)), c.match) << c.text << " LIKE " << c.pattern;
}

TEST(SqlFunctions, CollationFoldsCyrillicAndLatin)
{
    EXPECT_EQ(SqlFunctions::CompareNoCase(S("ЁЛКА Ab"), S("ёлка aB")), 0);
    // By character code "Б" comes before "а", so a plain code comparison would give the opposite
    // sign here.
    EXPECT_LT(SqlFunctions::CompareNoCase(S("а"), S("Б")), 0);
    EXPECT_LT(SqlFunctions::CompareNoCase(S("Б"), S("в")), 0);
    EXPECT_GT(SqlFunctions::CompareNoCase(S("b"), S("A")), 0);
}

TEST(SqlFunctions, DatesAndNumbers)
{
    for (const char* s : {"2024-03-01", "01.03.2024", "1.3.24", "01.03.2024 10:15", "2024-03-01T10:15:00"})
        EXPECT_TRUE(SqlFunctions::IsDateText(S(s))) << s;
    // A date needs day, month and year and must exist in the calendar: a lone year and 31 February
    // are both refused.
    for (const char* s : {"", " ", "2024", "31.02.2024", "завтра", "12,5"})
        EXPECT_FALSE(SqlFunctions::IsDateText(S(s))) << s;
    // Either a comma or a point may part the decimals, and blanks around the number do not matter.
    for (const char* s : {"12", " 12,5 ", "-0.5", "1E3"})
        EXPECT_TRUE(SqlFunctions::IsNumericText(S(s))) << s;
    for (const char* s : {"", "Группа", "1.2.3", "01.02 Сборка"})
        EXPECT_FALSE(SqlFunctions::IsNumericText(S(s))) << s;
}

using SqlFunctionsTest = DbFixture;

// The same rules, reached through statements on the program's connection.
TEST_F(SqlFunctionsTest, ConnectionCarriesTheTextRules)
{
    // Each statement yields one row of one column, compared as text. The sums also show that a
    // NULL argument counts as 0: 1 + 1 + 0 + 0 gives 2, whereas a NULL term would make the whole
    // sum NULL.
    struct Case {
        const char* sql;
        const char* result;
    } cases[] = {
        {"SELECT COUNT(*) FROM MATES WHERE MATE = 'СТАЛЬ 45 гост 1050-2013';", "1"},
        {"SELECT COUNT(*) FROM MATES WHERE MATE LIKE '%гост%';", "2"},
        {"SELECT COUNT(*) FROM MATES WHERE MATE NOT LIKE '%СТАЛЬ%';", "1"},
        {"SELECT COUNT(*) FROM REGISTRY WHERE FIRM || '.' || CODE || '.' || NUMB LIKE "
         "'[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###';",
         "1"},
        {"SELECT LEN(NAIMS) FROM NAIMS WHERE NAIM_ID = 1;", "5"},
        {"SELECT LEN(NULL) IS NULL;", "1"},
        {"SELECT ISNUMERIC('1,5') + ISNUMERIC(12) + ISNUMERIC('x') + ISNUMERIC(NULL);", "2"},
        {"SELECT ISDATE('2024-01-05') + ISDATE('05.01.2024') + ISDATE('') + ISDATE(NULL);", "2"},
        {"SELECT COUNT(*) FROM USERS WHERE TOVRIN_ADMIN = TRUE;", "1"},
        {"SELECT COUNT(*) FROM USERS WHERE QUOREL_ADMIN = FALSE;", "2"},
        {"SELECT COUNT(*) FROM USERS WHERE LOGIN IS NULL;", "0"},
        {"SELECT NAIM FROM NAIMS ORDER BY NAIM DESC LIMIT 1;", "Гайка"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalvinRows(halvin, S(c.sql)), QStringList{S(c.result)}) << c.sql;
    // Looked at once after the loop, so a message from any of the statements fails the test.
    EXPECT_TRUE(sink.messages.isEmpty());
}

} // namespace
