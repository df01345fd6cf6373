// The end of forming a group specification: page 1's sheet number and
// count, the print set-up with a break before every page, the frozen head.
#include "excel/clsQuorel.h"

#include "app/Commun.h"
#include "app/Status.h"
#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

constexpr int kPrintZoom = 98;

} // namespace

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
    FormingRolledMetal(oCurSheet);

    if (s.bForPrint) {
        // The first row of every page, then the row after the last.
        QList<qint32> pageRows{1};
        for (int i = 1; i <= nPages; ++i)
            pageRows.append(kGroupPageRows * i + 2);
        if (bChangeSheet)
            pageRows.append(pageRows.last() + kChangeSheetRows);
        try {
            PageSetup& setup = ws.GetPageSetup();
            auto step = [](auto&& set) {
                set();
                Commun::DoEventsCancel();
            };
            step([&] { setup.SetPrintArea(bChangeSheet ? QStringLiteral("$A:$AF") : QStringLiteral("$A:$AE")); });
            step([&] { setup.SetLeftMargin(0); });
            step([&] { setup.SetRightMargin(0); });
            step([&] { setup.SetTopMargin(0); });
            step([&] { setup.SetBottomMargin(0); });
            step([&] { setup.SetCenterHorizontally(true); });
            step([&] { setup.SetCenterVertically(true); });
            step([&] { setup.SetOrientation(xlLandscape); });
            step([&] { setup.SetPaperSize(xlPaperA4); });
            step([&] { setup.SetPrintQuality(600); });
            // Lowered only where a page would not fit on its sheet.
            setup.SetZoom(qMin(kPrintZoom, PrintZoomForSheets(ws, pageRows)));
            window.SetView(xlPageBreakPreview);
            window.SetDisplayGridlines(false);
            for (qsizetype i = 1; i + 1 < pageRows.size(); ++i)
                ws.AddHPageBreak(pageRows[i]);
        } catch (const std::exception&) {
            // A setting the printer refuses ends the set-up; the forming goes on.
        }
    }
    SplitRowAndFreezPanes(oCurSheet, 100, 4);
}
