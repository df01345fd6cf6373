/*
 * Checks how a dimension's tolerance is set, shown and stored. The first tests work on a bare
 * DimensionTolerance: the size goes in with SetSize, a fit such as H7 is then turned into lower
 * and upper limits for that size, and a refused fit leaves the earlier values alone. The last test
 * puts a tolerance on a drawing's dimension, sends it through a file and goes on using it. Sizes
 * and limits are in metres, while the shown text is in millimetres.
 */
#include <gtest/gtest.h>
#include <numbers>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DimensionTolerance.h"
#include "platform/cadhost/DocumentJson.h"

using namespace cadhost;

TEST(DimensionTolerances, FitsTakeTheirLimitsAtTheSize)
{
    struct Case {
        const char* hole;
        const char* shaft;
        double size;
        double lower;
        double upper;
    };
    // For H7 at 0.03 the limits are 0 and 0.000021, so the hole only grows; h6 only shrinks the
    // shaft. JS7 splits the same 0.000021 into 0.0000105 on either side.
    const Case cases[] = {
        {"H7", "", 0.03, 0, 0.000021},   {"", "h6", 0.03, -0.000013, 0}, {"JS7", "js7", 0.03, -0.0000105, 0.0000105},
        {"H7", "", 0.018, 0, 0.000018}, // a step's upper end
        {"H7", "", 0.0181, 0, 0.000021}, {"H1", "", 0.5, 0, 0.000008},   {"H12", "", 0.03, 0, 0.00021},
        {"", "h18", 0.002, -0.0014, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hole) + c.shaft + " " + std::to_string(c.size));
        DimensionTolerance tolerance;
        // The size comes first, since the limits of a fit depend on it: H7 gives 0.000018 at 0.018
        // but 0.000021 at 0.0181.
        tolerance.SetSize(c.size);
        ASSERT_TRUE(tolerance.SetFitValues(QString::fromLatin1(c.hole), QString::fromLatin1(c.shaft)));
        EXPECT_NEAR(tolerance.GetMinValue(), c.lower, 1e-12);
        EXPECT_NEAR(tolerance.GetMaxValue(), c.upper, 1e-12);
    }
}

TEST(DimensionTolerances, OtherFitsAreRefusedAndChangeNothing)
{
    struct Case {
        const char* hole;
        const char* shaft;
        double size;
    };
    // The letter's case matters, H for holes and h for shafts. A pair with one bad half, such as
    // H7 with g6, is refused whole.
    const Case cases[] = {{"H19", "", 0.03}, {"G7", "", 0.03}, {"H7", "", 0.6},    {"H0", "", 0.03}, {"", "H7", 0.03},
                          {"h7", "", 0.03},  {"", "", 0.03},   {"H7", "g6", 0.03}, {"H7", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hole) + "/" + c.shaft);
        DimensionTolerance tolerance;
        tolerance.SetSize(c.size);
        ASSERT_TRUE(tolerance.SetType(TolBilateral));
        ASSERT_TRUE(tolerance.SetValues(-0.001, 0.002));
        EXPECT_FALSE(tolerance.SetFitValues(QString::fromLatin1(c.hole), QString::fromLatin1(c.shaft)));
        // Exact equality is right here: the values were never recalculated.
        EXPECT_EQ(tolerance.GetMinValue(), -0.001);
        EXPECT_EQ(tolerance.GetMaxValue(), 0.002);
        EXPECT_TRUE(tolerance.GetHoleFitValue().isEmpty());
    }
}

TEST(DimensionTolerances, TypesAndTheShownText)
{
    DimensionTolerance tolerance;
    EXPECT_FALSE(tolerance.SetType(3));
    EXPECT_EQ(tolerance.GetType(), TolNone);
    EXPECT_EQ(tolerance.ShownText(2), QString());
    ASSERT_TRUE(tolerance.SetType(TolSymmetric));
    // A plain deviation is written upper first: the magnitude shows all the same.
    ASSERT_TRUE(tolerance.SetValues(0.00015, -0.00015));
    // 0.00015 m is 0.15 mm, written with a decimal comma.
    EXPECT_EQ(tolerance.ShownText(2), QStringLiteral("±0,15"));
    ASSERT_TRUE(tolerance.SetType(TolBilateral));
    tolerance.SetSize(0.03);
    ASSERT_TRUE(tolerance.SetFitValues(QStringLiteral("H7"), QString()));
    // A zero limit is shown as a bare 0, without sign or decimals.
    EXPECT_EQ(tolerance.ShownText(3), QStringLiteral("+0,021/0"));
}

class DimensionsOfViews : public CadInstanceFixture {};

TEST_F(DimensionsOfViews, ValuesPrecisionsAndTolerancesSurviveTheFile)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    View* view = drawing.AddSheet(QStringLiteral("Лист1"))->AddView(QStringLiteral("Вид1"), ViewNamed, {});
    DisplayDimension* dimension = view->AddDisplayDimension({}, QStringLiteral("D7"));
    dimension->Value().SetValue(0.03);
    dimension->SetNoLetter(true);
    // The value is kept as 0.03 m and given out as 30 mm; an angle kept in radians comes out in
    // degrees, so pi/4 reads 45.
    EXPECT_EQ(dimension->GetDimension()->GetValue3(1, {}), QList<double>{30});
    ASSERT_TRUE(dimension->SetPrecision(0, dimension->GetPrimaryPrecision(), dimension->GetDualPrecision(), 3, 3));
    DimensionTolerance* tolerance = dimension->GetDimension()->GetTolerance();
    ASSERT_TRUE(tolerance->SetType(TolBilateral));
    ASSERT_TRUE(tolerance->SetFitValues(QStringLiteral("H7"), QString()));
    ASSERT_TRUE(tolerance->SetFont(false, true, 0.7));
    DisplayDimension* angle = view->AddDisplayDimension({});
    angle->SetType(DimAngular);
    angle->Value().SetValue(std::numbers::pi / 4);

    QString error;
    const auto again = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), &error);
    ASSERT_TRUE(again) << error.toStdString();
    const QList<DisplayDimension*> dimensions =
        dynamic_cast<DrawingDoc*>(again.get())->FindView(QStringLiteral("Вид1"))->GetDisplayDimensions();
    ASSERT_EQ(dimensions.size(), 2);
    DisplayDimension* read = dimensions.first();
    EXPECT_EQ(read->Name(), QStringLiteral("D7"));
    EXPECT_TRUE(read->GetNoLetter());
    EXPECT_EQ(read->GetPrimaryPrecision(), 2);
    EXPECT_EQ(read->GetPrimaryTolPrecision(), 3);
    const DimensionTolerance* readTolerance = read->GetDimension()->GetTolerance();
    EXPECT_EQ(readTolerance->GetType(), TolBilateral);
    EXPECT_EQ(readTolerance->GetHoleFitValue(), QStringLiteral("H7"));
    EXPECT_NEAR(readTolerance->GetMaxValue(), 0.000021, 1e-12);
    EXPECT_FALSE(readTolerance->GetUseDimensionFont());
    EXPECT_DOUBLE_EQ(readTolerance->GetFontScaleOrHeight(), 0.7);
    // The dimension added without a name was called D2 as the second of its view, not D8 after D7.
    EXPECT_EQ(dimensions.last()->Name(), QStringLiteral("D2"));
    EXPECT_NEAR(dimensions.last()->GetDimension()->GetValue3(1, {}).value(0), 45, 1e-9);
    // A fit read from the file is taken at the dimension's size.
    EXPECT_FALSE(read->GetDimension()->GetTolerance()->SetFitValues(QStringLiteral("H7"), QStringLiteral("h19")));
    EXPECT_TRUE(read->GetDimension()->GetTolerance()->SetFitValues(QString(), QStringLiteral("h6")));
    // The upper limit read 0.000021 for H7; h6 at the same 0.03 replaces it with a lower limit of
    // -0.000013.
    EXPECT_NEAR(read->GetDimension()->GetTolerance()->GetMinValue(), -0.000013, 1e-12);
}
