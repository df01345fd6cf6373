/*
 * Checks how clsTovrin tabulates the scales of a drawing, sets the scales of sheets and views, and
 * selects views. SetUp builds a drawing in memory, and Open saves it and opens it in the instance,
 * so a test alters the built drawing before Open and reads results from the opened document. The
 * table lists sheets, then views sorted by a text key, which the global cfgViewRenameOrder bases
 * on either the view's place or its mark. Injected failures show that SC_SelectView reports an
 * error itself, while the other operations let CadError through.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "cad/TovrinFixture.h"
#include "cad/clsTovrin.h"

using namespace cadhost;

// Two A3 sheets. Sheet 1 at 1 : 1: a named view, a section cut from it, a
// projected view left of the origin and a removed section. Sheet 2 at 1 : 2:
// a section whose line is on sheet 1, a named view, a predefined view and a
// view of a type that is no model view.
class ScalesTest : public TovrinTest {
protected:
    // Leaves the second sheet active, so the active sheet's name differs from the first sheet's.
    // The rename order is a global that the expected sort keys depend on, hence the fixed "0",
    // order by place.
    void SetUp() override
    {
        TovrinTest::SetUp();
        StartInstance();
        cfgViewRenameOrder = QStringLiteral("0");
        Sheet* first = drawing.AddSheet(QStringLiteral("Лист1"));
        first->SetSize(0.42, 0.297);
        // 2 : 4 is expected in the table as 1 : 2, because the ratio is brought to a numerator of
        // 1. The 3 : 4 below becomes 1 : 1,33333333333333 in the same way.
        AddView(first, "Вид1", ViewNamed, "AbsoluteView", 0.21, 0.2)->SetScale(2, 4);
        View* cut = AddView(first, "Разрез", ViewSection, "SectionPartView", 0.1, 0.1);
        cut->SetScale(3, 4);
        // Two points of the section line, x, y, z each, in metres. The first point is the one that
        // order "1" sorts by.
        cut->SetMark(QStringLiteral("А"), {0.15, 0.2, 0, 0.27, 0.2, 0});
        // The x of -12 mm enters the key as 00-12. As text "-" sorts before "0", so this view
        // still comes ahead of the one at x = 0.
        AddView(first, "Вид2", ViewProjected, "UnfoldedView", -0.012, 0.15);
        // A mark without coordinates makes the section come out as Removed with the plain label Б.
        // With a line it would be Section and Б-Б.
        AddView(first, "Сечение", ViewSection, "SectionPartView", 0, 0.15)->SetMark(QStringLiteral("Б"), {});
        Sheet* second = drawing.AddSheet(QStringLiteral("Лист2"));
        second->SetSize(0.42, 0.297);
        second->SetScale(1, 2);
        AddView(second, "Вид3", ViewNamed, "AbsoluteView", 0.21, 0.297);
        // Takes away the model that AddView has just set. A named view without a model is listed
        // as Predefined, not Named.
        AddView(second, "Вид4", ViewNamed, "AbsoluteView", 0.3, 0.1)->SetReferencedModel(QString(), QString());
        // The type number is that of a named view, yet the type name DrTemplate keeps it out of
        // the table.
        AddView(second, "Блок", ViewNamed, "DrTemplate", 0.01, 0.01);
        AddView(second, "Разрез2", ViewSection, "SectionPartView", 0.05, 0.25)
            ->SetMark(QStringLiteral("В"), {0.3, 0.25, 0, 0.3, 0.05, 0});
        drawing.ActivateSheet(QStringLiteral("Лист2"));
    }
    void TearDown() override
    {
        // cfgViewRenameOrder and the other globals outlive the fixture, so a value set here must
        // not reach the next test.
        ResetGlobals();
        TovrinTest::TearDown();
    }

    // Adds a view at a place given in metres from the sheet's origin. Sections get Вид1 as their
    // base view; since that one is on sheet 1, a section on sheet 2 can be sorted among the views
    // of sheet 1.
    View* AddView(Sheet* sheet, const char* name, int type, const char* typeName, double x, double y)
    {
        View* view = sheet->AddView(QString::fromUtf8(name), type, QString::fromLatin1(typeName));
        view->SetPosition(x, y);
        if (type == ViewNamed)
            view->SetReferencedModel(PathOf(QStringLiteral("P.SLDPRT")), QString());
        if (type == ViewSection)
            view->SetBaseViewName(QStringLiteral("Вид1"));
        return view;
    }
    // Saves the drawing, opens it in the instance and attaches.
    std::shared_ptr<DrawingDoc> Open()
    {
        OutsideOpen(Save(drawing, QStringLiteral("A.SLDDRW")));
        // EXPECT and not ASSERT, since a fatal assertion is only allowed in a function that
        // returns void.
        EXPECT_TRUE(tovrin.IsSWOpen(false, nullptr));
        return std::dynamic_pointer_cast<DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    }
    Table2D Scales()
    {
        Table2D scales;
        QString ffn, fn, sheet;
        tovrin.SC_GetDocScales(scales, ffn, fn, sheet, nullptr);
        return scales;
    }
    static QStringList Column(const Table2D& table, int field)
    {
        // Table2D takes the field first and the row second.
        QStringList column;
        for (qsizetype r = 0; r < table.RowCount(); ++r)
            column.append(table(field, r));
        return column;
    }

    DrawingDoc drawing{QStringLiteral("A.SLDDRW")};
};

TEST_F(ScalesTest, TableOfSheetsThenViewsByPlace)
{
    Open();
    Table2D scales;
    QString ffn, fn, sheet;
    tovrin.SC_GetDocScales(scales, ffn, fn, sheet, &panel);
    EXPECT_EQ(ffn, PathOf(QStringLiteral("A.SLDDRW")));
    EXPECT_EQ(fn, QStringLiteral("A.SLDDRW"));
    EXPECT_EQ(sheet, QStringLiteral("Лист2"));
    EXPECT_EQ(tovrin.swDrawDoc, tovrin.m_swApp->ActiveDoc());
    EXPECT_TRUE(panel.texts.isEmpty());

    // The last column is the sort key: sheet number, x in mm and 5000 minus y in mm, five
    // characters each. Вид1 at 0.21, 0.2 on sheet 1 gives 00001 00210 04800. Subtracting y puts
    // the higher of two views at the same x first. Sheet rows have zeros in front and their number
    // at the end, so they precede the views. Views keep their own scale: Вид3 is 1 : 1 on a sheet
    // at 1 : 2.
    const QStringList expected[] = {
        {"Лист1", "", "", "", "<1 : 1>", "1", "1", "", "", "000000000000001"},
        {"Лист2", "", "", "", "<1 : 2>", "1", "2", "", "", "000000000000002"},
        {"Лист1", "Вид2", "", "Projected", "(1 : 1)", "1", "1", "Проекционный вид", "", "0000100-1204850"},
        {"Лист1", "Сечение", "Б", "Removed", "(1 : 1)", "1", "1", "Удаленный разрез", "", "000010000004850"},
        {"Лист1", "Разрез", "А-А", "Section", "(1 : 1,33333333333333)", "1", "1,33333333333333", "Разрез, сечение", "",
         "000010010004900"},
        {"Лист1", "Вид1", "", "Named", "(1 : 2)", "1", "2", "Главный вид", "", "000010021004800"},
        {"Лист2", "Разрез2", "В-В", "Section", "(1 : 1)", "1", "1", "Разрез, сечение", "", "000020005004750"},
        {"Лист2", "Вид3", "", "Named", "(1 : 1)", "1", "1", "Главный вид", "", "000020021004703"},
        {"Лист2", "Вид4", "", "Predefined", "(1 : 1)", "1", "1", "Предварительно определенный", "", "000020030004900"},
    };
    ASSERT_EQ(scales.FieldCount(), 10);
    ASSERT_EQ(scales.RowCount(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype r = 0; r < scales.RowCount(); ++r)
        EXPECT_EQ(scales.Row(r), expected[r]) << r;
}

TEST_F(ScalesTest, DesignationOrderKeysViewsByTheirMarkOnTheBaseViewsSheet)
{
    Open();
    // Set after SetUp, which has put "0" there, and before the table is built.
    cfgViewRenameOrder = QStringLiteral("1");
    const Table2D scales = Scales();
    EXPECT_EQ(Column(scales, 1), (QStringList{"", "", "Вид2", "Сечение", "Разрез", "Вид1", "Разрез2", "Вид3", "Вид4"}));
    // Разрез is now keyed by its line's first point, 0.15 and 0.2, instead of its place. Разрез2
    // is on sheet 2, but its key starts with 00001, the sheet of its base view, followed by 0.3
    // and 0.25 as 00300 04750. Вид1 has no mark and keeps the key of its place.
    EXPECT_EQ(Column(scales, 9).mid(4, 3), (QStringList{"000010015004800", "000010021004800", "000010030004750"}));
}

TEST_F(ScalesTest, ViewKindsByType)
{
    // Sheet 1 is made active first, so that the sheet removed next is not the active one.
    drawing.ActivateSheet(QStringLiteral("Лист1"));
    drawing.Sheets().Remove(QStringLiteral("Лист2"));
    Sheet* sheet = drawing.Sheets().At(0);
    // A detail, auxiliary or section view gets a kind only if it has a mark, and type 9 gets none
    // at all. The kind and its displayed name are either both filled or both empty.
    const struct {
        const char* name;
        int type;
        const char* typeName;
        bool mark;
        const char* label;
        const char* key;
        const char* kindName;
    } cases[] = {
        {"Д1", ViewDetail, "DetailView", true, "Г", "Detail", "Местный вид"},
        {"Д2", ViewDetail, "DetailView", false, "", "", ""},
        {"П1", ViewProjected, "UnfoldedView", true, "Д", "Projected", "Проекционный вид"},
        {"В1", ViewAuxiliary, "AuxiliaryView", true, "Е", "Auxiliary", "Вспомогательный вид"},
        {"В2", ViewAuxiliary, "AuxiliaryView", false, "", "", ""},
        {"С1", ViewSection, "SectionAssemView", false, "", "", ""},
        {"Е1", ViewEmpty, "AbsoluteView", false, "", "Standard", "Пустой вид"},
        {"О1", ViewRelative, "RelativeView", false, "", "Relative", "Относительный вид"},
        {"Р1", ViewAlternate, "AbsoluteView", false, "", "Alternate", "Вид с другим расположением"},
        {"Х1", 9, "AbsoluteView", false, "", "", ""},
    };
    // From 1 m on, each view is 10 mm further right than the last. Their x keys run from 01000 to
    // 01090, behind the 00210 of Вид1, so the rows follow the order of the cases.
    double x = 1;
    for (const auto& c : cases) {
        View* view = AddView(sheet, c.name, c.type, c.typeName, x, 0.2);
        x += 0.01;
        if (c.mark)
            view->SetMark(QString::fromUtf8(c.label), {0.1, 0.1, 0.01});
    }
    Open();
    const Table2D scales = Scales();
    // Five rows come first: the remaining sheet and its four views from SetUp.
    ASSERT_EQ(scales.RowCount(), 5 + static_cast<qsizetype>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const qsizetype r = 5 + static_cast<qsizetype>(i);
        const auto& c = cases[i];
        EXPECT_EQ(scales(clsTovrin::ScaleView, r), QString::fromUtf8(c.name));
        EXPECT_EQ(scales(clsTovrin::ScaleLabel, r), QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(scales(clsTovrin::ScaleKind, r), QString::fromLatin1(c.key)) << c.name;
        EXPECT_EQ(scales(clsTovrin::ScaleKindName, r), QString::fromUtf8(c.kindName)) << c.name;
    }
}

// With a part active the table, the file name and the sheet name stay as passed in, but the full
// name is emptied.
TEST_F(ScalesTest, NoDrawingLeavesTheCallersValues)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    OutsideOpen(Save(part, QStringLiteral("P.SLDPRT")));
    ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
    Table2D scales(10, 1);
    QString ffn = QStringLiteral("старое"), fn = QStringLiteral("старое"), sheet = QStringLiteral("старое");
    tovrin.SC_GetDocScales(scales, ffn, fn, sheet, nullptr);
    EXPECT_EQ(scales.RowCount(), 1);
    EXPECT_EQ(ffn, QString());
    EXPECT_EQ(fn, QStringLiteral("старое"));
    EXPECT_EQ(sheet, QStringLiteral("старое"));

    EXPECT_FALSE(tovrin.SC_SelectView(Table2D(4, 1)));
    tovrin.SC_SetSheetsScale({QStringLiteral("Лист1")}, 1, 5);
    tovrin.SC_SetViewScale(QStringLiteral("Вид1"), 1, 5);
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc()->RebuildCount(), 2); // still redrawn and rebuilt
    EXPECT_TRUE(sink.messages.isEmpty());
}

// The name must match in case: the second call, with вид1, changes nothing. Of the two views named
// Вид1 on sheet 2, only the one added first gets the new scale, so the denominators are 5 on sheet
// 1, then 5 and 1 on sheet 2.
TEST_F(ScalesTest, ViewScaleGoesToTheFirstViewOfThatNameOnEachSheet)
{
    Sheet* second = drawing.Sheets().At(1);
    AddView(second, "Вид1", ViewNamed, "AbsoluteView", 0.1, 0.1);
    AddView(second, "Вид1", ViewNamed, "AbsoluteView", 0.2, 0.1);
    const auto open = Open();
    tovrin.SC_SetViewScale(QStringLiteral("Вид1"), 1, 5);
    tovrin.SC_SetViewScale(QStringLiteral("вид1"), 1, 10);
    QList<double> denominators;
    for (const QList<SwView>& views : open->GetViews())
        for (const SwView view : views)
            if (view->Name() == QStringLiteral("Вид1"))
                denominators.append(view->ScaleDenominator());
    EXPECT_EQ(denominators, (QList<double>{5, 5, 1}));
    // The total of both calls, not of one.
    EXPECT_EQ(open->RebuildCount(), 4);
}

TEST_F(ScalesTest, SheetScaleGoesToTheNamedSheetsAndTheViewsAtTheirScale)
{
    // Вид3 now has the sheet's own scale, 1 : 2, and so follows the sheet to 1 : 5. Вид4 stays at
    // 1 : 1 because it differs from the sheet.
    drawing.Sheets().At(1)->Views().Find(QStringLiteral("Вид3"))->SetScale(1, 2);
    const auto open = Open();
    // Sheet names match regardless of case, unlike view names in SC_SetViewScale. The unknown name
    // Нет is passed over without an error.
    tovrin.SC_SetSheetsScale({QStringLiteral("лист2"), QStringLiteral("Нет")}, 1, 5);
    const Sheet* first = open->GetSheet(QStringLiteral("Лист1"));
    const Sheet* second = open->GetSheet(QStringLiteral("Лист2"));
    EXPECT_EQ(first->ScaleDenominator(), 1);
    EXPECT_EQ(second->ScaleDenominator(), 5);
    EXPECT_EQ(second->Views().Find(QStringLiteral("Вид3"))->ScaleDenominator(), 5);
    EXPECT_EQ(second->Views().Find(QStringLiteral("Вид4"))->ScaleDenominator(), 1);
    EXPECT_EQ(open->RebuildCount(), 2); // the sheet's own rebuild, then the redraw's
    // Field 4, row 1 is the scale text of the second sheet, read back through the table.
    EXPECT_EQ(Scales()(4, 1), QStringLiteral("<1 : 5>"));
}

TEST_F(ScalesTest, SelectViewActivatesTheSheetAndSelectsTheViews)
{
    const auto open = Open();
    Table2D rows(4, 0);
    rows.AppendRow({QStringLiteral("Разрез"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Лист1")});
    rows.AppendRow({QStringLiteral("Вид1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Лист1")});
    rows.AppendRow({QStringLiteral("Вид3"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Лист1")});
    EXPECT_TRUE(tovrin.SC_SelectView(rows)); // Вид3 is not on the sheet: the last selection made counts
    EXPECT_EQ(open->GetCurrentSheet()->Name(), QStringLiteral("Лист1"));
    // Вид1 is the last view that was found, so it ends up as the active one.
    EXPECT_EQ(open->ActiveDrawingView()->Name(), QStringLiteral("Вид1"));
    SelectionManager* selection = open->GetSelectionManager();
    ASSERT_EQ(selection->GetSelectedObjectCount(), 2);
    // Selected objects are counted from 1, and they keep the order of the rows.
    EXPECT_EQ(dynamic_cast<View*>(selection->GetSelectedObject(1))->Name(), QStringLiteral("Разрез"));
    EXPECT_EQ(open->ZoomToFitCount(), 1);

    // A sheet that cannot be activated: the old selection is cleared and nothing is selected.
    rows(clsTovrin::SelViewSheet, 0) = QStringLiteral("Лист9");
    EXPECT_FALSE(tovrin.SC_SelectView(rows));
    EXPECT_EQ(selection->GetSelectedObjectCount(), 0);
    // Still 1 from the first call: a failed activation of the sheet ends before the zoom.
    EXPECT_EQ(open->ZoomToFitCount(), 1);

    // An error raised by the application is caught inside SC_SelectView, which shows it under the
    // method's name and returns false.
    InjectFailure(QStringLiteral("DrawingDoc.ActivateView"), FailMode::Raise, 1, QStringLiteral("Сбой"));
    rows(clsTovrin::SelViewSheet, 0) = QStringLiteral("Лист1");
    EXPECT_FALSE(tovrin.SC_SelectView(rows));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("SC_SelectView:\r\n\r\nСбой"));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
}

TEST_F(ScalesTest, CommandInProgressIsGivenBackOnEveryWayOut)
{
    Open();
    Table2D rows(4, 1);
    rows(clsTovrin::SelViewName, 0) = QStringLiteral("Вид1");
    rows(clsTovrin::SelViewSheet, 0) = QStringLiteral("Лист1");
    // The numbers in the cases below are indexes into this array, so its order matters. The
    // lambdas hold rows by reference.
    const std::function<void()> operations[] = {
        [&] { Scales(); },
        [&] { tovrin.SC_SelectView(rows); },
        [&] { tovrin.SC_SetSheetsScale({QStringLiteral("Лист1")}, 1, 2); },
        [&] { tovrin.SC_SetViewScale(QStringLiteral("Вид1"), 1, 2); },
    };
    const struct {
        int operation;
        const char* member;
    } cases[] = {
        {0, "Feature.GetNextFeature"},  {0, "Feature.GetNextSubFeature"},
        {0, "View.GetScaleRatio"},      {0, "Sheet.GetProperties"},
        {0, "ViewMark.GetCoordinates"}, {0, "DrawingDoc.GetViews"},
        {1, "ModelDoc.SelectByID"},     {1, "DrawingDoc.ViewZoomtofit"},
        {2, "Sheet.SetScale"},          {2, "DrawingDoc.GetSheet"},
        {3, "View.SetScale"},           {3, "DrawingDoc.GetViews"},
    };
    // Both starting values are tried, since code that simply set the flag to false at the end
    // would pass with false alone.
    for (const bool before : {false, true}) {
        for (const auto& c : cases) {
            tovrin.m_swApp->SetCommandInProgress(before);
            InjectFailure(QString::fromLatin1(c.member), FailMode::Raise);
            // SC_SelectView swallows the failure, so there is no exception to expect.
            if (c.operation == 1)
                operations[c.operation]();
            else
                EXPECT_THROW(operations[c.operation](), CadError) << c.member;
            ClearFailures();
            EXPECT_EQ(tovrin.m_swApp->GetCommandInProgress(), before) << c.member;
        }
    }
    // Two failing members of SC_SelectView times two flag values. This also proves that those
    // failures were reached, which the loop cannot show for this operation.
    EXPECT_EQ(sink.messages.size(), 4);
}
