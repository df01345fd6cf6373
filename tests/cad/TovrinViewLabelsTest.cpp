#include <gtest/gtest.h>

#include "cad/MarkedViewsFixture.h"

using namespace cadhost;

// Sheet 1: "Вид1" with the marks of the views made from it. Sheet 2: "Вид2"
// and the views whose labels carry sheet numbers.
class ViewLabelsTest : public MarkedViewsTest {
protected:
    void SetUp() override
    {
        MarkedViewsTest::SetUp();
        first = AddSheet(QStringLiteral("Лист1"));
        second = AddSheet(QStringLiteral("Лист2"));
        AddView(first, QStringLiteral("Вид1"), ViewNamed, 0.1, 0.15);
        AddView(second, QStringLiteral("Вид2"), ViewNamed, 0.1, 0.15);
    }
    // The texts and names of a view's notes, "name=text".
    QStringList NotesOf(const QString& view) const
    {
        QStringList notes;
        for (Note* note : Opened(view)->GetNotes())
            notes.append(note->GetName() + u'=' + note->GetTextRaw());
        return notes;
    }
    void UpdateView(const QString& name) { tovrin.SheetNumberToViewLabel({.oView = Opened(name)}); }

    Sheet* first = nullptr;
    Sheet* second = nullptr;
};

TEST_F(ViewLabelsTest, LabelCarriesTheBaseViewsSheet)
{
    struct Case {
        const char* typed;
        bool baseElsewhere;
        const char* expected;
    };
    const Case cases[] = {
        {"<VLLABEL> (3)", true, "<VLLABEL> (2)"},
        {"<VLLABEL> (3)", false, "<VLLABEL>"},
        {"<VLLABEL>  (12)(999) (1)\r\nМасштаб", true, "<VLLABEL> (2)\r\nМасштаб"},
        {"<VLLABEL> (0) (5)", false, "<VLLABEL>"},
        {"<VLLABEL> (0)", false, "<VLLABEL> (0)"},
        {"<VLLABEL> (05) (1000)", false, "<VLLABEL> (05) (1000)"},
        {"Б-Б <vllabel> (4)", false, "Б-Б <vllabel>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Разрез%1").arg(++n);
        View* view = AddView(first, name, ViewSection, 0.3, 0.15,
                             c.baseElsewhere ? QStringLiteral("Вид2") : QStringLiteral("Вид1"));
        Mark(view, QStringLiteral("А"), 0.1, 0.2, QString::fromUtf8(c.typed));
    }
    Open();
    n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Разрез%1").arg(++n);
        SCOPED_TRACE(c.typed);
        UpdateView(name);
        EXPECT_EQ(NotesOf(name), QStringList{QStringLiteral("Обозначение=") + QString::fromUtf8(c.expected)});
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ViewLabelsTest, MarkGetsANoteWithTheViewsSheet)
{
    // Section line: the note beside the label (x + h, y - 1.2h); detail
    // circle (x + h/2, y - h/2); an arrow right of the view's middle moves
    // up by h/2, one left of it also right by 7 mm.
    struct Case {
        const char* view;
        int type;
        double x, y;
        double noteX, noteY;
        const char* suffix;
    };
    const Case cases[] = {
        {"Разрез А-А", ViewSection, 0.12, 0.17, 0.125, 0.164, "_SECTION_LINES_Метка Разрез А-А"},
        {"Вид Б", ViewDetail, 0.09, 0.13, 0.0925, 0.1275, "_DETAIL_CIRCLES_Метка Вид Б"},
        {"Вид В", ViewProjected, 0.12, 0.15, 0.12, 0.1525, "_ARROW_PROJECTED_VIEW_Вид В"},
        {"Вид Г", ViewAuxiliary, 0.08, 0.15, 0.087, 0.1525, "_ARROW_PROJECTED_VIEW_Вид Г"},
    };
    for (const Case& c : cases)
        Mark(AddView(second, QString::fromUtf8(c.view), c.type, 0.3, 0.1, QStringLiteral("Вид1")), "А", c.x, c.y);
    // A section that lies on its line's sheet, with a note left from when it did not.
    Mark(AddView(first, QStringLiteral("Разрез Д-Д"), ViewSection, 0.3, 0.2, QStringLiteral("Вид1")), "Д", 0.1, 0.1);
    first->Views()
        .Find(QStringLiteral("Вид1"))
        ->AddNote(QStringLiteral("DetailItem7_SECTION_LINES_Метка Разрез Д-Д"), QStringLiteral("(2)"));
    Open();
    for (const bool bAgain : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.view);
            clsTovrin::ViewLabelObjects marks;
            SwViewMark mark = Opened(QString::fromUtf8(c.view))->Mark();
            (c.type == ViewSection  ? marks.oDrSection
             : c.type == ViewDetail ? marks.oDetCircle
                                    : marks.oProjArr) = mark;
            EXPECT_EQ(tovrin.SheetNumberToViewLabel(marks).oView, Opened(QString::fromUtf8(c.view)));
            Note* note = tovrin.FindViewNoteByName(Opened(QStringLiteral("Вид1")), QString::fromUtf8(c.suffix));
            ASSERT_TRUE(note);
            EXPECT_EQ(note->GetTextRaw(), QStringLiteral("(2)"));
            EXPECT_NEAR(note->X(), c.noteX, 1e-9);
            EXPECT_NEAR(note->Y(), c.noteY, 1e-9);
            EXPECT_DOUBLE_EQ(note->GetAnnotation()->GetTextFormat().charHeight, 0.005);
            // The second run finds the note by its name and writes it again.
            note->SetText(QStringLiteral("(9)"));
        }
        EXPECT_EQ(NotesOf(QStringLiteral("Вид1")).size(), 4 + 1) << bAgain;
    }
    tovrin.SheetNumberToViewLabel({.oDrSection = Opened(QStringLiteral("Разрез Д-Д"))->Mark()});
    EXPECT_EQ(NotesOf(QStringLiteral("Вид1")).filter(QStringLiteral("Д-Д")), QStringList());
    EXPECT_EQ(opened->GetCurrentSheet()->GetName(), QStringLiteral("Лист1"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ViewLabelsTest, SelectionModeAndErrors)
{
    Mark(AddView(second, QStringLiteral("Разрез"), ViewSection, 0.3, 0.1, QStringLiteral("Вид1")), "А", 0.12, 0.17,
         QStringLiteral("<VLLABEL> (5)"));
    Mark(AddView(second, QStringLiteral("Сирота"), ViewSection, 0.3, 0.2), "Б", 0.12, 0.17);
    Open();
    opened->ActivateSheet(QStringLiteral("Лист1"));
    // Nothing selected: nothing happens.
    tovrin.SheetNumberToViewLabel({});
    EXPECT_EQ(NotesOf(QStringLiteral("Вид1")), QStringList());
    // The section line selected: its note, and the window unlocked again.
    opened->GetSelectionManager()->Select(Opened(QStringLiteral("Разрез"))->Mark(), 0, false);
    const clsTovrin::ViewLabelObjects done = tovrin.SheetNumberToViewLabel({});
    EXPECT_EQ(done.oDrSection, Opened(QStringLiteral("Разрез"))->Mark());
    EXPECT_EQ(done.oView, Opened(QStringLiteral("Разрез")));
    ASSERT_EQ(NotesOf(QStringLiteral("Вид1")).size(), 1);
    EXPECT_TRUE(NotesOf(QStringLiteral("Вид1")).at(0).endsWith(QStringLiteral("_SECTION_LINES_Метка Разрез=(2)")));
    EXPECT_EQ(RedrawLocks(), 0);
    // The label note selected: its view's label.
    opened->GetSelectionManager()->Select(Opened(QStringLiteral("Разрез"))->GetFirstNote(), 0, false);
    tovrin.SheetNumberToViewLabel({});
    EXPECT_EQ(Opened(QStringLiteral("Разрез"))->GetFirstNote()->GetTextRaw(), QStringLiteral("<VLLABEL> (1)"));
    // A label note on a view without a base view: reported, nothing written.
    tovrin.SheetNumberToViewLabel({.oView = Opened(QStringLiteral("Сирота"))});
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("SheetNumberToViewLabel:\r\n\r\n")));
    EXPECT_TRUE(sink.LastPrompt().endsWith(tovrin.SWVersion(kCrLf2)));
    // A failure in selection mode gives the window back.
    opened->GetSelectionManager()->Select(Opened(QStringLiteral("Разрез"))->Mark(), 0, false);
    InjectFailure(QStringLiteral("DrawingDoc.InsertNote"), FailMode::Raise);
    opened->ActivateSheet(QStringLiteral("Лист1"));
    for (Note* note : Opened(QStringLiteral("Вид1"))->GetNotes())
        note->SetName(QStringLiteral("Другая"));
    opened->GetSelectionManager()->Select(Opened(QStringLiteral("Разрез"))->Mark(), 0, false);
    tovrin.SheetNumberToViewLabel({});
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(RedrawLocks(), 0);
}
