/*
 * Drives FlexGrid to pin down how rows keep or lose their text and formats, how sizes are stored
 * and drawn, when cells merge and when signals fire. Formats are set and read through the current
 * cell, so a test moves it with SetRow and SetCol first, while texts are addressed directly by row
 * and column. RowHeight and ColWidth work in twips, whereas Qt's own rowHeight gives the drawn
 * pixels. Tests that grab images or send mouse events first show the grid and wait until it is
 * exposed.
 */
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"

// The quantity grid as the specification window sets it up: sixteen
// columns, six fixed rows drawn no lower than 380, 36 rows.
class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(700, 500);
        grid.SetCols(16);
        grid.SetRows(36);
        grid.SetFixedRows(6);
        grid.SetRowHeightMin(380);
        const double widths[] = {340, 340, 440, 2300, 2470, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 1200};
        for (int c = 0; c < 16; ++c)
            grid.SetColWidth(c, widths[c]);
        const double heights[] = {320, 380, 230, 230, 230, 900};
        for (int r = 0; r < 6; ++r)
            grid.SetRowHeight(r, heights[r]);
    }

    // Current cell (row, col) with every format set.
    void FormatCell(int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.SetCellAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid.SetCellBackColor(QColor(1, 2, 3));
        grid.SetCellForeColor(QColor(255, 0, 0));
        grid.SetCellFontSize(15);
        grid.SetCellFontBold(true);
        grid.SetCellFontUnderline(true);
    }

    // Takes the back colour alone as the sign of FormatCell's formats. It leaves (row, col) as the
    // current cell, which callers use to read further formats of the same cell.
    bool Formatted(int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.CellBackColor() == QColor(1, 2, 3);
    }

    FlexGrid grid;
};

TEST_F(FlexGridTest, RowsCutAndAddedAgainComeBackEmptyWithoutTheirFormats)
{
    grid.SetTextMatrix(6, 3, QStringLiteral("keeps"));
    grid.SetTextMatrix(20, 3, QStringLiteral("goes"));
    grid.SetRowHeight(20, 900);
    grid.SetMergeRow(20, true);
    FormatCell(20, 4);
    FormatCell(6, 4);

    // Seven rows leave row 6 as the last one, so row 20 goes with its text, format, height and
    // merge mark, while row 6 keeps its own.
    grid.SetRows(7);
    grid.SetRows(36);

    EXPECT_EQ(grid.Rows(), 36);
    EXPECT_EQ(grid.TextMatrix(6, 3), QStringLiteral("keeps"));
    EXPECT_TRUE(Formatted(6, 4));
    EXPECT_EQ(grid.TextMatrix(20, 3), QString());
    EXPECT_FALSE(Formatted(20, 4));
    // The current cell is still (20, 4) from the Formatted call above, so these getters read the
    // row that was added again and must give the grid's defaults.
    EXPECT_EQ(grid.CellFontSize(), grid.font().pointSizeF());
    EXPECT_FALSE(grid.CellFontBold());
    EXPECT_EQ(grid.CellAlignment(), grid.ColAlignment(4));
    // A row without a height of its own reads back the minimum after a trip through whole pixels,
    // unlike a row whose height was set, which reads back exactly.
    EXPECT_EQ(grid.RowHeight(20), Twips::FromPixels(Twips::ToPixels(380)));
    EXPECT_FALSE(grid.MergeRow(20));
}

TEST_F(FlexGridTest, AddItemInsertsBeforeTheRowAndMovesItDownWithItsFormats)
{
    grid.SetTextMatrix(34, 0, QStringLiteral("old 34"));
    grid.SetTextMatrix(35, 0, QStringLiteral("old 35"));
    grid.SetRowHeight(34, 900);
    FormatCell(34, 2);

    // Tabs part the text into columns from 0, and two in a row skip one: "A4" lands in column 0
    // and "7" in column 2. The old row 34 becomes 35 and takes its height of 900 and its format
    // along, so the new row 34 must start unformatted.
    grid.AddItem(QStringLiteral("A4\t\t7"), 34);

    EXPECT_EQ(grid.Rows(), 37);
    EXPECT_EQ(grid.TextMatrix(34, 0), QStringLiteral("A4"));
    EXPECT_EQ(grid.TextMatrix(34, 2), QStringLiteral("7"));
    EXPECT_EQ(grid.TextMatrix(35, 0), QStringLiteral("old 34"));
    EXPECT_EQ(grid.TextMatrix(36, 0), QStringLiteral("old 35"));
    EXPECT_EQ(grid.RowHeight(35), 900);
    EXPECT_TRUE(Formatted(35, 2));
    EXPECT_FALSE(Formatted(34, 2));

    // Without a row number the item goes to the end, here as row 37 of 38. Removing row 34 then
    // brings the count back to 37 and "old 34" back to its place.
    grid.AddItem(QStringLiteral("last"));
    EXPECT_EQ(grid.TextMatrix(37, 0), QStringLiteral("last"));
    grid.RemoveItem(34);
    EXPECT_EQ(grid.TextMatrix(34, 0), QStringLiteral("old 34"));
    EXPECT_EQ(grid.Rows(), 37);
}

TEST_F(FlexGridTest, RowsAreDrawnNoLowerThanTheMinimumAndReadAsSet)
{
    // 230 lies below the minimum of 380 and 1200 above it, so only the first row is drawn higher
    // than it was set; both read back as given.
    grid.SetRowHeight(10, 230);
    grid.SetRowHeight(11, 1200);
    EXPECT_EQ(grid.RowHeight(10), 230);
    EXPECT_EQ(grid.rowHeight(10), Twips::ToPixels(380));
    EXPECT_EQ(grid.RowHeight(11), 1200);
    EXPECT_EQ(grid.rowHeight(11), Twips::ToPixels(1200));
    // The fixed rows as set: 320, 380, 230, 230, 230 and 900 read back.
    EXPECT_EQ(grid.RowHeight(0), 320);
    EXPECT_EQ(grid.RowHeight(5), 900);

    // The minimum limits the drawing and does not overwrite the stored height, so lifting it
    // brings row 10 down to its 230.
    grid.SetRowHeightMin(0);
    EXPECT_EQ(grid.rowHeight(10), Twips::ToPixels(230));
}

TEST_F(FlexGridTest, ColumnsReadTheirWidthsAsSetAndZeroHidesOne)
{
    double sum = 0;
    for (int c = 0; c < 16; ++c)
        sum += grid.ColWidth(c);
    // 340 + 340 + 440 + 2300 + 2470 + 10 * 500 + 1200 = 12090. The sum is exact only if widths are
    // kept in twips and not read back from rounded pixels.
    EXPECT_EQ(sum, 12090);
    grid.SetColWidth(7, 0);
    EXPECT_TRUE(grid.isColumnHidden(7));
    EXPECT_EQ(grid.ColWidth(7), 0);
    // CellWidth answers for the column of the current cell, here column 3 with its 2300.
    grid.SetRow(10);
    grid.SetCol(3);
    EXPECT_EQ(grid.CellWidth(), 2300);
}

TEST_F(FlexGridTest, EqualNeighboursMergeOnlyInMarkedRowsTheModeAllows)
{
    struct Case {
        const char* name;
        FlexGrid::Merge mode;
        int row;
        bool bMarked;
        // Each rectangle counts in cells: x is the first column, y the row, then the number of
        // columns and rows. {5, 0, 4, 1} covers columns 5 to 8 of row 0.
        QList<QRect> spans; // of (row, 5) and (row, 9)
    };
    const Case cases[] = {
        {"fixed row, fixed only", FlexGrid::Merge::FixedOnly, 0, true, {{5, 0, 4, 1}, {9, 0, 6, 1}}},
        {"fixed row not marked", FlexGrid::Merge::FixedOnly, 0, false, {{5, 0, 1, 1}, {9, 0, 1, 1}}},
        {"body row, fixed only", FlexGrid::Merge::FixedOnly, 10, true, {{5, 10, 1, 1}, {9, 10, 1, 1}}},
        {"body row, free", FlexGrid::Merge::Free, 10, true, {{5, 10, 4, 1}, {9, 10, 6, 1}}},
        {"never", FlexGrid::Merge::Never, 0, true, {{5, 0, 1, 1}, {9, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case keeps the merge marks and texts of one from reaching the
        // next.
        FlexGrid g;
        g.SetCols(16);
        g.SetRows(36);
        g.SetFixedRows(6);
        g.SetMergeCells(c.mode);
        g.SetMergeRow(c.row, c.bMarked);
        const QStringList caption = {QStringLiteral("Формат"), QStringLiteral("Зона"), QStringLiteral("Поз."),
                                     QStringLiteral("Обозначение"), QStringLiteral("Наименование")};
        for (int col = 0; col < 5; ++col)
            g.SetTextMatrix(c.row, col, caption[col]);
        for (int col = 5; col <= 8; ++col)
            g.SetTextMatrix(c.row, col, QStringLiteral("Кол. на исполн."));
        // A single space counts as text, so columns 9 to 14 form a run of six equal cells. Column
        // 15 gets no text at all and must stay alone.
        for (int col = 9; col <= 14; ++col)
            g.SetTextMatrix(c.row, col, QStringLiteral(" "));
        EXPECT_EQ(g.MergedRange(c.row, 5), c.spans[0]);
        // Asking from the last cell of a run must give the same range as asking from its first;
        // where nothing merges, column 8 gives just itself.
        EXPECT_EQ(g.MergedRange(c.row, 8), c.spans[0].width() > 1 ? c.spans[0] : QRect(8, c.row, 1, 1));
        EXPECT_EQ(g.MergedRange(c.row, 9), c.spans[1]);
        EXPECT_EQ(g.MergedRange(c.row, 3), QRect(3, c.row, 1, 1));
        // Empty neighbours never merge.
        EXPECT_EQ(g.MergedRange(c.row, 15), QRect(15, c.row, 1, 1));
    }
}

TEST_F(FlexGridTest, AMergedRowFollowsItsTexts)
{
    grid.SetMergeCells(FlexGrid::Merge::Free);
    grid.SetMergeRow(12, true);
    const QString sHeading = QStringLiteral("Устанавливают при электромонтаже");
    grid.SetTextMatrix(12, 3, sHeading);
    grid.SetTextMatrix(12, 4, sHeading);
    EXPECT_EQ(grid.MergedRange(12, 4), QRect(3, 12, 2, 1));

    // Ranges follow the texts as they are now: changing one of the two equal cells parts them
    // without the row being marked again.
    grid.SetTextMatrix(12, 4, QStringLiteral("другое"));
    EXPECT_EQ(grid.MergedRange(12, 3), QRect(3, 12, 1, 1));
    EXPECT_EQ(grid.MergedRange(12, 4), QRect(4, 12, 1, 1));

    // Columns 4 and 5 now hold the same text, so asking from 5 gives a range that starts at 4.
    grid.SetTextMatrix(12, 5, QStringLiteral("другое"));
    EXPECT_EQ(grid.MergedRange(12, 5), QRect(4, 12, 2, 1));
    grid.SetMergeRow(12, false);
    EXPECT_EQ(grid.MergedRange(12, 5), QRect(5, 12, 1, 1));
}

TEST_F(FlexGridTest, FormattingTheCurrentCellChangesNoOther)
{
    FormatCell(10, 3);
    grid.SetCellBorder(Qt::white, 0, 0, 1, 0);
    EXPECT_EQ(grid.CellAlignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(grid.CellForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(grid.CellFontSize(), 15);
    EXPECT_TRUE(grid.CellFontBold());
    EXPECT_TRUE(grid.CellFontUnderline());

    // The points hold column, then row: the neighbours to the left, right, above and below (10,
    // 3), where a format spilling over would show first.
    for (const QPoint& other : {QPoint(2, 10), QPoint(4, 10), QPoint(3, 9), QPoint(3, 11)}) {
        SCOPED_TRACE(testing::Message() << other.y() << "," << other.x());
        grid.SetRow(other.y());
        grid.SetCol(other.x());
        EXPECT_EQ(grid.CellBackColor(), grid.BackColor());
        EXPECT_EQ(grid.CellForeColor(), grid.ForeColor());
        EXPECT_EQ(grid.CellAlignment(), grid.ColAlignment(other.x()));
        EXPECT_FALSE(grid.CellFontBold());
        EXPECT_FALSE(grid.CellFontUnderline());
        EXPECT_EQ(grid.TextMatrix(other.y(), other.x()), QString());
    }
}

TEST_F(FlexGridTest, ScrollingLeavesTheFixedRowsAndTheChildPicturesInPlace)
{
    PictureBox caption(&grid);
    // 10890 is the sum of the first fifteen column widths, which puts the picture over the last
    // column.
    Twips::Move(&caption, 10890, 0, 1190, 730);
    caption.SetBackColor(QColor(240, 246, 248));
    caption.Print(QStringLiteral("Примечание"));
    for (int r = 0; r < 36; ++r)
        grid.SetTextMatrix(r, 3, QStringLiteral("строка ") + QString::number(r));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The head less the scroll bar beside it, whose slider moves.
    const QRect head(0, 0, grid.viewport()->width(), Twips::ToPixels(4 * 380 + 900));
    // Taken before scrolling and compared pixel by pixel afterwards, so the rows' numbered texts
    // would give away a head that had moved.
    const QImage before = grid.grab(head).toImage();
    const QPoint placed = caption.pos();

    grid.SetTopRow(20);
    QApplication::processEvents();

    EXPECT_EQ(grid.TopRow(), 20);
    // Qt's own lookup at the top edge of the viewport must agree with TopRow.
    EXPECT_EQ(grid.rowAt(0), 20);
    EXPECT_EQ(caption.pos(), placed);
    EXPECT_EQ(Twips::Left(&caption), 10890);
    EXPECT_TRUE(grid.grab(head).toImage() == before);
}

TEST_F(FlexGridTest, TheCurrentCellSignalsEachChangeByCodeOrUser)
{
    QSignalSpy changes(&grid, &FlexGrid::RowColChange);
    QSignalSpy after(&grid, &FlexGrid::AfterRowColChange);
    grid.SetRow(7);
    // Setting the row it already has is no change and must not signal again.
    grid.SetRow(7);
    EXPECT_EQ(changes.count(), 1);
    ASSERT_EQ(after.count(), 1);
    // The signal carries the cell left and then the cell entered: from (1, 0), where the grid
    // starts, to (7, 0).
    EXPECT_EQ(after[0], (QList<QVariant>{1, 0, 7, 0}));
    grid.SetCol(3);
    EXPECT_EQ(changes.count(), 2);

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy presses(&grid, &FlexGrid::MouseDown);
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    const QRect cell = grid.visualRect(grid.model()->index(9, 4));
    QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, cell.center());
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].toInt(), 2);
    EXPECT_EQ(presses[0][1].toInt(), 1);
    // The position is reported relative to the whole grid and in twips, so the viewport point is
    // mapped to the grid before it is converted.
    const QPoint onGrid = grid.viewport()->mapTo(&grid, cell.center());
    EXPECT_EQ(presses[0][2].toDouble(), Twips::FromPixels(onGrid.x()));
    EXPECT_EQ(presses[0][3].toDouble(), Twips::FromPixels(onGrid.y()));
    // A right press is reported, with 2 for the button and 1 for Shift, but leaves the current
    // cell where it was.
    EXPECT_EQ(grid.Row(), 7);
    EXPECT_EQ(changes.count(), 2);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 9);
    EXPECT_EQ(grid.Col(), 4);
    // Going from (7, 3) to (9, 4) changes both row and column, yet one click counts as one change.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 10);
    EXPECT_EQ(changes.count(), 4);
    // Let go, or the next test's clicks come with the right button held.
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, cell.center());
}
