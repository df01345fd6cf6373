// Empty editing sheets by kind: a blanked sheet with the head of its kind
// and the head rows frozen, in one call.
#include "excel/clsQuorel.h"

#include <algorithm>
#include <iterator>

#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The layout routine of each edit code, called as for a new sheet.
struct NewSheetHead {
    // The code DocumentBlank searches by. The routine beside it is a plain function pointer, so
    // the lambdas of the table can capture nothing and get the object as q.
    qint32 nSod;
    void (*layOut)(clsQuorel& q, const QString& sFontName, qint32 nVarCount);
};

// Each code stands here once, since the search takes the first hit. The flags differ by routine:
// SPA, SPB and both PE heads get true, the later ones false. For CHU and CHU1 that false is bEdit,
// which the method inverts before it runs the layout. Codes 8 and 20 share one routine and differ
// in its last flag. Only the entry for 3 passes the count on.
const NewSheetHead kNewSheetHeads[] = {
    {1, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_SPA(f, true); }},
    {3, [](clsQuorel& q, const QString& f, qint32 n) { q.ColumnsWidthAndHead_SPB(f, true, n); }},
    {5, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_PE_Zona(f, true); }},
    {6, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_PE_NoZona(f, true); }},
    {8, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VSA_VELD(f, false, true); }},
    {10, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VPA(f, false); }},
    {12, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VI(f, false); }},
    {20, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VSA_VELD(f, false, false); }},
    {22, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VN(f, false); }},
    {24, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_TB(f, false); }},
    {26, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VE(f, false); }},
    {28, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VF(f, false); }},
    {30, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VDZ(f, false); }},
    {32, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_UD(f, false); }},
    {34, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_OD(f, false); }},
    {36, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VK(f, false); }},
    {38, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VD(f, false); }},
    {40, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_CHU(f, false); }},
    {42, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_CHU1(f, false); }},
    {44, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_VM(f, false); }},
    {46, [](clsQuorel& q, const QString& f, qint32) { q.ColumnsWidthAndHead_D27(f, false); }},
};

// What an editing sheet shows in its window.
void ShowEditingView(WindowView& window)
{
    window.SetDisplayGridlines(true);
    window.SetView(xlNormalView);
    // Cells holding 0 look empty in this window; their values stay as they are.
    window.SetDisplayZeros(false);
}

// Whatever they were before, as a user expects them after the sheet is made.
void SwitchesOn(Application& oExcel)
{
    // These are settings of the whole application, not of the sheet, so leaving them off would
    // affect every open workbook.
    oExcel.SetCalculation(xlCalculationAutomatic);
    oExcel.SetDisplayStatusBar(true);
    oExcel.SetScreenUpdating(true);
}

} // namespace

// Makes oWorksheet the current sheet, empties it, lays out the head that belongs to nSod and
// freezes the head rows. A code without an entry in kNewSheetHeads still gives a blanked sheet,
// but with no head and 0 head rows. The work runs with screen updating, automatic calculation and
// the status bar off, and both ways out turn them on again.
void clsQuorel::DocumentBlank(const WorksheetPtr& oWorksheet, qint32 nSod, const QString& sFontName, bool bFontItalic,
                              qint32 nVarCount)
{
    // Set before anything else because the steps below work on oCurSheet; a null sheet is stored
    // too, before the error is raised.
    oCurSheet = oWorksheet;
    Application* oExcel = oWorksheet ? oWorksheet->App() : nullptr;
    if (!oExcel)
        RaiseNotSet();
    try {
        // Has to come before the window calls: they go to ActiveWindow, which shows this sheet
        // only once it is active.
        oWorksheet->Activate();
        oExcel->SetScreenUpdating(false);
        oExcel->SetCalculation(xlCalculationManual);
        oExcel->SetDisplayStatusBar(false);
        ShowEditingView(oExcel->ActiveWindow());
        // An earlier freeze is dropped first, so that the old head rows do not stay fixed while
        // the sheet is emptied and laid out anew.
        oExcel->ActiveWindow().SetFreezePanes(false);

        Blank(sFontName, bFontItalic, nullptr);
        qint32 nHeadRows = 0;
        const auto head = std::find_if(std::begin(kNewSheetHeads), std::end(kNewSheetHeads),
                                       [nSod](const NewSheetHead& h) { return h.nSod == nSod; });
        if (head != std::end(kNewSheetHeads)) {
            // Each code of the table must be known to DocumentKindByCode as well, since the result
            // is used without a null test.
            const DocumentKind* kind = DocumentKindByCode(nSod);
            // The size for A3 kinds goes to all cells before the head is laid out; the other way
            // round it would overwrite the sizes the layout gives to the head cells.
            if (kind->nPaperSize == xlPaperA3)
                oCurSheet->AllCells().Font().SetSize(FontSizeByFontName(sFontName, 12, 12, 16, 12));
            head->layOut(*this, sFontName, nVarCount);
            nHeadRows = kind->nHeadRows;
        }
        // Runs for unlisted codes too, then with 0 rows to freeze.
        SplitRowAndFreezPanes(oCurSheet, 100, nHeadRows);
        // Given a second time so that the three settings hold whatever the layout and the split
        // did to the window.
        ShowEditingView(oExcel->ActiveWindow());
    } catch (...) {
        // The switches come back on also when a step fails; the failure
        // still reaches the caller.
        try {
            // A second failure here is swallowed, so that the caller gets the first one, which
            // tells what went wrong.
            SwitchesOn(*oExcel);
        } catch (...) {
        }
        throw;
    }
    // Stands outside the try block: a failure here goes straight to the caller and does not run
    // the switches a second time.
    SwitchesOn(*oExcel);
    oWorksheet->Activate();
}

// SPA_EDIT_CODE has to match a code in kNewSheetHeads, or the sheet comes out without a head.
void clsQuorel::Blank_SPA(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, SPA_EDIT_CODE, sFontName, bFontItalic, 10);
}

// The one kind whose caller chooses the count, which the table hands on to
// ColumnsWidthAndHead_SPB.
void clsQuorel::Blank_SPB(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic, qint32 nVarCount)
{
    DocumentBlank(oWorksheet, SPB_EDIT_CODE, sFontName, bFontItalic, nVarCount);
}

// bZona chooses between the entries 5 and 6. Both ignore the count, as do those of the kinds
// below, so the 10 passed there has no effect on the head.
void clsQuorel::Blank_PE(const WorksheetPtr& oWorksheet, bool bZona, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, bZona ? 5 : 6, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VSA(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 8, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VPA(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 10, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VI(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 12, sFontName, bFontItalic, 10);
}

// Laid out by the same routine as Blank_VSA; a change to that routine touches both kinds.
void clsQuorel::Blank_VELD(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 20, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VN(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 22, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_TB(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 24, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VE(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 26, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VF(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 28, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VDZ(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 30, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_UD(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 32, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_OD(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 34, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VK(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 36, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VD(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 38, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_CHU(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 40, sFontName, bFontItalic, 10);
}

// The A1 captions of this kind and of CHU look alike but are unequal texts, so the two codes
// cannot be merged without changing the sheet.
void clsQuorel::Blank_CHU1(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 42, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_VM(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 44, sFontName, bFontItalic, 10);
}

void clsQuorel::Blank_D27(const WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 46, sFontName, bFontItalic, 10);
}
