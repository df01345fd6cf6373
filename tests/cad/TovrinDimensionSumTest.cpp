/*
 * Checks SumDims by building drawings in memory, filling their views with dimensions of chosen
 * kinds, opening them through the fixture and running the sum. Three outputs are compared: the
 * returned total, the texts sent to the panel and the message left in the sink. The dimensions are
 * set in metres and the sum comes back in millimetres. A part document and a raised failure cover
 * the ways out without a sum.
 */
#include <gtest/gtest.h>

#include "cad/AnnotationDrawingFixture.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/PartDoc.h"

using namespace cadhost;

class DimensionSumTest : public AnnotationDrawingTest {
protected:
    // The value goes in as metres, so 0.025 here shows up as 25 in the texts and the total.
    static void AddSized(View* view, int nType, double dMetres)
    {
        DisplayDimension* dim = AddDimension(view, QString());
        dim->SetType(nType);
        dim->Value().SetValue(dMetres);
    }
};

TEST_F(DimensionSumTest, SumsTheCountedKindsOfEverySheetWithTheRunningSum)
{
    // Only the 25 mm linear and the 12.5 mm horizontal dimension make up the 37.5. The angular,
    // radial and diameter ones are left out by kind, and the 100 mm linear one because it sits on
    // the sheet's own view and not on a model view.
    DrawingDoc built(QStringLiteral("D.SLDDRW"));
    Sheet* sheet1 = built.AddSheet(QStringLiteral("Лист1"));
    View* view1 = AddModelView(sheet1, QStringLiteral("Вид1"));
    AddSized(view1, DimLinear, 0.025);
    AddSized(view1, DimAngular, std::numbers::pi / 4);
    AddSized(view1, DimRadial, 0.005);
    AddSized(view1, DimDiameter, 0.01);
    AddSized(sheet1->SheetView(), DimLinear, 0.1);
    Sheet* sheet2 = built.AddSheet(QStringLiteral("Лист2"));
    AddSized(AddModelView(sheet2, QStringLiteral("Вид2")), DimHorLinear, 0.0125);
    // The second sheet is active, yet the running sum has to start with the dimension of the
    // first.
    built.ActivateSheet(QStringLiteral("Лист2"));
    OpenDrawing(built);

    EXPECT_DOUBLE_EQ(tovrin.SumDims(&panel), 37.5);
    // The last, empty text shows that the panel is cleared once the sum is done.
    EXPECT_EQ(panel.texts, QStringList({QStringLiteral("0 + 25 = 25"), QStringLiteral("25 + 12,5 = 37,5"), QString()}));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Найдены размеры\r\n"
                                                      "\tлинейные\t1\r\n"
                                                      "\tгориз. линейные\t1\r\n"
                                                      "\tвертик. линейные\t0\r\n"
                                                      "\tординатные\t0\r\n"
                                                      "\tгориз. ординатные\t0\r\n"
                                                      "\tвертик. ординатные\t0\r\n"
                                                      "\tфаски\t0\r\n"
                                                      "\r\n"
                                                      "Всего размеров\t\t2\r\n"
                                                      "\r\n"
                                                      "Сумма найденных размеров = 37,5 мм"));
    EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
}

TEST_F(DimensionSumTest, ValuesAreRoundedToThreeDecimalsBeforeTheyAdd)
{
    DrawingDoc built(QStringLiteral("D.SLDDRW"));
    View* view = AddModelView(built.AddSheet(QStringLiteral("Лист1")), QStringLiteral("Вид1"));
    // 10.0004 mm rounds to 10 and 10.0016 mm to 10.002, and the panel text shows the operands in
    // that rounded form.
    AddSized(view, DimVertOrdinate, 0.0100004);
    AddSized(view, DimChamfer, 0.0100016);
    OpenDrawing(built);
    // Decimal fractions such as 10.002 have no exact binary form, hence the tolerance.
    EXPECT_NEAR(tovrin.SumDims(&panel), 20.002, 1e-9);
    EXPECT_EQ(panel.texts.value(1), QStringLiteral("10 + 10,002 = 20,002"));
}

TEST_F(DimensionSumTest, APartGivesNothing)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Save(part, QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), DocPart, 0, QString()));
    // A document of the wrong kind is no error here: the answer is 0, with neither panel text nor
    // message.
    EXPECT_EQ(tovrin.SumDims(&panel), 0);
    EXPECT_TRUE(panel.texts.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DimensionSumTest, AFailureIsReportedAndTheStateGivenBack)
{
    DrawingDoc built(QStringLiteral("D.SLDDRW"));
    AddSized(AddModelView(built.AddSheet(QStringLiteral("Лист1")), QStringLiteral("Вид1")), DimLinear, 0.025);
    OpenDrawing(built);
    InjectFailure(QStringLiteral("Dimension.GetValue3"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    tovrin.SumDims(&panel);
    // The failure must not leave a half-finished sum on the panel.
    EXPECT_EQ(panel.Text(), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("SumDims:") + kCrLf2 + QStringLiteral("Сбой") + tovrin.SWVersion(kCrLf2));
}
