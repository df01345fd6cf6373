/*
 * Checks rules that turn what a user picks or types into values: modes for opening a document,
 * tolerance texts, and sizes for sketching a rectangle. OpenModes offers the modes as texts, and
 * OptionsOfMode turns such a text into options, so both depend on the same exact wording.
 * Tolerance entries are likewise built by one function and translated by another. Sizes are typed
 * as text with a comma or a point, read as numbers and converted to metres.
 */
#include <gtest/gtest.h>

#include "app/misc/MiscOpenModes.h"
#include "app/misc/MiscSketchValues.h"
#include "app/misc/MiscTolerances.h"

using namespace MiscRules;

TEST(MiscOpenModesTest, TheContainerAndTheDocumentChooseTheModes)
{
    const QStringList assembly{"Решенные", "Сокращенный", "Режим большой сборки", "Просмотр больших проектов"};
    const struct {
        // An assembly as container gives the full list whatever the document is. For a drawing the
        // document decides: a part gives three modes, an assembly or an empty caption the full
        // list. Extensions are compared without regard to case.
        const char* container;
        const char* caption;
        QStringList modes;
    } cases[] = {
        {"Ось.sldprt", " —> Ось.SLDPRT", {"Решенные", "Быстрый просмотр"}},
        {"Узел.SLDASM", " —> Ось.SLDPRT", assembly},
        {"Ось.SLDDRW", " —> Ось.SldPrt", {"Решенные", "Сокращенный", "Быстрый просмотр"}},
        {"Узел.SLDDRW", " —> Узел.SLDASM", assembly},
        {"Узел.SLDDRW", " —> ", assembly},
        {"Узел.SLDDRT", " —> Ось.SLDPRT", {"Решенные"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenModes(QString::fromUtf8(c.container), QString::fromUtf8(c.caption)), c.modes) << c.container;
}

TEST(MiscOpenModesTest, EachModeGivesItsOptionsAndQuickViewsNoConfiguration)
{
    // Texts are compared exactly: "решенные" with a small letter gets the same fallback as an
    // empty text. The flag is false for the two viewing modes, which take no configuration.
    const std::pair<const char*, OpenModeOptions> cases[] = {
        {"Решенные", {0, true}},
        {"Сокращенный", {192, true}},
        {"Режим большой сборки", {192, true}},
        {"Быстрый просмотр", {4, false}},
        {"Просмотр больших проектов", {4, false}},
        {"", {1, true}},
        {"решенные", {1, true}},
    };
    for (const auto& [mode, options] : cases)
        EXPECT_EQ(OptionsOfMode(QString::fromUtf8(mode)), options) << mode;
}

TEST(MiscTolerancesTest, TheListsAndTheTextsTheirEntriesPass)
{
    const QStringList plusMinus = TolPlusMinusEntries();
    const QStringList simmetric = TolSimmetricEntries();
    const QStringList hole = TolFitEntries(u'H');
    // The letter's case is kept in the entries: H for holes, h for shafts.
    const QStringList shaft = TolFitEntries(u'h');
    EXPECT_EQ(plusMinus.size(), 15);
    for (const QStringList* list : {&simmetric, &hole, &shaft}) {
        // "Нет" takes place 0 and the grades 1 to 18 follow, so an entry's place equals its grade,
        // as H11 at 11 and h9 at 9 show.
        EXPECT_EQ(list->size(), 19);
        EXPECT_EQ(list->first(), QStringLiteral("Нет"));
    }
    // QStringList::value gives an empty text for a place beyond the end, so a list that is too
    // short fails the comparison instead of stopping the program.
    EXPECT_EQ(plusMinus.value(1), QStringLiteral("± 0,05"));
    EXPECT_EQ(simmetric.last(), QStringLiteral("± IT18 /2"));
    EXPECT_EQ(hole.value(11), QStringLiteral("H11"));
    EXPECT_EQ(shaft.value(9), QStringLiteral("h9"));

    // The sign and its blank go and the decimal comma becomes a point; "Нет" passes unchanged.
    const std::pair<const char*, const char*> plusMinusCases[] = {
        {"± 0,05", "0.05"}, {"± 1,5", "1.5"}, {"± 2", "2"}, {"Нет", "Нет"}};
    for (const auto& [entry, text] : plusMinusCases)
        EXPECT_EQ(TolPlusMinusText(QString::fromUtf8(entry)), QString::fromUtf8(text)) << entry;
    // The grade moves behind JS, and the halving sign is dropped with the rest.
    const std::pair<const char*, const char*> simmetricCases[] = {
        {"± IT8 /2", "JS8"}, {"± IT18 /2", "JS18"}, {"Нет", "Нет"}};
    for (const auto& [entry, text] : simmetricCases)
        EXPECT_EQ(TolSimmetricText(QString::fromUtf8(entry)), QString::fromUtf8(text)) << entry;
}

TEST(MiscSketchValuesTest, ABoxReadsTheNumberItsTextBeginsWith)
{
    // Reading stops at the first character that cannot belong to the number, so a unit may follow
    // with or without a blank. A text that does not begin with a number gives 0.
    const std::pair<const char*, double> cases[] = {{"12,5мм", 12.5}, {"10.0мм", 10}, {"-3", -3},
                                                    {"мм5", 0},       {"", 0},        {"1,5 мм", 1.5}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(BoxValue(QString::fromUtf8(text)), value) << text;
    EXPECT_EQ(FormattedBoxValue(QStringLiteral("12"), 1, QStringLiteral("мм")), QStringLiteral("12,0мм"));
    // The old unit is read past and written again once, and the value is rounded to the given
    // number of decimals: 2,46 becomes 2,5.
    EXPECT_EQ(FormattedBoxValue(QStringLiteral("2,46мм"), 1, QStringLiteral("мм")), QStringLiteral("2,5мм"));
    EXPECT_EQ(FormattedBoxValue(QStringLiteral("110,4%"), 0, QStringLiteral("%")), QStringLiteral("110%"));
}

TEST(MiscSketchValuesTest, TheRectangleTakesTheDefaultsForZeroAndTheSquareItsHeight)
{
    const struct {
        // Sizes come in millimetres and leave in metres, so 12 becomes 0.012. A zero width stands
        // for 10 mm and a zero height for 5 mm, while a negative size keeps its sign. A square
        // ignores the width: 20 by 5 gives 5 by 5.
        double w, h;
        bool bSquare;
        double dWidth, dHeight;
    } cases[] = {
        {0, 5, false, 0.01, 0.005},    {12, 0, false, 0.012, 0.005}, {20, 5, true, 0.005, 0.005},
        {-4, 3, false, -0.004, 0.003}, {0, 0, true, 0.005, 0.005},
    };
    for (const auto& c : cases) {
        const RectangleMetres r = RectangleToSketch(c.w, c.h, c.bSquare);
        EXPECT_DOUBLE_EQ(r.dWidth, c.dWidth) << c.w << " " << c.h;
        EXPECT_DOUBLE_EQ(r.dHeight, c.dHeight) << c.w << " " << c.h;
    }
}

TEST(MiscSketchValuesTest, TheButtonsShowTheSizesOnlyWithDimensions)
{
    // The rectangle's caption needs both sizes above zero, the square's only the height, so 0 by 5
    // still shows "5 x 5". The tie 2.25 is shown as 2,2.
    const struct {
        double w, h;
        bool bWithDims;
        const char* rectangle;
        const char* square;
    } cases[] = {
        {10, 5, true, "10 x 5", "5 x 5"}, {12.54, 2.25, true, "12,5 x 2,2", "2,2 x 2,2"},
        {10, 5, false, "", ""},           {0, 5, true, "", "5 x 5"},
        {10, -1, true, "", ""},
    };
    for (const auto& c : cases) {
        const RectangleCaptions captions = RectangleButtonCaptions(c.w, c.h, c.bWithDims);
        EXPECT_EQ(captions.sRectangle, QString::fromUtf8(c.rectangle)) << c.w << " " << c.h;
        EXPECT_EQ(captions.sSquare, QString::fromUtf8(c.square)) << c.w << " " << c.h;
    }
}
