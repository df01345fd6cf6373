/*
 * Checks how cell, row, column and sheet formats are set, shared and read back through ranges. A
 * test writes a property through a Range, then reads it from the same range, a neighbour or a
 * single cell, and several go below that to the stored cells, the line entries and the style
 * table. Two ideas run through the checks: a format is stored once and referred to by index, and a
 * cell is stored while it adds something to its lines. The later tests build pairs of identical
 * sheets in one book, edit them in two ways and compare the stored indices.
 */
#include "WorkbookFixture.h"

using namespace wb;

TEST_F(WorkbookTest, PropertiesOfSeveralCellsAreNoneWhenTheyDiffer)
{
    // The alignment, rotation and wrapping go to all three cells, while shrinking goes to B1
    // alone. A getter over a range answers with a value when its cells agree and with nullopt when
    // they do not, so ShrinkToFit differs here while the others read back.
    R("A1:C1").SetHorizontalAlignment(xlCenter);
    R("A1:C1").SetVerticalAlignment(xlTop);
    R("A1:C1").SetOrientation(90);
    R("A1:C1").SetWrapText(true);
    R("B1").SetShrinkToFit(true);
    EXPECT_EQ(R("A1:C1").HorizontalAlignment(), xlCenter);
    EXPECT_EQ(R("A1:C1").VerticalAlignment(), xlTop);
    EXPECT_EQ(R("A1:C1").Orientation(), 90);
    EXPECT_EQ(R("A1:C1").WrapText(), true);
    EXPECT_EQ(R("A1:C1").ShrinkToFit(), std::nullopt);
    // D1 was never formatted and still shows xlGeneral, so adding it to three centred cells makes
    // the answer mixed.
    EXPECT_EQ(R("A1:D1").HorizontalAlignment(), std::nullopt);
    EXPECT_EQ(R("D1").HorizontalAlignment(), xlGeneral);
    // A named direction is turned into degrees when it is stored: xlDownward reads back as -90,
    // not as the constant that was passed in.
    R("A1").SetOrientation(xlDownward);
    EXPECT_EQ(R("A1").Orientation(), -90);
    // The limit is inclusive, as 90 was accepted above and 91 is refused.
    EXPECT_THROW(R("A1").SetOrientation(91), Error);
    EXPECT_THROW(R("A1").SetHorizontalAlignment(12345), Error);
    R("A1").SetIndentLevel(2);
    EXPECT_EQ(R("A1").IndentLevel(), 2);
}

TEST_F(WorkbookTest, FontsReadBackByColourIndexThemeAndRgb)
{
    Range cell = R("A1");
    EXPECT_EQ(cell.Font().Name(), "Calibri");
    EXPECT_EQ(cell.Font().Size(), 11);
    EXPECT_EQ(cell.Font().ColorIndex(), xlColorIndexAutomatic);
    EXPECT_EQ(cell.Font().Color(), 0);
    // Colours are packed with red in the low byte and blue in the high one, so the dark blue of
    // palette entry 11 is 0x800000 and not 0x000080.
    cell.Font().SetColorIndex(11);
    EXPECT_EQ(cell.Font().ColorIndex(), 11);
    EXPECT_EQ(cell.Font().Color(), 0x800000) << "palette 11 is dark blue";
    // An RGB colour still answers to ColorIndex, through the palette entry it matches: 0x8000 has
    // 128 in its middle, green byte and reads as 10.
    cell.Font().SetColor(0x8000);
    EXPECT_EQ(cell.Font().ColorIndex(), 10) << "green is palette 10";
    // The sum is 0xFFFFFF, white, which the palette holds as entry 2.
    cell.Font().SetColor(255 + 255 * 256 + 255 * 65536);
    EXPECT_EQ(cell.Font().ColorIndex(), 2);
    cell.Font().SetThemeColor(xlThemeColorDark1);
    EXPECT_EQ(cell.Font().ThemeColor(), xlThemeColorDark1);
    EXPECT_EQ(cell.Font().Color(), 0xFFFFFF) << "the first background colour of the theme is white";
    cell.Font().SetUnderline(xlUnderlineStyleSingle);
    cell.Font().SetBold(true);
    cell.Font().SetItalic(true);
    cell.Font().SetSize(14);
    cell.Font().SetName("GOST type A");
    EXPECT_EQ(cell.Font().Underline(), xlUnderlineStyleSingle);
    EXPECT_EQ(cell.Font().Bold(), true);
    EXPECT_EQ(cell.Font().Italic(), true);
    EXPECT_EQ(cell.Font().Size(), 14);
    EXPECT_EQ(cell.Font().Name(), "GOST type A");
    // B1 keeps the default font, so the pair has no common answer for bold.
    EXPECT_EQ(R("A1:B1").Font().Bold(), std::nullopt);
    EXPECT_THROW(cell.Font().SetUnderline(7), Error);
    // The palette has 56 entries, which makes 57 the first number past its end.
    EXPECT_THROW(cell.Font().SetColorIndex(57), Error);
}

TEST_F(WorkbookTest, CharacterRunsColourPartOfACell)
{
    Range cell = R("D5");
    cell.SetValue("АБВГ.123456.001-01");
    // Positions count from 1, and the second argument is a length. Characters 1 to 15 are
    // "АБВГ.123456.001", and the run read from 16 with length 3 is the tail "-01", which must keep
    // the automatic colour.
    cell.CharactersFont(1, 15).SetThemeColor(xlThemeColorDark1);
    EXPECT_EQ(cell.CharactersFont(1, 15).ThemeColor(), xlThemeColorDark1);
    EXPECT_EQ(cell.CharactersFont(16, 3).ColorIndex(), xlColorIndexAutomatic);
    EXPECT_EQ(cell.Font().ColorIndex(), std::nullopt) << "a cell whose characters differ has no single colour";

    Range note = R("G5");
    note.SetValue("0,5 м2");
    // The text has six characters with the space counted, so position 6 is the "2" of the unit and
    // 1 to 5 are everything before it.
    note.CharactersFont(6, 1).SetSuperscript(true);
    EXPECT_EQ(note.CharactersFont(6, 1).Superscript(), true);
    EXPECT_EQ(note.CharactersFont(1, 5).Superscript(), false);
    // The two positions exclude each other: setting one on a run must clear the other, or the run
    // would claim both.
    note.CharactersFont(6, 1).SetSubscript(true);
    EXPECT_EQ(note.CharactersFont(6, 1).Superscript(), false);

    // A colour given to the whole cell covers its runs; new text drops them.
    cell.Font().SetColorIndex(xlColorIndexAutomatic);
    EXPECT_EQ(cell.Font().ColorIndex(), xlColorIndexAutomatic);
    note.SetValue("м3");
    EXPECT_EQ(note.Font().Subscript(), false);
}

TEST_F(WorkbookTest, FormatsOfWholeColumnsAndRowsReachTheirCells)
{
    sheet->Columns("C").SetNumberFormat("@");
    sheet->Rows(2).Font().SetBold(true);
    // C5 has no format of its own when it is written. It takes "@" from column C, so the value
    // stays the text 007 with its zeros.
    R("C5").SetValue("007");
    EXPECT_EQ(R("C5").Value(), Value("007"));
    EXPECT_EQ(R("C2").NumberFormat(), "@") << "where a formatted row crosses a formatted column both apply";
    EXPECT_EQ(R("C2").Font().Bold(), true);
    // Z2 is an empty cell that nothing wrote to. Its bold comes from the format of row 2, and Z3
    // just below shows that the format stops at that row.
    EXPECT_EQ(R("Z2").Font().Bold(), true);
    EXPECT_EQ(R("Z3").Font().Bold(), false);
    EXPECT_EQ(sheet->Columns("C").NumberFormat(), "@");
    sheet->AllCells().Font().SetName("Arial");
    EXPECT_EQ(R("C2").Font().Name(), "Arial");
    // The last cell of the sheet proves that the font was recorded for the sheet as a whole and
    // not just for the area in use.
    EXPECT_EQ(R("XFD1048576").Font().Name(), "Arial");
    EXPECT_EQ(sheet->AllCells().Font().Name(), "Arial");
}

// A cell is kept only while it shows something its row, column or the sheet
// would not: formatted back to that, it goes, and its row with it.
TEST_F(WorkbookTest, CellsFormattedAsTheirLinesAreNotKept)
{
    sheet->Columns("C").Font().SetBold(true);
    sheet->Rows(4).Font().SetItalic(true);
    R("E3").SetValue("Болт");
    R("B2:E5").Font().SetSize(14);
    // With size 14 the cells of the block differ from their lines, so the listed ones must be
    // stored: plain ones, one in the bold column, one in the italic row, the crossing C4 and the
    // one with a value.
    for (const char* at : {"B2", "C2", "D2", "E3", "C4", "D5"})
        EXPECT_TRUE(sheet->CellAt(R(at).Row(), R(at).Column())) << at;
    EXPECT_EQ(R("C3").Font().Bold(), true) << "the column's format under the new size";
    EXPECT_EQ(R("D4").Font().Italic(), true) << "the row's format under the new size";

    // 11 is the default font size, so this takes back the one thing that set most of these cells
    // apart. C4 stays because it is both bold and italic, while its column gives just the bold and
    // its row just the italic.
    R("B2:E5").Font().SetSize(11);
    QStringList stored;
    sheet->ForEachCell([&](const CellSnapshot& c) { stored << AddressText(CellRange::Of(c.at), false); });
    // The order is part of the check: cells are visited row by row, so E3 in row 3 comes before C4
    // in row 4.
    EXPECT_EQ(stored, (QStringList{"E3", "C4"})) << "the cell with a value and where the row crosses the column";
    EXPECT_EQ(R("C4").Font().Italic(), true);
    EXPECT_EQ(R("C4").Font().Bold(), true);
    EXPECT_EQ(R("C5").Font().Bold(), true);
    EXPECT_EQ(R("B4").Font().Bold(), false);
    EXPECT_EQ(R("E3").Value(), Value("Болт"));
}

TEST_F(WorkbookTest, InteriorColours)
{
    EXPECT_EQ(R("A1").InteriorColorIndex(), xlColorIndexNone);
    R("A1:B1").SetInteriorColorIndex(36);
    EXPECT_EQ(R("A1:B1").InteriorColorIndex(), 36);
    EXPECT_EQ(R("A1").InteriorColor(), PaletteRgb(36));
    R("A1").SetInteriorColorIndex(xlColorIndexNone);
    // A1 now has no fill and B1 still has palette colour 36, so the pair is mixed again.
    EXPECT_EQ(R("A1:B1").InteriorColorIndex(), std::nullopt);
}

TEST_F(WorkbookTest, BordersShareTheEdgesBetweenCells)
{
    EXPECT_EQ(R("A1:I1").Borders().LineStyle(), xlNone);
    // An edge can be read and cleared from either side: the line set to the right of B2 is the
    // left line of C2, and removing it there must remove it for B2 as well.
    R("B2").Borders(xlEdgeRight).SetLineStyle(xlContinuous);
    EXPECT_EQ(R("C2").Borders(xlEdgeLeft).LineStyle(), xlContinuous);
    R("C2").Borders(xlEdgeLeft).SetLineStyle(xlNone);
    EXPECT_EQ(R("B2").Borders(xlEdgeRight).LineStyle(), xlNone);

    // The page mark: a dash-dot medium line under a row, in colour index 10.
    Range row = R("A23:G23");
    row.Borders(xlEdgeBottom).SetLineStyle(xlDashDot);
    // A weight given to an existing line must leave its style alone, so the dash-dot has to
    // survive this and the colour set next.
    row.Borders(xlEdgeBottom).SetWeight(xlMedium);
    row.Borders(xlEdgeBottom).SetColorIndex(10);
    EXPECT_EQ(R("D23").Borders(xlEdgeBottom).LineStyle(), xlDashDot);
    EXPECT_EQ(R("D24").Borders(xlEdgeTop).Weight(), xlMedium);
    EXPECT_EQ(R("A24:G24").Borders(xlEdgeTop).ColorIndex(), 10);
    EXPECT_EQ(R("H23").Borders(xlEdgeBottom).LineStyle(), xlNone);
    // Borders() without an edge asks for all lines of the range at once, and one edge with a line
    // among others without is a mixed answer.
    EXPECT_EQ(row.Borders().LineStyle(), std::nullopt) << "its other edges have no line";

    // All lines of a block, then the inside ones only.
    R("A30:C32").Borders().SetLineStyle(xlContinuous);
    EXPECT_EQ(R("A30:C32").Borders().LineStyle(), xlContinuous);
    EXPECT_EQ(R("B31").Borders(xlEdgeTop).LineStyle(), xlContinuous);
    // Clearing the inside horizontals must not touch the frame or the verticals. B31 is the middle
    // cell, so its top edge is an inside one, while the bottom of row 32 belongs to the frame.
    R("A30:C32").Borders(xlInsideHorizontal).SetLineStyle(xlNone);
    EXPECT_EQ(R("B31").Borders(xlEdgeTop).LineStyle(), xlNone);
    EXPECT_EQ(R("A30:C32").Borders(xlEdgeBottom).LineStyle(), xlContinuous);
    EXPECT_EQ(R("A30:C32").Borders(xlInsideVertical).LineStyle(), xlContinuous);

    // A weight on no line makes a continuous one; whole rows lose every line.
    R("E40").Borders(xlEdgeTop).SetWeight(xlThick);
    EXPECT_EQ(R("E40").Borders(xlEdgeTop).LineStyle(), xlContinuous);
    sheet->Rows("1:100").Borders().SetLineStyle(xlNone);
    EXPECT_EQ(R("A1:Z100").Borders().LineStyle(), xlNone);
    EXPECT_EQ(R("E101").Borders(xlEdgeTop).LineStyle(), xlNone) << "the line under row 100";

    // The whole sheet loses the lines of cells, whole rows and whole columns.
    R("B5").Borders().SetLineStyle(xlContinuous);
    sheet->Rows(200).Borders(xlEdgeBottom).SetLineStyle(xlDashDot);
    sheet->Columns(30).Borders(xlEdgeLeft).SetLineStyle(xlContinuous);
    sheet->AllCells().Borders().SetLineStyle(xlNone);
    // The cells come in pairs, one on each side of a line that was set: B5 and C5, A200 and XFD201
    // for the line under row 200, AD1 and AC9 for the line left of column 30, which is AD. A line
    // left on either side would show here.
    for (const char* a : {"B5", "C5", "A200", "XFD201", "AD1", "AC9"})
        EXPECT_EQ(R(a).Borders().LineStyle(), xlNone) << a;
    EXPECT_THROW(R("A1").Borders(xlEdgeTop).SetWeight(3), Error);
}

// A line between two cells is one edge, kept on the cell it was set on: the
// neighbour reads it but holds none, so that neither a row inserted below
// the neighbour nor the page the neighbour ends prints it a second time.
TEST_F(WorkbookTest, ALineBetweenTwoCellsIsKeptOnceOnTheCellItWasSetOn)
{
    // Borders() also answers with a line held by the neighbour, so it cannot tell who stores it.
    // This reads the cell's own format from the style table instead, and a cell that is not stored
    // counts as holding no line.
    const auto ownLine = [&](const char* cell, Side side) {
        const CellRange at = R(cell).Area();
        const auto stored = sheet->CellAt(at.top, at.left);
        return stored && !book->Styles().At(stored->style).borders[side].IsNone();
    };
    // A register: a head with all lines and a row under it.
    R("A1:C1").Borders().SetLineStyle(xlContinuous);
    // The value goes into all three cells, so B2 is surely stored and the check below looks at its
    // format instead of passing because the cell is absent.
    R("A2:C2").SetValue("АБВГ.301318.001");
    EXPECT_EQ(R("A2:C2").Borders(xlEdgeTop).LineStyle(), xlContinuous);
    EXPECT_FALSE(ownLine("B2", SideTop));
    // The new row comes in under row 2. If row 2 held a copy of the head's lower line, that copy
    // could be carried into the new row with its format.
    sheet->Rows(3).Insert();
    EXPECT_EQ(R("A3:C3").Borders(xlEdgeTop).LineStyle(), xlNone) << "the head's line went on into the new row";
    EXPECT_EQ(R("A2:C2").Borders(xlEdgeTop).LineStyle(), xlContinuous);

    // A page's top line over the last row of the page before.
    R("C10:E10").Borders(xlEdgeTop).SetLineStyle(xlContinuous);
    R("C10:E10").Borders(xlEdgeTop).SetWeight(xlMedium);
    EXPECT_EQ(R("C9:E9").Borders(xlEdgeBottom).Weight(), xlMedium);
    EXPECT_FALSE(ownLine("D9", SideBottom));
    sheet->Rows(20).Borders(xlEdgeTop).SetLineStyle(xlDouble);
    EXPECT_EQ(sheet->Rows(19).Borders(xlEdgeBottom).LineStyle(), xlDouble) << "read through the formats of lines";
    // The double line belongs to the entry of row 20. Row 19 answers for its lower edge by looking
    // there and must not get an entry of its own.
    EXPECT_FALSE(sheet->RowInfos().contains(19));

    // A line the neighbour holds itself is the same edge and follows it.
    R("G5").Borders(xlEdgeBottom).SetLineStyle(xlContinuous);
    // G5 already stores this edge itself, so a change made from G6 has to reach G5's copy, or the
    // two cells would answer differently for one line.
    R("G6").Borders(xlEdgeTop).SetWeight(xlThick);
    EXPECT_EQ(R("G5").Borders(xlEdgeBottom).Weight(), xlThick);
    R("G6").Borders(xlEdgeTop).SetLineStyle(xlNone);
    EXPECT_EQ(R("G5").Borders(xlEdgeBottom).LineStyle(), xlNone);
}

TEST_F(WorkbookTest, BordersOfTheWholeSheetAndOfWholeLinesAreKeptAsFormatsOfLines)
{
    R("B5").SetValue("текст");
    sheet->Rows(7).Font().SetBold(true);
    sheet->Columns("D").SetNumberFormat("@");
    sheet->AllCells().Borders().SetLineStyle(xlContinuous);
    EXPECT_EQ(sheet->AllCells().Borders().LineStyle(), xlContinuous);
    EXPECT_EQ(R("XFD1048576").Borders(xlEdgeBottom).LineStyle(), xlContinuous);
    // Lines drawn over the whole sheet do not count as use. The range comes from the value in B5
    // and from D7, which has to be stored because it is bold and has the "@" format at once.
    EXPECT_EQ(sheet->UsedRange().Address(), "$B$5:$D$7") << "B5 and where row 7 crosses column D";
    EXPECT_LT(sheet->RowInfos().size() + sheet->ColumnInfos().size(), 5) << "no format per empty line";
    sheet->AllCells().Borders().SetLineStyle(xlNone);
    EXPECT_EQ(sheet->AllCells().Borders().LineStyle(), xlNone);
    EXPECT_EQ(sheet->UsedRange().Address(), "$B$5:$D$7");

    // Inside lines leave out the outer edge of their area. Over the whole sheet that spares the
    // top of row 1 and the bottom of the last row. For F:H it leaves lines on the right of F and
    // G, and for rows 3:4 it spares the right side of the last column.
    sheet->AllCells().Borders(xlInsideHorizontal).SetLineStyle(xlContinuous);
    sheet->Columns("F:H").Borders(xlInsideVertical).SetLineStyle(xlDouble);
    sheet->Rows("3:4").Borders(xlInsideVertical).SetLineStyle(xlDot);
    // Each case names a cell, an edge and the style expected there. Most sit on the rim of one of
    // the three areas above: G left is inside F:H, while H right and E right are its outer edges.
    const struct {
        const char* cell;
        int edge;
        int line;
    } cases[] = {
        {"A1", xlEdgeTop, xlNone},
        {"A1", xlEdgeBottom, xlContinuous},
        {"K500", xlEdgeTop, xlContinuous},
        {"XFD1048576", xlEdgeTop, xlContinuous},
        {"XFD1048576", xlEdgeBottom, xlNone},
        {"D7", xlEdgeBottom, xlContinuous},
        {"G300000", xlEdgeLeft, xlDouble},
        {"H300000", xlEdgeRight, xlNone},
        {"E300000", xlEdgeRight, xlNone},
        {"B3", xlEdgeRight, xlDot},
        {"XFD4", xlEdgeRight, xlNone},
        {"B5", xlEdgeLeft, xlNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R(c.cell).Borders(c.edge).LineStyle(), c.line) << c.cell << ' ' << c.edge;
    EXPECT_EQ(R("B5").Value(), Value("текст"));
    EXPECT_EQ(R("D7").NumberFormat(), "@");
    EXPECT_EQ(R("D7").Font().Bold(), true);
    EXPECT_LT(sheet->RowInfos().size() + sheet->ColumnInfos().size(), 20) << "no format per empty line";
}

// Where a formatted row crosses a formatted column a cell is kept only when
// it shows other than its row: a row that stays formatted hides the column,
// one formatted back as the sheet leaves the cell what the row showed.
TEST_F(WorkbookTest, AFormattedRowOverAFormattedColumnKeepsACellOnlyWhereItDiffers)
{
    sheet->Rows(3).Font().SetBold(true);
    sheet->Rows(4).Font().SetBold(true);
    sheet->Columns(3).Font().SetBold(true);
    // Row and column are both bold here, so the crossing shows just what its row shows and needs
    // no cell. The steps below rely on this start, hence the assertions that stop the test.
    ASSERT_FALSE(sheet->CellAt(3, 3));
    ASSERT_FALSE(sheet->CellAt(4, 3));
    sheet->Rows(3).Font().SetSize(14);
    // Row 4 is now formatted as the sheet, so its own format goes and column C would show through
    // in C4. The cell was just made not bold, so it must be stored to keep that. Row 3 stays
    // formatted and still covers C3 without a cell.
    sheet->Rows(4).Font().SetBold(false);
    EXPECT_FALSE(sheet->CellAt(3, 3));
    EXPECT_EQ(R("C3").Font().Size(), 14.0);
    EXPECT_EQ(R("C3").Font().Bold(), true);
    EXPECT_TRUE(sheet->CellAt(4, 3));
    EXPECT_FALSE(sheet->RowInfos().value(4).style);
    EXPECT_EQ(R("C4").Font().Bold(), false);
    EXPECT_EQ(R("C5").Font().Bold(), true);
}

TEST_F(WorkbookTest, FormatsOfPartOfAMergedCellReachTheWholeCell)
{
    R("A1:C1").Merge();
    // A1 is the left part of the merged cell, but its right edge means that of the whole, so the
    // line has to appear between C1 and D1.
    R("A1").Borders(xlEdgeRight).SetLineStyle(xlContinuous);
    EXPECT_EQ(R("C1").Borders(xlEdgeRight).LineStyle(), xlContinuous);
    EXPECT_EQ(R("D1").Borders(xlEdgeLeft).LineStyle(), xlContinuous);
    R("B1").SetHorizontalAlignment(xlRight);
    EXPECT_EQ(R("A1:C1").HorizontalAlignment(), xlRight);
}

TEST_F(WorkbookTest, EqualFormatsAreKeptOnce)
{
    const int before = book->Styles().Count();
    // The same bold format is asked for 400 times, cell by cell in column A and in one call for
    // column B, and the table may grow by a single entry.
    for (int r = 1; r <= 200; ++r)
        sheet->Cells(r, 1).Font().SetBold(true);
    R("B1:B200").Font().SetBold(true);
    EXPECT_EQ(book->Styles().Count(), before + 1);
}

namespace {

// A sheet with lines, a value and a bold row for the tests of lines below.
WorksheetPtr SheetWithLines(const WorkbookPtr& book)
{
    WorksheetPtr s = book->AddWorksheet();
    s->RangeAt("B2:G8").Borders().SetLineStyle(xlDot);
    s->RangeAt("B2:G8").Borders().SetColorIndex(10);
    // I3 lies outside the block and gets a weight with no style, which makes a continuous line.
    // That gives the tests an edge unlike the dotted ones of B2:G8.
    s->RangeAt("I3").Borders(xlEdgeBottom).SetWeight(xlThick);
    s->RangeAt("D4").SetValue("Болт М8");
    s->Rows(6).Font().SetBold(true);
    return s;
}

// The formats stored by cell, row, column and sheet in the top left corner.
QStringList StoredFormats(const WorksheetPtr& s)
{
    // The output holds style indices, so two sheets can be compared only when they belong to one
    // book and share its style table. An entry of a row or column without a format prints as 0.
    QStringList out;
    // Fourteen rows and columns leave room for the neighbours as well: the farthest bounded block
    // edited by its frame ends at L12, so its outer edges reach row 13 and column 13.
    for (int row = 1; row <= 14; ++row)
        for (int column = 1; column <= 14; ++column)
            if (const auto c = s->CellAt(row, column))
                out << QStringLiteral("%1,%2:%3").arg(row).arg(column).arg(c->style);
    for (const auto& [lines, name] : {std::pair(s->RowInfos(), "row"), std::pair(s->ColumnInfos(), "column")})
        for (auto it = lines.begin(); it != lines.end(); ++it)
            out << QStringLiteral("%1 %2:%3").arg(name).arg(it.key()).arg(it->style.value_or(0));
    out << QStringLiteral("sheet:%1").arg(s->DefaultStyle());
    return out;
}

} // namespace

// A format met again, or equal to one kept (a tint of 0 or -0), takes the
// index kept; a format that differs in any one setting gets one of its own.
TEST(StyleTableTest, EqualFormatsShareAnIndexAndEachDifferenceHasItsOwn)
{
    StyleTable table;
    CellFormat themed;
    themed.interior = Color::Theme(3, 0.0);
    CellFormat minusZero = themed;
    minusZero.interior.tint = -0.0;
    // 0.0 and -0.0 compare equal though their bits differ, so a lookup that worked on the raw bits
    // would give this pair two indices.
    const quint32 kept = table.Intern(themed);
    EXPECT_EQ(table.Intern(minusZero), kept);
    using Edit = std::function<void(CellFormat&)>;
    std::vector<Edit> edits = {
        [](CellFormat& f) { f.numberFormat = QStringLiteral("@"); },
        [](CellFormat& f) { f.font.name = QStringLiteral("Arial"); },
        [](CellFormat& f) { f.font.size = 12; },
        [](CellFormat& f) { f.font.bold = true; },
        [](CellFormat& f) { f.font.italic = true; },
        [](CellFormat& f) { f.font.underline = xlUnderlineStyleSingle; },
        [](CellFormat& f) { f.font.strikethrough = true; },
        [](CellFormat& f) { f.font.subscript = true; },
        [](CellFormat& f) { f.font.superscript = true; },
        [](CellFormat& f) { f.font.color = Color::Indexed(3); },
        [](CellFormat& f) { f.alignment.horizontal = xlCenter; },
        [](CellFormat& f) { f.alignment.vertical = xlTop; },
        [](CellFormat& f) { f.alignment.orientation = -90; },
        [](CellFormat& f) { f.alignment.wrapText = true; },
        [](CellFormat& f) { f.alignment.shrinkToFit = true; },
        [](CellFormat& f) { f.alignment.indentLevel = 2; },
        [](CellFormat& f) { f.alignment.addIndent = true; },
        [](CellFormat& f) { f.interior = Color::Theme(3, -0.25); },
    };
    for (int side = 0; side < 4; ++side) {
        // The side is captured by value because these edits run after the loop has ended. Three
        // settings on four sides add 12 edits to the 18 above.
        edits.push_back([side](CellFormat& f) { f.borders[side].lineStyle = xlContinuous; });
        edits.push_back([side](CellFormat& f) { f.borders[side].weight = xlMedium; });
        edits.push_back([side](CellFormat& f) { f.borders[side].color = Color::Rgb(255); });
    }
    // Index 0 and that of the themed format count as taken from the start. The edit with a tint of
    // -0.25 therefore fails if the tint is ignored and it falls together with the themed one.
    QSet<quint32> seen{0, kept};
    for (size_t i = 0; i < edits.size(); ++i) {
        CellFormat f;
        edits[i](f);
        const quint32 index = table.Intern(f);
        EXPECT_FALSE(seen.contains(index)) << "edit " << i;
        seen.insert(index);
        const CellFormat again = f;
        EXPECT_EQ(table.Intern(again), index) << "edit " << i;
    }
}

// A frame's line style and weight written in one pass leave every cell,
// line format and neighbour's edge as setting the style, then the weight.
TEST_F(WorkbookTest, LineStyleAndWeightInOnePassFormatAsTwoSteps)
{
    constexpr int kAllEdges = 0;
    const auto prepared = [&] { return SheetWithLines(book); };
    // The writer is a generic parameter so that one lambda body can serve both Borders() and
    // Borders(part), whatever type each returns.
    const auto borders = [](const WorksheetPtr& s, const char* cells, int part, auto write) {
        const Range r = s->RangeAt(cells);
        if (part == kAllEdges)
            write(r.Borders());
        else
            write(r.Borders(part));
    };
    const auto stored = StoredFormats;
    // The areas lie inside the dotted block, across its rim, on its corner and clear of it, and
    // include a single cell, one column, one row, whole rows and whole columns, since those are
    // stored as line formats.
    const char* const areas[] = {"C3:F7", "E8:I11", "D5", "A1:B2", "C3:C9", "B4:H4", "J10:L12", "3:5", "C:D"};
    const int parts[] = {kAllEdges,   xlEdgeLeft,       xlEdgeTop,         xlEdgeBottom,
                         xlEdgeRight, xlInsideVertical, xlInsideHorizontal};
    // xlLineStyleNone is the telling case: in two steps the line is removed and the weight then
    // makes a continuous one, so the single pass must also end with a medium continuous line.
    for (const int style : {xlContinuous, xlDash, xlLineStyleNone})
        for (const char* area : areas)
            for (const int part : parts) {
                // Both sheets are new for each combination, so an edit cannot leave traces that
                // hide or cause a difference in the next one.
                const WorksheetPtr twoSteps = prepared(), onePass = prepared();
                borders(twoSteps, area, part, [&](auto lines) {
                    lines.SetLineStyle(style);
                    lines.SetWeight(xlMedium);
                });
                borders(onePass, area, part, [&](auto lines) { lines.SetLineStyleAndWeight(style, xlMedium); });
                EXPECT_EQ(stored(onePass), stored(twoSteps)) << area << " part " << part << " style " << style;
            }
    // Either half being invalid is enough for a refusal: first a bad weight with a good style,
    // then a bad style with a good weight.
    EXPECT_THROW(R("A1").Borders().SetLineStyleAndWeight(xlContinuous, 3), Error);
    EXPECT_THROW(R("A1").Borders(xlEdgeTop).SetLineStyleAndWeight(12345, xlThin), Error);
}

// The lines inside a block leave every cell as the lower (right) edge of
// each of its rows (columns) but the last, then the upper (left) edge of each
// but the first, line by line.
TEST_F(WorkbookTest, LinesInsideABlockFormatAsTheEdgesOfItsLines)
{
    using Edit = std::function<void(BorderRef)>;
    const std::pair<const char*, Edit> edits[] = {
        {"continuous", [](BorderRef b) { b.SetLineStyle(xlContinuous); }},
        {"none", [](BorderRef b) { b.SetLineStyle(xlLineStyleNone); }},
        {"thick", [](BorderRef b) { b.SetWeight(xlThick); }},
        {"dash medium", [](BorderRef b) { b.SetLineStyleAndWeight(xlDash, xlMedium); }},
        {"colour", [](BorderRef b) { b.SetColorIndex(3); }},
    };
    const struct {
        int part, nextEdge, previousEdge;
        bool rows;
    } parts[] = {
        {xlInsideHorizontal, xlEdgeBottom, xlEdgeTop, true},
        {xlInsideVertical, xlEdgeRight, xlEdgeLeft, false},
    };
    // The areas are top, left, bottom, right. Some have a single row, a single column or a single
    // cell, and there a direction with no inside line must change nothing.
    for (const auto& [name, edit] : edits)
        for (const auto& p : parts)
            for (const CellRange area : {CellRange{3, 3, 7, 6}, CellRange{8, 5, 11, 9}, CellRange{3, 3, 4, 3},
                                         CellRange{4, 2, 4, 8}, CellRange{1, 1, 14, 2}, CellRange{5, 4, 5, 4}}) {
                const WorksheetPtr inside = SheetWithLines(book), lineByLine = SheetWithLines(book);
                edit(Range(inside, area).Borders(p.part));
                const int first = p.rows ? area.top : area.left, last = p.rows ? area.bottom : area.right;
                auto line = [&](int i) {
                    const CellRange l =
                        p.rows ? CellRange{i, area.left, i, area.right} : CellRange{area.top, i, area.bottom, i};
                    return Range(lineByLine, l);
                };
                // For rows 3 to 7 this writes the lower edges of 3 to 6, and the next loop the
                // upper edges of 4 to 7. Each inside edge is thus written from both sides, in that
                // order. With one line first equals last and neither loop runs.
                for (int i = first; i < last; ++i)
                    edit(line(i).Borders(p.nextEdge));
                for (int i = first + 1; i <= last; ++i)
                    edit(line(i).Borders(p.previousEdge));
                EXPECT_EQ(StoredFormats(inside), StoredFormats(lineByLine))
                    << name << " part " << p.part << " " << AddressText(area).toStdString();
            }
}

// The alignment and the indent set together format as set one after the
// other, a merged cell as a whole; a refused value changes nothing.
TEST_F(WorkbookTest, AlignmentAndIndentTogetherFormatAsOneAfterTheOther)
{
    const auto prepared = [&] {
        WorksheetPtr s = SheetWithLines(book);
        s->RangeAt("C3:E3").Merge();
        s->RangeAt("C3").SetValue("Болт");
        s->RangeAt("F3").SetIndentLevel(2);
        return s;
    };
    // D3 is in the middle of the merged C3:E3, F3 already has an indent that the centred case must
    // bring to 0, J9 is outside the block and B4:C5 covers several cells.
    for (const char* cell : {"D3", "F3", "J9", "B4:C5"})
        for (const auto& [alignment, level] : {std::pair(xlLeft, 1), std::pair(xlRight, 3), std::pair(xlCenter, 0)}) {
            const WorksheetPtr together = prepared(), apart = prepared();
            together->RangeAt(cell).SetHorizontalAlignmentAndIndentLevel(alignment, level);
            apart->RangeAt(cell).SetHorizontalAlignment(alignment);
            apart->RangeAt(cell).SetIndentLevel(level);
            EXPECT_EQ(StoredFormats(together), StoredFormats(apart)) << cell << " " << alignment << " " << level;
        }
    const WorksheetPtr s = prepared();
    const QStringList before = StoredFormats(s);
    // Here the alignment is valid and the indent is not, and in the next call it is the reverse.
    // Both values must be checked before either is written, or the comparison below would find a
    // half-made change.
    EXPECT_THROW(s->RangeAt("D3").SetHorizontalAlignmentAndIndentLevel(xlLeft, 251), Error);
    EXPECT_THROW(s->RangeAt("D3").SetHorizontalAlignmentAndIndentLevel(12345, 1), Error);
    EXPECT_EQ(StoredFormats(s), before);
}

// Cells a file stores with no more than their row's or column's format show
// nothing of their own: they do not widen the used range.
TEST_F(WorkbookTest, CellsShowingOnlyTheirLinesFormatAreNotUsed)
{
    R("B5").SetValue("текст");
    R("C6").Font().SetBold(true);
    // The index of a real bold format is borrowed from C6, so that the rows, the column and the
    // cells loaded below all refer to exactly the same entry.
    const quint32 bold = sheet->CellAt(6, 3)->style;
    for (const int row : {2, 7, 9})
        sheet->LoadRowInfo(row, LineInfo{std::nullopt, bold});
    sheet->LoadColumnInfo(8, LineInfo{std::nullopt, bold});
    // A2, D7 and J9 lie in bold rows and H8 in the bold column, and none has a value. Counted as
    // used, they would stretch the range to $A$2:$J$9.
    for (const CellRef at : {CellRef{2, 1}, CellRef{7, 4}, CellRef{8, 8}, CellRef{9, 10}})
        sheet->LoadCell(CellSnapshot{at, Value(), QString(), bold, {}});
    EXPECT_EQ(sheet->UsedRange().Address(), "$B$5:$C$6");

    // I8 has the same format and no value either, but neither row 8 nor column 9 is bold, so it
    // shows something of its own and moves the corner from C6 to I8.
    sheet->LoadCell(CellSnapshot{{8, 9}, Value(), QString(), bold, {}});
    EXPECT_EQ(sheet->UsedRange().Address(), "$B$5:$I$8") << "I8 is bold where its lines are not";
}
