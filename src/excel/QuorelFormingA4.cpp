// A specification's editing sheet formed into A4 portrait pages.
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Status.h"
#include "attributes/clsAttDoc.h"
#include "excel/A4FrameCells.h"
#include "excel/CellColors.h"
#include "excel/FrameText.h"
#include "excel/QuorelGuards.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Error.h"

#include <cmath>
#include <functional>

using namespace wb;

namespace {

// Consecutive sheets begin this many rows apart; a page block is one more.
constexpr int kSheetStride = 35;
constexpr int kBlockRows = 36;
// Rows below a page that are looked at for text of a following page.
constexpr int kLookAhead = 59;

// A weight code the settings should not hold draws with the default.
qint32 WeightOrDefault(const QString& sCode, qint32 nDefault)
{
    const qint32 n = clsQuorel::BorderWeightByCode(sCode);
    return n != 0 ? n : nDefault;
}

// First and last column of a row's cells.
struct TableCells {
    int left, right;
};

// True when no merged area lies partly inside the area and partly outside:
// only such a merge would widen the area as a whole, row by row alike.
bool NoMergeCrosses(const Worksheet& ws, const CellRange& area)
{
    auto inside = [&](int row, int column) { return area.Contains(ws.MergeAreaOf(row, column)); };
    for (int row = area.top; row <= area.bottom; ++row)
        if (!inside(row, area.left) || !inside(row, area.right))
            return false;
    for (int column = area.left; column <= area.right; ++column)
        if (!inside(area.top, column) || !inside(area.bottom, column))
            return false;
    return true;
}

// The table of a page's rows: Поз., Обозначение, Наименование, Кол., Примечание
// merged row by row, then Формат, Зона, Поз. and Кол. centred between their
// lines. Cells by column number, not by address: this runs for every row of
// every page.
void MakeTableRows(Worksheet& ws, int rowFirst, int rowLast)
{
    static constexpr TableCells kMerged[] = {{5, 6}, {7, 15}, {16, 21}, {22, 23}, {24, 26}};
    static constexpr TableCells kCentred[] = {{3, 3}, {4, 4}, {5, 6}, {22, 23}};
    const WorksheetPtr sheet = ws.shared_from_this();
    for (int row = rowFirst; row <= rowLast; ++row) {
        for (const auto& [left, right] : kMerged)
            Range(sheet, CellRange{row, left, row, right}).Merge();
        Commun::DoEventsCancel();
    }
    // All rows at once where that centres the same cells as row by row.
    for (const auto& [left, right] : kCentred) {
        const CellRange rows{rowFirst, left, rowLast, right};
        if (NoMergeCrosses(ws, rows)) {
            Range(sheet, rows).SetHorizontalAlignment(xlCenter);
            continue;
        }
        for (int row = rowFirst; row <= rowLast; ++row)
            Range(sheet, CellRange{row, left, row, right}).SetHorizontalAlignment(xlCenter);
    }
}

bool RowsHoldText(Worksheet& ws, int rowFirst, int rowLast)
{
    return ws.RangeAt(QStringLiteral("%1:%2").arg(rowFirst).arg(rowLast)).Text() != QString();
}

// The page block whose first row is the last row of the sheet before.
Range PageBlock(Worksheet& ws, int rowCursor)
{
    return ws.RangeAt(QStringLiteral("%1:%2").arg(rowCursor).arg(rowCursor + kBlockRows - 1));
}

} // namespace

void clsQuorel::FormingA4(clsAttDoc& oAD, const WorksheetPtr& oWorksheet, const FormingSettings& s, qint32& nPagesCount,
                          bool& bDisableEvents)
{
    const qint32 nIntWeight = WeightOrDefault(s.sLinesIntWeight, xlThin);
    const qint32 nExtWeight = WeightOrDefault(s.sLinesExtWeight, xlMedium);
    oCurSheet = oWorksheet;
    Worksheet& ws = CurSheetOrRaise();
    Application* oExcel = ws.App();
    if (!oExcel)
        RaiseNotSet();
    AttribsRefFromSPIS(oAD, oCurSheet, bDisableEvents);
    // Read once the register has had its say: it decides the change sheet,
    // the count and the title page alike.
    const bool bTitPage = !oAD.TitYes().isEmpty();
    Commun::DoEventsCancel();
    EventsOffGuard events(bDisableEvents);
    ExcelOptimizeGuard optimize(*this, *oExcel);
    ScreenRefresh();

    ws.Activate();
    WindowView& window = oExcel->ActiveWindow();
    window.SetDisplayZeros(false);

    // Margin columns for the accounting fields, then the form columns.
    ws.RangeAt(QStringLiteral("A:B")).Insert();
    Range margin = ws.RangeAt(QStringLiteral("A:B"));
    FontRef marginFont = margin.Font();
    marginFont.SetColor(s.bAccoFields ? 0 : kWhite);
    marginFont.SetSize(FontSizeByFontName(s.sFontName, 11, 10, 13, 12));
    marginFont.SetName(s.sFontName);
    margin.SetNumberFormat(QStringLiteral("General"));
    margin.SetOrientation(90);
    margin.SetHorizontalAlignment(xlCenter);
    margin.SetVerticalAlignment(xlCenter);
    const QString sTdoc = oAD.aTdoc();
    for (const char* columns : {"F:F", "H:O", "Q:U", "W:W", "Y:Z"})
        ws.RangeAt(QString::fromLatin1(columns)).Insert();
    ColumnsWidthA3_A_Z();

    // Page 1.
    PageA4First(oAD, s.bAccoFields, s.sFontName, s.sLogoPath, s.bSorvek);
    MakeTableRows(ws, 1, 23);
    if (!sTdoc.isEmpty())
        FrameText{sTdoc, false}.ToCell(ws.RangeAt(QStringLiteral("M35:R35")));
    auto at = [&](const char* address) { return ws.RangeAt(QString::fromLatin1(address)); };
    if (s.bAccoFields) {
        A4FrameCells::Lines(at("A1:B13"), nExtWeight);
        A4FrameCells::Lines(at("A16:B35"), nExtWeight);
    }
    A4FrameCells::Lines(at("C1:Z35"), nExtWeight);
    A4FrameCells::Lines(at("C2:Z23"), xlInsideHorizontal, nIntWeight);
    at("C24:Z24").Borders(xlInsideVertical).SetLineStyle(xlLineStyleNone);
    if (s.bCustFields) {
        at("C25:L27").Borders(xlEdgeTop).SetLineStyle(xlLineStyleNone);
    } else {
        at("C24:Z27").Borders(xlInsideHorizontal).SetLineStyle(xlLineStyleNone);
        at("C24:Z27").Borders(xlInsideVertical).SetLineStyle(xlLineStyleNone);
        at("M24:Z27").Font().SetColor(kWhite);
    }
    A4FrameCells::Lines(at("C28:L29"), xlInsideHorizontal, nIntWeight);
    A4FrameCells::Lines(at("C31:L35"), xlInsideHorizontal, nIntWeight);
    at("M31:R35").Borders(xlInsideHorizontal).SetLineStyle(xlLineStyleNone);

    // Following pages while text comes below the last one.
    const QString sFirstCell = QStringLiteral("V32");
    // The first row of each sheet, then the row after the last one.
    QList<qint32> sheetRows{1};
    int rowCursor = kBlockRows;
    ws.Cells(rowCursor, 1).Select();
    int i = 1;
    while (RowsHoldText(ws, rowCursor + 1, rowCursor + kLookAhead)) {
        window.SetScrollRow(i == 1 ? 36 * i + 2 : 36 * i + 1);
        ++i;
        Range block = PageBlock(ws, rowCursor);
        PageA4NextAdd(block, i - 1, oAD, s.sFontName, sFirstCell);
        MakeTableRows(ws, block.Row() + 1, block.Row() + 30);
        const A4FrameCells page{block, s.sFontName};
        if (s.bAccoFields)
            A4FrameCells::Lines(page.R("A18:B35"), nExtWeight);
        A4FrameCells::Lines(page.R("C2:Z35"), nExtWeight);
        A4FrameCells::Lines(page.R("C3:Z31"), xlInsideHorizontal, nIntWeight);
        A4FrameCells::Lines(page.R("C32:L33"), xlInsideHorizontal, nIntWeight);
        at("M36:Z36").Copy(page.R("M36:Z36"));
        sheetRows.append(rowCursor + 1);
        rowCursor += kSheetStride;
        ws.Cells(rowCursor, 1).Select();
        ScreenRefresh();
    }
    const int m = i;

    if (s.bAddLR && (i > s.iLRSheets || (i == s.iLRSheets && bTitPage))) {
        window.SetScrollRow(qMax(1, 36 * i - 1));
        // A title page takes the count; the change sheet then goes uncounted.
        if (!bTitPage)
            ++i;
        Range block = PageBlock(ws, rowCursor);
        PageA4LR(block, oAD, m, kBlockRows, nExtWeight, nIntWeight, s.bAccoFields, s.sFontName, s.bLinedLR, sFirstCell);
        Commun::DoEventsCancel();
        sheetRows.append(rowCursor + 1);
        rowCursor += kSheetStride;
        ws.Cells(rowCursor, 1).Select();
        ScreenRefresh();
    }
    if (bTitPage) {
        window.SetScrollRow(qMax(1, 36 * i - 1));
        ++i;
        TitlePageAdd(PageBlock(ws, rowCursor), oAD, kBlockRows, nExtWeight, s.bAccoFields, true, s.sFontName);
        sheetRows.append(rowCursor + 1);
        rowCursor += kSheetStride;
        ScreenRefresh();
    }
    sheetRows.append(rowCursor + 1);
    // The empty rows that the frames pushed below the last sheet would
    // print as a page of their own.
    if (const int rowBottom = ws.UsedArea().bottom;
        rowBottom > rowCursor && !RowsHoldText(ws, rowCursor + 1, rowBottom))
        ws.RangeAt(QStringLiteral("%1:%2").arg(rowCursor + 1).arg(rowBottom)).Delete();

    // Sheet number and sheet count of page 1.
    PageNumberCell(at("V32:X32"), s.sFontName, FrameText::Of(oAD, QStringLiteral("aPageRef")), QString(), 1, Range());
    nPagesCount = i - 1;
    PageNumberCell(at("Y32:Z32"), s.sFontName, FrameText{}, sFirstCell, i, at("V32:X32"));

    // Each sheet's frame in columns C:Z above its line under the frame; the
    // texts are sized for the zoom that places them on paper.
    QList<PrintedSheet> sheets;
    for (qsizetype k = 0; k + 1 < sheetRows.size(); ++k)
        sheets.append({sheetRows[k], sheetRows[k], sheetRows[k + 1] - 2, sheetRows[k + 1] - 1});
    const FramePlacement placement = FramePrintPlacement(ws, sheets, 1, 3, 26, false);

    window.SetScrollRow(2);
    FormingRolledMetal(oCurSheet);
    FormulaZerosPrintEmpty(ws);
    TextClearOfLines(ws, 26, placement.nZoom);
    Commun::DoEventsCancel();

    QString sPrintError;
    if (s.bForPrint) {
        bool bSetUp = false;
        try {
            PageSetup& setup = ws.GetPageSetup();
            setup.SetPrintArea(QStringLiteral("$A:$Z"));
            setup.SetLeftMargin(placement.dLeftMargin);
            setup.SetRightMargin(0);
            setup.SetTopMargin(placement.dTopMargin);
            setup.SetBottomMargin(0);
            setup.SetCenterHorizontally(false);
            setup.SetCenterVertically(false);
            setup.SetOrientation(xlPortrait);
            setup.SetPaperSize(xlPaperA4);
            bSetUp = true;
        } catch (const std::exception& e) {
            sPrintError = Commun::ErrorReason(e);
        }
        // From here on each setting is tried; the last failure is kept.
        auto attempt = [&](const std::function<void()>& step) {
            try {
                step();
            } catch (const std::exception& e) {
                sPrintError = Commun::ErrorReason(e);
            }
            Commun::DoEventsCancel();
        };
        if (bSetUp) {
            PageSetup& setup = ws.GetPageSetup();
            attempt([&] { setup.SetPrintQuality(600); });
            attempt([&] { setup.SetZoom(placement.nZoom); });
            attempt([&] { window.SetDisplayGridlines(false); });
            attempt([&] { window.SetView(xlPageBreakPreview); });
            // A break before every sheet after the first: each prints on a
            // page of its own.
            for (qsizetype k = 1; k + 1 < sheetRows.size(); ++k)
                attempt([&] { ws.AddHPageBreak(sheetRows[k]); });
        }
    }

    SplitRowAndFreezPanes(oCurSheet, 100, 1);
    optimize.End();
    bDisableEvents = false;
    if (!sPrintError.isEmpty())
        Commun::MsgWarn(QStringLiteral("FormingA4:\r\n") + sPrintError);
}
