/*
 * Exercises selection in drawings and assemblies built in memory: objects are picked by a name
 * with an optional container and a type word, then read back through the document's selection
 * manager. Indexes there start at 1, and marks divide one selection into groups. The tests also
 * follow the selection into deletion, which empties it, and into the notifications that user
 * selection raises. The drawing tests share a fixture with two sheets, while the assembly test
 * builds its own document.
 */
#include <gtest/gtest.h>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"

using namespace cadhost;

class DrawingSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sheet* first = drawing.AddSheet(QStringLiteral("Лист1"));
        first->SheetView()->AddNote(QStringLiteral("TT1"), QStringLiteral("1. Текст"));
        first->AddFormatNote(QStringLiteral("OBOZ"), QString());
        View* view = first->AddView(QStringLiteral("Вид1"), ViewNamed, QStringLiteral("AbsoluteView"));
        view->AddNote(QStringLiteral("Позиция"), QStringLiteral("1"));
        // TT1 exists on both sheets, so only the container after the @ tells the two notes apart.
        // Adding this sheet leaves the first one current, which the lookup of OBOZ without a
        // container relies on.
        drawing.AddSheet(QStringLiteral("Лист2"))->SheetView()->AddNote(QStringLiteral("TT1"), QString());
    }
    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
};

TEST_F(DrawingSelection, SelectsByNameAndTypeWord)
{
    const struct {
        const char* name;
        const char* type;
        int selectType;
    } cases[] = {
        {"TT1@Лист2", "NOTE", SelNotes},
        {"Позиция@Вид1", "note", SelNotes},
        {"OBOZ", "NOTE", SelNotes}, // without container: the current sheet and its format
        {"Вид1", "DRAWINGVIEW", SelDrawingViews},
        {"Вид1@Лист1", "DRAWINGVIEW", SelDrawingViews},
        {"Лист2", "SHEET", SelSheets},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(drawing.SelectByID(QString::fromUtf8(c.name), QString::fromLatin1(c.type))) << c.name;
        SelectionManager* selection = drawing.GetSelectionManager();
        // The count stays 1 through the whole table because a selection without the append
        // argument replaces the one before it.
        EXPECT_EQ(selection->GetSelectedObjectCount(), 1);
        EXPECT_EQ(selection->GetSelectedObjectType(1), c.selectType) << c.name;
    }
    // An existing name is not enough: here the view lies on the other sheet, and in the next two
    // checks the type word doesn't fit the object.
    EXPECT_FALSE(drawing.SelectByID(QStringLiteral("Вид1@Лист2"), QStringLiteral("DRAWINGVIEW")));
    EXPECT_FALSE(drawing.SelectByID(QStringLiteral("Лист1"), QStringLiteral("DRAWINGVIEW")));
    EXPECT_FALSE(drawing.SelectByID(QStringLiteral("TT1@Лист1"), QStringLiteral("SHEET")));
}

TEST_F(DrawingSelection, MarksFilterTheSelection)
{
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Вид1"), QStringLiteral("DRAWINGVIEW"), false, 1));
    // Appending with mark 2 keeps the view selected under mark 1, so both groups are present at
    // once.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("TT1@Лист1"), QStringLiteral("NOTE"), true, 2));
    SelectionManager* selection = drawing.GetSelectionManager();
    EXPECT_EQ(selection->GetSelectedObjectCount(), 2);
    EXPECT_EQ(selection->GetSelectedObjectCount(2), 1);
    // With a mark given, the index counts only the matching items: the note is second in the whole
    // selection but first under mark 2.
    EXPECT_EQ(dynamic_cast<Note*>(selection->GetSelectedObject(1, 2))->GetText(), QStringLiteral("1. Текст"));
    EXPECT_EQ(selection->GetSelectedObjectMark(1), 1);
    // Changing the mark of item 1 from 1 to 2 moves the view into the note's group, so the count
    // for mark 2 rises from 1 to 2.
    EXPECT_TRUE(selection->SetSelectedObjectMark(1, 2));
    EXPECT_EQ(selection->GetSelectedObjectCount(2), 2);
    EXPECT_EQ(selection->GetSelectedObject(3), nullptr);
    drawing.ClearSelection();
    EXPECT_EQ(selection->GetSelectedObjectCount(), 0);
}

TEST_F(DrawingSelection, DeleteSelectionTakesWhatASheetHoldsWithIt)
{
    // A note on the sheet and the sheet itself: the note goes with the sheet.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Лист1"), QStringLiteral("SHEET")));
    // This note sits in a view of the sheet already selected, so deleting the sheet removes it
    // too. The call must still succeed and also delete TT1 on the second sheet.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Позиция@Вид1"), QStringLiteral("NOTE"), true));
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("TT1@Лист2"), QStringLiteral("NOTE"), true));
    EXPECT_TRUE(drawing.DeleteSelection());
    EXPECT_EQ(drawing.GetSheetNames(), QStringList{QStringLiteral("Лист2")});
    // The deleted sheet was the current one, so the remaining sheet has to take its place.
    EXPECT_EQ(drawing.GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_TRUE(drawing.Sheets().At(0)->SheetView()->Notes().IsEmpty());
    EXPECT_EQ(drawing.GetSelectionManager()->GetSelectedObjectCount(), 0);

    // The last sheet stays.
    ASSERT_TRUE(drawing.SelectByID(QStringLiteral("Лист2"), QStringLiteral("SHEET")));
    EXPECT_FALSE(drawing.DeleteSelection());
    EXPECT_EQ(drawing.GetSheetCount(), 1);
}

TEST_F(DrawingSelection, UserSelectionRaisesTheDrawingEvent)
{
    int raised = 0;
    drawing.UserSelectionPostNotify.Connect([&] {
        ++raised;
        return 0;
    });
    EXPECT_TRUE(drawing.SelectByID(QStringLiteral("Вид1"), QStringLiteral("DRAWINGVIEW")));
    // Selecting through SelectByID doesn't notify. Only UserSelect does, and only when it finds
    // something, so the failed call for a missing view leaves the counter at 1.
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(drawing.UserSelect(QStringLiteral("Вид1"), QStringLiteral("DRAWINGVIEW")));
    EXPECT_FALSE(drawing.UserSelect(QStringLiteral("Нет"), QStringLiteral("DRAWINGVIEW")));
    EXPECT_EQ(raised, 1);
}

TEST(AssemblySelection, ComponentsByNameAndTheAssemblyEvent)
{
    AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    assembly.AddComponent(QStringLiteral("Узел-1"), QStringLiteral("/m/U.SLDASM"), QString());
    const ComponentPtr shaft = assembly.AddComponent(QStringLiteral("Вал-1"), QStringLiteral("/m/V.SLDPRT"), QString());
    int raised = 0;
    assembly.NewSelectionNotify.Connect([&] {
        ++raised;
        return 0;
    });
    // The name matches despite the lower-case first letter, and the container is the assembly's
    // name without its extension.
    ASSERT_TRUE(assembly.UserSelect(QStringLiteral("вал-1@S"), QStringLiteral("COMPONENT")));
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(assembly.SelectByID(QStringLiteral("Узел-1@S"), QStringLiteral("COMPONENT"), true));
    SelectionManager* selection = assembly.GetSelectionManager();
    // The shaft was selected first and the appended sub-assembly second, hence index 2 here and
    // index 1 for the shaft below.
    EXPECT_EQ(selection->GetSelectedObjectType(2), SelComponents);
    EXPECT_EQ(selection->GetSelectedObjectsComponent(1), shaft);

    // Selected by the component itself: alone, with the mark of the data.
    const auto data = selection->CreateSelectData();
    data->SetMark(4);
    // Passing false for append drops both earlier items, which leaves the shaft alone with mark 4.
    ASSERT_TRUE(shaft->Select(false, data.get()));
    EXPECT_EQ(selection->GetSelectedObjectCount(), 1);
    EXPECT_EQ(selection->GetSelectedObjectMark(1), 4);
    EXPECT_TRUE(shaft->DeSelect());
    // The second call returns false because the shaft is no longer selected.
    EXPECT_FALSE(shaft->DeSelect());

    ASSERT_TRUE(assembly.SelectByID(QStringLiteral("Узел-1@S"), QStringLiteral("COMPONENT")));
    // Select data is optional: null is accepted, and the shaft joins the sub-assembly so that one
    // deletion empties the assembly.
    ASSERT_TRUE(shaft->Select(true, nullptr));
    EXPECT_TRUE(assembly.DeleteSelection());
    EXPECT_TRUE(assembly.GetComponents(true).isEmpty());
    // The test's pointer outlives the deletion, but using the removed component through it throws
    // instead of returning a stale name.
    EXPECT_THROW(shaft->GetName(), CadError);
}
