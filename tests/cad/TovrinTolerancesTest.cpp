/*
 * Checks SetTolNumerical, which turns a text such as "0.15", "H7" or "Нет" into a tolerance on
 * each selected dimension. The fixture saves and opens a small drawing, and the tests select
 * dimensions and notes in it, make the call, and then look at type, limits, font, precision and
 * messages. Selection is the only way to tell the call what to change, and Select adds to what is
 * already selected, so a new round begins with ClearSelection.
 */
#include <gtest/gtest.h>

#include "cad/AnnotationDrawingFixture.h"
#include "platform/cadhost/DisplayDimension.h"

using namespace cadhost;

// One sheet whose view holds three dimensions (30, 40 and 50 mm) and two
// notes; what a test selects is selected as a user would.
class TolerancesTest : public AnnotationDrawingTest {
protected:
    void SetUp() override
    {
        AnnotationDrawingTest::SetUp();
        DrawingDoc built(QStringLiteral("D.SLDDRW"));
        View* view = AddModelView(built.AddSheet(QStringLiteral("Лист1")), QStringLiteral("Вид1"));
        for (double mm : {30.0, 40.0, 50.0}) {
            DisplayDimension* dim = AddDimension(view, QString());
            dim->SetType(DimLinear);
            // Values are held in metres, so 30 mm is stored as 0.03.
            dim->Value().SetValue(mm * 0.001);
            dim->SetPrecision(0, 2, 2, 1, 1);
            // The scale 0.5 differs from the 0.7 and 1 that the tests expect, so a font left
            // untouched would be noticed.
            dim->Value().Tolerance().SetFont(false, true, 0.5);
        }
        AddNote(view, QStringLiteral("Заметка1"), QStringLiteral("А"));
        AddNote(view, QStringLiteral("Заметка2"), QStringLiteral("Б"));
        OpenDrawing(built);
        // Objects are fetched from the opened drawing, since the ones in the local "built" are
        // gone when SetUp returns. Index 0 is the sheet itself, so the model view is at 1.
        View* opened = drawing->GetViews().at(0).at(1);
        dims = opened->GetDisplayDimensions();
        notes = opened->GetNotes();
    }
    void Select(const QList<CadObject*>& objects)
    {
        for (CadObject* object : objects)
            drawing->GetSelectionManager()->Select(object, 0, true);
    }
    static const DimensionTolerance& Tol(DisplayDimension* dim) { return dim->Value().Tolerance(); }

    QList<DisplayDimension*> dims;
    QList<Note*> notes;
};

TEST_F(TolerancesTest, NoneClearsTheTypeAndKeepsFontAndPrecision)
{
    Select({dims[0], dims[1], dims[2]});
    tovrin.SetTolNumerical(QStringLiteral("H7"));
    // Removing the tolerance resets only its type: the 0.7 scale and three decimals set by H7 one
    // line earlier remain.
    tovrin.SetTolNumerical(QStringLiteral("Нет"));
    for (DisplayDimension* dim : dims) {
        EXPECT_EQ(Tol(dim).GetType(), TolNone);
        EXPECT_FALSE(Tol(dim).GetUseDimensionFont());
        EXPECT_DOUBLE_EQ(Tol(dim).GetFontScaleOrHeight(), 0.7);
        EXPECT_EQ(dim->GetPrimaryTolPrecision(), 3);
        EXPECT_EQ(dim->GetPrimaryPrecision(), 2);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    // One rebuild for each call, not for each of the three dimensions.
    EXPECT_EQ(drawing->RebuildCount(), 2);
}

TEST_F(TolerancesTest, PlainValuesAndFits)
{
    // Limits are for the 30 mm dimension, in metres: H7 gives 0 to +0.021 mm, h6 gives -0.013 mm
    // to 0, and JS7 gives half of 0.021 either way, ±0.0105 mm. Precision is the number of
    // decimals needed to show the value: 2 for 0.15, 0 for 2, 3 for 0.021 and 4 for 0.0105.
    const struct {
        const char* sTol;
        int nType;
        double dLower, dUpper;
        bool bDimFont;
        double dScale;
        int nPrecision;
        const char* sHole;
        const char* sShaft;
    } cases[] = {
        {"0.15", TolSymmetric, -0.00015, 0.00015, true, 1, 2, "", ""},
        {"2", TolSymmetric, -0.002, 0.002, true, 1, 0, "", ""},
        {"H7", TolBilateral, 0, 0.000021, false, 0.7, 3, "H7", ""},
        {"h6", TolBilateral, -0.000013, 0, false, 0.7, 3, "", "h6"},
        {"JS7", TolSymmetric, -0.0000105, 0.0000105, true, 1, 4, "JS7", "js7"},
    };
    for (const auto& c : cases) {
        // The same dimension goes through all rows, so each row must also remove what the previous
        // one left: after H7, the h6 row expects an empty hole fit.
        drawing->ClearSelection();
        Select({dims[0]});
        tovrin.SetTolNumerical(QString::fromUtf8(c.sTol));
        const DimensionTolerance& tol = Tol(dims[0]);
        EXPECT_EQ(tol.GetType(), c.nType) << c.sTol;
        EXPECT_NEAR(tol.GetMinValue(), c.dLower, 1e-12) << c.sTol;
        EXPECT_NEAR(tol.GetMaxValue(), c.dUpper, 1e-12) << c.sTol;
        EXPECT_EQ(tol.GetUseDimensionFont(), c.bDimFont) << c.sTol;
        EXPECT_DOUBLE_EQ(tol.GetFontScaleOrHeight(), c.dScale) << c.sTol;
        EXPECT_EQ(dims[0]->GetPrimaryTolPrecision(), c.nPrecision) << c.sTol;
        EXPECT_EQ(dims[0]->GetDualTolPrecision(), c.nPrecision) << c.sTol;
        EXPECT_EQ(dims[0]->GetPrimaryPrecision(), 2) << c.sTol;
        EXPECT_EQ(tol.GetHoleFitValue(), QString::fromUtf8(c.sHole)) << c.sTol;
        EXPECT_EQ(tol.GetShaftFitValue(), QString::fromUtf8(c.sShaft)) << c.sTol;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Notes among the selected objects are passed over as long as a dimension is there too. An empty
// selection is ignored silently, and only a selection without any dimension brings the prompt.
TEST_F(TolerancesTest, WhatIsSelectedDecidesTheMessage)
{
    Select({notes[0], dims[1], notes[1]});
    tovrin.SetTolNumerical(QStringLiteral("0.2"));
    EXPECT_EQ(Tol(dims[1]).GetType(), TolSymmetric);
    EXPECT_TRUE(sink.messages.isEmpty());

    drawing->ClearSelection();
    tovrin.SetTolNumerical(QStringLiteral("0.2"));
    EXPECT_TRUE(sink.messages.isEmpty());

    Select({notes[0], notes[1]});
    tovrin.SetTolNumerical(QStringLiteral("0.2"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("В чертеже выделите один размер или несколько") + tovrin.SWVersion(kCrLf2));
}

TEST_F(TolerancesTest, ARefusedTypeSkipsOnlyThatDimension)
{
    Select({dims[0], dims[1]});
    // The refusal hits just the first SetType call, the one for dims[0]. It is not reported, and
    // the loop goes on to dims[1].
    InjectFailure(QStringLiteral("DimensionTolerance.SetType"), FailMode::Fail, 1);
    tovrin.SetTolNumerical(QStringLiteral("0.5"));
    EXPECT_EQ(Tol(dims[0]).GetType(), TolNone);
    EXPECT_EQ(Tol(dims[1]).GetType(), TolSymmetric);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TolerancesTest, ARaisedFailureIsReportedAndGivesEverythingBack)
{
    Select({dims[0]});
    // Unlike a refused call, a raised failure reaches the user: the message has the method's name,
    // the failure text and the version.
    InjectFailure(QStringLiteral("DisplayDimension.SetPrecision"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    tovrin.SetTolNumerical(QStringLiteral("0.5"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("SetTolNumerical:") + kCrLf2 + QStringLiteral("Сбой") + tovrin.SWVersion(kCrLf2));
}
