/*
 * Covers what belongs to a sheet's page and its view: print settings, the print area, page breaks
 * and the active window. The tests set values through PageSetup, Worksheet or WindowView and read
 * them back, often through another object, to show that both see the same state. Edits to rows and
 * columns must carry the print area along, and refused settings must leave the earlier ones in
 * force.
 */
#include <functional>

#include "WorkbookFixture.h"

using namespace wb;

TEST_F(WorkbookTest, PageSetupKeepsValidSettingsAndRefusesOthers)
{
    PageSetup& p = sheet->GetPageSetup();
    p.SetPrintArea("$A:$Z");
    p.SetLeftMargin(0);
    p.SetTopMargin(0);
    p.SetCenterHorizontally(true);
    p.SetOrientation(xlLandscape);
    p.SetPaperSize(xlPaperA3);
    p.SetPrintQuality(600);
    p.SetZoom(100);
    EXPECT_EQ(p.PrintArea(), "$A:$Z");
    EXPECT_EQ(p.LeftMargin(), 0);
    EXPECT_TRUE(p.CenterHorizontally());
    EXPECT_EQ(p.Orientation(), xlLandscape);
    EXPECT_EQ(p.PaperSize(), xlPaperA3);
    EXPECT_THROW(p.SetPrintArea("not an area"), Error);
    EXPECT_THROW(p.SetZoom(5), Error);
    EXPECT_THROW(p.SetPaperSize(999), Error);
    EXPECT_THROW(p.SetLeftMargin(-1), Error);
    EXPECT_EQ(p.PrintArea(), "$A:$Z");
    EXPECT_EQ(p.Zoom(), 100);
}

TEST_F(WorkbookTest, ThePrintAreaFollowsInsertedAndDeletedLines)
{
    // Lines inserted inside an area widen it, at its first line they move it, and past its last
    // line they leave it alone: two rows put in at 3 turn rows 1 to 10 into 1 to 12. An area of
    // whole columns is not changed by row edits.
    const struct {
        const char* area;
        std::function<void(Worksheet&)> change;
        const char* after;
    } cases[] = {
        {"$A$1:$E$10", [](Worksheet& s) { s.Rows("3:4").Insert(); }, "$A$1:$E$12"},
        {"A1:E10", [](Worksheet& s) { s.Rows(1).Insert(); }, "$A$2:$E$11"},
        {"$A$1:$E$10", [](Worksheet& s) { s.Rows("11").Insert(); }, "$A$1:$E$10"},
        {"$A$1:$E$10", [](Worksheet& s) { s.Columns("B:C").Delete(); }, "$A$1:$C$10"},
        {"$B$2:$E$10", [](Worksheet& s) { s.Columns("A").Insert(); }, "$C$2:$F$10"},
        {"$A$1:$E$10", [](Worksheet& s) { s.Rows("1:10").Delete(); }, ""},
        {"$A:$Z", [](Worksheet& s) { s.Rows("2:5").Delete(); }, "$A:$Z"},
        {"$A:$Z", [](Worksheet& s) { s.Columns("A").Insert(); }, "$B:$AA"},
        // Cells shifted in part of the sheet move only areas lying inside it.
        {"$C$3:$D$4", [](Worksheet& s) { s.RangeAt("C1:D1").Insert(xlShiftDown); }, "$C$4:$D$5"},
        {"$A$3:$D$4", [](Worksheet& s) { s.RangeAt("C1:D1").Insert(xlShiftDown); }, "$A$3:$D$4"},
    };
    for (const auto& c : cases) {
        // A new sheet for each case keeps one case's shifted lines out of the next.
        const auto s = book->AddWorksheet();
        s->GetPageSetup().SetPrintArea(c.area);
        c.change(*s);
        EXPECT_EQ(s->GetPageSetup().PrintArea(), c.after)
            << c.area << " became " << s->GetPageSetup().PrintArea().toStdString();
    }
}

TEST_F(WorkbookTest, PageBreaksFollowTheRowsAndCanBeMoved)
{
    PageSetup& p = sheet->GetPageSetup();
    p.SetTopMargin(0);
    p.SetBottomMargin(0);
    p.SetPrintArea("$A:$Z");
    // With no top or bottom margin, 35 rows take 840 points and a 36th would need 864. The 105
    // rows therefore fill three pages, which gives two breaks, before rows 36 and 71.
    sheet->Rows("1:105").SetRowHeight(24);
    R("A105").SetValue("end");
    // 841.89 points of A4 hold 35 rows of 24 points.
    QList<PageBreak> breaks = sheet->HPageBreaks();
    ASSERT_EQ(breaks.size(), 2);
    EXPECT_EQ(breaks[0].row, 36);
    EXPECT_FALSE(breaks[0].manual);

    // Breaks are numbered from 1 here but from 0 in the list. The page after the moved break is
    // counted anew from row 30, so the next break falls at 30 + 35 = 65.
    sheet->SetHPageBreakLocation(1, 30);
    breaks = sheet->HPageBreaks();
    EXPECT_EQ(breaks[0].row, 30);
    EXPECT_TRUE(breaks[0].manual);
    EXPECT_EQ(breaks[1].row, 65);

    // Without the manual break the automatic one returns to its old place.
    sheet->DragOffHPageBreak(1);
    EXPECT_EQ(sheet->HPageBreaks()[0].row, 36);
    EXPECT_THROW(sheet->SetHPageBreakLocation(9, 40), Error);
}

TEST_F(WorkbookTest, TheActiveWindowShowsTheActiveSheetsView)
{
    WindowView& w = app->ActiveWindow();
    w.SetScrollRow(1);
    w.SetScrollColumn(1);
    w.SetZoom(75);
    w.SetFreezePanes(false);
    // The split is set while the panes are loose; freezing them then turns the six rows above it
    // into the frozen rows.
    w.SetSplitRow(6);
    w.SetSplitColumn(0);
    w.SetFreezePanes(true);
    w.SetDisplayZeros(false);
    w.SetDisplayGridlines(false);
    w.SetView(xlPageBreakPreview);
    R("A1").Select();
    EXPECT_EQ(sheet->View().FrozenRows(), 6);
    EXPECT_EQ(sheet->View().FrozenColumns(), 0);
    EXPECT_EQ(sheet->View().Zoom(), 75);
    EXPECT_FALSE(sheet->View().DisplayZeros());
    EXPECT_EQ(sheet->View().View(), xlPageBreakPreview);
    EXPECT_EQ(sheet->View().Selection(), (CellRange{1, 1, 1, 1}));
    EXPECT_THROW(w.SetZoom(500), Error);
    w.SmallScroll();
    EXPECT_EQ(sheet->View().Repaints(), 1);

    const auto other = book->AddWorksheet(nullptr, sheet.get());
    // The addresses are compared because the active window is the active sheet's own view. Adding
    // a sheet activates it, so w is no longer the active window.
    EXPECT_EQ(&app->ActiveWindow(), &other->View());
    EXPECT_THROW(R("A1").Select(), Error) << "only the active sheet can select";
    sheet->Activate();
    EXPECT_EQ(app->ActiveWindow().Zoom(), 75);
}
