/*
 * Checks what cells store and show: how typed text becomes a number, text or error under the
 * cell's number format, how a number is displayed or read back as a date, and how merges, blocks
 * and used ranges treat stored cells. Most tests write through a range, then compare three views
 * of it: Value, which turns a number into a date when the format says so, Value2, which leaves it
 * a number, and Text, the string on display. Number formats are set before the values that depend
 * on them, because the conversion of typed text looks at the format in force. Texts use a decimal
 * comma, while formulas use a point.
 */
#include "WorkbookFixture.h"

#include "platform/workbook/NumberFormat.h"

using namespace wb;

// Each case passes typed text through one cell and checks both halves of the trip: the value kept
// and the text displayed. They can differ, as with 2,5 under "0", which is kept as 2.5 and shown
// as 3.
TEST_F(WorkbookTest, TypedInputIsConvertedByTheCellFormat)
{
    struct Case {
        QString format;
        QString typed;
        Value stored;
        QString shown;
    };
    // Under General both 0,5 and 2.25 are read as numbers, and both show with a comma. A leading
    // apostrophe forces text and is itself dropped, "@" keeps everything as typed, even =A1, and
    // an error name counts in any letter case but not after a space.
    const Case cases[] = {
        {"General", "01", Value(1), "1"},
        {"@", "01", Value("01"), "01"},
        {"General", "0,5", Value(0.5), "0,5"},
        {"General", "2.25", Value(2.25), "2,25"},
        {"General", "'01", Value("01"), "01"},
        {"General", "АБВГ.123456.001", Value("АБВГ.123456.001"), "АБВГ.123456.001"},
        {"General", "#N/A", Value(CellError::NA), "#N/A"},
        {"General", "#div/0!", Value(CellError::Div0), "#DIV/0!"},
        {"General", " #N/A", Value(" #N/A"), " #N/A"},
        {"0", "2,5", Value(2.5), "3"},
        {"0.00", "1", Value(1), "1,00"},
        {"@", "=A1", Value("=A1"), "=A1"},
    };
    for (const Case& c : cases) {
        Range cell = R("B2");
        // Every case reuses B2, so the format and value of the case before must go first. The
        // format is then set ahead of the value: 01 typed under General would already be the
        // number 1, and a later "@" could not bring the zero back.
        cell.Clear();
        cell.SetNumberFormat(c.format);
        cell.SetValue(c.typed);
        EXPECT_EQ(cell.Value2(), c.stored) << c.format.toStdString() << " " << c.typed.toStdString();
        EXPECT_EQ(cell.Text(), c.shown) << c.format.toStdString() << " " << c.typed.toStdString();
    }
}

TEST(GeneralFormat, ShowsTenSignificantDigitsOfWholeAndBrokenNumbersAlike)
{
    // Past ten digits the rest is rounded away and filled with zeros: 12345678901 shows as
    // 12345678900, and 12345678905.5 rounds up to 12345678910. The exponent form starts at 1e15,
    // not at the eleventh digit, and negative zero loses its sign.
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {7, "7"},
        {-7, "-7"},
        {-0.0, "0"},
        {45356, "45356"},
        {9999999999, "9999999999"},
        {-9999999999, "-9999999999"},
        {10000000000, "10000000000"},
        {12345678901, "12345678900"},
        {-12345678901, "-12345678900"},
        {123456789012345, "123456789000000"},
        {1e15, "1E+15"},
        {1234567.5, "1234567,5"},
        {12345678905.5, "12345678910"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(Value(c.value), QStringLiteral("General")), QString::fromUtf8(c.shown)) << c.value;
}

TEST_F(WorkbookTest, DatesShowInTheirFormatAndComeBackAsDates)
{
    Range cell = R("A1");
    cell.SetNumberFormat("dd.mm.yy");
    // 5 March 2024 has the serial 45356, the number that the later cases without a date format
    // display.
    cell.SetValue(SerialFromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(cell.Text(), "05.03.24");
    // The cell holds a plain number. Value reports a date because of the format, while Value2
    // ignores the format.
    EXPECT_EQ(cell.Value().kind(), Value::Kind::Date);
    EXPECT_EQ(cell.Value2().kind(), Value::Kind::Number);
    // Serial 60 is the spreadsheet's 29 February 1900, a day that did not exist, so 1 March 1900
    // is 61 and later dates count from 30 December 1899.
    EXPECT_EQ(DateFromSerial(61), QDate(1900, 3, 1));

    // Escaped characters and quoted texts show as themselves.
    const struct {
        const char* format;
        const char* shown;
        bool date;
    } formats[] = {
        {"dd\\.mm\\.yy", "05.03.24", true},
        {"DD\\.MM\\.YYYY", "05.03.2024", true},
        {"\"Дата: \"dd.mm.yyyy\" г.\"", "Дата: 05.03.2024 г.", true},
        {"[$-419]dd/mm/yyyy;@", "05/03/2024", true},
        {"0.00\" кг\"", "45356,00 кг", false},
        {"\"№ \"0", "№ 45356", false},
        {"General\" дней\"", "45356 дней", false},
    };
    // Just the format changes from case to case. The stored 45356 stays, so the kind read back has
    // to follow the format of the moment.
    for (const auto& f : formats) {
        cell.SetNumberFormat(QString::fromUtf8(f.format));
        EXPECT_EQ(cell.Text(), QString::fromUtf8(f.shown)) << f.format;
        EXPECT_EQ(cell.Value().kind(), f.date ? Value::Kind::Date : Value::Kind::Number) << f.format;
    }
    // This is the first format of the table again, set after one that made the cell a plain
    // number.
    cell.SetNumberFormat("dd\\.mm\\.yy");
    EXPECT_EQ(cell.Value().kind(), Value::Kind::Date) << "a format met before is known again";
}

// A block is read as its cells one by one: a number is a date by the format
// its cell shows, whatever its row or column holds; a cell hidden by a merge
// reads empty.
TEST_F(WorkbookTest, ABlockReadsEachNumberAsADateByItsOwnCellsFormat)
{
    // The column's format reaches B3, which has none of its own, but not B2, where "0" is set on
    // the cell itself and wins.
    sheet->Columns("B").SetNumberFormat("dd.mm.yy");
    R("B2").SetNumberFormat("0");
    R("B2").SetValue(45356);
    R("B3").SetValue(45357); // takes the column's format
    R("A3").SetNumberFormat("dd.mm.yyyy");
    R("A3").SetValue(45358);
    R("A2").SetValue(7);
    R("C3").SetValue("Поз. 3");
    R("C2:D2").Merge();
    // SetValue would not put a number under a merge, so the snapshot is loaded straight into D2,
    // the hidden half of C2:D2. The block read has to pass over a value that really is stored.
    CellSnapshot hidden;
    hidden.at = {2, 4};
    hidden.value = Value(45360);
    sheet->LoadCell(hidden);
    const Value::Kind N = Value::Kind::Number, D = Value::Kind::Date, T = Value::Kind::Text, E = Value::Kind::Empty;
    // The rows stand for sheet rows 2 and 3, the columns for A to D. In the first row C2 is an
    // empty merged cell and D2 is hidden; in the second, A3 is a date by its own format and B3 by
    // its column's.
    const Value::Kind kinds[2][4] = {{N, N, E, E}, {D, D, T, E}};
    const ValueArray values = R("A2:D3").Values();
    const ValueArray values2 = R("A2:D3").Values2();
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c) {
            // Block indexes start at 1 in the block's own corner, so block row 1 is sheet row 2.
            // The columns coincide because the block begins at A.
            const Range cell = sheet->Cells(r + 1, c);
            EXPECT_EQ(values.at(r, c).kind(), kinds[r - 1][c - 1]) << cell.Address(false).toStdString();
            EXPECT_EQ(cell.Value().kind(), kinds[r - 1][c - 1]) << cell.Address(false).toStdString();
            EXPECT_EQ(values2.at(r, c), cell.Value2()) << cell.Address(false).toStdString();
        }
    // A date still gives its serial through Number; this is B3.
    EXPECT_EQ(values.at(2, 2).Number(), 45357);
}

// Sections are split at semicolons and go to positive numbers, negative numbers, zero and text, in
// that order. An empty section shows nothing, so zero under "0;-0;;@" gives an empty text.
TEST_F(WorkbookTest, ANumberShowsInTheSectionOfItsSign)
{
    const struct {
        const char* format;
        double value;
        const char* shown;
    } cases[] = {
        {"0;-0;;@", 12, "12"},
        {"0;-0;;@", -12, "-12"},
        {"0;-0;;@", 0, ""},
        {"General;-General;;@", 2.5, "2,5"},
        {"General;-General;;@", -2.5, "-2,5"},
        {"General;-General;;@", 0, ""},
        {"dd.mm.yy;;;@", 0, ""},
        {"dd.mm.yy;;;@", 45356, "05.03.24"},
        {"0.0;(0.0)", -1.25, "(1,3)"},
        {"0.0;(0.0)", 0, "0,0"},
        {"\"a;b\"0;\"neg\"", 3, "a;b3"},
        {"\"a;b\"0;\"neg\"", -3, "neg"},
    };
    Range cell = R("A1");
    for (const auto& c : cases) {
        cell.SetNumberFormat(QString::fromUtf8(c.format));
        cell.SetValue(c.value);
        EXPECT_EQ(cell.Text(), QString::fromUtf8(c.shown)) << c.format << " " << c.value;
    }
    // Text passes the sections by.
    cell.SetNumberFormat("0;-0;;@");
    cell.SetValue("АБВГ");
    EXPECT_EQ(cell.Text(), "АБВГ");
}

TEST_F(WorkbookTest, FormulasAreKeptAsWrittenWithoutAnEngine)
{
    // With no engine set, a formula is stored but not computed, so its cell has a formula and an
    // empty value.
    Application::SetFormulaEngine(nullptr);
    R("A1").SetValue("=SUM(V32,3)");
    EXPECT_EQ(R("A1").Formula(), "=SUM(V32,3)");
    EXPECT_EQ(R("A1").HasFormula(), true);
    EXPECT_TRUE(R("A1").Value().IsEmpty());
    R("A2").SetValue(2.5);
    // A constant's formula text has a decimal point, though the same cell's Text would use a
    // comma.
    EXPECT_EQ(R("A2").Formula(), "2.5");
    // One cell has a formula and the other has not, so the answer for the range is neither true
    // nor false.
    EXPECT_EQ(R("A1:A2").HasFormula(), std::nullopt);
}

TEST_F(WorkbookTest, AMergedRangeWritesIntoItsTopLeftCell)
{
    R("B2:D3").Merge();
    // The write goes to B2 alone and is not repeated over the six cells; the merged range then
    // shows B2's text as its own.
    R("B2:D3").SetValue("Обозначение");
    EXPECT_EQ(R("B2").Value(), Value("Обозначение"));
    EXPECT_TRUE(R("C2").Value().IsEmpty());
    EXPECT_TRUE(R("D3").Value().IsEmpty());
    EXPECT_EQ(R("B2:D3").Text(), "Обозначение");
    R("C3").SetValue("hidden");
    EXPECT_TRUE(R("C3").Value().IsEmpty()) << "a cell hidden by a merge takes nothing";
    R("C3").SetValue("");
    EXPECT_EQ(R("B2").Value(), Value("Обозначение")) << "emptying a hidden cell leaves the merged text";
    EXPECT_EQ(R("C3").MergeArea().Address(), "$B$2:$D$3");
    EXPECT_EQ(R("B2:D3").MergeCells(), true);
    // B2 lies in the merge and A2 does not, so the mixed range gives no answer, unlike A1, which
    // gives a plain false.
    EXPECT_EQ(R("A2:B2").MergeCells(), std::nullopt);
    EXPECT_EQ(R("A1").MergeCells(), false);
}

TEST_F(WorkbookTest, MergingKeepsTheTopLeftValueAndWidensOverMerges)
{
    R("A1").SetValue("keep");
    R("B1").SetValue("lost");
    R("B1:C1").Merge();
    // A1:B1 cuts into the merge B1:C1, so the new merge grows to A1:C1, listed as first row, first
    // column, last row, last column. "lost" survived the first merge as its top-left value and is
    // emptied by the second.
    R("A1:B1").Merge();
    EXPECT_EQ(sheet->Merges(), QList<CellRange>({{1, 1, 1, 3}}));
    EXPECT_EQ(R("A1").Value(), Value("keep"));
    EXPECT_TRUE(R("B1").Value().IsEmpty());
    // B1 is a hidden cell, yet unmerging through it removes the whole merge.
    R("B1").UnMerge();
    EXPECT_TRUE(sheet->Merges().isEmpty());
}

// Merging empties every cell of the area but the top-left one, on its first
// row, in its first column and inside it, formulas as values; a cell with a
// format of its own keeps it, one left with nothing is no longer stored, and
// cells next to the area keep theirs.
TEST_F(WorkbookTest, MergingEmptiesEveryStoredCellButTheTopLeftOne)
{
    // The first five addresses lie in B2:D4 and the last four touch it from outside. Each cell
    // holds its own address as text, so the list below shows which ones survived.
    for (const char* at : {"B2", "C2", "D2", "B3", "D4", "A2", "E3", "B5", "C1"})
        R(at).SetValue(QString::fromLatin1(at));
    R("C4").SetValue("=B5");
    // D2 has a value and a format, C3 a format alone. Both stay stored without a value, while C2,
    // B3, D4 and C4 vanish.
    R("D2").Font().SetBold(true);
    R("C3").Font().SetItalic(true);
    R("B2:D4").Merge();
    QStringList stored;
    sheet->ForEachCell([&](const CellSnapshot& c) {
        stored.append(QStringLiteral("%1 %2 %3")
                          .arg(AddressText(CellRange::Of(c.at), false), c.value.IsText() ? c.value.Text() : "-",
                               c.formula.isEmpty() ? "-" : c.formula));
    });
    // The cells come row by row and by column within a row, whatever order they were written in.
    EXPECT_EQ(stored, QStringList({"C1 C1 -", "A2 A2 -", "B2 B2 -", "D2 - -", "C3 - -", "E3 E3 -", "B5 B5 -"}));
    EXPECT_EQ(R("D2").Font().Bold(), true);
    EXPECT_EQ(R("C3").Font().Italic(), true);
    // Unmerging shows that the contents were removed, not just covered: neither the text of C2 nor
    // the formula of C4 comes back.
    R("B2").UnMerge();
    EXPECT_TRUE(R("C2").Value().IsEmpty());
    EXPECT_TRUE(R("C4").Value().IsEmpty());
    EXPECT_FALSE(*R("C4").HasFormula());
}

// Text compares what the cells display, not what they hold. Equal texts give that text, differing
// ones give none, and blank cells count as showing an empty text.
TEST_F(WorkbookTest, TextOfSeveralCellsIsNoneWhenTheyDiffer)
{
    EXPECT_EQ(R("A1:C3").Text(), "");
    R("A1").SetValue("1");
    EXPECT_EQ(R("A1:B1").Text(), std::nullopt);
    R("B1").SetValue("01");
    EXPECT_EQ(R("A1:B1").Text(), "1") << "both show 1";
    R("F1:H1").SetValue("x");
    EXPECT_EQ(R("F1:H1").Text(), "x");
    // Row 1 shows x in all three columns, but the blank cells below it belong to the range too.
    EXPECT_EQ(sheet->Columns("F:H").Text(), std::nullopt);
}

TEST_F(WorkbookTest, ARowOfValuesFillsTheCellsInOrder)
{
    R("A1:D1").SetValues(ValueArray::Row({"Формат", "Зона", "Поз."}));
    EXPECT_EQ(R("A1").Value(), Value("Формат"));
    EXPECT_EQ(R("C1").Value(), Value("Поз."));
    EXPECT_EQ(R("D1").Value(), Value(CellError::NA)) << "cells beyond the list get #N/A";
    // A single row of values is repeated down the range, so row 4 gets the same x and y as row 3.
    R("A3:B4").SetValues(ValueArray::Row({"x", "y"}));
    EXPECT_EQ(R("B4").Value(), Value("y"));

    // The used range is A1:D4: D1 counts by its #N/A, and the blank row 2 is part of the block.
    // Indexes run from 1, and row 5 is refused with an error.
    const ValueArray block = sheet->UsedRange().Values2();
    EXPECT_EQ(block.Rows(), 4);
    EXPECT_EQ(block.Columns(), 4);
    EXPECT_EQ(block.at(1, 2), Value("Зона"));
    EXPECT_TRUE(block.at(2, 1).IsEmpty());
    EXPECT_THROW(block.at(5, 1), Error);
}

// Empty values clear what the cells hold, keep their own formats and store
// no cell where none was.
TEST_F(WorkbookTest, EmptyValuesClearTheStoredCellsAndStoreNoOthers)
{
    sheet->Columns("C").Font().SetBold(true);
    R("A1").SetValue("b");
    R("B1").Font().SetItalic(true);
    R("B1").SetValue("a");
    R("C2").SetValue(3);
    // The array is made with sizes alone, so its eight values are empty.
    R("A1:D2").SetValues(ValueArray(2, 4));
    // A1 had just a value, so nothing is left to store. B1 stays for its italic font, and C2 goes
    // because its bold came from the column.
    EXPECT_EQ(sheet->CellAt(1, 1), std::nullopt);
    const std::optional<CellSnapshot> b1 = sheet->CellAt(1, 2);
    ASSERT_TRUE(b1);
    EXPECT_TRUE(b1->value.IsEmpty());
    EXPECT_EQ(R("B1").Font().Italic(), true);
    for (const CellRef at : {CellRef{1, 3}, CellRef{2, 3}, CellRef{2, 4}})
        EXPECT_EQ(sheet->CellAt(at.row, at.column), std::nullopt) << at.row << "," << at.column;
    EXPECT_EQ(R("C1").Font().Bold(), true);
}

TEST_F(WorkbookTest, ABlockOverTheCapIsTooLargeNotOutOfMemory)
{
    // One stored cell in the last corner is enough: the cap counts the cells of the block, 1048576
    // rows by 16384 columns, which makes 17179869184.
    R("XFD1048576").SetValue("x");
    try {
        R("A1:XFD1048576").Values2();
        ADD_FAILURE() << "the whole sheet was read in one block";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(),
                  QStringLiteral("Диапазон слишком велик: 17179869184 ячеек, за раз читается не более 10000000"));
    }
}

TEST_F(WorkbookTest, UsedRangeCountsOneRowOnAnEmptySheet)
{
    EXPECT_EQ(sheet->UsedRange().Address(), "$A$1");
    EXPECT_EQ(sheet->UsedRange().RowsCount(), 1);
    R("C3").SetValue("x");
    // A cell with a format and no value still counts as used, so the range reaches E7 until that
    // format is cleared.
    R("E7").Font().SetBold(true);
    EXPECT_EQ(sheet->UsedRange().Address(), "$C$3:$E$7");
    R("E7").ClearFormats();
    R("C3").ClearContents();
    EXPECT_EQ(sheet->UsedRange().Address(), "$A$1");
    sheet->Columns("A:Z").Font().SetName("Arial");
    EXPECT_EQ(sheet->UsedRange().Address(), "$A$1") << "formatting whole columns uses no cell";
}

// An address given to a range is read as if the range's top-left cell were A1: B2 within D:E is
// one column right and one row down, which is $E$2. Going off the sheet, or giving rows where
// columns are wanted, raises an error.
TEST_F(WorkbookTest, NavigationIsRelativeToTheTopLeftCell)
{
    EXPECT_EQ(sheet->Columns("B").RangeAt("A1:A2").Address(), "$B$1:$B$2");
    EXPECT_EQ(sheet->Columns("D:E").RangeAt("B2").Address(), "$E$2");
    EXPECT_EQ(R("C3").Offset(1, -1).Address(), "$B$4");
    EXPECT_EQ(R("B2:D4").Cells(2, 3).Address(), "$D$3");
    EXPECT_EQ(R("B2:D4").Resize(1, 1).EntireRow().Address(), "$2:$2");
    EXPECT_EQ(sheet->Rows("3:5").Address(), "$3:$5");
    EXPECT_EQ(sheet->Columns(10).Address(), "$J:$J");
    EXPECT_EQ(sheet->RangeBetween(sheet->Cells(1, 3), sheet->Cells(5, 6)).Address(), "$C$1:$F$5");
    EXPECT_THROW(R("A1").Offset(-1, 0), Error);
    EXPECT_THROW(sheet->RangeAt("A0"), Error);
    EXPECT_THROW(sheet->Columns("1:2"), Error);
}
