/*
 * Drives a document object's sheet and application operations in a running spreadsheet application
 * and checks what they leave behind. The sheet tests first dirty a sheet with Scribble, call
 * Blank, then let ExpectBlankFormat compare cells inside and outside the dirtied area. The
 * remaining tests set application switches or window state, run the call, and read the same state
 * back, with injected failures standing for the error paths.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// What Blank must leave on every cell: the checked cells are in row 1, in
// rows below and far out, inside and outside what was used before.
void ExpectBlankFormat(Worksheet& ws, const QString& font, double size, bool italic)
{
    // A1, C3, H1 and D20 are cells that Scribble touches. XFD1048576 is the last cell of an .xlsx
    // sheet, so a format applied only to the used area would fail there.
    for (const char* a : {"A1", "C3", "H1", "D20", "Z500", "XFD1048576"}) {
        Range r = ws.RangeAt(QString::fromLatin1(a));
        SCOPED_TRACE(a);
        EXPECT_EQ(r.Value(), Value());
        // Row 1 is expected at 43 and the others at 26, each converted by RowHeightOnScreen before
        // the comparison.
        EXPECT_EQ(r.RowHeight(), Geometry::RowHeightOnScreen(r.Row() == 1 ? 43 : 26));
        EXPECT_EQ(r.ColumnWidth(), ws.StandardWidth());
        EXPECT_EQ(r.Borders(xlEdgeBottom).LineStyle(), xlNone);
        EXPECT_EQ(r.NumberFormat(), "General");
        EXPECT_EQ(r.HorizontalAlignment(), xlLeft);
        EXPECT_EQ(r.VerticalAlignment(), xlBottom);
        EXPECT_EQ(r.Orientation(), 0);
        EXPECT_EQ(r.MergeCells(), false);
        EXPECT_EQ(r.WrapText(), false);
        FontRef f = r.Font();
        EXPECT_EQ(f.Name(), font);
        EXPECT_EQ(f.Size(), size);
        EXPECT_EQ(f.Italic(), italic);
        EXPECT_EQ(f.Bold(), false);
        EXPECT_EQ(f.Color(), 0);
        EXPECT_EQ(f.Underline(), xlUnderlineStyleNone);
    }
    EXPECT_TRUE(ws.Hyperlinks().isEmpty());
    EXPECT_TRUE(ws.Merges().isEmpty());
    // Scribble reaches out to H1 and down to D20, so the used area has to shrink back to A1, not
    // merely lose its values.
    EXPECT_EQ(ws.UsedArea(), (CellRange{1, 1, 1, 1}));
}

// A sheet as a laid-out and edited one leaves it: texts, merges, a link,
// widths, heights, a formatted row and column, borders.
void Scribble(Worksheet& ws)
{
    ws.RangeAt("A1:B2").Merge();
    ws.RangeAt("A1").SetValue("Формат");
    ws.RangeAt("C3").SetValue(5);
    ws.RangeAt("C3").Borders().SetLineStyle(xlContinuous);
    ws.RangeAt("H1").AddHyperlink({}, "'список'!A1", {}, "список");
    // D20 lies in column 4, so the width 30 and the centring set here are what its width and
    // alignment checks would catch.
    ws.Columns(4).SetColumnWidth(30);
    ws.Columns(4).SetHorizontalAlignment(xlCenter);
    ws.Rows(6).SetRowHeight(57);
    ws.Rows(6).SetOrientation(90);
    ws.RangeAt("D20").Font().SetBold(true);
    ws.RangeAt("D20").SetWrapText(true);
    ws.RangeAt("D20").SetNumberFormat("@");
}

TEST_F(QuorelTest, BlankLeavesTheDefaultFormatOnEveryRow)
{
    // Only font and italic are passed to Blank; size is the result expected from the font name,
    // for example 16 for GOST type A.
    struct Case {
        QString font;
        bool italic;
        double size;
    };
    const Case cases[] = {
        {"Calibri", false, 14},
        {"Arial", true, 12},
        {"GOST type A", true, 16},
        {"Times New Roman", false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.toStdString());
        // The same sheet is dirtied again on each pass, so a setting left from the previous font
        // would also show.
        Scribble(*sheet);
        quorel.Blank(c.font, c.italic, sheet);
        ExpectBlankFormat(*sheet, c.font, c.size, c.italic);
        EXPECT_EQ(quorel.CurSheet(), sheet);
        EXPECT_EQ(quorel.CurFontName(), c.font);
        EXPECT_EQ(quorel.CurFontItalic(), c.italic);
        EXPECT_EQ(sheet->View().Selection(), (CellRange{1, 1, 1, 1}));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(QuorelTest, BlankWithoutASheetBlanksTheCurrentOne)
{
    const auto other = AddSheet("Другой");
    other->RangeAt("B2").SetValue("остается");
    // This call makes the added sheet current, which the null call below relies on. The two calls
    // differ in font and italic, so the final check can only pass on the second one's result.
    quorel.Blank("Arial", false, other);
    Scribble(*other);
    quorel.Blank("Calibri", true, nullptr);
    EXPECT_EQ(quorel.CurSheet(), other);
    ExpectBlankFormat(*other, "Calibri", 14, true);

    // A new object has had no Blank call to give it a current sheet.
    clsQuorel fresh;
    EXPECT_THROW(fresh.Blank("Arial", false, nullptr), Error) << "no sheet at all reaches the caller";
}

// The application state before ON, which OFF is measured against.
struct Switches {
    int calculation;
    bool alerts;
    bool statusBar;
    bool screenUpdating;
};

TEST_F(QuorelTest, OptimizeSwitchesBackOnlyWhatItSwitchedOff)
{
    // Across the three cases each switch starts both on and off.
    const Switches cases[] = {
        {xlCalculationAutomatic, true, true, true},
        {xlCalculationManual, true, false, false},
        {xlCalculationAutomatic, false, true, false},
    };
    for (const Switches& before : cases) {
        SCOPED_TRACE(testing::Message() << before.calculation << before.alerts << before.statusBar);
        app->SetCalculation(before.calculation);
        app->SetDisplayAlerts(before.alerts);
        app->SetDisplayStatusBar(before.statusBar);
        app->SetScreenUpdating(before.screenUpdating);
        // The flags start true, so a false has to be written by ON: the second case must come back
        // as false, true, false.
        bool bCalc = true, bAlerts = true, bStatus = true;
        quorel.ExcelOptimizeON(*app, bCalc, bAlerts, bStatus);
        // The flag holds only whether calculation was automatic. With manual it is false, and OFF
        // then leaves calculation manual.
        EXPECT_EQ(bCalc, before.calculation == xlCalculationAutomatic);
        EXPECT_EQ(bAlerts, before.alerts);
        EXPECT_EQ(bStatus, before.statusBar);
        EXPECT_EQ(app->Calculation(), xlCalculationManual);
        EXPECT_FALSE(app->DisplayAlerts());
        EXPECT_FALSE(app->DisplayStatusBar());
        EXPECT_FALSE(app->ScreenUpdating());
        EXPECT_EQ(app->LockedWindow(), app->Hwnd());

        // OFF receives no flag for screen updating, so it cannot know the earlier state; in the
        // third case it goes from false to true.
        quorel.ExcelOptimizeOFF(*app, bCalc, bAlerts, bStatus);
        EXPECT_EQ(app->Calculation(), before.calculation);
        EXPECT_EQ(app->DisplayAlerts(), before.alerts);
        EXPECT_EQ(app->DisplayStatusBar(), before.statusBar);
        EXPECT_TRUE(app->ScreenUpdating()) << "on after OFF whatever it was before";
        EXPECT_EQ(app->LockedWindow(), 0);
    }
}

TEST_F(QuorelTest, TheGuardRestoresTheSwitchesOnEveryWayOut)
{
    try {
        // The exception leaves this scope, so the guard's destructor has run before the handler is
        // entered and the checks below see the restored state.
        ExcelOptimizeGuard optimize(quorel, *app);
        EXPECT_EQ(app->Calculation(), xlCalculationManual);
        Raise(ErrApplication, "work failed");
    } catch (const Error&) {
    }
    EXPECT_EQ(app->Calculation(), xlCalculationAutomatic);
    EXPECT_TRUE(app->DisplayAlerts());
    EXPECT_EQ(app->LockedWindow(), 0);

    // ON fails after switching calculation off: what it did is undone.
    FailureInjector::Arm("Application.ScreenUpdating", 1);
    // A constructor that throws leaves no guard whose destructor could clean up, so the undoing
    // has to happen before the error gets out.
    EXPECT_THROW(ExcelOptimizeGuard(quorel, *app), Error);
    EXPECT_EQ(app->Calculation(), xlCalculationAutomatic);
    EXPECT_TRUE(app->DisplayStatusBar());
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->LockedWindow(), 0);
}

TEST_F(QuorelTest, SplitRowAndFreezPanesFixesTheHeadRows)
{
    // Scroll position and a column split are set beforehand, so the zero frozen columns and the
    // scroll back to 1, 1 are results of the call.
    sheet->View().SetScrollRow(40);
    sheet->View().SetScrollColumn(3);
    sheet->View().SetSplitColumn(2);
    // Manual calculation must survive the call, not be replaced by automatic.
    app->SetCalculation(xlCalculationManual);
    quorel.SplitRowAndFreezPanes(sheet, 75, 6);
    const WindowView& v = sheet->View();
    EXPECT_EQ(v.Zoom(), 75);
    EXPECT_EQ(v.FrozenRows(), 6);
    EXPECT_EQ(v.FrozenColumns(), 0);
    EXPECT_EQ(v.ScrollRow(), 1);
    EXPECT_EQ(v.ScrollColumn(), 1);
    EXPECT_EQ(v.Selection(), (CellRange{1, 1, 1, 1}));
    EXPECT_EQ(app->Calculation(), xlCalculationManual);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->LockedWindow(), 0);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(QuorelTest, SplitRowAndFreezPanesRestoresTheSwitchesAndReportsAFailure)
{
    // The failures hit different operations, yet each must end in one message and the same
    // restored switches, with no exception reaching the caller.
    for (const char* operation : {"Window.SplitRow", "Application.ActiveWindow", "Application.DisplayAlerts"}) {
        SCOPED_TRACE(operation);
        // Cleared on each pass, since the count below is expected to be exactly one.
        messages.messages.clear();
        FailureInjector::Arm(operation, 1);
        quorel.SplitRowAndFreezPanes(sheet, 75, 1);
        // An ASSERT, because the lines below read the first message and need it to exist.
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_EQ(messages.LastPrompt(), QStringLiteral("SplitRowAndFreezPanes: Injected failure: ") + operation);
        EXPECT_EQ(messages.messages[0].caption, " Quorel");
        EXPECT_EQ(messages.messages[0].style, vbExclamation + vbOKOnly);
        EXPECT_EQ(app->Calculation(), xlCalculationAutomatic);
        EXPECT_TRUE(app->DisplayAlerts());
        EXPECT_TRUE(app->DisplayStatusBar());
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_EQ(app->LockedWindow(), 0);
    }
}

} // namespace
