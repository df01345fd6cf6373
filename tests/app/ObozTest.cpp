/*
 * Checks how a designation is joined to its execution number and taken apart again into base,
 * execution, code and name. The suffix follows a hyphen or an em dash, and the recognisers tested
 * first show which forms count as one. The splitters hand back their parts through reference
 * arguments, which many tests fill with junk beforehand so that a part left unwritten is noticed.
 * Later tests cover file paths, quotes, specification lines and numbered names.
 */
#include <gtest/gtest.h>

#include "app/Oboz.h"

using namespace Commun;

TEST(Oboz, ObozWithIspWritesNoZeroExecution)
{
    EXPECT_EQ(ObozWithIsp("АБВГ.123456.001", "01"), "АБВГ.123456.001-01");
    EXPECT_EQ(ObozWithIsp("АБВГ.123456.001", "01.02"), "АБВГ.123456.001-01.02");
    for (const char* zero : {"", "00", "000", "00.00"})
        EXPECT_EQ(ObozWithIsp("АБВГ.123456.001", QString::fromUtf8(zero)), "АБВГ.123456.001") << zero;
    // Without a base there is nothing to attach to, so the result is empty rather than "-01".
    EXPECT_EQ(ObozWithIsp("", "01"), "");
}

TEST(Oboz, ExecutionSuffixForms)
{
    // A suffix is two or three digits, optionally followed by a point and exactly two more. Every
    // accepted row has a digit right before the dash, so "А-01" and "-01" fail while "1-01"
    // passes. Length alone does not decide: "0.102" is as long as "01.02" but is refused. A blank
    // and a tail after the suffix move the text from the first check to the second; no row
    // satisfies both.
    const struct {
        const char* text;
        bool withIsp;
        bool withTail;
    } cases[] = {
        {"АБВГ.123456.001-01", true, false},
        {"АБВГ.123456.001—02", true, false},
        {"АБВГ.123456.001-101", true, false},
        {"АБВГ.123456.001-01.02", true, false},
        {"АБВГ.123456.001-1", false, false},
        {"АБВГ.123456.001-1234", false, false},
        {"А-01", false, false},
        {"АБВГ.123456.001-01 СБ", false, true},
        {"АБВГ.123456.001—01.02 СБ", false, true},
        {"А-01 СБ", false, false},
        {"1-01", true, false},
        {"1—101", true, false},
        {"АБВГ.1-01-02", true, false},
        {"АБВГ.1-01.2", false, false},
        {"АБВГ.1-0.102", false, false},
        {"АБВГ.1-01,02", false, false},
        {"АБВГ.1-01.0x", false, false},
        {"-01", false, false},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(IsObozWithIsp(s), c.withIsp) << c.text;
        EXPECT_EQ(IsObozIspWithTail(s), c.withTail) << c.text;
    }
    // IsIspNumber takes the number alone, without its dash, and follows the same digit rules.
    EXPECT_TRUE(IsIspNumber("01"));
    EXPECT_TRUE(IsIspNumber("101"));
    EXPECT_TRUE(IsIspNumber("01.02"));
    EXPECT_FALSE(IsIspNumber("1"));
    EXPECT_FALSE(IsIspNumber("01,02"));
}

TEST(Oboz, ObozSplit)
{
    // The text after the last blank becomes the code, and outer blanks are ignored. In the row
    // with two blanks the execution is still reported as "01" although it also stays in the base.
    const struct {
        const char* text;
        const char* base;
        const char* isp;
        const char* code;
    } cases[] = {
        {"АБВГ.123456.001-01", "АБВГ.123456.001", "01", ""},
        {"  АБВГ.123456.001—02 ", "АБВГ.123456.001", "02", ""},
        {"АБВГ.123456.001-01 СБ", "АБВГ.123456.001", "01", "СБ"},
        {"АБВГ.123456.001 СБ", "АБВГ.123456.001", "", "СБ"},
        {"АБВГ.123456.001", "АБВГ.123456.001", "", ""},
        {"", "", "", ""},
        // The dash of the suffix, not an earlier hyphen.
        {"АБВ-Г.123456.001—01", "АБВ-Г.123456.001", "01", ""},
        // Two blanks: the base keeps everything before the last one.
        {"АБВГ.123456.001-01 Корпус СБ", "АБВГ.123456.001-01 Корпус", "01", "СБ"},
        // A standard's number after a name is no execution.
        {"Болт ГОСТ 7798-70", "Болт ГОСТ", "", "7798-70"},
        {"Кольцо 12-34 СБ", "Кольцо 12-34", "", "СБ"},
    };
    for (const auto& c : cases) {
        QString base = "x", isp = "x", code = "x";
        // The base comes back twice, as the return value and in the argument, and both must agree.
        EXPECT_EQ(ObozSplit(QString::fromUtf8(c.text), base, isp, code), QString::fromUtf8(c.base)) << c.text;
        EXPECT_EQ(base, QString::fromUtf8(c.base)) << c.text;
        EXPECT_EQ(isp, QString::fromUtf8(c.isp)) << c.text;
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.text;
    }
}

TEST(Oboz, ObozIspSplit)
{
    // The same isp variable passes through all the calls below, because its old value matters when
    // a text has no suffix.
    QString isp = "keep", naim = "x";
    EXPECT_EQ(ObozIspSplit("АБВГ.123456.001-01 Корпус", isp, naim), "АБВГ.123456.001");
    EXPECT_EQ(isp, "01");
    EXPECT_EQ(naim, "Корпус");

    naim = "x";
    EXPECT_EQ(ObozIspSplit("АБВГ.123456.001—01.02", isp, naim), "АБВГ.123456.001");
    EXPECT_EQ(isp, "01.02");
    EXPECT_EQ(naim, "");

    // No suffix: the caller's execution stays.
    isp = "00";
    // The cut is at the first blank, so a name may contain blanks of its own.
    EXPECT_EQ(ObozIspSplit("АБВГ.123456.001 Корпус сварной", isp, naim), "АБВГ.123456.001");
    EXPECT_EQ(isp, "00");
    EXPECT_EQ(naim, "Корпус сварной");

    // The suffix starts at the em dash, not at the hyphen inside "АБВ-Г".
    EXPECT_EQ(ObozIspSplit("АБВ-Г.1—01 Корпус", isp, naim), "АБВ-Г.1");
    EXPECT_EQ(isp, "01");
}

TEST(Oboz, ObozNaimSplitAndFileNames)
{
    QString oboz, naim, both;
    // Two apostrophes become one double quote, the "[2]" at the end is dropped, and the joined
    // text has a single blank where the input had two.
    ObozNaimSplit("АБВГ.123456.001  Корпус ''большой'' [2]", oboz, naim, both);
    EXPECT_EQ(oboz, "АБВГ.123456.001");
    EXPECT_EQ(naim, "Корпус \"большой\"");
    EXPECT_EQ(both, "АБВГ.123456.001 Корпус \"большой\"");

    ObozNaimSplit("АБВГ.123456.001", oboz, naim, both);
    EXPECT_EQ(oboz, "АБВГ.123456.001");
    EXPECT_EQ(naim, "");
    // With an empty name the joined text gets no trailing blank.
    EXPECT_EQ(both, "АБВГ.123456.001");

    // Folders are cut off at backslashes here and at forward slashes in the next call, whatever
    // system the test runs on.
    ObozNaimFromFileName("D:\\Проект\\АБВГ.123456.001 Корпус [2].SLDPRT", oboz, naim, both);
    EXPECT_EQ(oboz, "АБВГ.123456.001");
    EXPECT_EQ(naim, "Корпус");
    EXPECT_EQ(both, "АБВГ.123456.001 Корпус");

    ObozNaimFromFileName("/home/p/АБВГ.123456.001-01 Вал.SLDPRT", oboz, naim, both);
    EXPECT_EQ(both, "АБВГ.123456.001-01 Вал");

    // Without an extension the text from the last point is lost.
    ObozNaimFromFileName("АБВГ.123456.001", oboz, naim, both);
    EXPECT_EQ(oboz, "АБВГ.123456");
}

TEST(Oboz, BaseObozNaimFromPath)
{
    // Only a hyphen with two digits, or two and two, is removed from the name: "-001" and the em
    // dash form stay. A path without a folder gives an empty result and an empty folder, even
    // though the file name could be parsed.
    const struct {
        const char* path;
        const char* result;
        const char* folder;
    } cases[] = {
        {"C:\\P\\АБВГ.123456.001-01 Корпус.SLDASM", "АБВГ.123456.001 Корпус", "C:\\P"},
        {"/p/АБВГ.123456.001-01.02 Корпус в сборе.SLDASM", "АБВГ.123456.001 Корпус в сборе", "/p"},
        {"/p/АБВГ.123456.001-001.SLDASM", "АБВГ.123456.001-001", "/p"},
        {"/p/АБВГ.123456.001—01 Узел.SLDASM", "АБВГ.123456.001—01 Узел", "/p"},
        {"АБВГ.123456.001-01 Корпус.SLDASM", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        QString folder = "old";
        EXPECT_EQ(BaseObozNaimFromPath(c.path, folder), QString::fromUtf8(c.result)) << c.path;
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
    }
}

TEST(Oboz, QuotesNormalize)
{
    // Both arguments are changed in place. A run of four apostrophes shrinks to one quote, a
    // single one also becomes a quote, and a name made of blanks is left alone.
    QString oboz = "А''''Б'", naim = "  ";
    QuotesNormalize(oboz, naim);
    EXPECT_EQ(oboz, "А\"Б\"");
    EXPECT_EQ(naim, "  ");
    naim = "Кабель 'ВВГ'";
    QuotesNormalize(oboz, naim);
    EXPECT_EQ(naim, "Кабель \"ВВГ\"");
}

TEST(Oboz, SpecNameParse)
{
    // The name ends at the first mark after it. A colon takes all the rest, so in "Корпус: 2
    // [прим]" the bracket stays in colon and prim is empty. The parenthesis is reported only when
    // it comes before the bracket; behind it, it is lost like other trailing text. A mark at the
    // very start belongs to the name. Line breaks turn into blanks, and blanks around a hyphen
    // vanish.
    const struct {
        const char* line;
        const char* name;
        const char* braces;
        const char* prim;
        const char* zagot;
        const char* colon;
    } cases[] = {
        {"——СБ Корпус (Заготовка для АБВГ.001) [прим]", "Корпус", "", "прим", "(Заготовка для АБВГ.001)", ""},
        {"Корпус {1}", "Корпус", "{1}", "", "", ""},
        {"Корпус: 2 [прим]", "Корпус", "", "", "", ": 2 [прим]"},
        {"Корпус [прим] (Заготовка для А)", "Корпус", "", "прим", "", ""},
        {"Корпус [прим] хвост", "Корпус", "", "прим", "", ""},
        {":Корпус", ":Корпус", "", "", "", ""},
        {"[Корпус", "[Корпус", "", "", "", ""},
        {"(Заготовка для А)", "(Заготовка для А)", "", "", "", ""},
        {"Болт\r\nМ8 -  30", "Болт М8-30", "", "", "", ""},
        {"Корпус [", "Корпус", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Only braces and prim start filled, so only for these two do the rows show that an empty
        // result is really written.
        QString braces = "x", prim = "x", zagot, colon;
        EXPECT_EQ(SpecNameParse(QString::fromUtf8(c.line), braces, prim, zagot, colon), QString::fromUtf8(c.name))
            << c.line;
        EXPECT_EQ(braces, QString::fromUtf8(c.braces)) << c.line;
        EXPECT_EQ(prim, QString::fromUtf8(c.prim)) << c.line;
        EXPECT_EQ(zagot, QString::fromUtf8(c.zagot)) << c.line;
        EXPECT_EQ(colon, QString::fromUtf8(c.colon)) << c.line;
    }
}

TEST(Oboz, ApprovedOboz)
{
    EXPECT_EQ(ApprovedOboz("Утвержден\r\n АБВГ.123456.001ЛУ \n"), "АБВГ.123456.001ЛУ");
    EXPECT_EQ(ApprovedOboz("Approved АБВГ.1ЛУ"), "АБВГ.1ЛУ");
    // The leading word is matched with its case, so the lower-case form yields nothing.
    EXPECT_EQ(ApprovedOboz("утвержден АБВГ.1ЛУ"), "");
    EXPECT_EQ(ApprovedOboz(""), "");
}

TEST(Oboz, NumberInParenthesesAndNumberedNames)
{
    // The name is everything before the first parenthesis, its trailing blank included, even when
    // no number can be read. The first pair decides: "( 12 ) (4)" gives 12, blanks inside being
    // allowed. A number too large for int gives 0.
    const struct {
        const char* text;
        int number;
        const char* name;
    } cases[] = {
        {"Корпус (3)", 3, "Корпус "},
        {"Корпус (a)", 0, "Корпус "},
        {"Корпус (3", 0, "Корпус "},
        {"Корпус", 0, "Корпус"},
        {"", 0, ""},
        {"Корпус ( 12 ) (4)", 12, "Корпус "},
        {"Корпус (99999999999)", 0, "Корпус "},
    };
    for (const auto& c : cases) {
        QString name = "x";
        EXPECT_EQ(NumberInParentheses(QString::fromUtf8(c.text), name), c.number) << c.text;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
    }

    int n1 = -1, n2 = -1;
    // Letter case and the numbers play no part in the comparison; the numbers are handed back
    // separately.
    EXPECT_TRUE(NamesCompareNumbered("корпус (2)", "КОРПУС (5)", n1, n2));
    EXPECT_EQ(n1, 2);
    EXPECT_EQ(n2, 5);
    EXPECT_TRUE(NamesCompareNumbered("Корпус", "Корпус (1)", n1, n2));
    // A text that is only a number has an empty name, and that matches any other name, here "Вал".
    EXPECT_TRUE(NamesCompareNumbered("(1)", "Вал (2)", n1, n2));
    EXPECT_FALSE(NamesCompareNumbered("Вал (1)", "Корпус (2)", n1, n2));
}
