/*
 * Checks where new notes are placed, how they are named, how their text is shown and laid out, and
 * how display dimensions are walked. Most tests work on a drawing held in memory with no
 * application; vertical alignment needs a running instance, since it depends on the revision. A
 * note goes to the selected view, to the sheet format while that is being edited, or otherwise to
 * the sheet itself, and its name has to be unique within that place.
 */
#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DocumentJson.h"

using namespace cadhost;

class NotesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = drawing.AddSheet(QStringLiteral("Лист1"));
        view = sheet->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        // The second sheet does not become the current one: notes inserted without a selection are
        // still expected on the first.
        drawing.AddSheet(QStringLiteral("Лист2"));
    }
    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
    // Both pointers come from the drawing above and are used only while it lives.
    Sheet* sheet = nullptr;
    View* view = nullptr;
};

TEST_F(NotesTest, InsertedAtTheSelectionOrInTheFormatBeingEdited)
{
    // Nothing is selected yet, so the note goes to the sheet's own view.
    Note* onSheet = drawing.InsertNote(QStringLiteral("a"));
    ASSERT_NE(onSheet, nullptr);
    EXPECT_EQ(sheet->SheetView()->Notes().Find(onSheet->Name()), onSheet);

    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Вид1"), QStringLiteral("DRAWINGVIEW")));
    Note* onView = drawing.InsertNote(QStringLiteral("b"));
    EXPECT_EQ(view->Notes().Find(onView->Name()), onView);

    // The selected view would otherwise still be there to receive notes.
    drawing.ClearSelection();
    drawing.EditTemplate();
    Note* inFormat = drawing.InsertNote(QStringLiteral("c"));
    // Ends the editing of the format, so that the next note goes to the sheet again.
    drawing.EditSheet();
    EXPECT_EQ(sheet->FormatNotes().Find(inFormat->Name()), inFormat);

    // Names are free in their place: a second sheet note does not repeat the first's.
    Note* second = drawing.InsertNote(QStringLiteral("d"));
    EXPECT_NE(second->Name(), onSheet->Name());
    EXPECT_TRUE(second->Name().startsWith(QStringLiteral("DetailItem")));

    // Makes the next insertion fail once; the caller then gets null instead of a note.
    InjectFailure(QStringLiteral("DrawingDoc.InsertNote"), FailMode::Fail, 1);
    EXPECT_EQ(drawing.InsertNote(QStringLiteral("e")), nullptr);
    // Clears the injected failure so that it cannot reach later tests.
    ClearFailures();
}

TEST_F(NotesTest, ANameHeldInTheSamePlaceIsNotTaken)
{
    Note* first = sheet->SheetView()->AddNote(QStringLiteral("TT1"), QString());
    Note* other = sheet->SheetView()->AddNote(QStringLiteral("X"), QString());
    // Format notes are a place of their own, apart from the notes of the sheet view, so "TT1" is
    // still free there.
    Note* inFormat = sheet->AddFormatNote(QStringLiteral("Y"), QString());
    EXPECT_FALSE(other->SetName(QStringLiteral("TT1")));
    // A refused name leaves the old one in force.
    EXPECT_EQ(other->GetName(), QStringLiteral("X"));
    EXPECT_TRUE(inFormat->SetName(QStringLiteral("TT1"))); // another place
    EXPECT_TRUE(first->SetName(QStringLiteral("TT1")));    // its own name
    EXPECT_TRUE(other->SetName(QStringLiteral("TT2")));
    // The note must be found under its new name, not just report it.
    EXPECT_EQ(sheet->SheetView()->Notes().Find(QStringLiteral("TT2")), other);
}

TEST_F(NotesTest, ShownTextDropsFormattingTagsAndResolvesLinks)
{
    drawing.CustomProperties().Add(QStringLiteral("Обозначение"), PropertyTypeText, QStringLiteral("АБВГ.1"));
    const QString typed = QStringLiteral("<PARA  paraSpace=0.0035 flagNote=false DNSPeriodState=1>   1 Деталь "
                                         "<FONT color=0x000000ff>$PRP:\"Обозначение\"");
    Note* note = sheet->SheetView()->AddNote(QStringLiteral("TT1"), typed);
    // Both tags vanish, while the three spaces after the first one are kept, and the link becomes
    // the property's value: "   1 Деталь " + "АБВГ.1". The raw text keeps tags and link as typed.
    EXPECT_EQ(note->GetText(), QStringLiteral("   1 Деталь АБВГ.1"));
    EXPECT_EQ(note->GetTextRaw(), typed);
}

TEST_F(NotesTest, LayoutOfTheText)
{
    Note* note = sheet->SheetView()->AddNote(QStringLiteral("TT1"), QString());
    Annotation* annotation = note->GetAnnotation();
    ASSERT_TRUE(annotation);
    EXPECT_EQ(annotation->GetVisible(), kAnnotationShown);
    EXPECT_TRUE(annotation->SetVisible(3));
    EXPECT_EQ(annotation->GetVisible(), 3);
    // 2 is refused and the earlier 3 stays.
    EXPECT_FALSE(annotation->SetVisible(2));
    EXPECT_EQ(annotation->GetVisible(), 3);
    EXPECT_TRUE(note->SetHeight(0.005));
    EXPECT_DOUBLE_EQ(note->GetHeight(), 0.005);
    EXPECT_TRUE(note->SetTextJustification(1));
    // 1 is accepted and 4 is not, so the value is checked against a range or a set.
    EXPECT_FALSE(note->SetTextJustification(4));
    EXPECT_TRUE(note->SetBalloon(0, 0));
    EXPECT_EQ(note->BalloonStyle(), 0);
    // Without an application of version 25 or later the note lacks vertical alignment.
    EXPECT_THROW(note->SetTextVerticalJustification(2), CadError);
}

class NotesInApplicationTest : public CadInstanceFixture {};

TEST_F(NotesInApplicationTest, VerticalAlignmentFromVersion25On)
{
    for (const char* revision : {"24.5.0", "25.0.0"}) {
        SCOPED_TRACE(revision);
        StartInstance(QString::fromLatin1(revision));
        const auto application = Application::Attach();
        ASSERT_TRUE(application);
        const auto drawing = std::dynamic_pointer_cast<DrawingDoc>(application->NewDocument(DocDrawing));
        ASSERT_TRUE(drawing);
        Note* note = drawing->InsertNote(QStringLiteral("a"));
        ASSERT_NE(note, nullptr);
        // The member exists from revision 25 on: "25.0.0" stores the value and "24.5.0" throws
        // CadError.
        if (QByteArray(revision).startsWith("25")) {
            EXPECT_TRUE(note->SetTextVerticalJustification(2));
            EXPECT_EQ(note->GetTextVerticalJustification(), 2);
        } else {
            EXPECT_THROW(note->SetTextVerticalJustification(2), CadError);
        }
        // Ends this instance so that the next pass can start one of the other revision.
        StopInstance();
    }
}

TEST(DisplayDimensionsTest, KeptInTheFileAndWalkedInOrder)
{
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    View* view = drawing.AddSheet(QStringLiteral("Лист1"))->AddView(QStringLiteral("Вид1"), ViewNamed, QString());
    // The four texts are given in the order of the kinds read below: the first dimension fills the
    // first two, the second the last two.
    view->AddDisplayDimension({QStringLiteral("Ø"), QStringLiteral(" ** "), QString(), QString()});
    view->AddDisplayDimension({QString(), QString(), QStringLiteral("над"), QStringLiteral("под")});

    QString error;
    // Written to JSON and read back without touching the disk; a failure leaves its reason in
    // `error`.
    const auto read = std::dynamic_pointer_cast<DrawingDoc>(
        DocumentFromJson(DocumentToJson(drawing), DocDrawing, QStringLiteral("A.SLDDRW"), QString(), &error));
    ASSERT_TRUE(read) << error.toStdString();
    const View* readView = read->FindView(QStringLiteral("Вид1"));
    ASSERT_NE(readView, nullptr);
    QStringList texts;
    // Starts from the member named by text and follows GetNext5 until it gives null. Four kinds
    // for each of two dimensions make eight texts, in the order the dimensions were added.
    for (DisplayDimension* dimension = readView->DimensionByMemberName(QStringLiteral("GetFirstDisplayDimension5"));
         dimension; dimension = dimension->GetNext5())
        for (int kind = DimTextPrefix; kind <= DimTextCalloutBelow; ++kind)
            texts.append(dimension->GetText(kind));
    EXPECT_EQ(texts, (QStringList{"Ø", " ** ", "", "", "", "", "над", "под"}));
    EXPECT_EQ(readView->GetFirstDisplayDimension5(), readView->DisplayDimensions().front().get());
    // A name the view does not know throws instead of giving null.
    EXPECT_THROW(readView->DimensionByMemberName(QStringLiteral("GetFirstDisplayDimension")), CadError);
}
