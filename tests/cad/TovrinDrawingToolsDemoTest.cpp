/*
 * Runs the drawing tools one after another on the demo axle, the way a user would in one session.
 * On the drawing it rewrites the surface finish sign, sets a tolerance and sums the dimensions; on
 * the part it sketches a square on a face and restyles a sketch text. The control doubles take the
 * place of the dialog fields, which the tools both fill and read. Later steps work on what earlier
 * ones left in the same document, so their order matters.
 */
#include <gtest/gtest.h>

#include "cad/DemoProjectFixture.h"
#include "cad/DrawingToolControlsDoubles.h"
#include "platform/cadhost/DisplayDimension.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SFSymbol.h"
#include "platform/cadhost/Sketch.h"

using namespace cadhost;

// The drawing tools on the demo axle: its drawing and its part.
class DrawingToolsDemoTest : public DemoProjectTest {
protected:
    // Whatever a test ran, the tools must have ended their command and released the redraw locks.
    // This is checked before the base TearDown, while the application is still at hand.
    void TearDown() override
    {
        EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_EQ(RedrawLocks(), 0);
        DemoProjectTest::TearDown();
    }
};

TEST_F(DrawingToolsDemoTest, TheAxleDrawingsSignToleranceAndSum)
{
    auto axle = std::dynamic_pointer_cast<DrawingDoc>(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDDRW")));
    ASSERT_TRUE(axle);
    RoughnessControlsDouble controls;
    // The fields are emptied so that Ra and 6,3 can only have come from the sign already on the
    // sheet.
    controls.param.clear();
    controls.value.clear();
    controls.options.fill(false);
    // With true the call fills the controls from the existing sign and returns false; with false,
    // further down, it writes the controls to the sheet and returns true.
    EXPECT_FALSE(tovrin.InsertSFSymbol(controls, true));
    EXPECT_EQ(controls.param, QStringLiteral("Ra"));
    EXPECT_EQ(controls.value, QStringLiteral("6,3"));
    EXPECT_EQ(controls.Option(), 0);
    // The position is noted before the rewrite, because the changed sign has to stay at the same
    // X.
    const QList<double> before = axle->GetCurrentSheet()
                                     ->SheetView()
                                     ->SFSymbols()
                                     .Find(QStringLiteral("TovrinSFSybol"))
                                     ->GetAnnotation()
                                     ->GetPosition();
    controls.param = QStringLiteral("Rz");
    controls.value = QStringLiteral("20");
    EXPECT_TRUE(tovrin.InsertSFSymbol(controls, false));
    const SFSymbol* sign = axle->GetCurrentSheet()->SheetView()->SFSymbols().Find(QStringLiteral("TovrinSFSybol"));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->GetText(7), QStringLiteral("<font size=5>Rz20"));
    EXPECT_DOUBLE_EQ(sign->X(), before.value(0));

    DisplayDimension* linear = axle->FindView(QStringLiteral("Чертежный вид1"))->GetDisplayDimensions().at(0);
    // SetTolNumerical is given no dimension and works on the selection, so this one must be the
    // only thing selected.
    axle->ClearSelection();
    axle->GetSelectionManager()->Select(linear, 0, false);
    tovrin.SetTolNumerical(QStringLiteral("H7"));
    // For hole class H7, ISO 286 gives an upper limit of 0.021 mm and a lower limit of 0 for sizes
    // over 18 up to 30 mm.
    EXPECT_EQ(linear->Value().Tolerance().ShownText(3), QStringLiteral("+0,021/0"));

    tovrin.SumDims(&panel);
    ASSERT_EQ(sink.messages.size(), 1);
    // Only the closing total is fixed here; the whole message is printed if it differs.
    EXPECT_TRUE(sink.messages[0].prompt.endsWith(QStringLiteral("Сумма найденных размеров = 151 мм")))
        << sink.messages[0].prompt.toStdString();
}

TEST_F(DrawingToolsDemoTest, ASquareOnTheAxlesEndAndItsSketchText)
{
    auto part = std::dynamic_pointer_cast<PartDoc>(Open(QStringLiteral("АБВГ.715432.003 Ось.SLDPRT")));
    ASSERT_TRUE(part);
    // The face has to be selected first, as AddRectangle gets only sizes and flags and no face to
    // draw on.
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
    tovrin.AddRectangle(true, 0.02, 0.02, true);
    // The tool leaves its sketch open for editing. With both sides 0.02, the last relation it
    // added is the one for equal lengths.
    ASSERT_TRUE(part->Sketching().editing);
    EXPECT_EQ(part->Sketching().editing->Relations().constLast().type, QStringLiteral("sgSAMELENGTH"));
    // Closes the open sketch before the next tool turns to the text.
    part->GetSketchManager()->InsertSketch(true);

    part->ClearSelection();
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    SketchTextControlsDouble text;
    bool bEscapement = false;
    // A first argument of false reads the selected text into the controls, true writes them back.
    tovrin.SketchText(false, text, bEscapement, false, false, false);
    EXPECT_EQ(text.text, QStringLiteral("АБВГ.715432.003"));
    // Height and bold belong to the text's own format, so the document format has to be switched
    // off for them to count.
    text.useDoc = false;
    text.height = QStringLiteral("5");
    text.effects[SketchTextControls::Bold] = true;
    tovrin.SketchText(true, text, bEscapement, false, false, false);
    const cadhost::SketchText* written = part->Sketching().texts.Find(QStringLiteral("Текст1"));
    EXPECT_DOUBLE_EQ(written->OwnFormat().charHeight, 0.005);
    EXPECT_TRUE(written->OwnFormat().bold);
    EXPECT_FALSE(written->UsesDocumentFormat());
    // The typed 5 is taken as millimetres, stored as 0.005 m and shown again in the field as
    // 5,0мм.
    EXPECT_EQ(text.height, QStringLiteral("5,0мм"));
    EXPECT_TRUE(sink.messages.isEmpty());
}
