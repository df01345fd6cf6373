/*
 * Empties a sheet and gives it one uniform format, picks sizes by font name, and brackets long
 * work on a workbook with the application's slow or disturbing features switched off.
 * ExcelOptimizeON records which settings were on and ExcelOptimizeOFF switches just those back,
 * while screen updating comes back in any case. ExcelOptimizeGuard carries the recorded flags from
 * one to the other and restores them when an exception cuts the work short. Its user calls End on
 * success, as SplitRowAndFreezPanes does, so that a failure to restore is heard of.
 */
#include "excel/clsQuorel.h"

#include <algorithm>

#include "app/ErrorReason.h"
#include "platform/workbook/Error.h"

using namespace wb;

namespace {

// Deletes every cell the sheet uses, as deleting all its cells does: the
// columns up to the last one in use go, then the rows up to the last one.
// (The model refuses to delete the whole sheet at once.)
void DeleteAllCells(Worksheet& ws)
{
    const CellRange used = ws.UsedArea();
    int lastRow = used.bottom, lastColumn = used.right;
    if (const auto rows = ws.RowInfos(); !rows.isEmpty())
        lastRow = std::max(lastRow, rows.lastKey());
    // Columns and rows with settings of their own can lie beyond the used area; lastKey is asked
    // only of a map that holds something.
    if (const auto columns = ws.ColumnInfos(); !columns.isEmpty())
        lastColumn = std::max(lastColumn, columns.lastKey());
    for (const Hyperlink& h : ws.Hyperlinks()) {
        lastRow = std::max(lastRow, h.anchor.bottom);
        lastColumn = std::max(lastColumn, h.anchor.right);
    }
    // With lastColumn equal to MaxColumns, one column is left over here; the row deletion below
    // spans all columns and takes its cells down to lastRow.
    ws.Cells(1, 1).Resize(MaxRows, std::min(lastColumn, MaxColumns - 1)).Delete();
    ws.Cells(1, 1).Resize(std::min(lastRow, MaxRows - 1), MaxColumns).Delete();
}

} // namespace

void clsQuorel::Blank(const QString& sFontName, bool bFontItalic, const WorksheetPtr& oWsheet)
{
    sCurFontName = sFontName;
    bCurFontItalic = bFontItalic;
    // A null sheet keeps the current one, so the sheet already in work can be blanked again.
    if (oWsheet)
        oCurSheet = oWsheet;
    Worksheet& ws = CurSheetOrRaise();
    DeleteAllCells(ws);

    const float fSize = SheetFontSize(sFontName);
    Range all = ws.AllCells();
    // No lines anywhere: the sheet's formats are cleared (the model would
    // walk every row to set a line style on the whole sheet).
    all.ClearFormats();
    all.SetNumberFormat(QStringLiteral("General"));
    all.SetRowHeight(26);
    all.SetHorizontalAlignment(xlLeft);
    all.SetVerticalAlignment(xlBottom);
    all.SetOrientation(0);
    all.SetMergeCells(false);
    all.SetWrapText(false);
    FontRef font = all.Font();
    font.SetSize(fSize);
    font.SetName(sFontName);
    font.SetItalic(bFontItalic);
    font.SetBold(false);
    font.SetColor(0);
    font.SetUnderline(xlUnderlineStyleNone);

    // Must follow the sheet-wide height of 26, which would otherwise overwrite the 43 of this row.
    Range row1 = ws.Rows(1);
    row1.SetRowHeight(43);
    row1.Font().SetSize(fSize);
    ws.Cells(1, 1).Select();
}

// Names are compared whole and by case: "arial" gets fDefault, not fArial.
float clsQuorel::FontSizeByFontName(const QString& sFontName, float fCalibri, float fArial, float fGost, float fDefault)
{
    if (sFontName == u"Arial")
        return fArial;
    if (sFontName == u"Calibri")
        return fCalibri;
    if (sFontName == u"GOST type A")
        return fGost;
    return fDefault;
}

void clsQuorel::ExcelOptimizeON(Application& oExcel, bool& bCalculationAutomatic, bool& bDisplayAlerts,
                                bool& bDisplayStatusBar)
{
    // Cleared before anything is read: if a reading fails, ExcelOptimizeOFF finds false and leaves
    // that setting alone.
    bCalculationAutomatic = false;
    bDisplayAlerts = false;
    bDisplayStatusBar = false;
    // All three are read before the first is changed. A calculation mode other than automatic
    // gives false and so is untouched at both ends.
    bCalculationAutomatic = oExcel.Calculation() == xlCalculationAutomatic;
    bDisplayAlerts = oExcel.DisplayAlerts();
    bDisplayStatusBar = oExcel.DisplayStatusBar();
    if (bCalculationAutomatic)
        oExcel.SetCalculation(xlCalculationManual);
    if (bDisplayAlerts)
        oExcel.SetDisplayAlerts(false);
    if (bDisplayStatusBar)
        oExcel.SetDisplayStatusBar(false);
    oExcel.SetScreenUpdating(false);
    oExcel.LockWindowUpdate(oExcel.Hwnd());
}

void clsQuorel::ExcelOptimizeOFF(Application& oExcel, bool bCalculationAutomatic, bool bDisplayAlerts,
                                 bool bDisplayStatusBar)
{
    if (bCalculationAutomatic)
        oExcel.SetCalculation(xlCalculationAutomatic);
    if (bDisplayAlerts)
        oExcel.SetDisplayAlerts(true);
    if (bDisplayStatusBar)
        oExcel.SetDisplayStatusBar(true);
    oExcel.SetScreenUpdating(true);
    oExcel.LockWindowUpdate(0);
}

ExcelOptimizeGuard::ExcelOptimizeGuard(clsQuorel& quorel, Application& excel) : m_quorel(quorel), m_excel(excel)
{
    try {
        m_quorel.ExcelOptimizeON(m_excel, m_bCalculation, m_bAlerts, m_bStatusBar);
    } catch (...) {
        // What ON switched off before it failed is switched back on.
        try {
            // A constructor that throws gets no destructor call, so the restoring is done here; a
            // second failure is dropped in favour of the first, which is rethrown.
            End();
        } catch (...) {
        }
        throw;
    }
}

ExcelOptimizeGuard::~ExcelOptimizeGuard()
{
    if (m_bEnded)
        return;
    // The destructor may run while another exception is unwinding, and one leaving it would end
    // the program.
    try {
        End();
    } catch (...) {
    }
}

void ExcelOptimizeGuard::End()
{
    m_quorel.ExcelOptimizeOFF(m_excel, m_bCalculation, m_bAlerts, m_bStatusBar);
    // Set only once the restoring has succeeded; if it throws, the destructor tries again.
    m_bEnded = true;
}

// Failures, a null sheet included, end in a message and do not reach the caller.
void clsQuorel::SplitRowAndFreezPanes(const WorksheetPtr& oSheet, qint32 nZoom, qint32 rSplit)
{
    try {
        Application* oExcel = oSheet ? oSheet->App() : nullptr;
        if (!oExcel)
            RaiseNotSet();
        ExcelOptimizeGuard optimize(*this, *oExcel);
        // The window's panes are the active sheet's: the sheet becomes it.
        oSheet->Activate();
        WindowView& window = oExcel->ActiveWindow();
        window.SetScrollColumn(1);
        window.SetScrollRow(1);
        window.SetZoom(nZoom);
        // An earlier freeze is lifted before the new split is set, then the panes are frozen at
        // rSplit rows and no columns.
        window.SetFreezePanes(false);
        window.SetSplitRow(rSplit);
        window.SetSplitColumn(0);
        window.SetFreezePanes(true);
        oSheet->Cells(1, 1).Select();
        optimize.End();
    } catch (const std::exception& e) {
        QuorelMsg(QStringLiteral("SplitRowAndFreezPanes: ") + Commun::ErrorReason(e));
    }
}
