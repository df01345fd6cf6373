#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>

#include "app/clsCRC.h"
#include "excel/DocumentKinds.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Worksheet.h"

class clsFunc;
struct HeadLayout;

// The document engine: every operation of the program on the spreadsheet
// documents of a project. It holds no spreadsheet application of its own;
// each member works on the workbook, sheet or application its caller hands
// in, and the object keeps only the current sheet and font between calls.
//
// Members that trap nothing leave wb::Error to their caller, as the
// automation did; the others report as each says.
class clsQuorel {
public:
    static constexpr int kSpisCaptionsCount = 66;

    clsQuorel();

    // Write-only: the shared utility object.
    void Func(clsFunc* newFunc) { oClassFunc = newFunc; }

    qint32 SPA_EDIT() const { return SPA_EDIT_CODE; }
    qint32 SPA_FORM() const { return SPA_FORM_CODE; }
    qint32 SPB_EDIT() const { return SPB_EDIT_CODE; }
    qint32 SPB_FORM() const { return SPB_FORM_CODE; }

    // The customer-index cell of a formed title block: "0" left, "1" right,
    // "2" centre (a text that is no number gives right); a font size text.
    void IcusAlign(const QString& newIcusAlign);
    void IcusFontSize(const QString& newIcusFontSize) { sIcusFontSize = newIcusFontSize; }
    qint32 IcusAlignCode() const { return nIcusAlign; } // 1 left, 2 right, 3 centre
    QString IcusFontSizeText() const { return sIcusFontSize; }

    // The register-column caption n, 1 to kSpisCaptionsCount.
    QString SpisCaption(int n) const { return arrSpisCaptions.value(n - 1); }

    // --- current sheet and font
    wb::WorksheetPtr CurSheet() const { return oCurSheet; }
    QString CurFontName() const { return sCurFontName; }
    bool CurFontItalic() const { return bCurFontItalic; }

    // --- editing sheets (traps nothing)
    // Clears the sheet (the current one when oWsheet is null, which then
    // stays current) and gives it the default format of an editing sheet.
    void Blank(const QString& sFontName, bool bFontItalic, const wb::WorksheetPtr& oWsheet);
    // The size given for "Arial", "Calibri" or "GOST type A" when the name is
    // exactly that, else the default.
    static float FontSizeByFontName(const QString& sFontName, float fCalibri, float fArial, float fGost,
                                    float fDefault);

    // --- speed switches (trap nothing); always in pairs, ON's flags to OFF
    void ExcelOptimizeON(wb::Application& oExcel, bool& bCalculationAutomatic, bool& bDisplayAlerts,
                         bool& bDisplayStatusBar);
    void ExcelOptimizeOFF(wb::Application& oExcel, bool bCalculationAutomatic, bool bDisplayAlerts,
                          bool bDisplayStatusBar);
    // Freezes the rows 1 to rSplit of the sheet at the zoom; reports its failure.
    void SplitRowAndFreezPanes(const wb::WorksheetPtr& oSheet, qint32 nZoom, qint32 rSplit);

    // --- links
    // A link cell of an editing head: width, size and merge, the link, the
    // font of the cell to its left and the text. Raises, except for the font.
    void HyperlinkToSheet(wb::Range oRange, const QString& sFontName, const QString& sAddress,
                          const QString& sSubAddress, const QString& sText);
    // Links each designation of a document sheet to the sheets named after
    // its base designation. Raises.
    void SetHyperlinksOboz(const wb::WorksheetPtr& oSheet);
    // One designation link; reports its failure.
    void SetHyperlinkOboz(wb::Range oCell, const QString& sAddress, const QString& sSubAddress,
                          const QString& sText);

    // --- specification editing heads, on the current sheet; report failures
    void ColumnsWidthAndHead_SPA(const QString& sFontName, bool bBlank);
    void ColumnsWidthAndHead_SPB(const QString& sFontName, bool bBlank, qint32 nVarsCount);

    // --- texts
    // A heading caption in the language of the setting "LanguageSpec";
    // captions outside the table come back unchanged.
    static QString RusOrEng(const QString& sName);
    // Base designation, execution and document code; returns the base with
    // the code after a blank.
    static QString BaseOboz(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode);
    static QString BaseOboz(const QString& sObozIsp);
    // A cell value as text: empty for an empty or error value.
    static QString CellText(const wb::Value& vValue, bool bTrim);

    // --- editing heads of lists, statements and drawing tables, on the
    // current sheet; bEdit True (PE: bBlank False) lays out an existing
    // table again and skips what only a new sheet gets. Report failures.
    void ColumnsWidthAndHead_VSA_VELD(const QString& sFontName, bool bEdit, bool bVSA);
    void ColumnsWidthAndHead_VPA(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VI(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_PE_Zona(const QString& sFontName, bool bBlank);
    void ColumnsWidthAndHead_PE_NoZona(const QString& sFontName, bool bBlank);
    void ColumnsWidthAndHead_TB(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VN(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VF(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VDZ(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VE(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_UD(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_OD(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VK(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VD(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_CHU(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_CHU1(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_VM(const QString& sFontName, bool bEdit);
    void ColumnsWidthAndHead_D27(const QString& sFontName, bool bEdit);

    // --- empty editing sheets by kind (raise): the sheet becomes current,
    // is blanked, gets the head of its edit code nSod and its head rows
    // frozen; calculation, status bar and screen updating are on afterwards.
    // nVarCount is read by the group specification only.
    void DocumentBlank(const wb::WorksheetPtr& oWorksheet, qint32 nSod, const QString& sFontName,
                       bool bFontItalic, qint32 nVarCount);
    void Blank_SPA(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_SPB(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic,
                   qint32 nVarCount);
    void Blank_PE(const wb::WorksheetPtr& oWorksheet, bool bZona, const QString& sFontName, bool bFontItalic);
    void Blank_VSA(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VPA(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VI(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VELD(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VN(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_TB(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VE(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VF(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VDZ(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_UD(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_OD(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VK(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VD(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_CHU(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_CHU1(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_VM(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_D27(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);

private:
    // Runs a head written as data on the current sheet (see HeadLayout.h).
    void RunHeadLayout(const HeadLayout& layout, const QString& sFontName, bool bNewSheet);

private:
    // The class's own message box: text, exclamation, OK, caption " Quorel".
    static void QuorelMsg(const QString& sText);
    // The description of a caught failure, as the automation gave it.
    static QString Description(const std::exception& e);
    wb::Worksheet& CurSheetOrRaise() const;
    // Runs the steps of a head layout on the current sheet; a failure stops
    // them there and is reported as the procedure's, in the class's box or
    // through the common reporter.
    void LayOutHead(const QString& sProcName, bool bMsgWarn, const std::function<void(wb::Worksheet&)>& steps);
    // What a call on a missing object raises.
    [[noreturn]] static void RaiseNotSet();

    std::array<qint32, kSpisCaptionsCount> oSpisColumns{};
    QString sCurFontName;
    bool bCurFontItalic = false;
    wb::WorksheetPtr oCurSheet;
    clsFunc* oClassFunc = nullptr;
    QStringList arrSpisCaptions;
    qint32 nIcusAlign = 2;
    QString sIcusFontSize;
    clsCRC oClassCRC;
};

// Switches the speed switches off for its lifetime and restores them on
// every way out; End() restores them now and lets their failure through.
class ExcelOptimizeGuard {
public:
    ExcelOptimizeGuard(clsQuorel& quorel, wb::Application& excel);
    ~ExcelOptimizeGuard();
    void End();
    ExcelOptimizeGuard(const ExcelOptimizeGuard&) = delete;
    ExcelOptimizeGuard& operator=(const ExcelOptimizeGuard&) = delete;

private:
    clsQuorel& m_quorel;
    wb::Application& m_excel;
    bool m_bCalculation = false;
    bool m_bAlerts = false;
    bool m_bStatusBar = false;
    bool m_bEnded = false;
};
