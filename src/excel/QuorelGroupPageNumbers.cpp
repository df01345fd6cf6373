// The end of forming a group specification: page 1's sheet number and
// count, the print set-up with a break before every page, the frozen head.
#include "excel/clsQuorel.h"

#include "app/Commun.h"
#include "app/Status.h"
#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

void clsQuorel::FormingSPB_End(const GroupForming& f, qint32 nPages, bool bChangeSheet)
{
    Worksheet& ws = CurSheetOrRaise();
    const FormingSettings& s = f.settings;
    // The change sheet's column A moved page 1's title block one column on.
    const QString sNumberCell = bChangeSheet ? QStringLiteral("AC23") : QStringLiteral("AB23");
    const Range number = ws.RangeAt(sNumberCell).MergeArea();
    const Range count = ws.RangeAt(bChangeSheet ? QStringLiteral("AE23") : QStringLiteral("AD23")).MergeArea();
    if (f.oAD)
        PageNumberCell(number, s.sFontName, FrameText::Of(*f.oAD, QStringLiteral("aPageRef")), QString(), 1, Range());
    PageNumberCell(count, s.sFontName, FrameText{}, sNumberCell, bChangeSheet ? nPages + 1 : nPages, number);

    WindowView& window = ws.App()->ActiveWindow();
    window.SetScrollRow(5);
    // Every page: the margin fields, the frame, the line under it; page 1
    // begins a row earlier. The column the change sheet put in front of the
    // frames holds nothing and does not print. The texts are sized for the
    // zoom that places them on paper.
    QList<PrintedSheet> sheets{{1, 3, kGroupPageRows, kGroupPageRows + 1}};
    for (int i = 2; i <= nPages; ++i) {
        const int row = kGroupPageRows * (i - 1) + 2;
        sheets.append({row, row + 2, row + kGroupPageRows - 2, row + kGroupPageRows - 1});
    }
    if (bChangeSheet) {
        const int row = kGroupPageRows * nPages + 2;
        sheets.append({row, row + 2, row + kChangeSheetRows - 2, row + kChangeSheetRows - 1});
    }
    const int colFrameFirst = bChangeSheet ? 2 : 1;
    const FramePlacement placement =
        FramePrintPlacement(ws, sheets, colFrameFirst, colFrameFirst, bChangeSheet ? 32 : 31, true);

    FormingRolledMetal(oCurSheet);
    FormulaZerosPrintEmpty(ws);
    TextClearOfLines(ws, bChangeSheet ? 32 : 31, placement.nZoom);

    if (s.bForPrint) {
        try {
            PageSetup& setup = ws.GetPageSetup();
            auto step = [](auto&& set) {
                set();
                Commun::DoEventsCancel();
            };
            step([&] { setup.SetPrintArea(bChangeSheet ? QStringLiteral("$B:$AF") : QStringLiteral("$A:$AE")); });
            step([&] { setup.SetLeftMargin(placement.dLeftMargin); });
            step([&] { setup.SetRightMargin(0); });
            step([&] { setup.SetTopMargin(placement.dTopMargin); });
            step([&] { setup.SetBottomMargin(0); });
            step([&] { setup.SetCenterHorizontally(false); });
            step([&] { setup.SetCenterVertically(false); });
            step([&] { setup.SetOrientation(xlLandscape); });
            step([&] { setup.SetPaperSize(xlPaperA4); });
            step([&] { setup.SetPrintQuality(600); });
            setup.SetZoom(placement.nZoom);
            window.SetView(xlPageBreakPreview);
            window.SetDisplayGridlines(false);
            for (qsizetype i = 1; i < sheets.size(); ++i)
                ws.AddHPageBreak(sheets[i].rowFirst);
        } catch (const std::exception&) {
            // A setting the printer refuses ends the set-up; the forming goes on.
        }
    }
    SplitRowAndFreezPanes(oCurSheet, 100, 4);
}
