#include <gtest/gtest.h>

#include "CadInstanceFixture.h"
#include "platform/cadhost/DrawingDoc.h"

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
        {"Лист1", "OBOZ@Лист1", ""},         // a format's note is no note of the sheet
        {"Лист1", "Позиция@Вид1", "вид"},
        {"Лист3", "PAGS@ESKD_A3h2", "Лист3"},  // the current sheet's format first
        {"Лист1", "PAGS@ESKD_A3h2", "Лист2"},
        {"Лист1", "FRMT@Лист4", "формат 4"},
        {"Лист1", "TT1@Лист4", "лист 4"},     // not in the format of that name: the view's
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
