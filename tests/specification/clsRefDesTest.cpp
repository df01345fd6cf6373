/*
 * Checks how strings of reference designators are split, sorted, compressed into ranges and laid
 * out in rows. The calls go through one shared object, oRefDes, and tables pair inputs with exact
 * expected results. A failed table case prints its input.
 */
#include <gtest/gtest.h>

#include "specification/clsRefDes.h"

TEST(clsRefDes, SplitsADesignator)
{
    // A leading digit is skipped, so "2DA1" gives "DA", while digits alone give "No".
    const std::pair<QString, QString> chars[] = {
        {"R12*", "R"}, {"C3", "C"}, {"XS12", "XS"}, {"2DA1", "DA"}, {"12", "No"}, {"XS", "XS"}, {"", ""},
    };
    for (const auto& [in, out] : chars)
        EXPECT_EQ(oRefDes.Char(in), out) << in.toStdString();

    struct Split {
        QString in, type, number;
    };
    // Asterisks are dropped after a number but stay in the type without one, where the number
    // becomes "0".
    const Split splits[] = {
        {"VD12", "VD", "12"},
        {"12", "", "12"},
        {"XS*", "XS*", "0"},
        {"R7**", "R", "7"},
    };
    for (const Split& s : splits) {
        QString type, number;
        oRefDes.RefDesTypeNumber(s.in, type, number);
        EXPECT_EQ(type, s.type) << s.in.toStdString();
        EXPECT_EQ(number, s.number) << s.in.toStdString();
    }

    QString marks;
    EXPECT_EQ(oRefDes.WithoutAsterics("R1**", marks), "R1");
    EXPECT_EQ(marks, "**");
}

TEST(clsRefDes, SortsInNumberOrder)
{
    // Only indexes 1 to 4 are sorted, so "X" stays first; R9 precedes R10 because numbers compare
    // by value.
    QStringList arr{"X", "R10", "R9", "C2", "R1"};
    oRefDes.SortByRefDes(arr, 1, 4);
    EXPECT_EQ(arr, QStringList({"X", "C2", "R1", "R9", "R10"}));
}

TEST(clsRefDes, SingleToGroupCompressesRuns)
{
    // Three entries make a range, repeats included: R1, R1, R2 gives R1...R2. An asterisk inside a
    // run breaks it. The 20-digit numbers exceed 64 bits.
    const std::pair<QString, QString> cases[] = {
        {"R5, R1,R2 , R3, C1, R7", "C1, R1...R3, R5, R7"},
        {"R1, R2", "R1, R2"},
        {"R2, R1", "R1, R2"},
        {"R1, R2, R3", "R1...R3"},
        {"R1, R1, R2", "R1...R2"},
        {"R1, R2*, R3", "R1, R2*, R3"},
        {"R1*, R2, R3", "R1*...R3"},
        {"R1, C2, R2, R3, R4", "C2, R1...R4"},
        {"VD8, VD9, VD10, VD11", "VD8...VD11"},
        {"R99999999999999999999, R100000000000000000000, R100000000000000000001",
         "R99999999999999999999...R100000000000000000001"},
        {"R1", "R1"},
        {" R1...R4 ", " R1...R4 "},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(oRefDes.SingleToGroup(in, "..."), out) << in.toStdString();
    EXPECT_EQ(oRefDes.SingleToGroup("R1, R2, R3", "-"), "R1-R3");
}

TEST(clsRefDes, RefDesByRowsPutsOneRangeOrTwoDesignatorsARow)
{
    struct Case {
        QString in;
        bool bSpace;
        QStringList rows;
    };
    // Every row but the last keeps its comma; bSpace affects only the gap within a pair.
    const Case cases[] = {
        {"C1, R1, R2, R3, R5, R6, R8", true, {"C1,", "R1...R3,", "R5, R6,", "R8"}},
        {"C1, R1, R2, R3, R5, R6, R8", false, {"C1,", "R1...R3,", "R5,R6,", "R8"}},
        {"R1, R2, R3, C1", true, {"C1,", "R1...R3"}},
        {"R1, R2, R3", true, {"R1...R3"}},
        {"R1, R2, R3, R5", true, {"R1...R3,", "R5"}},
        {"R1", true, {"R1"}},
        {"", true, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oRefDes.RefDesByRows(c.in, c.bSpace), c.rows) << c.in.toStdString();
}
