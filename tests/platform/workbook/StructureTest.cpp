/*
 * Follows a sheet's contents through edits of its structure: rows, columns and blocks inserted,
 * deleted, copied, cut and cleared, with merges, links, breaks, heights and pictures expected to
 * go along. Most tests set up a few cells through the R helper, make one edit and read the sheet
 * back at the shifted addresses. One longer test runs a chain of shifts and compares the sheet
 * after each with a model kept in plain maps. The remaining tests cover merge look-up, links,
 * measurements, fitting to text and the reading of addresses.
 */
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "WorkbookFixture.h"

#include <QBuffer>
#include <QImage>

#include "TestSupport.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

namespace {

// Encodes a small blue image in memory, with kind as the name of a Qt image format. The buffer
// writes straight into bytes, which is declared first and so outlives it.
QByteArray PictureBytes(const char* kind)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, kind);
    return bytes;
}

} // namespace

TEST_F(WorkbookTest, InsertedRowsMoveCellsMergesLinksBreaksAndPictures)
{
    R("A5").SetValue("five");
    R("B5:D6").Merge();
    R("A10").AddHyperlink("", "'список'!A1", "", "список");
    sheet->AddHPageBreak(20);
    // 26 points read back as 26.25 below, the nearest multiple of 0.75: 26 / 0.75 is about 34.7,
    // and 35 * 0.75 is 26.25.
    sheet->SetRowHeight(5, 26);
    const QString png = dir.filePath("logo.png");
    const QByteArray bytes = PictureBytes("PNG");
    ASSERT_TRUE(WriteFileBytes(png, bytes));
    // Four rows of 15 points lie above row 5, so a top of 62 is 2 points into it and the anchor is
    // A5. Two more rows above make the top 6 * 15 + 2 while the picture keeps its size.
    const Picture logo = sheet->AddPicture(png, 10, 4 * 15 + 2, 196, 56);
    EXPECT_EQ(logo.anchor, (CellRef{5, 1}));

    sheet->Rows("3:4").Insert();

    EXPECT_TRUE(R("A5").Value().IsEmpty());
    EXPECT_EQ(R("A7").Value(), Value("five"));
    EXPECT_EQ(sheet->Merges(), QList<CellRange>({{7, 2, 8, 4}}));
    ASSERT_EQ(sheet->Hyperlinks().size(), 1);
    EXPECT_EQ(sheet->Hyperlinks()[0].anchor, (CellRange{12, 1, 12, 1}));
    EXPECT_EQ(R("A12").Hyperlinks().value(0).subAddress, "'список'!A1");
    EXPECT_EQ(sheet->ManualRowBreaks(), std::set<int>({22}));
    EXPECT_EQ(sheet->RowHeight(7), 26.25);
    const Picture moved = sheet->Pictures()[0];
    EXPECT_EQ(moved.anchor, (CellRef{7, 1}));
    EXPECT_DOUBLE_EQ(sheet->PictureTop(moved), 6 * 15 + 2);
    EXPECT_DOUBLE_EQ(moved.height, 56);
    EXPECT_EQ(moved.data, bytes);
}

// Rows inserted one below the other, then above them: merges above each
// insert stay, those below move, and a one-cell merge a file gave is
// dropped by any insert, as it always was.
TEST_F(WorkbookTest, RowsInsertedDownTheSheetMoveOnlyTheMergesBelow)
{
    QList<CellRange> expected;
    for (int row = 1; row <= 40; row += 3) {
        R(QStringLiteral("B%1:C%2").arg(row).arg(row + 1)).Merge();
        expected.append({row, 2, row + 1, 3});
    }
    // A merge the insert falls inside grows.
    for (int row : {5, 15, 25, 2}) {
        sheet->Rows(row).Insert();
        // Each edge at or below the new row moves by one, the comparison adding 0 or 1. A merge
        // over rows 4 and 5 keeps its top when row 5 is inserted and gains a row; one starting at
        // row 5 or lower moves as a whole.
        for (CellRange& m : expected) {
            m.top += m.top >= row;
            m.bottom += m.bottom >= row;
        }
    }
    EXPECT_EQ(sheet->Merges(), expected);
    // The last merge began at rows 40 and 41, and all four inserts lie above it, so it ends at 44
    // and 45.
    EXPECT_EQ(sheet->MergeAreaOf(45, 3), (CellRange{44, 2, 45, 3}));

    sheet->LoadMerge({60, 1, 60, 1});
    // Row 70 is below all the merges, so nothing has to move, and still the one-cell merge must
    // go.
    sheet->Rows(70).Insert();
    EXPECT_EQ(sheet->Merges(), expected);
}

TEST_F(WorkbookTest, OnlyWholePicturesOfTheFileKindsAreEmbedded)
{
    const QByteArray png = PictureBytes("PNG");
    // The bytes decide as well as the kind: text under a .png name and half of a real PNG are
    // refused. XPM is refused although Qt itself can write it.
    const struct {
        const char* name;
        QByteArray bytes;
        bool embedded;
    } cases[] = {
        {"a.png", png, true},
        {"a.jpg", PictureBytes("JPEG"), true},
        // Qt writes no GIF: the smallest one by hand.
        {"a.gif",
         QByteArray("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35),
         true},
        {"a.bmp", PictureBytes("BMP"), true},
        {"logo.png", "not a picture", false},
        {"cut.png", png.left(png.size() / 2), false},
        {"a.xpm", PictureBytes("XPM"), false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFileBytes(path, c.bytes)) << c.name;
        // Comparing with the count before each case shows that a refused picture leaves nothing
        // behind on the sheet.
        const qsizetype before = sheet->Pictures().size();
        try {
            sheet->AddPicture(path, 0, 0, 10, 10);
            EXPECT_TRUE(c.embedded) << c.name;
        } catch (const Error& e) {
            EXPECT_FALSE(c.embedded) << c.name;
            EXPECT_EQ(e.Number(), ErrApplication) << c.name;
        }
        EXPECT_EQ(sheet->Pictures().size(), before + (c.embedded ? 1 : 0)) << c.name;
    }
}

TEST_F(WorkbookTest, InsertedRowsTakeTheFormatOfTheRowAbove)
{
    R("A2:C2").Font().SetBold(true);
    sheet->SetRowHeight(2, 30);
    sheet->Rows(3).Insert();
    EXPECT_EQ(R("A3:C3").Font().Bold(), true);
    EXPECT_EQ(sheet->RowHeight(3), 30);
    EXPECT_TRUE(R("A3").Value().IsEmpty());
}

// Cells inserted across part of the sheet take the formats of the cells
// before them; one that then looks as its row or column does is not kept.
TEST_F(WorkbookTest, InsertedCellsTakeTheFormatOfTheCellsBeforeThem)
{
    sheet->Rows(5).Font().SetBold(true);
    R("A4").Font().SetBold(true);
    R("B4").Font().SetItalic(true);
    // A5 takes bold from A4, which row 5 has already, so no cell of its own is stored. B5 takes
    // italic from B4 without the row's bold, so it must be stored to differ from its row.
    R("A5:B5").Insert(xlShiftDown);
    EXPECT_EQ(R("A5").Font().Bold(), true);
    EXPECT_EQ(R("B5").Font().Italic(), true);
    EXPECT_FALSE(sheet->CellAt(5, 1).has_value()) << "bold as its row";
    EXPECT_TRUE(sheet->CellAt(5, 2).has_value());

    sheet->Columns("C").Font().SetItalic(true);
    R("B7").Font().SetItalic(true);
    R("B8").Font().SetBold(true);
    // Shifted to the right, the cells before are those in column B. C7 becomes italic like its
    // column and is not stored; C8 becomes bold and must be stored to keep the column's italic
    // off.
    R("C7:C8").Insert(xlShiftToRight);
    EXPECT_EQ(R("C7").Font().Italic(), true);
    EXPECT_EQ(R("C8").Font().Bold(), true);
    EXPECT_EQ(R("C8").Font().Italic(), false);
    EXPECT_FALSE(sheet->CellAt(7, 3).has_value()) << "italic as its column";
    EXPECT_TRUE(sheet->CellAt(8, 3).has_value());
}

TEST_F(WorkbookTest, InsertingInsideAMergeWidensIt)
{
    R("A2:A4").Merge();
    // Row 3 lies inside the merge of rows 2 to 4, so the top stays and the bottom moves to 5.
    sheet->Rows(3).Insert();
    EXPECT_EQ(sheet->Merges(), QList<CellRange>({{2, 1, 5, 1}}));
}

TEST_F(WorkbookTest, EveryCellFindsItsMergeAmongMany)
{
    // Short merges on every row, and one taller than many blocks of rows.
    for (int r = 1; r <= 200; ++r)
        sheet->RangeAt(AddressText({r, 2, r, 3}, false)).Merge();
    // The tall merge shares its rows with the 200 short ones, so a look-up by row has to tell them
    // apart by column, and row 25000 must find a merge that starts far above it.
    R("A1:A30000").Merge();
    R("D60:E70").Merge();
    EXPECT_EQ(sheet->MergeAreaOf(25000, 1), (CellRange{1, 1, 30000, 1}));
    EXPECT_EQ(sheet->MergeAreaOf(64, 3), (CellRange{64, 2, 64, 3}));
    EXPECT_EQ(sheet->MergeAreaOf(65, 5), (CellRange{60, 4, 70, 5}));
    // A cell in no merge gets itself back as its area.
    EXPECT_EQ(sheet->MergeAreaOf(201, 2), (CellRange{201, 2, 201, 2}));
    // The range touches the short merges of rows 64 and 65 and the block D60:E70. Each is undone
    // whole, even where it reaches outside the range, which is why D70 stands alone afterwards.
    R("B64:E65").UnMerge();
    EXPECT_EQ(sheet->MergeAreaOf(64, 3), (CellRange{64, 3, 64, 3}));
    EXPECT_EQ(sheet->MergeAreaOf(66, 2), (CellRange{66, 2, 66, 3}));
    EXPECT_EQ(sheet->MergeAreaOf(70, 4), (CellRange{70, 4, 70, 4})) << "a merge touched by the range is undone";
    // Both rows are merged from B to C, so the answer is true. Column D adds cells in no merge,
    // and a mixed range answers with nullopt.
    EXPECT_EQ(R("B100:C101").MergeCells(), true);
    EXPECT_EQ(R("B100:D101").MergeCells(), std::nullopt);
    // Of the 200 short merges two are gone, and the tall one in column A is the one added; the
    // block in D and E no longer counts.
    EXPECT_EQ(sheet->Merges().size(), 200 - 2 + 1);
}

TEST_F(WorkbookTest, DeletedRowsTakeTheirCellsLinksAndMergesAlong)
{
    for (int r = 1; r <= 6; ++r)
        sheet->Cells(r, 1).SetValue(r);
    R("B2:C3").Merge();
    R("B5:B6").Merge();
    R("D2").AddHyperlink("", "'a'!A1");
    R("D6").AddHyperlink("", "'b'!A1");
    // B2:C3 and the link in D2 lie wholly in the deleted rows and go with them. What was below
    // moves up by two: the value 4 to A2, the merge to B3:B4 and the second link to row 4.
    sheet->Rows("2:3").Delete();
    EXPECT_EQ(R("A2").Value(), Value(4));
    EXPECT_EQ(sheet->Merges(), QList<CellRange>({{3, 2, 4, 2}}));
    ASSERT_EQ(sheet->Hyperlinks().size(), 1);
    EXPECT_EQ(sheet->Hyperlinks()[0].anchor.top, 4);
    sheet->Rows("3:3").Delete();
    EXPECT_TRUE(sheet->Merges().isEmpty()) << "a merge shrunk to one cell is no merge";
}

TEST_F(WorkbookTest, ColumnsAndPartialBlocksShiftToo)
{
    R("B1").SetValue("b");
    R("C1:D1").Merge();
    // The new column moves the value to C1 and the merge to D1:E1; the refused insert further down
    // relies on that place.
    sheet->Columns("A").Insert();
    EXPECT_EQ(R("C1").Value(), Value("b"));
    EXPECT_EQ(sheet->Merges(), QList<CellRange>({{1, 4, 1, 5}}));
    R("A5").SetValue("a5");
    R("A6").SetValue("a6");
    // A partial insert moves cells in its own columns, here A and B, and leaves the others where
    // they are.
    R("A5:B5").Insert(xlShiftDown);
    EXPECT_EQ(R("A6").Value(), Value("a5"));
    EXPECT_EQ(R("A7").Value(), Value("a6"));
    // E1 is the right half of the merge, and moving it alone would tear the merge apart, so the
    // call must throw and change nothing.
    EXPECT_THROW(R("E1:E1").Insert(xlShiftDown), Error) << "would split the merge D1:E1";
    EXPECT_EQ(R("C1").Value(), Value("b"));
    R("A5:B5").Delete(xlShiftUp);
    EXPECT_EQ(R("A5").Value(), Value("a5"));
}

// A run of whole and partial insertions and deletions along both axes
// leaves every value, row height and page break where moving lines by hand
// puts them.
TEST_F(WorkbookTest, ShiftsPutEveryCellAndRowHeightWhereMovingTheLinesPutsThem)
{
    std::map<std::pair<int, int>, int> values; // (row, column) -> value
    std::map<int, double> heights;
    std::set<int> breaks;
    for (int r = 1; r <= 40; ++r) {
        if (r % 5 == 0) {
            sheet->AddHPageBreak(r);
            breaks.insert(r);
        }
        for (int c = 1; c <= 12; ++c)
            if ((r * 7 + c) % 3 == 0) {
                values[{r, c}] = r * 100 + c;
                sheet->Cells(r, c).SetValue(r * 100 + c);
            }
        if (r % 4 == 0) {
            sheet->Rows(r).SetRowHeight(10 + r);
            // The height is read back instead of taken as 10 + r, since the sheet may round what
            // it is given.
            heights[r] = sheet->RowHeight(r);
        }
    }
    struct Step {
        const char* address;
        bool insert;
        bool rows; // lines move down (rows) or right (columns)
    };
    // The steps run one after another on the same sheet, so each address refers to the lines as
    // the earlier steps left them and their order matters.
    const Step steps[] = {
        {"5:7", true, true},   {"C10:E12", true, true},  {"3:4", false, true},  {"B2:D3", false, true},
        {"B:C", true, false},  {"A20:B22", true, false}, {"D:D", false, false}, {"C30:F31", false, false},
        {"39:39", true, true}, {"A1:L1", false, true},
    };
    for (const Step& step : steps) {
        Range band = R(step.address);
        // The area is taken before the edit, because the model needs the lines the band covered at
        // that moment.
        const CellRange a = band.Area();
        if (step.insert)
            band.Insert(step.rows ? xlShiftDown : xlShiftToRight);
        else
            band.Delete(step.rows ? xlShiftUp : xlShiftToLeft);
        // By hand: a cell across the band at or past its first line moves.
        const int first = step.rows ? a.top : a.left;
        const int count = step.rows ? a.Rows() : a.Columns();
        // Gives the new place of a cell, or nullopt if the step deletes it. Cells outside the
        // band's width or before its first line stay. Deleting rows 3 to 4 has first 3 and count
        // 2: rows 3 and 4 vanish and row 5 becomes row 3.
        const auto moved = [&](int row, int column) -> std::optional<std::pair<int, int>> {
            // The reference picks the parameter that changes, so the pair built at the end already
            // holds the moved line.
            int& line = step.rows ? row : column;
            const int across = step.rows ? column : row;
            const bool inBand =
                step.rows ? across >= a.left && across <= a.right : across >= a.top && across <= a.bottom;
            if (!inBand || line < first)
                return std::make_pair(row, column);
            if (step.insert)
                line += count;
            else if (line < first + count)
                return std::nullopt;
            else
                line -= count;
            return std::make_pair(row, column);
        };
        std::map<std::pair<int, int>, int> next;
        for (const auto& [at, v] : values)
            if (const auto to = moved(at.first, at.second))
                next[*to] = v;
        values = std::move(next);
        // Heights and breaks belong to whole rows, so partial blocks and column steps leave them
        // alone. Column 1 is passed to moved because a band of entire rows contains it.
        if (step.rows && a.IsEntireRows()) {
            std::map<int, double> h;
            for (const auto& [row, height] : heights)
                if (const auto to = moved(row, 1))
                    h[to->first] = height;
            // New rows take the height of the row above if it has one of its own: rows inserted at
            // 5:7 copy row 4. The old map is read here, so this must come before h replaces it.
            if (step.insert && heights.count(first - 1))
                for (int r = first; r < first + count; ++r)
                    h[r] = heights[first - 1];
            heights = std::move(h);
            std::set<int> b;
            for (const int row : breaks)
                if (const auto to = moved(row, 1))
                    b.insert(to->first);
            breaks = std::move(b);
        }

        std::map<std::pair<int, int>, int> stored;
        // Cells without a value are left out, since the model holds values only.
        sheet->ForEachCell([&](const CellSnapshot& c) {
            if (!c.value.IsEmpty())
                stored[{c.at.row, c.at.column}] = int(c.value.Number());
        });
        ASSERT_EQ(stored, values) << step.address;
        ASSERT_EQ(sheet->ManualRowBreaks(), breaks) << step.address;
        // The rows checked go past the last filled one, so a height left behind below the moved
        // rows would show.
        for (int r = 1; r <= 45; ++r)
            ASSERT_EQ(sheet->RowHeight(r), heights.count(r) ? heights[r] : sheet->StandardHeight())
                << step.address << " row " << r;
        // The used area must shrink as well as grow, so its corner is worked out afresh from the
        // values after each step.
        int bottom = 0, right = 0;
        for (const auto& [at, v] : values) {
            bottom = std::max(bottom, at.first);
            right = std::max(right, at.second);
        }
        EXPECT_EQ(sheet->UsedArea().bottom, bottom) << step.address;
        EXPECT_EQ(sheet->UsedArea().right, right) << step.address;
    }
}

// An insertion that would push a cell holding a value or a formula off the
// sheet is refused and changes nothing; blank cells, formatted or not, drop off.
TEST_F(WorkbookTest, InsertingNeverPushesNonBlankCellsOffTheSheet)
{
    const QString kRefused = QStringLiteral("Ячейки не вставлены: непустые ячейки сдвинулись бы за край листа");
    // Returns the error's text, or an empty QString if the insertion went through, so one
    // comparison tells both whether it was refused and why.
    const auto refusal = [](const std::function<void()>& insert) {
        try {
            insert();
        } catch (const Error& e) {
            return e.Description();
        }
        return QString();
    };
    R("A2").SetValue("a2");
    // The sheet ends at row 1048576, so this cell has room to move down once. Inserting two rows
    // is refused; inserting one puts it on the last row.
    R("C1048575").SetValue("last but one");
    // A format alone does not make a cell count, so the single-row insert below may push this one
    // off.
    R("D1048576").SetNumberFormat("0.00");
    EXPECT_EQ(refusal([&] { sheet->Rows("2:3").Insert(); }), kRefused);
    EXPECT_EQ(R("A2").Value(), Value("a2"));
    EXPECT_EQ(R("C1048575").Value(), Value("last but one"));

    EXPECT_EQ(refusal([&] { sheet->Rows(2).Insert(); }), QString()) << "one row still fits";
    EXPECT_EQ(R("A3").Value(), Value("a2"));
    EXPECT_EQ(R("C1048576").Value(), Value("last but one"));

    // Only the cells the insertion moves count, formulas as much as values.
    EXPECT_EQ(refusal([&] { R("A5:B5").Insert(xlShiftDown); }), QString());
    // XFD is the last column, so a whole new column would push this formula off. Cells inserted in
    // rows 8 and 9 do not move row 7 and are allowed.
    R("XFD7").SetFormula("=1+1");
    EXPECT_EQ(refusal([&] { sheet->Columns("B").Insert(); }), kRefused);
    EXPECT_EQ(R("XFD7").Formula(), "=1+1");
    EXPECT_EQ(refusal([&] { R("B8:B9").Insert(xlShiftToRight); }), QString());
}

TEST_F(WorkbookTest, CopyTakesValuesFormatsAndMergesToTheDestination)
{
    R("M36").SetValue("line");
    R("M36:Z36").Borders(xlEdgeBottom).SetLineStyle(xlContinuous);
    R("N36:P36").Merge();
    // The block moves 35 rows down and keeps its columns, so N36:P36 must also be merged at
    // N71:P71, columns 14 to 16.
    R("M36:Z36").Copy(R("M71"));
    EXPECT_EQ(R("M71").Value(), Value("line"));
    EXPECT_EQ(R("M71:Z71").Borders(xlEdgeBottom).LineStyle(), xlContinuous);
    EXPECT_TRUE(sheet->Merges().contains(CellRange{71, 14, 71, 16}));
    EXPECT_EQ(R("M36").Value(), Value("line"));

    const auto other = book->AddWorksheet();
    R("M36").Font().SetBold(true);
    R("M36").Copy(other->Cells(1, 1));
    EXPECT_EQ(other->Cells(1, 1).Font().Bold(), true);
}

TEST_F(WorkbookTest, WholeRowsCopyAsTheyStandAndReplaceWhatWasThere)
{
    R("A2").SetValue("head");
    R("XFD3").SetFormula("=A2");
    R("C3").Font().SetBold(true);
    sheet->Rows(3).SetRowHeight(30);
    R("B10").SetValue("stale");
    sheet->Rows(9).SetRowHeight(50);
    sheet->Rows(10).Font().SetItalic(true);

    // Rows 2 and 3 land on rows 9 and 10, seven lower, so the relative reference to A2 becomes A9.
    // The copy replaces the whole rows: the old value in B10, the italic of row 10 and the height
    // of 50 are all gone.
    sheet->RangeAt("2:3").Copy(R("A9"));
    EXPECT_EQ(R("A9").Value(), Value("head"));
    EXPECT_EQ(R("XFD10").Formula(), "=A9");
    EXPECT_TRUE(R("B10").Value().IsEmpty());
    EXPECT_EQ(R("C10").Font().Bold(), true);
    EXPECT_EQ(R("D10").Font().Italic(), false);
    EXPECT_EQ(sheet->Rows(10).RowHeight(), 30);
    EXPECT_EQ(sheet->Rows(9).RowHeight(), sheet->Rows(2).RowHeight());
}

TEST_F(WorkbookTest, CutMovesAndPasteOfFormatsLeavesValues)
{
    R("A1").SetValue("moved");
    R("A1").Font().SetItalic(true);
    // With a destination given, the cut is carried out at once and takes the format away from the
    // source too.
    R("A1").Cut(R("C3"));
    EXPECT_TRUE(R("A1").Value().IsEmpty());
    EXPECT_EQ(R("A1").Font().Italic(), false);
    EXPECT_EQ(R("C3").Value(), Value("moved"));
    EXPECT_EQ(R("C3").Font().Italic(), true);

    // The register's way: copy the row below, paste only its formats.
    sheet->Rows(6).Font().SetBold(true);
    R("A5").SetValue("keep");
    // Without a destination the range waits in copy mode for a paste. Once that mode is switched
    // off nothing is left to paste, so the last PasteSpecial throws.
    sheet->Rows(6).Copy();
    EXPECT_EQ(app->CutCopyMode(), xlCopy);
    sheet->Rows(5).PasteSpecial(xlPasteFormats);
    app->SetCutCopyMode(false);
    EXPECT_EQ(R("A5").Value(), Value("keep"));
    EXPECT_EQ(R("A5").Font().Bold(), true);
    EXPECT_EQ(app->CutCopyMode(), 0);
    EXPECT_THROW(R("A1").PasteSpecial(xlPasteFormats), Error);
}

TEST_F(WorkbookTest, ClearRemovesContentFormatsMergesAndLinks)
{
    R("A1:B1").Merge();
    R("A1").SetValue("x");
    R("A1").Font().SetBold(true);
    R("A2").AddHyperlink("", "'s'!A1", "", "s");
    // Clearing contents takes the values and keeps formats and links; Clear then removes those and
    // the merge.
    R("A1:B2").ClearContents();
    EXPECT_TRUE(R("A1").Value().IsEmpty());
    EXPECT_EQ(R("A1").Font().Bold(), true);
    EXPECT_EQ(sheet->Hyperlinks().size(), 1);
    R("A1:B2").Clear();
    EXPECT_EQ(R("A1").Font().Bold(), false);
    EXPECT_TRUE(sheet->Merges().isEmpty());
    EXPECT_TRUE(sheet->Hyperlinks().isEmpty());
}

TEST_F(WorkbookTest, HyperlinksShowTheirTextInTheLinkStyle)
{
    const Hyperlink h = R("H1").AddHyperlink("", "'список'!A1", "", "список");
    EXPECT_EQ(h.textToDisplay, "список");
    EXPECT_EQ(R("H1").Value(), Value("список"));
    EXPECT_EQ(R("H1").Font().Underline(), xlUnderlineStyleSingle);
    R("D4").SetValue("АБВГ.123456.001");
    R("D4").AddHyperlink("", "'АБВГ.123456.001'!A1");
    EXPECT_EQ(R("D4").Value(), Value("АБВГ.123456.001")) << "a cell with text keeps it";
    R("H1").AddHyperlink("", "'дерево'!A1", "", "дерево");
    EXPECT_EQ(R("H1").Hyperlinks().size(), 1) << "a new link replaces the old one";
    EXPECT_THROW(R("A1").AddHyperlink("", ""), Error);
}

TEST_F(WorkbookTest, LinksKeepTheOrderTheyWereAddedInThroughManyReplacementsAndRemovals)
{
    for (int r = 1; r <= 100; ++r)
        sheet->Cells(r, 1).AddHyperlink("", QStringLiteral("'s'!A%1").arg(r));
    // A replaced link goes to the end of the list, so the even rows now follow all the odd ones.
    // After rows 1 to 69 are removed, the odd rows from 71 come first and the even rows from 70
    // after them.
    for (int r = 2; r <= 100; r += 2)
        sheet->Cells(r, 1).AddHyperlink("", QStringLiteral("'t'!A%1").arg(r));
    R("A1:A69").DeleteHyperlinks();
    QStringList expected;
    for (int r = 71; r <= 99; r += 2)
        expected << QStringLiteral("'s'!A%1").arg(r);
    for (int r = 70; r <= 100; r += 2)
        expected << QStringLiteral("'t'!A%1").arg(r);
    QStringList links;
    for (const Hyperlink& h : sheet->Hyperlinks())
        links << h.subAddress;
    EXPECT_EQ(links, expected);
    EXPECT_TRUE(R("A69").Hyperlinks().isEmpty());
    EXPECT_EQ(R("A70:A71").Hyperlinks().size(), 2);
}

TEST_F(WorkbookTest, RowHeightsInPointsAndColumnWidthsInCharacters)
{
    EXPECT_EQ(sheet->RowHeight(1), Geometry::kDefaultRowHeight);
    EXPECT_DOUBLE_EQ(Geometry::ColumnPoints(8.43), 48);
    EXPECT_DOUBLE_EQ(Geometry::ColumnPoints(2), 14.25);
    EXPECT_DOUBLE_EQ(Geometry::CharactersForPoints(48), 8.43);
    R("A1:B1").SetColumnWidth(2.85);
    EXPECT_EQ(sheet->Columns("A:B").ColumnWidth(), 2.85);
    // Column C still has its default width, and a range of mixed widths has no single answer.
    EXPECT_EQ(sheet->Columns("A:C").ColumnWidth(), std::nullopt);
    sheet->Rows("2:3").SetRowHeight(25.5);
    EXPECT_EQ(sheet->Rows("2:3").RowHeight(), 25.5);
    // One default row of 15 points and two of 25.5 lie above row 4, which makes 66.
    EXPECT_DOUBLE_EQ(R("A4").Top(), 15 + 25.5 * 2);
    EXPECT_DOUBLE_EQ(R("C1").Left(), Geometry::ColumnPoints(2.85) * 2);
    EXPECT_DOUBLE_EQ(R("A2:A3").Height(), 51);
    EXPECT_THROW(R("A1").SetRowHeight(410), Error);
    EXPECT_THROW(R("A1").SetColumnWidth(256), Error);
}

TEST_F(WorkbookTest, AutoFitSizesRowsAndColumnsToTheirText)
{
    R("A1").SetValue("a much longer text than fits");
    sheet->Columns("A").AutoFit();
    EXPECT_GT(sheet->ColumnWidth(1), 8.43);
    sheet->SetColumnWidth(2, 20);
    R("B2").SetWrapText(true);
    R("B2").SetValue("line one\nline two\nline three");
    sheet->Rows(2).AutoFit();
    // Three lines of 15 points each make 45.
    EXPECT_EQ(sheet->RowHeight(2), 45);
    R("B3").SetValue("one\ntwo");
    sheet->Rows(3).AutoFit();
    EXPECT_EQ(sheet->RowHeight(3), 15) << "without wrapping a line feed makes no second line";
    // Fitting is for whole rows or columns; a single cell is refused.
    EXPECT_THROW(R("A1").AutoFit(), Error);
}

TEST_F(WorkbookTest, AddressesAreReadAsTheSheetWritesThem)
{
    // Spaces are dropped around an address but not inside it, letter case is ignored and corners
    // are put in order, so b2:A1 reads as A1:B2. XFD1048576 is the last cell, and one column or
    // row further is refused. A column letter with a bare $ after it reads as the whole column.
    const struct {
        const char* text;
        const char* area; // nullptr: no address
    } cases[] = {
        {" b2:A1 ", "$A$1:$B$2"},       {"$C$3", "$C$3"}, {"3:5", "$3:$5"}, {"F:o", "$F:$O"},
        {"XFD1048576", "$XFD$1048576"}, {"5", nullptr},   {"A1:", nullptr}, {":A1", nullptr},
        {"A1:B2:C3", nullptr},          {"A$", "$A:$A"},  {"A0", nullptr},  {"XFE1", nullptr},
        {"A1048577", nullptr},          {"A 1", nullptr}, {"Я1", nullptr},  {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.area)
            EXPECT_EQ(sheet->RangeAt(text).Address(), c.area) << c.text;
        else
            EXPECT_THROW(sheet->RangeAt(text), Error) << c.text;
    }
}
