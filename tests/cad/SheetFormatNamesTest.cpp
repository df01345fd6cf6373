/*
 * Checks two separate helpers that need no open document: the table of drawing sheet formats and
 * the text of a scale. The format tests fill the shared global arrays first, through
 * FormatsTableInit or by constructing clsTovrin, and then go from a name to its parts and size,
 * from a size back to a name, and through the full name list. The scale test passes its numbers by
 * reference and looks both at the returned text and at what was written back. Sizes are in
 * millimetres unless a factor is passed.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "app/scale/ScaleTexts.h"
#include "cad/SheetFormatNames.h"
#include "cad/clsTovrin.h"

using namespace CommonMCAD;

TEST(SheetFormatNames, TheCadLayerFillsTheTable)
{
    // The names are wiped first, so the values checked below can come from nowhere but the
    // clsTovrin constructor.
    arrFormatSizeNames.fill(QString());
    const clsTovrin tovrin;
    EXPECT_EQ(arrFormatSizeNames[0], QStringLiteral("A0"));
    EXPECT_EQ(arrFormatSizeNames[23], QStringLiteral("A0x3"));
    EXPECT_EQ(arrFormatSides[12], (std::array<double, 2>{420, 891}));
}

TEST(SheetFormatNames, FormatNamesSplitAndGiveTheirSheetSize)
{
    FormatsTableInit();
    // Height stands before width. For ESKD_A4x3h1 the long side is 3 x 210 = 630 mm, so "h" gives
    // 0.297 by 0.63 and "v" swaps the two. Letter case is free in the x, the orientation and the
    // digits' neighbours, but the ESKD prefix must be in capitals and a trailing space spoils the
    // name.
    const struct {
        const char* name;
        const char* size; // "?" when both parts stay as they were
        const char* orientation;
        double height;
        double width;
    } cases[] = {
        {"ESKD_A4x3h1", "A4x3", "h", 0.297, 0.63},
        {"ESKD_A4x3v1", "A4x3", "v", 0.63, 0.297},
        {"ESKD_A4X3V1", "A4X3", "V", 0.63, 0.297},
        {"ESKD_A3H2", "A3", "H", 0.297, 0.42},
        {"ESKD_A4v1", "A4", "v", 0.297, 0.21},
        {"eskd_A3h1", "?", "?", 0, 0},
        {"ESKD_A5h1", "?", "?", 0, 0},
        {"ESKD_A4x1h1", "?", "?", 0, 0},
        {"ESKD_A3h1 ", "?", "?", 0, 0},
        {"ESKD_A1x9h1", "A1x9", "h", 0, 0}, // a name, but no such size
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // The question marks show whether FormatNameSplit wrote to its outputs: a name it rejects
        // must leave both as they were.
        QString size = QStringLiteral("?"), orientation = QStringLiteral("?");
        FormatNameSplit(name, size, orientation);
        EXPECT_EQ(size, QString::fromLatin1(c.size)) << c.name;
        EXPECT_EQ(orientation, QString::fromLatin1(c.orientation)) << c.name;
        // Starting from -1 proves that SizeByFormat itself writes the zeros for an unknown name or
        // size. The factor 0.001 turns millimetres into metres.
        double height = -1, width = -1;
        SizeByFormat(name, height, width, 0.001);
        EXPECT_DOUBLE_EQ(height, c.height) << c.name;
        EXPECT_DOUBLE_EQ(width, c.width) << c.name;
    }
}

TEST(SheetFormatNames, SizesMatchWithinLessThanTwoMillimetresInEitherOrder)
{
    FormatsTableInit();
    // The limit on each side is exclusive: 298.9 is 1.9 mm away from 297 and still counts as A3,
    // while 299 is exactly 2 mm away and gives an empty name.
    const struct {
        double d1;
        double d2;
        const char* size;
    } cases[] = {
        {297, 420, "A3"},   {420, 297, "A3"},  {298.9, 420, "A3"},   {299, 420, ""},
        {420, 295.1, "A3"}, {1189, 841, "A0"}, {1682, 1189, "A0x2"}, {630, 297, "A4x3"},
        {0, 297, ""},       {297, 0, ""},      {500, 500, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBySize(c.d1, c.d2), QString::fromLatin1(c.size)) << c.d1 << " x " << c.d2;
}

TEST(SheetFormatNames, TheListHoldsNinetyFourNamesInItsSlots)
{
    const QStringList names = ESKDFormatNames();
    // A fatal check, because the indexes below go up to 96.
    ASSERT_EQ(names.size(), 97);
    EXPECT_EQ(names[1], QStringLiteral("ESKD_A0h1"));
    EXPECT_EQ(names[2], QStringLiteral("ESKD_A0v1"));
    EXPECT_EQ(names[4], QStringLiteral("ESKD_A0v2"));
    EXPECT_EQ(names[5], QStringLiteral("ESKD_A0x2h1"));
    EXPECT_EQ(names[65], QStringLiteral("ESKD_A4v1"));
    EXPECT_EQ(names[66], QStringLiteral("ESKD_A4v2"));
    EXPECT_EQ(names[96], QStringLiteral("ESKD_A4x9v2"));
    EXPECT_TRUE(names[0].isEmpty());
    EXPECT_TRUE(names[67].isEmpty());
    EXPECT_TRUE(names[68].isEmpty());
    // The length tells the two kinds apart: ESKD_A0h1 has 9 characters and ESKD_A0x2h1 has 11. The
    // counts 18 and 76 make 94 names, and three empty slots bring the list to 97.
    int basic = 0, multiple = 0;
    for (const QString& name : names) {
        basic += name.size() == 9;
        multiple += name.size() == 11;
    }
    EXPECT_EQ(basic, 18);
    EXPECT_EQ(multiple, 76);
    EXPECT_EQ(names.size(), QSet<QString>(names.cbegin(), names.cend()).size() + 2); // only the empty slots repeat
}

TEST(ScaleTexts, RatiosAreNormalisedAndWrittenInTheRegionalForm)
{
    const struct {
        double num;
        double den;
        const char* prefix;
        const char* suffix;
        const char* text;
        const char* bare;
        double numAfter;
        double denAfter;
    } cases[] = {
        {2, 4, "(", ")", "(1 : 2)", "1 : 2", 1, 2},
        {5, 2, "", "", "2,5 : 1", "2,5 : 1", 2.5, 1},
        {1, 1, "<", ">", "<1 : 1>", "1 : 1", 1, 1},
        {7, 7, "<", ">", "<1 : 1>", "1 : 1", 1, 1},
        {100, 1, "", "", "100 : 1", "100 : 1", 100, 1},
        {0, 1, "<", ">", "", "", 0, 1},
        {2, 0, "(", ")", "", "", 2, 0},
    };
    for (const auto& c : cases) {
        // ScaleText writes the normalised numbers back, so each case works on copies. The smaller
        // side becomes 1: 5 : 2 turns into 2.5 : 1. With a zero on either side the numbers stay
        // and both texts are empty.
        double num = c.num, den = c.den;
        QString bare = QStringLiteral("старое");
        EXPECT_EQ(ScaleText(num, den, QString::fromLatin1(c.prefix), QString::fromLatin1(c.suffix), bare),
                  QString::fromUtf8(c.text))
            << c.num << ":" << c.den;
        EXPECT_EQ(bare, QString::fromUtf8(c.bare));
        EXPECT_EQ(num, c.numAfter);
        EXPECT_EQ(den, c.denAfter);
    }
    double num = 3, den = 4;
    QString bare;
    ScaleText(num, den, QString(), QString(), bare);
    // 4 / 3 is written with 15 significant digits and a decimal comma.
    EXPECT_EQ(bare, QStringLiteral("1 : 1,33333333333333"));
}
