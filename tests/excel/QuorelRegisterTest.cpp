/*
 * Tests the look-up of the register sheet "список" and the tree sheet "дерево", and the row and
 * column searches that build on them. FindSPISOK finds or makes the register and then the tree.
 * RowWithAttribs goes on from there to the row of a document sheet and fills a SpisColumns with
 * column numbers on the way, while SpisSheetCell reads an existing row and creates nothing.
 * Failures end up in the shared messages list, so the tests check that list as well as the
 * returned sheet or row.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// With two more sheets the book no longer has a lone empty sheet to take over, so the register has
// to be inserted in front of "Лист1".
TEST_F(QuorelTest, AWorkbookWithoutRegisterGainsItFirstAndTheTreeSecond)
{
    AddSheet("Лист2");
    AddSheet("Лист3");
    book->Worksheets("Лист2")->Activate();
    bool bEvents = true;

    // An empty font name falls back to Arial in size 12, which the font checks below rely on.
    // bEvents goes in as true to show that the call itself resets it.
    const WorksheetPtr spis = quorel.FindSPISOK(book, "", bEvents);
    ASSERT_TRUE(spis);
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "Лист1", "Лист2", "Лист3"}));
    EXPECT_EQ(book->Worksheets(1), spis);
    EXPECT_EQ(book->ActiveSheet()->Name(), "Лист2") << "the user's sheet stays active";
    EXPECT_FALSE(bEvents);
    EXPECT_EQ(app->LockedWindow(), 0);

    // BM is column 65 (2 * 26 + 13), so the loop covers the header up to its last caption, and BN1
    // is the first cell past it.
    for (int c = 1; c <= 65; ++c)
        EXPECT_EQ(spis->Cells(1, c).Value(), Value(quorel.SpisCaption(c))) << c;
    EXPECT_EQ(spis->RangeAt("BM1").Value(), Value("КолЛистовДокумента"));
    EXPECT_TRUE(spis->RangeAt("BN1").Value().IsEmpty()) << "the 66th caption does not land";

    // D7 lies below the header and shows the format given to body cells. The format "@" keeps
    // entries as text, so that "01" does not turn into the number 1.
    Range body = spis->RangeAt("D7");
    EXPECT_EQ(body.NumberFormat(), "@");
    EXPECT_EQ(body.HorizontalAlignment(), xlLeft);
    EXPECT_EQ(body.VerticalAlignment(), xlCenter);
    EXPECT_EQ(body.Font().Name(), "Arial");
    EXPECT_EQ(body.Font().Size(), 12);
    EXPECT_EQ(body.Font().Italic(), false);

    Range head = spis->RangeAt("A1:BM1");
    EXPECT_EQ(head.HorizontalAlignment(), xlCenter);
    EXPECT_EQ(head.InteriorColorIndex(), 36);
    EXPECT_EQ(head.Font().Bold(), true);
    EXPECT_EQ(head.Font().Name(), "Arial");
    // The inside horizontal edge is left out because a header of one row has none.
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical})
        EXPECT_EQ(head.Borders(edge).LineStyle(), clsQuorel::BorderLineStyle()) << edge;
    EXPECT_EQ(spis->RangeAt("BN1").Font().Bold(), false);
    EXPECT_GT(spis->ColumnWidth(66 - 1), spis->ColumnWidth(1)) << "columns fitted to their captions";
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

// The content of the single sheet decides: empty, it is renamed and becomes the register; with a
// value in it, it stays a document and a new sheet goes in front.
TEST_F(QuorelTest, ALoneSheetBecomesTheRegisterOnlyWhenEmpty)
{
    bool bEvents = false;
    EXPECT_EQ(quorel.FindSPISOK(book, "Calibri", bEvents), sheet);
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево"}));
    // The size depends on the font asked for: 14 for Calibri here and 15 for "GOST type A" below.
    EXPECT_EQ(sheet->RangeAt("A1").Font().Size(), 14);

    const WorkbookPtr withContent = app->AddWorkbook();
    const WorksheetPtr document = withContent->Worksheets(1);
    document->RangeAt("B2").SetValue("АБВГ.123456.001");
    const WorksheetPtr spis = quorel.FindSPISOK(withContent, "GOST type A", bEvents);
    ASSERT_TRUE(spis);
    EXPECT_NE(spis, document);
    EXPECT_EQ(SheetNames(withContent), (QStringList{"список", "дерево", "Лист1"}));
    EXPECT_EQ(document->RangeAt("B2").Value(), Value("АБВГ.123456.001"));
    EXPECT_EQ(spis->RangeAt("A1").Font().Size(), 15);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

// "Лист 2" is the active sheet when the look-up runs, and the blank in its name keeps the tree
// from being added. The register is still returned and no message appears, so a caller cannot tell
// from the result that the tree is missing.
TEST_F(QuorelTest, AnActiveSheetNameWithABlankGetsNoTreeSheet)
{
    AddSheet("Лист 2");
    bool bEvents = false;
    ASSERT_TRUE(quorel.FindSPISOK(book, "", bEvents));
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "Лист1", "Лист 2"}));
    EXPECT_TRUE(messages.messages.isEmpty());

    // Once the active sheet allows it, the next look-up adds the tree.
    book->Worksheets("Лист1")->Activate();
    quorel.FindSPISOK(book, "", bEvents);
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "Лист1", "Лист 2"}));
}

// Only the tree is added to a book that has a register: A1 keeps its caption, B1 is not filled in,
// and the second look-up makes no second tree, so the count stays at 3.
TEST_F(QuorelTest, AnExistingRegisterIsUsedAsItStands)
{
    sheet->SetName("список");
    sheet->RangeAt("A1").SetValue("Обозначение");
    AddSheet("АБВГ.123456.001");
    bool bEvents = false;
    EXPECT_EQ(quorel.FindSPISOK(book, "", bEvents), sheet);
    EXPECT_EQ(sheet->RangeAt("A1").Value(), Value("Обозначение"));
    EXPECT_TRUE(sheet->RangeAt("B1").Value().IsEmpty());
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "АБВГ.123456.001"}));
    quorel.FindSPISOK(book, "", bEvents);
    EXPECT_EQ(book->Count(), 3);
}

// The service sheets print nothing: their print area is one empty cell,
// new register or old; a print area the user set stays, and the
// documents keep theirs.
TEST_F(QuorelTest, TheServiceSheetsGivePrintAreasOfNothingUnlessTheyHaveTheirOwn)
{
    bool bEvents = false;
    const WorksheetPtr spis = quorel.FindSPISOK(book, "", bEvents);
    ASSERT_TRUE(spis);
    const WorksheetPtr doc = AddSheet("АБВГ.123456.001");
    EXPECT_EQ(spis->GetPageSetup().PrintArea(), "$XFD$1");
    EXPECT_EQ(book->Worksheets("дерево")->GetPageSetup().PrintArea(), "$XFD$1");
    EXPECT_TRUE(spis->RangeAt("XFD1").Value().IsEmpty());

    // Clearing the area imitates a register made without one, while the tree gets an area of its
    // own. The next look-up may fill in only the first.
    spis->GetPageSetup().SetPrintArea("");
    book->Worksheets("дерево")->GetPageSetup().SetPrintArea("A1:C20");
    quorel.FindSPISOK(book, "", bEvents);
    EXPECT_EQ(spis->GetPageSetup().PrintArea(), "$XFD$1") << "an older register";
    EXPECT_EQ(book->Worksheets("дерево")->GetPageSetup().PrintArea(), "A1:C20");
    EXPECT_EQ(doc->GetPageSetup().PrintArea(), "");
    // A register row inserted leaves the area where it is.
    spis->Rows(2).Insert(xlShiftDown);
    EXPECT_EQ(spis->GetPageSetup().PrintArea(), "$XFD$1");
}

// The register is looked up with regard to letter case, but sheet names in a workbook are unique
// without it. "Список" therefore neither serves as the register nor leaves the name free for a new
// one, and the call returns null with a single message.
TEST_F(QuorelTest, ASheetNamedWithACapitalIsNotTheRegister)
{
    sheet->SetName("Список");
    sheet->RangeAt("A1").SetValue("мой список");
    AddSheet("Лист2");
    bool bEvents = true;

    EXPECT_FALSE(quorel.FindSPISOK(book, "", bEvents));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("FindSPISOK: \r\n\r\n")) << messages.LastPrompt().toStdString();
    EXPECT_EQ(sheet->RangeAt("A1").Value(), Value("мой список"));
    EXPECT_FALSE(bEvents);
    EXPECT_EQ(app->WorkbooksCount(), 1) << "no workbook is added";
}

// Called without FindSPISOK before it, AddDEREVO finds no register, reports once and returns null.
// The window lock has to be released on this path too, or the window would stay frozen.
TEST_F(QuorelTest, TheTreeSheetNeedsTheRegisterAndLeavesNoLockBehind)
{
    bool bEvents = true;
    EXPECT_FALSE(quorel.AddDEREVO(book, bEvents));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("AddDEREVO:\r\n\r\n")) << messages.LastPrompt().toStdString();
    EXPECT_FALSE(bEvents);
    EXPECT_EQ(app->LockedWindow(), 0);

    // A lock the caller holds stays held.
    sheet->SetName("список");
    AddSheet("АБВГ.123456.001");
    // The test takes the lock itself, so the call has to tell a lock it found from one of its own
    // and leave the former in place.
    app->LockWindowUpdate(app->Hwnd());
    const WorksheetPtr tree = quorel.AddDEREVO(book, bEvents);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Index(), 2);
    EXPECT_EQ(book->ActiveSheet()->Name(), "АБВГ.123456.001");
    EXPECT_EQ(app->LockedWindow(), app->Hwnd());
}

// A register with rows of this workbook and of another one, and document
// sheets named after designations.
class RegisterRowsTest : public QuorelTest {
protected:
    // The document sheets come first, so that the active sheet, "АБВ.005", has no blank in its
    // name and the tree is made too. File texts in the register carry the extension, hence the
    // ".xlsx" added to the book's name.
    void SetUp() override
    {
        QuorelTest::SetUp();
        for (const char* name : {"АБВ.002", "АБВ.003", "АБВ.004", "АБВ.005"})
            AddSheet(QString::fromUtf8(name));
        bool bEvents = false;
        spis = quorel.FindSPISOK(book, "", bEvents);
        own = book->Name() + ".xlsx";
    }
    // Rows from 2 on: file and sheet texts.
    void Rows(const QList<std::pair<QString, QString>>& rows)
    {
        // Row 1 holds the captions, so list index 0 goes to sheet row 2.
        for (int i = 0; i < rows.size(); ++i) {
            spis->Cells(i + 2, 1).SetValue(rows[i].first);
            spis->Cells(i + 2, 2).SetValue(rows[i].second);
        }
    }
    // Gives the register row of a document sheet, or 0 for none, which cannot be a real row
    // because rows count from 1.
    int RowOf(const QString& sheetName, bool bCreate)
    {
        WorksheetPtr doc = book->Worksheets(sheetName);
        bool bEvents = false;
        const Range row = quorel.RowWithAttribs(doc, columns, bCreate, true, bEvents);
        return row.IsNothing() ? 0 : row.Row();
    }

    WorksheetPtr spis;
    QString own;
    SpisColumns columns;
};

TEST_F(RegisterRowsTest, ANewRowGoesInOrderAmongTheRowsOfItsOwnWorkbook)
{
    EXPECT_EQ(RowOf("АБВ.004", true), 2) << "a register with its header only";
    EXPECT_EQ(spis->Rows(2).Font().Bold(), false);

    spis->Rows(2).Delete();
    // АБВ.003 sorts between rows 2 and 3, so it goes in at 3 and pushes the others to 4 and 5.
    // АБВ.005 has no greater row of its own workbook to stand before and goes to 6; the other
    // workbook's АБВ.001 takes no part in the order.
    Rows({{own, "АБВ.002"}, {own, "АБВ.004"}, {"Другая.xlsx", "АБВ.001"}});
    // Bold and italic on the row about to be pushed down separate what a new row inherits (italic)
    // from what is reset (bold).
    spis->Rows(3).Font().SetBold(true);
    spis->Rows(3).Font().SetItalic(true);
    EXPECT_EQ(RowOf("АБВ.003", true), 3);
    EXPECT_EQ(spis->RangeAt("B4").Value(), Value("АБВ.004"));
    EXPECT_EQ(spis->Rows(3).Font().Italic(), true) << "the formats of the row below";
    EXPECT_EQ(spis->Rows(3).Font().Bold(), false);
    EXPECT_EQ(RowOf("АБВ.005", true), 6) << "after the last used row, past the other workbook's";
    EXPECT_EQ(app->CutCopyMode(), 0);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(RegisterRowsTest, ADocumentRowIsFoundByItsSheetTextPreferringItsOwnWorkbook)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> rows;
        int row;
    };
    const QString other = "Другая.xlsx";
    // Sheet and file texts are compared without regard to letter case. Another workbook's row is
    // only a fallback: in the third case it stands first, in row 2, yet row 3 wins.
    const Case cases[] = {
        {"blanks and letter case", {{own, "АБВ.002"}, {own, "  абв.003 "}}, 3},
        {"another workbook's row when the own has none", {{other, "АБВ.003"}}, 2},
        {"the own workbook's row first", {{other, "АБВ.003"}, {own.toUpper(), "АБВ.003"}}, 3},
        {"no row, none created", {{own, "АБВ.002"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This removes the rows of the previous case but keeps the captions, so the used area ends
        // at 1 plus the rows of this case unless the search inserted one.
        spis->Rows(QStringLiteral("2:9")).Delete();
        Rows(c.rows);
        EXPECT_EQ(RowOf("АБВ.003", false), c.row);
        EXPECT_EQ(spis->UsedArea().bottom, 1 + int(c.rows.size()));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(RegisterRowsTest, TheSheetCellComesOnlyFromAnExistingRegisterRow)
{
    Rows({{own, "АБВ.002"}, {own, "АБВ.003"}});
    bool bEvents = false;
    EXPECT_EQ(quorel.SpisSheetCell(book->Worksheets("АБВ.003"), bEvents), spis->RangeAt("B3"));
    EXPECT_TRUE(quorel.SpisSheetCell(book->Worksheets("АБВ.004"), bEvents).IsNothing());
    EXPECT_EQ(spis->UsedArea().bottom, 3);
    // The sheet asked about last becomes the current one even though no row was found for it.
    EXPECT_EQ(quorel.CurSheet()->Name(), "АБВ.004");

    const WorkbookPtr bare = app->AddWorkbook();
    EXPECT_TRUE(quorel.SpisSheetCell(bare->Worksheets(1), bEvents).IsNothing());
    EXPECT_EQ(SheetNames(bare), QStringList{"Лист1"}) << "nothing created";

    // Reading creates the register and the tree, and with a row asked, the row.
    WorksheetPtr doc = bare->Worksheets(1);
    // Without a value the lone sheet would count as empty and be turned into the register itself.
    doc->RangeAt("A1").SetValue("Формат");
    EXPECT_EQ(quorel.RowWithAttribs(doc, columns, true, false, bEvents).Row(), 2);
    EXPECT_EQ(SheetNames(bare), (QStringList{"список", "дерево", "Лист1"}));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(QuorelTest, ColumnsAreFoundByTheirCaptionsAndTheLateOnesAppended)
{
    sheet->SetName("список");
    // Blanks around " Разраб. " do not matter, the second "Обозначение" (11) wins over the first
    // (10), and Proj takes column 3, not the "проект" in 4.
    const QStringList head{"Файл", "Лист",   "Индекс", "проект",      " Разраб. ",  "Н. контр.",
                           "Изм.", "НомИзв", "Лит.",   "Обозначение", "Обозначение"};
    for (int c = 0; c < head.size(); ++c)
        sheet->Cells(1, c + 1).SetValue(head[c]);
    WorksheetPtr doc = AddSheet("АБВ.001");
    AddSheet("дерево");
    SpisColumns columns;
    // A stale number shows that the search resets fields whose caption is absent: Naim comes back
    // as 0.
    columns.Naim = 99;
    bool bEvents = false;
    quorel.RowWithAttribs(doc, columns, false, true, bEvents);

    EXPECT_EQ((std::array{columns.File, columns.Sheet, columns.Proj, columns.Desi, columns.Ncon, columns.Izme,
                          columns.Ndoc, columns.Lite, columns.Oboz}),
              (std::array{1, 2, 3, 5, 6, 7, 8, 9, 11}));
    EXPECT_EQ((std::array{columns.Naim, columns.Perv, columns.TitYear}), (std::array{0, 0, 0}));
    // The header ends at column 11, so these four are appended at 12 to 15, while the missing
    // captions checked above only give 0.
    EXPECT_EQ((std::array{columns.ObozLU, columns.Page, columns.Pags, columns.Atop}), (std::array{12, 13, 14, 15}));
    for (const auto& [c, caption] : QList<std::pair<int, QString>>{
             {12, "ОбозначениеЛУ"}, {13, "НомЗаглЛиста"}, {14, "КолЛистовДокумента"}, {15, "НадГрафамиЗаказчика"}}) {
        EXPECT_EQ(sheet->Cells(1, c).Value(), Value(caption));
        EXPECT_EQ(sheet->Cells(1, c).Font().Bold(), false) << "plain until written";
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();

    // "Листы" does not pass for "Лист", so the whole caption has to match. This column is
    // required: its absence is reported instead of giving 0.
    sheet->RangeAt("B1").SetValue("Листы");
    quorel.RowWithAttribs(doc, columns, false, true, bEvents);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.LastPrompt(), "RowWithAttribs: На листе \"список\" нет столбца \"Лист\"");
}

TEST_F(QuorelTest, SheetAndWorkbookHelpersReportNothing)
{
    for (const auto& [path, name] :
         QList<std::pair<QString, QString>>{{"", ""},
                                            {"спецификация.xlsx", "спецификация.xlsx"},
                                            {"/проекты/А/спецификация.xlsx", "спецификация.xlsx"}})
        EXPECT_EQ(clsQuorel::FileNameOfPath(path), name) << path.toStdString();

    EXPECT_EQ(clsQuorel::SheetByName(book, "лист1"), sheet);
    EXPECT_FALSE(clsQuorel::SheetByName(book, "список"));
    EXPECT_EQ(clsQuorel::SheetsOfWorkbook(book), book->AllWorksheets());

    // A null application and a failing Workbooks.Add both end in a null workbook without a
    // message, so the caller has to check the result.
    EXPECT_FALSE(clsQuorel::ExcelWorkbookAdd(nullptr));
    const WorkbookPtr added = clsQuorel::ExcelWorkbookAdd(app);
    ASSERT_TRUE(added);
    EXPECT_EQ(app->WorkbooksCount(), 2);
    FailureInjector::Arm("Workbooks.Add");
    EXPECT_FALSE(clsQuorel::ExcelWorkbookAdd(app));
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
