/*
 * Covers two sketch tools: SketchText, which moves a text format between the selected sketch text
 * and a set of controls, and AddRectangle, which draws a centred rectangle on the selected plane
 * or face. The fixture saves a small part and opens it through the application, and the tests
 * select something in it, call the tool and look at the sketch data. Selection drives both tools,
 * so it has to be made before the call. After every test the fixture checks that no command flag
 * or redraw lock was left behind.
 */
#include <gtest/gtest.h>

#include "cad/DrawingToolControlsDoubles.h"
#include "cad/TovrinFixture.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/Sketch.h"

using namespace cadhost;

// A part with the face "Торец" and the sketch text "Текст1" in its own
// format, the document's format 5 mm high.
class SketchToolsTest : public AttachedTovrinTest {
protected:
    // The base SetUp comes first because it provides the application that opens the file. The part
    // built here serves just to write that file; the tests work on the document the application
    // opened from it.
    void SetUp() override
    {
        AttachedTovrinTest::SetUp();
        PartDoc built(QStringLiteral("P.SLDPRT"));
        built.Sketching().faces.Add(std::make_unique<PartFace>(QStringLiteral("Торец")));
        built.Sketching().documentFormat.charHeight = 0.005;
        cadhost::SketchText* text = built.Sketching().texts.Add(
            std::make_unique<cadhost::SketchText>(&built, QStringLiteral("Текст1"), QStringLiteral("АБВГ")));
        // Only the width factor differs from a default TextFormat. The false passed with it makes
        // this the text's own format instead of the document's.
        TextFormat own;
        own.widthFactor = 0.75;
        text->SetTextFormat(false, own);
        Save(built, QStringLiteral("P.SLDPRT"));
        part = std::dynamic_pointer_cast<PartDoc>(
            tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), DocPart, 0, QString()));
        ASSERT_TRUE(part);
    }
    // The checks come before the base TearDown, while the application object they ask is still in
    // use.
    void TearDown() override
    {
        EXPECT_FALSE(tovrin.m_swApp->GetCommandInProgress());
        EXPECT_EQ(RedrawLocks(), 0);
        AttachedTovrinTest::TearDown();
    }
    cadhost::SketchText* Text() const { return part->Sketching().texts.Find(QStringLiteral("Текст1")); }
    // With no arguments this writes the controls into the text without any of the four click
    // actions. Passing false for bSet turns it into a pure read of the text into the controls.
    void Apply(bool bEscapement = false, bool bUpsideDown = false, bool bBackWards = false, bool bVertical = false,
               bool bSet = true)
    {
        tovrin.SketchText(bSet, controls, bEscapement, bUpsideDown, bBackWards, bVertical);
    }

    std::shared_ptr<PartDoc> part;
    SketchTextControlsDouble controls;
};

TEST_F(SketchToolsTest, TypedSizesGoIntoTheTextAndReadBackUnchanged)
{
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    // Sizes are typed in millimetres and stored in metres, so 1,5 becomes 0.0015. Zero or
    // unreadable heights fall back to 3 mm, and zero spacing to 1 mm. Comma and point are both
    // accepted, as is a trailing мм, but what is shown afterwards has a comma and one decimal.
    const struct {
        const char* sHeight;
        const char* sSpacing;
        double dHeight, dSpacing;
        const char* sShownHeight;
        const char* sShownSpacing;
    } cases[] = {
        {"0", "0", 0.003, 0.001, "3,0мм", "1,0"},
        {"abc", "1,5", 0.003, 0.0015, "3,0мм", "1,5"},
        {"3,5мм", "2.5", 0.0035, 0.0025, "3,5мм", "2,5"},
    };
    for (const auto& c : cases) {
        controls.height = QString::fromUtf8(c.sHeight);
        controls.spacing = QString::fromUtf8(c.sSpacing);
        Apply();
        EXPECT_NEAR(Text()->OwnFormat().charHeight, c.dHeight, 1e-12) << c.sHeight;
        EXPECT_NEAR(Text()->OwnFormat().lineSpacing, c.dSpacing, 1e-12) << c.sSpacing;
        // The call also writes the stored sizes back to the controls, which is how a typed "abc"
        // turns into "3,0мм".
        EXPECT_EQ(controls.height, QString::fromUtf8(c.sShownHeight));
        EXPECT_EQ(controls.spacing, QString::fromUtf8(c.sShownSpacing));
        // What was read back reads again as the same sizes.
        Apply();
        EXPECT_NEAR(Text()->OwnFormat().charHeight, c.dHeight, 1e-12) << c.sHeight;
        EXPECT_NEAR(Text()->OwnFormat().lineSpacing, c.dSpacing, 1e-12) << c.sSpacing;
    }
    // The text began with a factor of 0.75, so this shows that a write changes more than the two
    // sizes typed above.
    EXPECT_DOUBLE_EQ(Text()->OwnFormat().widthFactor, 1.2);
    EXPECT_TRUE(Text()->OwnFormat().bold);
    EXPECT_EQ(Text()->OwnFormat().typeFaceName, QStringLiteral("GOST type B"));
    EXPECT_EQ(controls.textFont, QStringLiteral("GOST type B"));
    EXPECT_FALSE(Text()->UsesDocumentFormat());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SketchToolsTest, ReadingOnlyFillsTheControls)
{
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    const TextFormat before = Text()->OwnFormat();
    // Differs from the text on purpose: a read has to overwrite the control and leave the text
    // alone.
    controls.text = QStringLiteral("Другой");
    Apply(false, false, false, false, false);
    EXPECT_EQ(Text()->OwnFormat(), before);
    EXPECT_EQ(Text()->GetText(), QStringLiteral("АБВГ"));
    EXPECT_EQ(controls.text, QStringLiteral("АБВГ"));
    // The control counts in percent, so the text's factor of 0.75 is shown as 75.
    EXPECT_EQ(controls.widthFactor, 75);
    EXPECT_EQ(controls.height, QStringLiteral("3,5мм"));
    EXPECT_FALSE(controls.effects.at(SketchTextControls::Bold));
}

TEST_F(SketchToolsTest, ClicksTurnMirrorAndTakeTheDocumentFormat)
{
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    for (int i = 0; i < 5; ++i)
        Apply(true);
    // Each click adds 5 degrees to the angle already stored, so five give 25. The tolerance is
    // tight enough that the shortened 3.14159 matters: a full pi would differ by about 3.7e-7.
    EXPECT_NEAR(Text()->OwnFormat().escapement, 3.14159 / 180 * 25, 1e-12);

    // With this set, the document's format is copied into the text's own format and the mirroring
    // is applied on top. The 25 degrees from before are therefore gone, the text does not count as
    // using the document format, and the control is switched off again.
    controls.useDoc = true;
    Apply(false, false, true);
    TextFormat expected = part->Sketching().documentFormat;
    expected.backWards = true;
    EXPECT_EQ(Text()->OwnFormat(), expected);
    EXPECT_FALSE(Text()->UsesDocumentFormat());
    EXPECT_FALSE(controls.useDoc);
    // The document's 0.005 m, no longer the text's former height.
    EXPECT_EQ(controls.height, QStringLiteral("5,0мм"));

    Apply(false, false, false, true);
    EXPECT_TRUE(controls.vertical);
}

TEST_F(SketchToolsTest, WithoutOneSketchTextSelectedOnlyThePlainBox)
{
    Apply();
    ASSERT_EQ(sink.messages.size(), 1);
    // This prompt has no version text at its end, unlike the messages of AddRectangle below.
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Please select a note."));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly);
    EXPECT_EQ(Text()->OwnFormat().widthFactor, 0.75);
}

TEST_F(SketchToolsTest, ARectangleIsCentredOnTheOrigin)
{
    const struct {
        bool bSquare;
        double dWidth, dHeight;
        bool bWithDims;
        QStringList relations;
        int nDims;
    } cases[] = {
        {false, 0.02, 0.01, false, {"sgVERTICALPOINTS2D", "sgHORIZONTALPOINTS2D"}, 0},
        {true, 0.01, 0.01, true, {"sgVERTICALPOINTS2D", "sgHORIZONTALPOINTS2D", "sgSAMELENGTH"}, 2},
    };
    for (const auto& c : cases) {
        // AddRectangle leaves its sketch open for editing, as the check after the call shows. The
        // second case therefore has to leave the first one's sketch before it picks the face
        // again.
        part->ClearSelection();
        if (part->Sketching().editing)
            part->GetSketchManager()->InsertSketch(true);
        ASSERT_TRUE(part->SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
        // The two toggles get opposite values, so a tool that simply set both to one fixed value
        // at the end would be noticed below.
        tovrin.m_swApp->SetUserPreferenceToggle(10, true);
        tovrin.m_swApp->SetUserPreferenceToggle(249, false);
        tovrin.AddRectangle(c.bSquare, c.dWidth, c.dHeight, c.bWithDims);
        const Sketch* sketch = part->Sketching().editing;
        ASSERT_TRUE(sketch);
        EXPECT_EQ(sketch->Support(), QStringLiteral("Торец"));
        const SketchSegment* line1 = sketch->Segments().Find(QStringLiteral("Line1"));
        const SketchSegment* line2 = sketch->Segments().Find(QStringLiteral("Line2"));
        ASSERT_TRUE(line1 && line2);
        // The two ends checked are opposite corners: 0.02 by 0.01 must run from (-0.01, -0.005) to
        // (0.01, 0.005), which puts the origin in the middle.
        EXPECT_DOUBLE_EQ(line1->GetStartPoint2().at(0), -c.dWidth / 2);
        EXPECT_DOUBLE_EQ(line1->GetStartPoint2().at(1), -c.dHeight / 2);
        EXPECT_DOUBLE_EQ(line2->GetEndPoint2().at(0), c.dWidth / 2);
        EXPECT_DOUBLE_EQ(line2->GetEndPoint2().at(1), c.dHeight / 2);
        // Relations that make a line horizontal or vertical are left out of the comparison. The
        // prefixes do not match sgHORIZONTALPOINTS2D and sgVERTICALPOINTS2D, so the two that tie
        // the rectangle to the origin stay, and a square adds sgSAMELENGTH.
        QStringList relations;
        for (const SketchRelation& relation : sketch->Relations())
            if (!relation.type.startsWith(QStringLiteral("sgHORIZONTAL2D"))
                && !relation.type.startsWith(QStringLiteral("sgVERTICAL2D")))
                relations.append(relation.type);
        EXPECT_EQ(relations, c.relations);
        EXPECT_EQ(sketch->Dimensions().size(), c.nDims);
        EXPECT_TRUE(tovrin.m_swApp->GetUserPreferenceToggle(10));
        EXPECT_FALSE(tovrin.m_swApp->GetUserPreferenceToggle(249));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(SketchToolsTest, ARectangleNeedsOnePlaneOrFaceAndGivesBackItsTogglesOnFailure)
{
    // A sketch text is the wrong kind of selection, so the tool has to refuse before it creates a
    // sketch.
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    tovrin.AddRectangle(false, 0.02, 0.01, false);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("Выберите плоскость или плоскую поверхность") + tovrin.SWVersion(kCrLf2));
    EXPECT_EQ(part->Sketching().sketches.Count(), 0);

    part->ClearSelection();
    ASSERT_TRUE(part->SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
    tovrin.m_swApp->SetUserPreferenceToggle(10, true);
    tovrin.m_swApp->SetUserPreferenceToggle(249, true);
    // Makes the tool fail part way through. It must report the error under its own name instead of
    // throwing, and put both toggles back as they were.
    InjectFailure(QStringLiteral("ModelDoc.SelectMidpoint"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    tovrin.AddRectangle(false, 0.02, 0.01, false);
    // The refusal above is still in the list, so the new message is the second.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].prompt,
              QStringLiteral("AddRectangle:") + kCrLf2 + QStringLiteral("Сбой") + tovrin.SWVersion(kCrLf2));
    EXPECT_TRUE(tovrin.m_swApp->GetUserPreferenceToggle(10));
    EXPECT_TRUE(tovrin.m_swApp->GetUserPreferenceToggle(249));
}

// A plane of an assembly takes a rectangle as a part's does.
TEST_F(SketchToolsTest, ARectangleGoesOnAnAssemblysPlane)
{
    const auto assembly = tovrin.m_swApp->NewDocument(DocAssembly);
    ASSERT_TRUE(assembly);
    ASSERT_TRUE(assembly->SelectByID(QStringLiteral("Спереди"), QStringLiteral("PLANE")));
    tovrin.AddRectangle(true, 0.02, 0.02, true);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // The sketch belongs to the assembly document here, so it is looked up there and not in the
    // fixture's part.
    const Sketch* sketch = assembly->Sketching().editing;
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->Support(), QStringLiteral("Спереди"));
    EXPECT_EQ(sketch->Segments().Count(), 4);
    EXPECT_EQ(sketch->Dimensions().size(), 2);
    EXPECT_EQ(sketch->Relations().last().type, QStringLiteral("sgSAMELENGTH"));
}
