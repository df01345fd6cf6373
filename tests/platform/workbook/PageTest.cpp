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

TEST_F(WorkbookTest, PageBreaksFollowTheRowsAndCanBeMoved)
{
    PageSetup& p = sheet->GetPageSetup();
    p.SetTopMargin(0);
    p.SetBottomMargin(0);
    p.SetPrintArea("$A:$Z");
    sheet->Rows("1:105").SetRowHeight(24);
    R("A105").SetValue("end");
    // 841.89 points of A4 hold 35 rows of 24 points.
    QList<PageBreak> breaks = sheet->HPageBreaks();
    ASSERT_EQ(breaks.size(), 2);
    EXPECT_EQ(breaks[0].row, 36);
    EXPECT_FALSE(breaks[0].manual);

    sheet->SetHPageBreakLocation(1, 30);
    breaks = sheet->HPageBreaks();
    EXPECT_EQ(breaks[0].row, 30);
    EXPECT_TRUE(breaks[0].manual);
    EXPECT_EQ(breaks[1].row, 65);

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

    const auto other = book->AddWorksheet(nullptr, sheet.get());
    EXPECT_EQ(&app->ActiveWindow(), &other->View());
    EXPECT_THROW(R("A1").Select(), Error) << "only the active sheet can select";
    sheet->Activate();
    EXPECT_EQ(app->ActiveWindow().Zoom(), 75);
}
