/*
 * Saves a workbook built in memory, loads it again and checks that values, formats, formulas,
 * links, page set-up, views and pictures survive. The tests fill the fixture's sheet and book,
 * some adding more sheets, then call RoundTrip, whose result is asserted before the checks
 * dereference it. The expectations written out after that pick cases with a rule of their own,
 * such as a border shared by two cells. Two tests also open the saved package with ZipReader and
 * look at the raw XML, since matching mistakes in writer and reader would cancel out in a round
 * trip.
 */
#include <QImage>

#include "XlsxFixture.h"
#include "platform/workbook/XlsxZip.h"

using namespace wb;

namespace {

TEST_F(XlsxTest, ValuesOfEveryKindComeBack)
{
    R(QStringLiteral("A1")).SetValue(42);
    // Neither -0.1 nor 1.0 / 3 has an exact binary form, so the same double comes back only if
    // enough digits are written; 17 significant ones always suffice.
    R(QStringLiteral("A2")).SetValue(-0.1);
    R(QStringLiteral("A3")).SetValue(1e300);
    R(QStringLiteral("A4")).SetValue(1.0 / 3);
    R(QStringLiteral("B1")).SetValue(Value(QStringLiteral("Обозначение")));
    // Outer spaces and a line break are what XML whitespace handling can lose.
    R(QStringLiteral("B2")).SetValue(Value(QStringLiteral("  two\nlines  ")));
    // XML 1.0 cannot hold U+0007, so it needs an escape of the form _xHHHH_. The text also holds
    // the literal _x0041_, which has that very form and would come back as "A" if its underscore
    // were not escaped in turn.
    R(QStringLiteral("B3")).SetValue(Value(QStringLiteral("bell\u0007_x0041_")));
    // The text format goes on before the value, so the digits land in a cell that is already text.
    // The check below expects "01" with its zero, not the number 1.
    R(QStringLiteral("B4")).SetNumberFormat(QStringLiteral("@"));
    R(QStringLiteral("B4")).SetValue(Value(QStringLiteral("01")));
    // Repeats B1, so two cells have to get the same text back even when it is stored once.
    R(QStringLiteral("B5")).SetValue(Value(QStringLiteral("Обозначение")));
    R(QStringLiteral("C1")).SetValue(true);
    R(QStringLiteral("C2")).SetValue(false);
    R(QStringLiteral("C3")).SetValue(CellError::NA);
    R(QStringLiteral("C4")).SetValue(CellError::Div0);
    R(QStringLiteral("D1")).SetNumberFormat(QStringLiteral("dd.mm.yy"));
    // Serial 45000 is 15 March 2023: 1 January 2023 is 44927, and 73 days later is 45000. With the
    // format dd.mm.yy the loaded cell must show 15.03.23.
    R(QStringLiteral("D1")).SetValue(Value::Date(45000));
    R(QStringLiteral("E7")).SetInteriorColor(0x00FFFF); // a formatted empty cell
    // XFD is column 24*676 + 6*26 + 4 = 16384 and the row is 2^20, the far corner of the sheet,
    // where an off-by-one in a limit or in the column letters would show.
    R(QStringLiteral("XFD1048576")).SetValue(Value(QStringLiteral("last cell")));

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    const auto s = loaded->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("B4")).Value(), Value(QStringLiteral("01")));
    EXPECT_EQ(s->RangeAt(QStringLiteral("D1")).Text(), QStringLiteral("15.03.23"));
    EXPECT_EQ(s->RangeAt(QStringLiteral("XFD1048576")).Value(), Value(QStringLiteral("last cell")));
}

TEST_F(XlsxTest, FormatsComeBack)
{
    Range a = R(QStringLiteral("A1"));
    a.SetValue(1);
    a.Font().SetName(QStringLiteral("GOST type A"));
    a.Font().SetSize(3.5);
    a.Font().SetBold(true);
    a.Font().SetItalic(true);
    a.Font().SetUnderline(xlUnderlineStyleSingle);
    a.Font().SetStrikethrough(true);
    a.Font().SetColor(0x123456);
    // Colours come in three kinds here: a direct value on A1, a palette index on A2 and a theme
    // colour with a tint on A3. The kind has to survive as well as the shade.
    R(QStringLiteral("A2")).Font().SetColorIndex(3);
    R(QStringLiteral("A3")).Font().SetThemeColor(xlThemeColorAccent1);
    R(QStringLiteral("A3")).Font().SetTintAndShade(-0.25);
    R(QStringLiteral("A4")).Font().SetSuperscript(true);
    R(QStringLiteral("B1")).SetInteriorColor(0x00CCFF);
    R(QStringLiteral("B2")).SetInteriorColorIndex(6);
    R(QStringLiteral("C1")).SetHorizontalAlignment(xlCenter);
    R(QStringLiteral("C1")).SetVerticalAlignment(xlTop);
    R(QStringLiteral("C1")).SetWrapText(true);
    R(QStringLiteral("C2")).SetOrientation(90);
    // SpreadsheetML stores a downward angle as 90 plus its size, so -90 is 180 in the file and has
    // to be turned back on loading.
    R(QStringLiteral("C3")).SetOrientation(-90);
    R(QStringLiteral("C4")).SetOrientation(45);
    R(QStringLiteral("C5")).SetShrinkToFit(true);
    R(QStringLiteral("C5")).SetHorizontalAlignment(xlLeft);
    R(QStringLiteral("C5")).SetIndentLevel(2);
    R(QStringLiteral("C6")).SetHorizontalAlignment(xlRight);
    R(QStringLiteral("C6")).SetVerticalAlignment(xlCenter);
    R(QStringLiteral("D1")).SetNumberFormat(QStringLiteral("0"));
    R(QStringLiteral("D2")).SetNumberFormat(QStringLiteral("0.00"));
    // Unlike "0", "0.00" and "@", this format has no built-in id, so its code must be listed in
    // the styles part.
    R(QStringLiteral("D3")).SetNumberFormat(QStringLiteral("0.000"));
    R(QStringLiteral("D4")).SetNumberFormat(QStringLiteral("@"));
    // Borders: a framed block, thick outline, styles and colours.
    R(QStringLiteral("F2:H4")).Borders().SetLineStyle(xlContinuous);
    // The outline is made thick after the whole block got its lines, so the inner lines keep the
    // thin weight that G3 is checked for.
    for (const int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeRight, xlEdgeBottom})
        R(QStringLiteral("F2:H4")).Borders(edge).SetWeight(xlThick);
    // The line between J2 and J3 is set from J2's side only. J3 gets a bottom line of its own
    // next, but its top is never set.
    R(QStringLiteral("J2")).Borders(xlEdgeBottom).SetLineStyle(xlDash);
    R(QStringLiteral("J3")).Borders(xlEdgeBottom).SetLineStyle(xlDouble);
    R(QStringLiteral("J3")).Borders(xlEdgeBottom).SetWeight(xlThick);
    R(QStringLiteral("J4")).Borders(xlEdgeTop).SetLineStyle(xlContinuous);
    R(QStringLiteral("J4")).Borders(xlEdgeTop).SetWeight(xlHairline);
    R(QStringLiteral("J4")).Borders(xlEdgeTop).SetColor(0x0000FF);
    R(QStringLiteral("J6")).Borders(xlEdgeLeft).SetLineStyle(xlDot);
    R(QStringLiteral("J6")).Borders(xlEdgeLeft).SetColorIndex(10);

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    const auto s = loaded->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).Font().Name(), QStringLiteral("GOST type A"));
    EXPECT_EQ(s->RangeAt(QStringLiteral("C3")).Orientation(), -90);
    // The top of G2 lies on the frame of F2:H4 and is thick; the top of G3 is an inner line and
    // stays thin.
    EXPECT_EQ(s->RangeAt(QStringLiteral("G2")).Borders(xlEdgeTop).Weight(), xlThick);
    EXPECT_EQ(s->RangeAt(QStringLiteral("G3")).Borders(xlEdgeTop).Weight(), xlThin);
    // A line is written on the cells it was set on; the cell across reads it.
    const auto ownTop = [&](int row, int column) {
        const auto cell = s->CellAt(row, column);
        return cell ? loaded->Styles().At(cell->style).borders[SideTop] : Border();
    };
    // G5 is just below row 4, the last row of the frame. Its own style must hold no top line,
    // while the range still reports the thick bottom line of G4. Were the line saved on both
    // cells, clearing it on one would leave the other.
    EXPECT_TRUE(ownTop(5, 7).IsNone()) << "G5 under the frame";
    EXPECT_EQ(s->RangeAt(QStringLiteral("G5")).Borders(xlEdgeTop).Weight(), xlThick);
    // J3 is a stored cell because of its double bottom line, so this looks at a real style and not
    // at the null case.
    EXPECT_TRUE(ownTop(3, 10).IsNone()) << "J3 under the line of J2";
    EXPECT_EQ(s->RangeAt(QStringLiteral("J3")).Borders(xlEdgeTop).LineStyle(), xlDash);
}

TEST_F(XlsxTest, CharacterRunsComeBack)
{
    R(QStringLiteral("A1")).SetValue(Value(QStringLiteral("Ra 3,2 мкм")));
    // Positions are counted from 1: (2, 1) is the "a" of "Ra", and (8, 3) is "мкм", the last three
    // of ten characters.
    R(QStringLiteral("A1")).CharactersFont(2, 1).SetSubscript(true);
    R(QStringLiteral("A1")).CharactersFont(8, 3).SetColor(0x0000FF);
    R(QStringLiteral("A2")).SetValue(Value(QStringLiteral("x2")));
    R(QStringLiteral("A2")).CharactersFont(2, 1).SetSuperscript(true);
    // Guards against sharing by text alone: if A3 took the stored entry of A1, its "a" would come
    // back as a subscript.
    R(QStringLiteral("A3")).SetValue(Value(QStringLiteral("Ra 3,2 мкм"))); // the same text, plain

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    const auto s = loaded->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("A1")).CharactersFont(2, 1).Subscript(), true);
    EXPECT_EQ(s->RangeAt(QStringLiteral("A3")).CharactersFont(2, 1).Subscript(), false);
}

TEST_F(XlsxTest, MergesSizesAndLineFormatsComeBack)
{
    R(QStringLiteral("A1:C2")).Merge();
    R(QStringLiteral("A1")).SetValue(Value(QStringLiteral("merged")));
    R(QStringLiteral("E5:E9")).Merge();
    sheet->SetRowHeight(1, 26);
    // Row 7 lies inside the merged E5:E9, so a height of zero has to be kept apart from "no height
    // set" even there.
    sheet->SetRowHeight(7, 0);
    sheet->SetRowHeight(200, 8.25);
    sheet->SetColumnWidth(1, 0.5);
    sheet->SetColumnWidth(2, 10.71);
    // Columns 2 and 3 have equal widths side by side, which a file may describe as one span;
    // column 5 stands apart behind a column with no width of its own.
    sheet->SetColumnWidth(3, 10.71);
    sheet->SetColumnWidth(5, 43);
    // The last column of the sheet, 16384, so a span must not run past it.
    sheet->SetColumnWidth(16384, 1);
    sheet->SetStandardWidth(9.5);
    sheet->Rows(4).Font().SetBold(true);
    sheet->Columns(QStringLiteral("H")).SetNumberFormat(QStringLiteral("@"));

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    const auto s = loaded->Worksheets(1);
    // Row 2, column 3 is C2, the far corner of the merge. The range is given as first row, first
    // column, last row, last column.
    EXPECT_EQ(s->MergeAreaOf(2, 3), (CellRange{1, 1, 2, 3}));
    // Heights come in steps of 0.75 point, a pixel at 96 dpi. The 26 set above is 34.67 steps, so
    // the nearest whole number of steps, 35, gives 26.25. The 8.25 of row 200 is exactly 11 steps.
    EXPECT_EQ(s->RowHeight(1), 26.25);
    EXPECT_NEAR(s->ColumnWidth(2), 10.71, 1e-9);
    // Nothing was put in column 100, so the bold can only come from the format of row 4 itself.
    EXPECT_EQ(s->Cells(4, 100).Font().Bold(), true);
}

TEST_F(XlsxTest, RangesAreWrittenAsReferencesOtherProgramsRead)
{
    // The last merge goes from a two-letter to a three-letter column and takes in the last two
    // rows.
    const char* merges[] = {"A1:C2", "E5:E9", "AA1048575:XFD1048576"};
    for (const char* merge : merges)
        R(QString::fromLatin1(merge)).Merge();
    R(QStringLiteral("12:13")).Select();
    // The first argument names the sheet to go before and the second the one to go after, so this
    // sheet comes second and is read below as sheet2.xml.
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    other->RangeAt(QStringLiteral("Z:AB")).Select();

    xlsx::ZipReader saved;
    QByteArray xml, otherXml;
    QString error;
    ASSERT_TRUE(saved.Open(Good(), &error));
    ASSERT_TRUE(saved.Read(QStringLiteral("xl/worksheets/sheet1.xml"), &xml, &error));
    ASSERT_TRUE(saved.Read(QStringLiteral("xl/worksheets/sheet2.xml"), &otherXml, &error));
    for (const char* merge : merges)
        EXPECT_TRUE(xml.contains("<mergeCell ref=\"" + QByteArray(merge) + "\"/>")) << merge << xml.constData();
    // The merges alone stretch the used area here, from A1 to the last cell.
    EXPECT_TRUE(xml.contains("<dimension ref=\"A1:XFD1048576\"/>")) << xml.constData();
    // Whole rows must keep the short form and not be spelled out as A12:XFD13. The same goes for
    // the whole columns Z:AB on the other sheet.
    EXPECT_TRUE(xml.contains("sqref=\"12:13\"")) << xml.constData();
    // Selecting columns creates no cells, so the empty sheet still reports just A1.
    EXPECT_TRUE(otherXml.contains("<dimension ref=\"A1\"/>")) << otherXml.constData();
    EXPECT_TRUE(otherXml.contains("sqref=\"Z:AB\"")) << otherXml.constData();
    EXPECT_TRUE(RoundTrip());
}

TEST_F(XlsxTest, FormatsOfTheWholeSheetAndItsRowHeightComeBack)
{
    FormatWholeSheet();
    // Set after the sheet-wide formats, so column 5 has both a width of its own and the common
    // format; E3 in the list below checks that the width did not push the format out.
    sheet->SetColumnWidth(5, 30);

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    const auto s = loaded->Worksheets(1);
    // The cells run from the first to the last of the sheet, so the format must hold where no cell
    // was stored.
    for (const char* cell : {"A1", "E3", "AD500", "XFD1048576"}) {
        const Range r = s->RangeAt(QString::fromLatin1(cell));
        EXPECT_EQ(r.Font().Name(), QStringLiteral("Arial")) << cell;
        EXPECT_EQ(r.Font().Size(), 14) << cell;
        EXPECT_EQ(r.HorizontalAlignment(), xlLeft) << cell;
        EXPECT_EQ(r.Borders().LineStyle(), xlContinuous) << cell;
    }
    // Row 500 shows the height common to the sheet, while row 1 has its own.
    EXPECT_EQ(s->RowHeight(500), 26.25);
    EXPECT_EQ(s->RowHeight(1), 42.75);
    EXPECT_EQ(s->Cells(500, 3).Font().Bold(), true);
    EXPECT_NEAR(s->ColumnWidth(5), 30, 1e-9);
    // Formats of the whole sheet must not count as use, or the used range would grow to every
    // cell.
    EXPECT_EQ(s->UsedRange().Address(), QStringLiteral("$B$2"));
}

TEST_F(XlsxTest, FormulasKeepTheirTextAndCachedResults)
{
    R(QStringLiteral("A1")).SetValue(2);
    R(QStringLiteral("A2")).SetValue(3);
    R(QStringLiteral("A3")).SetFormula(QStringLiteral("=SUM(A1:A2)"));
    // The arguments are row, then column, so (3, 1) is A3. The results are supplied by hand, to be
    // stored beside the formula text: here 2 + 3 = 5.
    sheet->SetCachedValue(3, 1, Value(5));
    // The commas inside the quoted text are not argument separators. The first two characters give
    // "О1", a text result.
    R(QStringLiteral("B1")).SetFormula(QStringLiteral("=LEFT(\"О1,А,\",2)"));
    sheet->SetCachedValue(1, 2, Value(QStringLiteral("О1")));
    // The first sign starts the formula and the second compares; A1 is 2, so the result is a
    // boolean.
    R(QStringLiteral("B2")).SetFormula(QStringLiteral("=A1=2"));
    sheet->SetCachedValue(2, 2, Value(true));
    R(QStringLiteral("B3")).SetFormula(QStringLiteral("=1/0"));
    sheet->SetCachedValue(3, 2, Value(CellError::Div0));
    R(QStringLiteral("B4")).SetFormula(QStringLiteral("=IF(A1=2,\"\",1)"));
    // A1 is 2, so the formula yields an empty text, which is a result and differs from having
    // none.
    sheet->SetCachedValue(4, 2, Value(QString()));
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    other->SetName(QStringLiteral("список"));
    other->RangeAt(QStringLiteral("C3")).SetValue(Value(QStringLiteral("АБВГ.123")));
    R(QStringLiteral("B5")).SetFormula(QStringLiteral("=список!C3"));
    sheet->SetCachedValue(5, 2, Value(QStringLiteral("АБВГ.123")));

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    const auto s = loaded->Worksheets(1);
    EXPECT_EQ(s->RangeAt(QStringLiteral("A3")).Formula(), QStringLiteral("=SUM(A1:A2)"));
    EXPECT_EQ(s->RangeAt(QStringLiteral("A3")).Value(), Value(5));
    EXPECT_EQ(s->RangeAt(QStringLiteral("B1")).Value(), Value(QStringLiteral("О1")));
}

TEST_F(XlsxTest, FormulasAreWrittenAsOtherProgramsReadThem)
{
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    other->SetName(QStringLiteral("АБВ.3"));
    other->RangeAt(QStringLiteral("A2")).SetValue(5);
    R(QStringLiteral("A1")).SetFormula(QStringLiteral("='АБВ.3'!A2*2"));
    R(QStringLiteral("A2")).SetFormula(QStringLiteral("=SUM('АБВ.3'!A1:A3)"));
    // The deleted row is the very cell A1 refers to, so that reference is lost, while A1:A3 only
    // loses a row and shrinks to A1:A2.
    other->Rows(2).Delete();
    ASSERT_EQ(R(QStringLiteral("A1")).Formula(), QStringLiteral("='АБВ.3'!#REF!*2"));

    xlsx::ZipReader saved;
    QByteArray xml;
    QString error;
    ASSERT_TRUE(saved.Open(Good(), &error));
    ASSERT_TRUE(saved.Read(QStringLiteral("xl/worksheets/sheet1.xml"), &xml, &error));
    // In memory the lost reference keeps its sheet name, but the file gets a bare #REF!. The
    // surviving range keeps the quoted name.
    EXPECT_TRUE(xml.contains("<f>#REF!*2</f>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<f>SUM('АБВ.3'!A1:A2)</f>")) << xml.constData();
}

TEST_F(XlsxTest, HyperlinksComeBack)
{
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    other->SetName(QStringLiteral("Лист 'два' 2"));
    R(QStringLiteral("A1"))
        .AddHyperlink(QString(), QStringLiteral("'Лист ''два'' 2'!A1"), QString(), QStringLiteral("к листу"));
    R(QStringLiteral("B2:C3"))
        .AddHyperlink(QString(), QStringLiteral("'Лист1'!$D$4"), QStringLiteral("подсказка"), QStringLiteral("ниже"));
    // The ampersand has to be escaped in the XML and restored on loading.
    R(QStringLiteral("A5")).AddHyperlink(QStringLiteral("https://example.org/?a=1&b=2"), QString());

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Worksheets(1)->Hyperlinks().size(), 3);
    EXPECT_EQ(loaded->Worksheets(1)->Hyperlinks()[0].subAddress, QStringLiteral("'Лист ''два'' 2'!A1"));
}

TEST_F(XlsxTest, PageSetUpPrintAreasAndBreaksComeBack)
{
    PageSetup& p = sheet->GetPageSetup();
    // Whole columns, with no row numbers, unlike the bounded area of the second sheet; both
    // notations have to be read back.
    p.SetPrintArea(QStringLiteral("$A:$Z"));
    p.SetLeftMargin(56.7);
    p.SetRightMargin(14.2);
    p.SetTopMargin(28.35);
    // Zero is a margin like any other and must not be taken for one left unset.
    p.SetBottomMargin(0);
    p.SetHeaderMargin(0);
    p.SetFooterMargin(10);
    p.SetCenterHorizontally(true);
    p.SetOrientation(xlLandscape);
    p.SetPaperSize(xlPaperA3);
    p.SetPrintQuality(300);
    p.SetZoom(85);
    sheet->AddHPageBreak(40);
    sheet->AddHPageBreak(71);
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    other->SetName(QStringLiteral("Спецификация"));
    other->GetPageSetup().SetPrintArea(QStringLiteral("$A$1:$Z$70"));
    other->GetPageSetup().SetCenterVertically(true);
    other->GetPageSetup().SetPaperSize(xlPaperA5);

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Worksheets(2)->GetPageSetup().PrintArea(), QStringLiteral("$A$1:$Z$70"));
    // The very numbers that were set must come back, so any shift by one between the model and the
    // file has to be undone.
    EXPECT_EQ(loaded->Worksheets(1)->ManualRowBreaks(), (std::set<int>{40, 71}));
}

TEST_F(XlsxTest, SheetViewsComeBack)
{
    WindowView& v = sheet->View();
    v.SetDisplayGridlines(false);
    v.SetDisplayZeros(false);
    v.SetView(xlPageBreakPreview);
    v.SetZoom(70);
    // The split gives the number of rows and freezing turns them into a fixed pane, so FrozenRows
    // must be 3 after loading. The scroll row 10 lies below that pane.
    v.SetSplitRow(3);
    v.SetFreezePanes(true);
    v.SetScrollRow(10);
    v.SetScrollColumn(2);
    // Rows 12 to 14 and columns 2 to 5, that is B12:E14.
    v.SetSelection({12, 2, 14, 5});
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    other->View().SetScrollRow(100);
    other->View().SetScrollColumn(27);
    other->View().SetZoom(150);
    other->View().SetSplitRow(2);
    // Split both ways, which makes four panes, where the first sheet has two.
    other->View().SetSplitColumn(1);
    other->View().SetFreezePanes(true);
    const auto third = book->AddWorksheet(nullptr, other.get());
    third->View().SetScrollRow(50);
    third->View().SetView(xlPageLayoutView);
    // Activated last, so the expected sheet does not depend on what adding sheets does to the
    // active one.
    sheet->Activate();

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Worksheets(1)->View().FrozenRows(), 3);
    EXPECT_EQ(loaded->ActiveSheet()->Name(), sheet->Name());
}

TEST_F(XlsxTest, PicturesComeBackWithTheirPlaceAndSize)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(Path(QStringLiteral("stamp.png"))));
    // Column 2 and row 3 get their own sizes before the pictures are placed, so a place worked out
    // from cells has to use real sizes and not the defaults.
    sheet->SetColumnWidth(2, 20);
    sheet->SetRowHeight(3, 30);
    sheet->AddPicture(Path(QStringLiteral("stamp.png")), 100, 40, 150.5, 75.25);
    sheet->AddPicture(Path(QStringLiteral("stamp.png")), 0, 0, 30, 15);
    const auto other = book->AddWorksheet(nullptr, sheet.get());
    // The image is 40 by 20 but is placed 10 by 10, so the size must come from the file's
    // placement and not from the image's proportions.
    other->AddPicture(Path(QStringLiteral("stamp.png")), 500, 700, 10, 10);

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Worksheets(1)->Pictures().size(), 2);
    const Picture p = loaded->Worksheets(1)->Pictures()[0];
    // The sheet works out the position from the picture, and the tolerance allows for rounding on
    // the way through the file.
    EXPECT_NEAR(loaded->Worksheets(1)->PictureLeft(p), 100, 0.01);
    EXPECT_NEAR(loaded->Worksheets(1)->PictureTop(p), 40, 0.01);
}

TEST_F(XlsxTest, SheetsKeepTheirNamesOrderAndTheActiveOne)
{
    sheet->SetName(QStringLiteral("список"));
    const auto tree = book->AddWorksheet(nullptr, sheet.get());
    tree->SetName(QStringLiteral("дерево"));
    const auto doc = book->AddWorksheet(nullptr, tree.get());
    doc->SetName(QStringLiteral("АБВГ.123456.001 СБ (2)"));
    // Given as the sheet to go before, so this one moves to the front and the order becomes odd,
    // список, дерево, doc. Its name needs XML escaping for the ampersand and the angle brackets.
    const auto odd = book->AddWorksheet(sheet.get());
    odd->SetName(QStringLiteral("О'Брайен & <Ко>"));
    tree->Activate();

    const auto loaded = RoundTrip();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Worksheets(1)->Name(), QStringLiteral("О'Брайен & <Ко>"));
    // The active sheet is now third, neither first nor last, so a default choice would not pass.
    EXPECT_EQ(loaded->ActiveSheet()->Name(), QStringLiteral("дерево"));
}

} // namespace
