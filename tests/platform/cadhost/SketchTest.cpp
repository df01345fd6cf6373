/*
 * Drives sketching from selection to saved file: a plane or face is picked by name, a sketch is
 * opened on it, lines are drawn, related and dimensioned, and the document is written, read back
 * and compared. The selection is the state the steps share, since both InsertSketch and
 * SketchAddConstraints act on what is picked at that moment. InsertSketch works as a toggle, so a
 * sketch has to be open before drawing or dimensioning, and a second call closes it. The documents
 * are built directly in memory, with no application object between them and the tests.
 */
#include <gtest/gtest.h>
#include <utility>

#include "CadInstanceFixture.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SelectionManager.h"

using namespace cadhost;

// A part with the plane "Спереди", the face "Торец" and a sketch text.
class Sketching : public CadInstanceFixture {
protected:
    // Overriding SetUp hides the base fixture's own, so it has to be called by hand before the
    // part is filled.
    void SetUp() override
    {
        CadInstanceFixture::SetUp();
        // The plane is an ordinary feature of the type RefPlane, picked under the type PLANE; the
        // face and the text live in the part's sketching data instead.
        part.Features().Add(QStringLiteral("Спереди"), QStringLiteral("RefPlane"));
        part.Sketching().faces.Add(std::make_unique<PartFace>(QStringLiteral("Торец")));
        // The text is given the address of the part, whose document format it follows until it
        // gets one of its own.
        part.Sketching().texts.Add(
            std::make_unique<SketchText>(&part, QStringLiteral("Текст1"), QStringLiteral("АБВГ")));
    }

    // Adds the line to the selection instead of replacing it, so a caller that wants this line
    // alone clears the selection first.
    bool SelectLine(const char* name)
    {
        return part.SelectByID(QString::fromLatin1(name), QStringLiteral("SKETCHSEGMENT"), true);
    }

    // A new part is built for each test, so numbering starts over and names such as Line1 and
    // Эскиз1 can be expected literally.
    PartDoc part{QStringLiteral("Ось.SLDPRT")};
};

TEST_F(Sketching, ACentredRectangleWithItsRelationsAndDimensions)
{
    SketchManager* manager = part.GetSketchManager();
    EXPECT_FALSE(manager->InsertSketch(true)); // nothing selected
    ASSERT_TRUE(part.SelectByID(QStringLiteral("Спереди"), QStringLiteral("PLANE")));
    ASSERT_TRUE(manager->InsertSketch(true));
    // SelectLine adds to the selection, so the plane must not stay in it: the relations below are
    // judged by what is picked.
    part.ClearSelection();
    // The lines follow one another round the rectangle from the first corner: Line1 along the
    // bottom, Line2 up the right side, Line3 back along the top from (0.01, 0.005), Line4 down the
    // left side.
    const QList<SketchSegment*> lines = manager->CreateCornerRectangle(-0.01, -0.005, 0, 0.01, 0.005, 0);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0]->Name(), QStringLiteral("Line1"));
    EXPECT_EQ(lines[0]->GetStartPoint2(), (QList<double>{-0.01, -0.005, 0}));
    EXPECT_EQ(lines[0]->GetEndPoint2(), (QList<double>{0.01, -0.005, 0})); // horizontal
    EXPECT_EQ(lines[1]->GetEndPoint2(), (QList<double>{0.01, 0.005, 0}));  // vertical
    EXPECT_EQ(lines[3]->Name(), QStringLiteral("Line4"));
    // Zero means success; without an open sketch the answer is 1, as the last test checks. One
    // dimension comes out for the width, 0.01 - (-0.01) = 0.02, and one for the height, 0.005 -
    // (-0.005) = 0.01.
    EXPECT_EQ(manager->FullyDefineSketch(true, true, 6, true, 1, nullptr, 1, nullptr, 1, 1), 0);
    Sketch* sketch = manager->ActiveSketch();
    ASSERT_EQ(sketch->Dimensions().size(), 2);
    EXPECT_DOUBLE_EQ(sketch->Dimensions()[0].value, 0.02);
    EXPECT_DOUBLE_EQ(sketch->Dimensions()[1].value, 0.01);

    // The midpoint of Line1 above the origin.
    ASSERT_TRUE(SelectLine("Line1"));
    // Puts the line's midpoint in place of the picked line. For Line1 that is (0, -0.005), which
    // has the same x as the origin, so the two points can be related vertically.
    ASSERT_TRUE(part.SelectMidpoint());
    ASSERT_TRUE(part.SelectByID(QString(), QStringLiteral("EXTSKETCHPOINT"), true));
    // Selection indexes start at 1. The first item is now a point, which is why the equal-length
    // relation is refused further down.
    EXPECT_EQ(part.GetSelectionManager()->GetSelectedObjectType(1), SelSketchPoints);
    EXPECT_TRUE(part.SketchAddConstraints(QStringLiteral("sgVERTICALPOINTS2D")));
    EXPECT_FALSE(part.SketchAddConstraints(QStringLiteral("sgSAMELENGTH"))); // points, not lines
    part.ClearSelection();

    // Equal length wants two lines.
    ASSERT_TRUE(SelectLine("Line1"));
    EXPECT_FALSE(part.SketchAddConstraints(QStringLiteral("sgSAMELENGTH")));
    ASSERT_TRUE(SelectLine("Line2"));
    // The relation is recorded without moving that corner: Line1 is 0.02 long and Line2 0.01, yet
    // the file read below still has Line3 starting at (0.01, 0.005).
    EXPECT_TRUE(part.SketchAddConstraints(QStringLiteral("sgSAMELENGTH")));
    EXPECT_FALSE(part.SketchAddConstraints(QStringLiteral("sgPARALLEL")));
    // A relation refers to its lines by name, in the order they were picked.
    EXPECT_EQ(sketch->Relations().last().entities, (QStringList{QStringLiteral("Line1"), QStringLiteral("Line2")}));

    // Inserting again closes the sketch: the origin is no longer there to pick.
    ASSERT_TRUE(manager->InsertSketch(true));
    EXPECT_EQ(manager->ActiveSketch(), nullptr);
    EXPECT_FALSE(part.SelectByID(QString(), QStringLiteral("EXTSKETCHPOINT")));

    // Closing the sketch leaves it in the part, so the pointer taken while it was active still
    // serves for comparison with the one read back.
    QString error;
    const auto again = ReadDocumentFile(Save(part, QStringLiteral("Ось.SLDPRT")), &error);
    ASSERT_TRUE(again) << error.toStdString();
    const ModelSketches& read = dynamic_cast<PartDoc*>(again.get())->Sketching();
    ASSERT_EQ(read.sketches.Count(), 1);
    const Sketch* readSketch = read.sketches.At(0);
    EXPECT_EQ(readSketch->Support(), QStringLiteral("Спереди"));
    EXPECT_EQ(readSketch->Segments().Find(QStringLiteral("Line3"))->GetStartPoint2(), (QList<double>{0.01, 0.005, 0}));
    EXPECT_EQ(readSketch->Relations().size(), sketch->Relations().size());
    EXPECT_EQ(readSketch->Dimensions().size(), 2);
}

TEST_F(Sketching, ASketchOnAFace)
{
    // A face supports a sketch just as a plane does, and in both cases the sketch keeps the
    // support's name.
    ASSERT_TRUE(part.SelectByID(QStringLiteral("Торец"), QStringLiteral("FACE")));
    EXPECT_EQ(part.GetSelectionManager()->GetSelectedObjectType(1), SelFaces);
    ASSERT_TRUE(part.GetSketchManager()->InsertSketch(true));
    EXPECT_EQ(part.GetSketchManager()->ActiveSketch()->Support(), QStringLiteral("Торец"));
    EXPECT_EQ(part.GetSketchManager()->ActiveSketch()->Name(), QStringLiteral("Эскиз1"));
}

TEST_F(Sketching, SketchTextsFollowTheDocumentsFormatOrTheirOwn)
{
    ASSERT_TRUE(part.SelectByID(QStringLiteral("Текст1"), QStringLiteral("SKETCHTEXT")));
    auto* text = dynamic_cast<SketchText*>(part.GetSelectionManager()->GetSelectedObject(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(part.GetSelectionManager()->GetSelectedObjectType(1), SelSketchTexts);
    EXPECT_TRUE(text->GetUseDocTextFormat());
    // The text was fetched before this change and still reports the new height, so it looks the
    // document's format up when asked and holds no copy.
    part.Sketching().documentFormat.charHeight = 0.007;
    EXPECT_DOUBLE_EQ(text->GetTextFormat().charHeight, 0.007);

    // This copy carries the height 0.007. The document is set to 0.005 afterwards, so equality
    // with the copy proves that the text uses its own format.
    TextFormat format = text->GetTextFormat();
    format.italic = true;
    format.widthFactor = 0.75;
    // The angle is in radians: 5 degrees is about 0.0873.
    format.escapement = 3.14159 / 180 * 5;
    ASSERT_TRUE(text->SetTextFormat(false, format));
    part.Sketching().documentFormat.charHeight = 0.005;
    EXPECT_FALSE(text->GetUseDocTextFormat());
    EXPECT_EQ(text->GetTextFormat(), format);
    ASSERT_TRUE(text->SetText(QStringLiteral("Б")));
    // A character height of zero is not a usable format, and SetTextFormat reports that by
    // returning false.
    format.charHeight = 0;
    EXPECT_FALSE(text->SetTextFormat(false, format));

    QString error;
    const auto again = ReadDocumentFile(Save(part, QStringLiteral("Ось.SLDPRT")), &error);
    ASSERT_TRUE(again) << error.toStdString();
    const ModelSketches& read = dynamic_cast<PartDoc*>(again.get())->Sketching();
    const SketchText* readText = read.texts.Find(QStringLiteral("Текст1"));
    ASSERT_TRUE(readText);
    EXPECT_EQ(readText->GetText(), QStringLiteral("Б"));
    EXPECT_EQ(readText->GetTextFormat(), text->GetTextFormat());
    EXPECT_DOUBLE_EQ(read.documentFormat.charHeight, 0.005);
    EXPECT_TRUE(read.faces.Find(QStringLiteral("Торец")));

    // Back to the document's format.
    ASSERT_TRUE(text->SetTextFormat(true, TextFormat()));
    // With true as the first argument the document's 0.005 applies again, not the 0.007 the text
    // had of its own.
    EXPECT_DOUBLE_EQ(text->GetTextFormat().charHeight, 0.005);
}

// An assembly sketches on its planes as a part does and keeps its sketches
// in its file; a drawing has no sketch manager.
TEST_F(Sketching, AnAssemblySketchesOnItsPlane)
{
    AssemblyDoc assembly(QStringLiteral("Сборка.SLDASM"));
    assembly.Features().Add(QStringLiteral("Сверху"), QStringLiteral("RefPlane"));
    ASSERT_TRUE(assembly.SelectByID(QStringLiteral("Сверху"), QStringLiteral("PLANE")));
    SketchManager* manager = assembly.GetSketchManager();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->InsertSketch(true));
    assembly.ClearSelection();
    ASSERT_EQ(manager->CreateCornerRectangle(-0.01, -0.01, 0, 0.01, 0.01, 0).size(), 4);
    // The first pick replaces the selection and the second adds to it, which leaves exactly the
    // two lines the relation needs.
    ASSERT_TRUE(assembly.SelectByID(QStringLiteral("Line1"), QStringLiteral("SKETCHSEGMENT")));
    ASSERT_TRUE(assembly.SelectByID(QStringLiteral("Line2"), QStringLiteral("SKETCHSEGMENT"), true));
    EXPECT_TRUE(assembly.SketchAddConstraints(QStringLiteral("sgSAMELENGTH")));

    QString error;
    const auto again = ReadDocumentFile(Save(assembly, QStringLiteral("Сборка.SLDASM")), &error);
    ASSERT_TRUE(again) << error.toStdString();
    const ModelSketches& read = again->Sketching();
    ASSERT_EQ(read.sketches.Count(), 1);
    EXPECT_EQ(read.sketches.At(0)->Support(), QStringLiteral("Сверху"));
    EXPECT_EQ(read.sketches.At(0)->Segments().Count(), 4);
    EXPECT_EQ(read.sketches.At(0)->Relations().last().type, QStringLiteral("sgSAMELENGTH"));

    // Callers that take a document of unknown kind have to check the sketch manager for null.
    DrawingDoc drawing(QStringLiteral("Чертеж.SLDDRW"));
    EXPECT_EQ(drawing.GetSketchManager(), nullptr);
}

// A document never sketched in answers as an empty one, and asking does not
// change what it holds; one whose only sketching is its text format keeps it
// through its file.
TEST_F(Sketching, ADocumentNeverSketchedIn)
{
    PartDoc plain(QStringLiteral("Втулка.SLDPRT"));
    // A snapshot to compare with after the queries and refused calls below; none of them may leave
    // a trace in the saved form.
    const QJsonObject before = DocumentToJson(plain);
    EXPECT_EQ(plain.GetSketchManager()->ActiveSketch(), nullptr);
    for (const char* type : {"FACE", "SKETCHTEXT", "EXTSKETCHPOINT", "SKETCHSEGMENT"})
        EXPECT_FALSE(plain.SelectByID(QStringLiteral("Торец"), QString::fromLatin1(type))) << type;
    EXPECT_FALSE(plain.SketchAddConstraints(QStringLiteral("sgSAMELENGTH")));
    EXPECT_TRUE(plain.GetSketchManager()->CreateCornerRectangle(0, 0, 0, 1, 1, 0).isEmpty());
    // With no sketch open there is nothing to define, and the result is 1 where success gives 0.
    EXPECT_EQ(plain.GetSketchManager()->FullyDefineSketch(true, true, 0, true, 1, nullptr, 1, nullptr, 1, 1), 1);
    EXPECT_FALSE(plain.GetSketchManager()->InsertSketch(true)); // nothing selected
    plain.MarkClosed();
    plain.Reopen();
    EXPECT_EQ(DocumentToJson(plain), before);
    // Refused calls do not count as changes, and neither does closing and reopening.
    EXPECT_EQ(plain.ChangeCount(), 0u);
    // The document is not const, so std::as_const is needed to reach the read-only Sketching; the
    // plain call below yields a reference that can be written through.
    EXPECT_EQ(std::as_const(plain).Sketching().documentFormat, TextFormat());

    plain.Sketching().documentFormat.charHeight = 0.007;
    QString error;
    const auto again = ReadDocumentFile(Save(plain, QStringLiteral("Втулка.SLDPRT")), &error);
    ASSERT_TRUE(again) << error.toStdString();
    const ModelSketches& read = std::as_const(*again).Sketching();
    EXPECT_DOUBLE_EQ(read.documentFormat.charHeight, 0.007);
    EXPECT_TRUE(read.faces.IsEmpty());
    EXPECT_TRUE(read.texts.IsEmpty());
}
