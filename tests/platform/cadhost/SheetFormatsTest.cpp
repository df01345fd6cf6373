#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/SheetDrawing.h"

using namespace cadhost;

namespace {

QStringList NamesOf(const QList<Note*>& notes)
{
    QStringList names;
    for (const Note* note : notes)
        names.append(note->Name());
    return names;
}

} // namespace

using SheetFormats = CadInstanceFixture;

TEST_F(SheetFormats, FormatNameIsItsOwnElseTheTemplatesAndSurvivesTheFile)
{
    const struct {
        const char* formatName;
        const char* templateName;
        const char* expected;
    } cases[] = {
        {"", "", "Основная надпись"},
        {"", "ESKD_A3h1.SLDDRT", "ESKD_A3h1"},
        {"ESKD A3h1", "ESKD_A3h1.SLDDRT", "ESKD A3h1"},
    };
    DrawingDoc drawing(QStringLiteral("A.SLDDRW"));
    int i = 0;
    for (const auto& c : cases) {
        Sheet* sheet = drawing.AddSheet(QStringLiteral("Лист%1").arg(++i));
        sheet->SetTemplateName(QString::fromUtf8(c.templateName));
        sheet->SetSheetFormatName(QString::fromUtf8(c.formatName));
        EXPECT_EQ(sheet->GetSheetFormatName(), QString::fromUtf8(c.expected)) << c.expected;
    }
    const auto reread = ReadDocumentFile(Save(drawing, QStringLiteral("A.SLDDRW")), nullptr);
    ASSERT_TRUE(reread);
    i = 0;
    for (const auto& c : cases) {
        const Sheet* sheet = std::dynamic_pointer_cast<DrawingDoc>(reread)->Sheets().At(i++);
        EXPECT_EQ(sheet->GetSheetFormatName(), QString::fromUtf8(c.expected)) << c.expected;
    }
    // A format taken from another template takes that template's name.
    Sheet* sheet = drawing.Sheets().At(2);
    sheet->SetTemplateName(QStringLiteral("ESKD_A4v2.SLDDRT"));
    EXPECT_EQ(sheet->GetSheetFormatName(), QStringLiteral("ESKD_A4v2"));
}

// Лист1 with the format "ESKD_A3h1" and a note of its own of the same name
// as one of its format's; Лист2 and Лист3 with formats of one name; Лист4 with
// a format named as the sheet.
class FormatNotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sheet* first = AddSheet(QStringLiteral("Лист1"), QStringLiteral("ESKD_A3h1.SLDDRT"));
        first->AddFormatNote(QStringLiteral("PAGE"), QStringLiteral("формат 1"));
        first->AddFormatNote(QStringLiteral("OBOZ"), QStringLiteral("формат 1"));
        first->SheetView()->AddNote(QStringLiteral("PAGE"), QStringLiteral("лист 1"));
        first->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"))
            ->AddNote(QStringLiteral("Позиция"), QStringLiteral("вид"));
        for (const char* name : {"Лист2", "Лист3"})
            AddSheet(QString::fromUtf8(name), QStringLiteral("ESKD_A3h2.SLDDRT"))
                ->AddFormatNote(QStringLiteral("PAGS"), QString::fromUtf8(name));
        Sheet* fourth = AddSheet(QStringLiteral("Лист4"), QString());
        fourth->SetSheetFormatName(QStringLiteral("Лист4"));
        fourth->AddFormatNote(QStringLiteral("FRMT"), QStringLiteral("формат 4"));
        fourth->SheetView()->AddNote(QStringLiteral("TT1"), QStringLiteral("лист 4"));
    }
    Sheet* AddSheet(const QString& name, const QString& templateName)
    {
        Sheet* sheet = drawing.AddSheet(name);
        sheet->SetTemplateName(templateName);
        return sheet;
    }
    // The text of the note the selection found; "" for none.
    QString Selected(const QString& name)
    {
        if (!drawing.SelectByID(name, QStringLiteral("NOTE")))
            return {};
        return static_cast<Note*>(drawing.GetSelectionManager()->GetSelectedObject(1))->GetTextRaw();
    }

    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
};

TEST_F(FormatNotes, SelectedByFormatNameApartFromTheSheetsNotes)
{
    const struct {
        const char* current;
        const char* selection;
        const char* text;
    } cases[] = {
        {"Лист1", "PAGE@ESKD_A3h1", "формат 1"},
        {"Лист1", "PAGE@Лист1", "лист 1"},
        {"Лист1", "OBOZ@Лист1", ""}, // a format's note is no note of the sheet
        {"Лист1", "Позиция@Вид1", "вид"},
        {"Лист3", "PAGS@ESKD_A3h2", "Лист3"}, // the current sheet's format first
        {"Лист1", "PAGS@ESKD_A3h2", "Лист2"},
        {"Лист1", "FRMT@Лист4", "формат 4"},
        {"Лист1", "TT1@Лист4", "лист 4"}, // not in the format of that name: the view's
        {"Лист1", "PAGS@ESKD_A3h1", ""},
        {"Лист1", "PAGE@Основная надпись", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(drawing.ActivateSheet(QString::fromUtf8(c.current)));
        EXPECT_EQ(Selected(QString::fromUtf8(c.selection)), QString::fromUtf8(c.text)) << c.selection;
    }
}

TEST_F(FormatNotes, TheSheetsOwnViewListsItsFormatsNotesFirst)
{
    const Sheet* first = drawing.Sheets().At(0);
    EXPECT_EQ(NamesOf(first->SheetView()->GetNotes()),
              (QStringList{QStringLiteral("PAGE"), QStringLiteral("OBOZ"), QStringLiteral("PAGE")}));
    EXPECT_EQ(NamesOf(first->Views().Find(QStringLiteral("Вид1"))->GetNotes()), QStringList{QStringLiteral("Позиция")});
    EXPECT_EQ(first->SheetView()->GetNotes().at(2)->GetTextRaw(), QStringLiteral("лист 1"));
}

namespace {

// A sheet of 0.42 x 0.297 m whose format has a frame sketch "Эскиз1" (DH,
// DV) from (0.02, 0.005), its bottom and right lines 0.6 mm wide, a thin
// title-block line at its lower right corner, a fixed margin line 0.7 mm
// wide, a note "OBOZ" held to the right edge and "INPO" fixed.
void AddFramedSheet(DrawingDoc& drawing, const QString& name)
{
    Sheet* sheet = drawing.AddSheet(name);
    sheet->SetSize(0.42, 0.297);
    FormatSketch sketch;
    sketch.name = QStringLiteral("Эскиз1");
    sketch.origin = QPointF(0.02, 0.005);
    sketch.dimensions = {{QStringLiteral("DH"), 0.395, true}, {QStringLiteral("DV"), 0.287, false}};
    sketch.lines = {{{0, 0}, {0, 0, true, false}, 0.0006},
                    {{0, 0, true, false}, {0, 0, true, true}, 0.0006},
                    {{-0.185, 0, true, false}, {-0.185, 0.055, true, false}}};
    sketch.notesRight = {QStringLiteral("OBOZ")};
    sheet->Format().sketches.append(sketch);
    sheet->Format().lines.append({QLineF(0.008, 0.005, 0.008, 0.15), 0.0007});
    sheet->AddFormatNote(QStringLiteral("OBOZ"), {})->SetPosition(0.3, 0.05);
    sheet->AddFormatNote(QStringLiteral("INPO"), {})->SetPosition(0.018, 0.01);
}

} // namespace

TEST_F(SheetFormats, DimensionsDriveTheFrameAndTheTemplateKeepsIt)
{
    DrawingDoc drawing(QStringLiteral("M.SLDDRW"));
    AddFramedSheet(drawing, QStringLiteral("ESKD_H1"));
    EXPECT_FALSE(drawing.Parameter(QStringLiteral("DX@Эскиз1")));
    EXPECT_FALSE(drawing.Parameter(QStringLiteral("DH@Эскиз9")));
    ASSERT_TRUE(drawing.Parameter(QStringLiteral("DH@Эскиз1")));
    EXPECT_TRUE(drawing.Parameter(QStringLiteral("DH@Эскиз1"))->SetSystemValue(0.569)); // A2 landscape
    EXPECT_TRUE(drawing.Parameter(QStringLiteral("DV@Эскиз1"))->SetSystemValue(0.41));
    EXPECT_FALSE(drawing.Parameter(QStringLiteral("DV@Эскиз1"))->SetSystemValue(0));
    EXPECT_DOUBLE_EQ(drawing.Parameter(QStringLiteral("DV@Эскиз1"))->GetSystemValue(), 0.41);

    Sheet* sheet = drawing.Sheets().At(0);
    const QList<FormatLine> lines = sheet->Format().AllLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), (FormatLine{QLineF(0.008, 0.005, 0.008, 0.15), 0.0007}));
    EXPECT_EQ(lines.at(1), (FormatLine{QLineF(0.02, 0.005, 0.589, 0.005), 0.0006}));
    EXPECT_EQ(lines.at(2), (FormatLine{QLineF(0.589, 0.005, 0.589, 0.415), 0.0006}));
    EXPECT_NEAR(lines.at(3).line.x1(), 0.404, 1e-9); // the title block's left edge stays 185 mm from the right
    EXPECT_EQ(lines.at(3).width, 0);
    EXPECT_NEAR(sheet->FormatNotes().Find(QStringLiteral("OBOZ"))->X(), 0.474, 1e-9);
    EXPECT_DOUBLE_EQ(sheet->FormatNotes().Find(QStringLiteral("OBOZ"))->Y(), 0.05);
    EXPECT_DOUBLE_EQ(sheet->FormatNotes().Find(QStringLiteral("INPO"))->X(), 0.018);

    // Saved as a template with the sheet set to A2, then put on another
    // drawing's sheet by a name in other letter case.
    ASSERT_TRUE(sheet->SetProperties2(PaperUserDefined, TemplateCustom, 1, 1, true, 0.594, 0.42));
    ASSERT_TRUE(sheet->SaveFormat(PathOf(QStringLiteral("ESKD_A2H1.SLDDRT"))));
    DrawingDoc target(QStringLiteral("T.SLDDRW"));
    target.AddSheet(QStringLiteral("Лист1"));
    EXPECT_FALSE(target.SetupSheet(QStringLiteral("Лист1"), 12, 12, 1, 1, true, PathOf(QStringLiteral("none.SLDDRT")),
                                   0.594, 0.42, {}, true));
    ASSERT_TRUE(target.SetupSheet(QStringLiteral("Лист1"), 12, 12, 1, 2, false,
                                  PathOf(QStringLiteral("ESKD_A2h1.SLDDRT")), 0.594, 0.42, {}, true));
    const Sheet* applied = target.Sheets().At(0);
    EXPECT_EQ(applied->GetSheetFormatName(), QStringLiteral("ESKD_A2H1"));
    EXPECT_EQ(applied->GetProperties(), (QList<double>{12, 12, 1, 2, 0, 0.594, 0.42}));
    EXPECT_EQ(applied->Format().AllLines(), lines);
    EXPECT_NEAR(applied->FormatNotes().Find(QStringLiteral("OBOZ"))->X(), 0.474, 1e-9);
    // The renderer draws the format's own lines, in millimetres, each as
    // wide as the format gives it, else thin.
    const SheetDrawing drawn = DrawSheet(*applied);
    ASSERT_EQ(drawn.lines.size(), 4);
    EXPECT_EQ(drawn.lines.at(1).line, QLineF(20, 5, 589, 5));
    const double widths[] = {0.7, 0.6, 0.6, kThinLine};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(drawn.lines.at(k).width, widths[k], 1e-9) << k;

    // Code 13 takes the format off; a new sheet with an empty name is the next free one.
    ASSERT_TRUE(target.SetupSheet(QStringLiteral("Лист1"), 12, 13, 1, 1, true, {}, 0.42, 0.297, {}, true));
    EXPECT_TRUE(target.Sheets().At(0)->Format().IsEmpty());
    EXPECT_TRUE(target.Sheets().At(0)->FormatNotes().IsEmpty());
    EXPECT_TRUE(target.Sheets().At(0)->GetTemplateName().isEmpty());
    const Sheet* added =
        target.NewSheet({}, 12, 12, 1, 1, true, PathOf(QStringLiteral("ESKD_A2H1.SLDDRT")), 0.594, 0.42, {});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Name(), QStringLiteral("Лист2"));
    EXPECT_EQ(target.GetCurrentSheet(), added);
    EXPECT_FALSE(added->FormatNotes().IsEmpty());
    EXPECT_FALSE(target.NewSheet({}, 12, 12, 1, 1, true, PathOf(QStringLiteral("none.SLDDRT")), 0.594, 0.42, {}));
    EXPECT_EQ(target.GetSheetCount(), 2);

    // Sketches and lines survive the drawing's file.
    const auto reread =
        std::dynamic_pointer_cast<DrawingDoc>(ReadDocumentFile(Save(drawing, QStringLiteral("M.SLDDRW")), nullptr));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Sheets().At(0)->Format().AllLines(), lines);
}

TEST_F(SheetFormats, SurfaceFinishSymbolsSelectByNameAtSheetAndSurviveTheFile)
{
    DrawingDoc drawing(QStringLiteral("S.SLDDRW"));
    drawing.AddSheet(QStringLiteral("Лист1"));
    drawing.AddSheet(QStringLiteral("Лист2"));
    SFSymbol* symbol = drawing.Sheets().At(1)->SheetView()->AddSFSymbol(QStringLiteral("TovrinSFSybol"));
    ASSERT_TRUE(symbol);
    symbol->SetPosition(0.41, 0.287);
    EXPECT_FALSE(drawing.SelectByID(QStringLiteral("TovrinSFSybol@Лист1"), QStringLiteral("SFSYMBOL")));
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("TovrinSFSybol@Лист2"), QStringLiteral("SFSYMBOL")));
    EXPECT_EQ(drawing.GetSelectionManager()->GetSelectedObjectType(1), SelSFSymbols);

    const auto reread =
        std::dynamic_pointer_cast<DrawingDoc>(ReadDocumentFile(Save(drawing, QStringLiteral("S.SLDDRW")), nullptr));
    ASSERT_TRUE(reread);
    const View* view = reread->Sheets().At(1)->SheetView();
    ASSERT_EQ(view->GetSFSymbolCount(), 1);
    EXPECT_DOUBLE_EQ(view->GetFirstSFSymbol()->X(), 0.41);
    EXPECT_DOUBLE_EQ(view->GetFirstSFSymbol()->Y(), 0.287);
}
