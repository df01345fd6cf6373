/*
 * Fills cells with texts of known size and alignment, runs TextClearOfLines over the sheet and
 * checks the font, alignment, indent and wrapping that come out. The first test covers the ways a
 * text can be fitted, the second ties the least size to the print zoom, and the third shows that
 * the displayed text counts rather than the stored value. Column widths are set before the call
 * because they decide what fits.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

namespace {

// How a text's size comes out against the least size at the zoom.
enum class SizeAfter { Same, Least, Smaller, BelowLeast };

// Cells of a formed page before and after their texts are kept clear of
// the lines and made at least the least size (10.5 points of Arial at
// zoom 100): the text, how it stands, and how it stands afterwards.
TEST_F(QuorelTest, TextsOfFormedPagesAreSetInCentredOrMadeSmallerToClearTheirLines)
{
    const struct {
        const char* name;
        const char* cells;
        Value value;
        int orientation, horizontal, vertical;
        bool wrap;
        double size;
        // afterwards
        int horizontalAfter, verticalAfter, indent;
        const char* face;
        // Least can also be larger than the size given: the texts of 7 and of 10 points both go up
        // to 10.5.
        SizeAfter sizeAfter;
        bool wrapAfter;
    } cases[] = {
        {"a text at the left is set in and off the bottom line", "A1", "Деталь", 0, xlLeft, xlBottom, false, 12, xlLeft,
         xlCenter, 1, "Arial", SizeAfter::Same, false},
        {"a text at the right too", "B1", "ИЗ-77", 0, xlRight, xlBottom, false, 12, xlRight, xlCenter, 1, "Arial",
         SizeAfter::Same, false},
        {"a number of no alignment at the right", "C1", 125.0, 0, xlGeneral, xlTop, false, 12, xlRight, xlTop, 1,
         "Arial", SizeAfter::Same, false},
        {"a centred text that fits stays", "D1:E1", "Деталь", 0, xlCenter, xlCenter, false, 12, xlCenter, xlCenter, 0,
         "Arial", SizeAfter::Same, false},
        {"a small caption is raised to the least size", "A2", "Лит.", 0, xlCenter, xlCenter, false, 7, xlCenter,
         xlCenter, 0, "Arial", SizeAfter::Least, false},
        {"a long text that fits at a smaller size keeps its face", "B2", "АБВГ.3013", 0, xlCenter, xlCenter, false, 14,
         xlCenter, xlCenter, 0, "Arial", SizeAfter::Smaller, false},
        {"one too long at the least size takes the narrow face", "C2", "Подп. и дата", 0, xlCenter, xlCenter, false, 10,
         xlCenter, xlCenter, 0, "Arial Narrow", SizeAfter::Least, false},
        {"one too long even so is made smaller still", "A3", "АБВГ.301318.001", 0, xlCenter, xlCenter, false, 12,
         xlCenter, xlCenter, 0, "Arial Narrow", SizeAfter::BelowLeast, false},
        {"one too long to be set in is centred", "D2", "АБВГ.301318.001", 0, xlLeft, xlCenter, false, 12, xlCenter,
         xlCenter, 0, "Arial Narrow", SizeAfter::BelowLeast, false},
        {"one with blanks is broken into lines where the cell is deep enough", "B3", "Втулка опорная", 0, xlLeft,
         xlCenter, false, 12, xlLeft, xlCenter, 1, "Arial", SizeAfter::Smaller, true},
        {"a turned text at its cell's end is centred along it", "C3:C6", "Инв. № подл.", 90, xlCenter, xlBottom, false,
         12, xlCenter, xlCenter, 0, "Arial", SizeAfter::Same, false},
        {"a wrapped text is made smaller to break at its words", "D3:E3", "Крышка корпуса подшипника в сборе", 0,
         xlCenter, xlCenter, true, 12, xlCenter, xlCenter, 0, "Arial", SizeAfter::Smaller, true},
    };
    // Several cases expect "Arial Narrow", which cannot come out where the face is not installed.
    if (clsQuorel::NarrowFace("Arial").isEmpty())
        GTEST_SKIP() << "no narrow face of Arial on this machine";
    // With every column equally wide, the length and size of a text decide whether it fits; only
    // D1:E1 and D3:E3 have two columns to use.
    for (int c = 1; c <= 5; ++c)
        sheet->SetColumnWidth(c, 10);
    // The deeper rows leave B3 room for two lines and give the turned text in C3:C6 four rows of
    // 30 to run along.
    for (int r = 3; r <= 6; ++r)
        sheet->SetRowHeight(r, 30);
    // All cases are set up before the one call that treats the whole sheet, so their cells must
    // not overlap; a new case needs cells of its own.
    for (const auto& c : cases) {
        Range cell = R(QString::fromLatin1(c.cells));
        cell.Merge();
        cell.SetValue(c.value);
        cell.SetOrientation(c.orientation);
        cell.SetHorizontalAlignment(c.horizontal);
        cell.SetVerticalAlignment(c.vertical);
        cell.SetWrapText(c.wrap);
        cell.Font().SetName("Arial");
        cell.Font().SetSize(c.size);
    }

    clsQuorel::TextClearOfLines(*sheet, 5, 100);

    constexpr double kLeast = 10.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In a merged area the first cell holds the text and its format, so D1:E1 is read at D1.
        const Range cell = R(QString::fromLatin1(c.cells)).Cells(1, 1);
        EXPECT_EQ(cell.HorizontalAlignment(), c.horizontalAfter);
        EXPECT_EQ(cell.VerticalAlignment(), c.verticalAfter);
        EXPECT_EQ(cell.IndentLevel(), c.indent);
        const QString sFace = cell.Font().Name().value_or(QString());
        EXPECT_EQ(sFace, QString::fromLatin1(c.face));
        EXPECT_EQ(cell.WrapText(), c.wrapAfter);
        const double dSize = cell.Font().Size().value_or(0);
        switch (c.sizeAfter) {
        case SizeAfter::Same: EXPECT_EQ(dSize, c.size); break;
        case SizeAfter::Least: EXPECT_EQ(dSize, kLeast); break;
        // The least size itself counts as smaller: the text of 14 points may come out anywhere
        // from 10.5 to just under 14.
        case SizeAfter::Smaller: EXPECT_TRUE(dSize >= kLeast && dSize < c.size) << dSize; break;
        // Expected only together with the narrow face, which is tried at the least size before the
        // text goes below it.
        case SizeAfter::BelowLeast: EXPECT_LT(dSize, kLeast); break;
        }
        // Wrapped and turned texts are left out, since the width of the text on one line is not
        // what limits them.
        if (!c.wrapAfter && c.orientation == 0) {
            // Three points each side of the printed cell.
            double dWidth = 0;
            // For D1:E1 the area runs over columns 4 and 5 and both widths are added; an unmerged
            // cell gives its own column alone.
            const CellRange area = sheet->MergeAreaOf(cell.Row(), cell.Column());
            for (int col = area.left; col <= area.right; ++col)
                dWidth += Geometry::PrintedColumnPoints(sheet->ColumnWidth(col));
            // SheetTextPoints measures at SheetFontSize of the face, so the result is scaled to
            // the size the cell ended with. The 6 is the two margins of three points together.
            EXPECT_LE(clsQuorel::SheetTextPoints(cell.Text().value_or(QString()), sFace) * dSize
                          / clsQuorel::SheetFontSize(sFace),
                      dWidth - 6);
        }
    }
}

// The least size follows the zoom the pages print at: at half size the
// capitals of twice the points print as high.
TEST_F(QuorelTest, TheLeastSizeOfTheTextsFollowsThePrintZoom)
{
    for (const int nZoom : {100, 94, 50}) {
        SCOPED_TRACE(nZoom);
        Range cell = sheet->Cells(1, 1);
        // Wide enough that the width does not hold the size down, which leaves the zoom alone to
        // decide it.
        sheet->SetColumnWidth(1, 60);
        cell.SetValue("Лит.");
        cell.SetHorizontalAlignment(xlCenter);
        cell.Font().SetName("Arial");
        // Set back to 7 in each pass, because the same cell still has the size raised for the zoom
        // before.
        cell.Font().SetSize(7);
        clsQuorel::TextClearOfLines(*sheet, 1, nZoom);
        const double dSize = cell.Font().Size().value_or(0);
        // Height of the capitals on paper in millimetres: points times 25.4 / 72, times the zoom,
        // times the share of the size that capitals take. Before that share, 10.5 points at zoom
        // 100 and 21 points at zoom 50 both give 3.70 mm.
        const double dCapitals = dSize * 25.4 / 72 * nZoom / 100 * clsQuorel::SheetCapitalShare("Arial");
        EXPECT_GE(dCapitals, 2.5);
        // Half a point less must fall short of 2.5 mm, so the size is no larger than needed.
        EXPECT_LT(dCapitals - 0.5 * 25.4 / 72 * nZoom / 100 * clsQuorel::SheetCapitalShare("Arial"), 2.5);
    }
}

// What a cell shows decides, not what it stores: its number format, a zero
// the sheet does not show, characters set in a font of their own.
TEST_F(QuorelTest, TextsAreKeptClearAsTheCellsShowThem)
{
    const struct {
        const char* name;
        Value value;
        const char* numberFormat;
        double size, charactersSize; // charactersSize 0: no characters of their own
        // afterwards
        int indent;
        bool smaller;
    } cases[] = {
        {"a number shown long is made smaller and centred", 1.0, "0.0000000000", 12, 0, 0, true},
        {"a zero not shown is left as it stands", 0.0, "General", 12, 0, 0, false},
        {"a text whose characters are small enough keeps their size", "Ось", "General", 26, 11, 1, false},
        {"the same text in the cell's size is made smaller", "Ось", "General", 26, 0, 1, true},
    };
    // Holds for the whole sheet, but only the second case has a zero. It then shows nothing, so
    // its size must stay 12 and no indent be added.
    sheet->View().SetDisplayZeros(false);
    // Narrow enough that the 1 with its many decimals does not fit at 12 points, though the stored
    // value is a single digit.
    sheet->SetColumnWidth(1, 8);
    int row = 1;
    for (const auto& c : cases) {
        Range cell = sheet->Cells(row++, 1);
        cell.SetValue(c.value);
        cell.SetNumberFormat(QString::fromLatin1(c.numberFormat));
        cell.SetHorizontalAlignment(xlLeft);
        cell.Font().SetName("Arial");
        cell.Font().SetSize(c.size);
        // Comes after the cell's own size, which would otherwise cover the characters again. The
        // run starts at 1 and spans the whole text.
        if (c.charactersSize != 0)
            cell.CharactersFont(1, int(cell.Text().value_or(QString()).size())).SetSize(c.charactersSize);
    }

    clsQuorel::TextClearOfLines(*sheet, 1, 100);

    // Both loops count rows alike, so each case finds the cell it filled.
    row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Range cell = sheet->Cells(row++, 1);
        // Where the characters have their own size over the whole text, the cell's font answers
        // with that size: the third case expects 11, not the 26 set on the cell.
        const double dBefore = c.charactersSize != 0 ? c.charactersSize : c.size;
        EXPECT_EQ(cell.IndentLevel(), c.indent);
        if (c.smaller)
            EXPECT_LT(cell.Font().Size().value_or(0), dBefore);
        else
            EXPECT_EQ(cell.Font().Size(), dBefore);
    }
}

} // namespace
