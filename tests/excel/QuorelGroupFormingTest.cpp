/*
 * Checks the steps that turn a group specification from its editing layout into pages. The tests
 * stop Form at different points through its number: after 2 the further executions are stacked
 * under the first ten, after 4 the page grid and margin fields exist. The set-up step is called
 * directly. Quantities in the editing sheet are row times 100 plus column, so a value found after
 * the forming tells which cell it came from. Pages begin at rows 15, 32 and 49 while the rows are
 * stacked, and at row 28 once the grid is made.
 */
#include "GroupFormingFixture.h"

#include <vector>

using namespace wb;

namespace {

TEST_F(GroupFormingTest, SetUpPointsTheRecordAtTheRegisterAndTurnsFrozenPanesAndZerosOff)
{
    EditingSheet(3, 4);
    RegisterRowOfSheet();
    // The set-up works on the active window, so the document sheet must be active. Panes are
    // frozen first so that turning them off can be seen.
    doc->Activate();
    WindowView& window = app->ActiveWindow();
    window.SetFreezePanes(true);
    clsQuorel::FormingSettings s = Settings();
    // "3" is a known code and gives the thick line. The word is no code, so the outer weight falls
    // back to medium.
    s.sLinesIntWeight = QStringLiteral("3");
    s.sLinesExtWeight = QStringLiteral("толстая");

    const clsQuorel::GroupForming f = quorel.FormingSPB_SetUp(&oAD, doc, s, bEventsOff);

    // The record now holds a reference to the register cell and not the designation itself, which
    // is what later makes the frame's cells formulas.
    EXPECT_EQ(oAD.aObozRef(), "=список!R2C3");
    EXPECT_EQ(quorel.CurSheet(), doc);
    EXPECT_EQ(f.nLinesIntWeight, xlThick);
    EXPECT_EQ(f.nLinesExtWeight, xlMedium);
    EXPECT_FALSE(window.FreezePanes());
    EXPECT_FALSE(window.DisplayZeros());
    EXPECT_FALSE(bEventsOff);
    // Screen updating is still off here: the set-up leaves it off for the steps that follow.
    EXPECT_FALSE(app->ScreenUpdating());
}

// A stacked group as its marker row shows it.
struct Group {
    int row;
    const char* index;
    std::vector<const char*> numbers; // F, G ... of the marker row
};

TEST_F(GroupFormingTest, FurtherExecutionsStackInGroupsOfTenOnPagesOfTheirOwn)
{
    // Columns from 17 on hold executions 10 and up. The scan ends at the first row-2 text that is
    // not exactly two digits, so "1", "123", "1а" and an empty cell all stop it. Each group takes
    // at most ten executions and starts a page: 11 to 20 executions give one marker in row 15, and
    // the 21st opens a second in row 32, 17 rows further down.
    const struct {
        const char* name;
        int nVars;
        const char* stopText; // row-2 text of the column after the executions; nullptr: none
        std::vector<Group> groups;
    } cases[] = {
        {"ten", 10, nullptr, {}},
        {"eleven", 11, nullptr, {{15, "0", {"10"}}}},
        {"twenty", 20, nullptr, {{15, "0", {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}}}},
        {"twenty-one",
         21,
         nullptr,
         {{15, "0", {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}}, {32, "1", {"20"}}}},
        {"one digit ends", 11, "1", {{15, "0", {"10"}}}},
        {"three digits end", 11, "123", {{15, "0", {"10"}}}},
        {"digit and letter end", 11, "1а", {{15, "0", {"10"}}}},
        {"empty ends", 11, "", {{15, "0", {"10"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc = AddSheet(QString::fromUtf8(c.name));
        EditingSheet(c.nVars, 6);
        // The first column after the executions: with 11 of them, 17 + 11 - 10 = 18.
        const int colStop = 17 + c.nVars - 10;
        if (c.stopText) {
            // Text format keeps "1" and "123" as typed. The 777 beneath must survive, which shows
            // that the column was not taken for an execution.
            doc->Cells(2, colStop).SetNumberFormat("@");
            doc->Cells(2, colStop).SetValue(QString::fromUtf8(c.stopText));
            doc->Cells(8, colStop).SetValue(777);
        }

        Form(2);

        int nStacked = 0;
        for (const Group& g : c.groups) {
            SCOPED_TRACE(g.index);
            EXPECT_EQ(clsQuorel::CellText(doc->Cells(g.row, 4).Value(), false), g.index);
            int column = 6;
            for (const char* number : g.numbers) {
                EXPECT_EQ(clsQuorel::CellText(doc->Cells(g.row, column).Value(), false), number);
                // The first record keeps a row of its own under the
                // marker, with the group's quantities beside its name.
                const int colSource = 17 + nStacked + (column - 6);
                EXPECT_EQ(doc->Cells(g.row + 1, column).Value(), Value(7 * 100 + colSource));
                EXPECT_EQ(doc->Cells(g.row + 2, column).Value(), Value(8 * 100 + colSource));
                // The source columns must be empty afterwards: the quantities are moved, not
                // copied.
                EXPECT_TRUE(doc->Cells(2, colSource).Value().IsEmpty());
                EXPECT_TRUE(doc->Cells(8, colSource).Value().IsEmpty());
                ++column;
            }
            EXPECT_EQ(doc->Cells(g.row + 1, 4).Value(), Value("АБВГ.300007.001"));
            EXPECT_EQ(doc->Cells(g.row + 1, 5).Value(), Value("Деталь 7"));
            EXPECT_EQ(doc->Cells(g.row + 6, 4).Value(), Value("АБВГ.300012.001"));
            nStacked += int(g.numbers.size());
        }
        // Six content rows follow a marker, so two groups end in row 32 + 6 = 38. Without groups
        // the sheet still ends in row 12.
        const int nLastRow = c.groups.empty() ? 12 : c.groups.back().row + 6;
        EXPECT_EQ(doc->UsedArea().bottom, nLastRow);
        // The first ten executions and the column that ended the scan stay.
        EXPECT_EQ(doc->Cells(8, 6).Value(), Value(806));
        if (c.stopText) {
            EXPECT_EQ(clsQuorel::CellText(doc->Cells(2, colStop).Value(), false), c.stopText);
            EXPECT_EQ(doc->Cells(8, colStop).Value(), Value(777));
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(GroupFormingTest, TheMarkerSharesTheFirstContentRowOnlyWhereItCoversNoRecord)
{
    // The marker writes the group index in D and the execution numbers from F on. It may share row
    // 15 with a bare heading, but a designation or a quantity there would be overwritten, so the
    // content then starts in row 16.
    const struct {
        const char* name;
        const char* oboz;  // D7
        bool bQuantity;    // the group's quantity in row 7
        int rowFirst;      // where the first content row lands
        const char* shown; // its designation and the group's first quantity
        const char* quantity;
    } cases[] = {
        {"heading", "", false, 15, "0", "10"},
        {"designation", "АБВГ.300007.001", false, 16, "АБВГ.300007.001", ""},
        {"group quantity", "", true, 16, "", "717"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc = AddSheet(QString::fromUtf8(c.name));
        EditingSheet(12, 6);
        // Row 7 is rebuilt from nothing, so the designation and quantity come from the case alone.
        doc->Rows(7).ClearContents();
        doc->Cells(7, 5).SetValue("Документация");
        doc->Cells(7, 4).SetValue(QString::fromUtf8(c.oboz));
        if (c.bQuantity)
            doc->Cells(7, 17).SetValue(717);

        Form(2);

        EXPECT_EQ(Text("D15"), "0");
        EXPECT_EQ(Text("F15"), "10");
        EXPECT_EQ(Text("G15"), "11");
        EXPECT_EQ(doc->Cells(c.rowFirst, 5).Value(), Value("Документация"));
        EXPECT_EQ(Text(QStringLiteral("D%1").arg(c.rowFirst)), QString::fromUtf8(c.shown));
        EXPECT_EQ(Text(QStringLiteral("F%1").arg(c.rowFirst)), QString::fromUtf8(c.quantity));
        EXPECT_EQ(doc->Cells(c.rowFirst + 1, 5).Value(), Value("Деталь 8"));
        // Row 8, column 18 is the group's second execution, so 818 belongs in G, directly under
        // the first content row wherever that landed.
        EXPECT_EQ(doc->Cells(c.rowFirst + 1, 7).Value(), Value(818));
    }
}

TEST_F(GroupFormingTest, WithoutFurtherExecutionsRowsMarkedByOneToThreeDigitsStartPages)
{
    // Exactly ten executions, so there is nothing to stack and the digits in the designation
    // column decide the pages.
    EditingSheet(10, 40);
    const struct {
        int row;
        const char* oboz;
    } marks[] = {{9, "7"}, {10, "1234"}, {11, "12а"}, {12, "1 2"}, {18, "12"}, {27, "123"}};
    // Only "7", "12" and "123" open a page. Row 9 goes to 15, and rows 10 to 12 simply follow it.
    // Row 18 would come to 24 but jumps to 32, and row 27 would come to 41 but jumps to 49. Four
    // digits, a letter or a blank inside do not count as a mark.
    for (const auto& m : marks) {
        doc->Cells(m.row, 4).SetNumberFormat("@");
        doc->Cells(m.row, 4).SetValue(QString::fromUtf8(m.oboz));
    }

    Form(2);

    const struct {
        int row;
        const char* oboz;
    } expected[] = {{8, "АБВГ.300008.001"}, {15, "7"}, {16, "1234"}, {17, "12а"}, {18, "1 2"}, {32, "12"}, {49, "123"}};
    for (const auto& e : expected)
        EXPECT_EQ(clsQuorel::CellText(doc->Cells(e.row, 4).Value(), false), e.oboz) << e.row;
}

TEST_F(GroupFormingTest, CarryingRecordsOverPageEndsKeepsEveryGroupAtThePageTop)
{
    EditingSheet(21, 14);
    // A two-line name across the first page end: row 15 continues row 14.
    doc->Rows(15).ClearContents();
    // Row 14 is the last row of page 1. A row with a name and no designation continues the record
    // above, so the two may not be parted.
    doc->Cells(15, 5).SetValue("вторая строка");
    clsQuorel::FormingSettings s = Settings();
    s.bPageSpliterUpdate = true;

    Form(2, s);

    // The record went to the next page, so every row below moved down one.
    EXPECT_EQ(Text("D15"), "АБВГ.300014.001");
    EXPECT_EQ(Text("E16"), "вторая строка");
    // The carried record adds one row to page 2, yet the groups must still begin at 32 and 49. A
    // plain shift of everything below would put them at 33 and 50.
    EXPECT_EQ(Text("D32"), "0");
    EXPECT_EQ(Text("F32"), "10");
    EXPECT_EQ(Text("D49"), "1");
    EXPECT_EQ(Text("F49"), "20");
}

TEST_F(GroupFormingTest, PageGridOfTheFirstPage)
{
    EditingSheet(10, 12);
    // The head's designation text that the title block's prefix keeps.
    doc->RangeAt("J1").SetValue("ИЗ ШАПКИ-");
    doc->Cells(3, 5).SetValue("строка 3");
    quorel.IcusAlign("2");

    Form(4);

    const std::pair<const char*, double> widths[] = {
        {"A", 2},    {"B", 0.9},   {"C", 0.6},   {"D", 2},     {"F", 1}, {"G", 17},  {"H", 13},
        {"I", 4},    {"J", 3},     {"K", 4.5},   {"L", 10.5},  {"M", 2}, {"N", 4.5}, {"O", 4.5},
        {"Q", 1.88}, {"R", 2.12},  {"S", 4.5},   {"V", 4.5},   {"W", 3}, {"X", 1},   {"Y", 2},
        {"AB", 2},   {"AC", 4.63}, {"AD", 4.12}, {"AE", 4.88},
    };
    for (const auto& [column, width] : widths)
        EXPECT_EQ(doc->ColumnWidth(D(QString::fromLatin1(column) + "1").Column()), width) << column;
    const std::pair<int, double> heights[] = {{1, 15},  {2, 20},  {3, 20},  {4, 23},  {13, 15},
                                              {16, 57}, {17, 36}, {18, 23}, {19, 15}, {27, 15}};
    // The expected heights pass through the same screen conversion as the sheet's, since the
    // height set need not be the exact height read back.
    for (const auto& [row, height] : heights)
        EXPECT_EQ(doc->RowHeight(row), Geometry::RowHeightOnScreen(height)) << row;

    const CellCheck cells[] = {
        {"A1", "A1:F1", "", "Инв. № подл."}, {"G1", "", "", "Подп. и дата"},
        {"H1", "", "", "Взам. инв. №"},      {"I1", "I1:K1", "", "Инв. № дубл."},
        {"P1", "P1:V1", "", "Справ. №"},     {"W1", "W1:AE1", "", "Перв. примен."},
        {"A3", "A3:A4", "", "Формат"},       {"O3", "O3:S3", "", "Кол. на исполн."},
        {"T3", "T3:AA3", "", "ИЗ ШАПКИ-"},   {"AC3", "AC3:AC4", "", "Примечание"},
        {"N13", "N13:N15", "", "Лит."},      {"N16", "", "", "Индекс проекта"},
        {"I13", "", "", "строка 3"},         {"P18", "P18:AE18", "", Value()},
    };
    ExpectCells(cells);
    // Page 1 takes eight records, rows 7 to 14, into rows 5 to 12. Record 15 opens page 2 in row
    // 28. The quantities 706 and 715 are the first and the tenth execution of row 7.
    EXPECT_EQ(Text("F5"), "АБВГ.300007.001");
    EXPECT_EQ(Text("F12"), "АБВГ.300014.001");
    EXPECT_EQ(Text("F28"), "АБВГ.300015.001");
    EXPECT_EQ(D("O5").Value(), Value(706));
    EXPECT_EQ(D("AA5").Value(), Value(715));
    EXPECT_EQ(D("N13").Orientation(), 90);
    EXPECT_EQ(D("P18").HorizontalAlignment(), xlCenter);
    EXPECT_EQ(D("P18").VerticalAlignment(), xlBottom);
    EXPECT_EQ(D("A19").Font().Size(), 10);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(GroupFormingTest, AHeadWhoseRowsTheUserResizedTakesItsFirstTwoRowsIntoTheStrip)
{
    EditingSheet(10, 12);
    // The changed heights of rows 3 and 6 lead to the other layout. The records then start in F7
    // and not in F5, so page 1 holds six of them, 7 to 12, and record 13 is the first on page 2.
    doc->SetRowHeight(3, 30);
    doc->SetRowHeight(6, 40);
    doc->Cells(3, 5).SetValue("строка 3");
    doc->Cells(5, 5).SetValue("строка 5");

    Form(4);

    // Four rows go into the strip: the head's rows 1 and 2 above the table,
    // rows 3 and 4 under the first eight rows, two empty rows before them.
    EXPECT_EQ(Text("I5"), "строка 5");
    EXPECT_EQ(Text("F7"), "АБВГ.300007.001");
    EXPECT_EQ(Text("F12"), "АБВГ.300012.001");
    EXPECT_EQ(Text("I13"), "");
    EXPECT_EQ(Text("I14"), "");
    EXPECT_EQ(Text("I15"), "строка 3");
    EXPECT_EQ(Text("F28"), "АБВГ.300013.001");
}

TEST_F(GroupFormingTest, MarginFieldsFollowTheRecordTheRegisterAndTheFlags)
{
    // With a register row the fields are formulas, without one they are constants, but the text
    // shown is the same: designation, five blanks, project. The bSorvek flag leaves the project
    // out. Without a record the fields stay empty even though the register row exists.
    const struct {
        const char* name;
        bool bRegister;
        bool bSorvek;
        bool bAccoFields;
        bool bRecord;
        const char* firstUseFormula; // R1C1; empty: a constant
        Value firstUse;
        Value inventory;
    } cases[] = {
        {"register", true, false, true, true, "=CONCATENATE(список!R2C6,\"     \",список!R2C5)",
         "АБВГ.301000.000     П1", 1234},
        {"register, Sorvek", true, true, true, true, "=список!R2C6", "АБВГ.301000.000", 1234},
        {"plain values", false, false, true, true, "", "АБВГ.301000.000     П1", 1234},
        {"fields off", false, false, false, true, "", "АБВГ.301000.000     П1", 1234},
        {"no record", true, false, true, false, "", Value(), Value()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        // The record is made anew for each case, so references from an earlier register case
        // cannot turn the plain values into formulas.
        oAD = clsAttDoc();
        oAD.set_aPerv("АБВГ.301000.000");
        oAD.set_aProj("П1");
        oAD.set_aInpo("1234");
        if (c.bRegister)
            RegisterRowOfSheet();
        EditingSheet(10, 4);
        clsQuorel::FormingSettings s = Settings();
        s.bSorvek = c.bSorvek;
        s.bAccoFields = c.bAccoFields;

        Form(4, s, c.bRecord);

        const CellCheck cells[] = {
            {"W2", "W2:AE2", c.firstUseFormula, c.firstUse},
            {"A2", "A2:F2", c.bRegister && c.bRecord ? "=список!R2C28" : "", c.inventory},
            {"A1", "A1:F1", "", "Инв. № подл."},
        };
        ExpectCells(cells);
        // Switching the fields off turns captions and values white. The cells keep their contents
        // and merges, which is why the same table of checks holds for both settings.
        const int colour = c.bAccoFields ? 0 : 0xFFFFFF;
        EXPECT_EQ(D("A1").Font().Color(), colour);
        EXPECT_EQ(D("W2").Font().Color(), colour);
        EXPECT_EQ(D("A2").HorizontalAlignment(), xlLeft);
    }
}

} // namespace
