#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>

#include "app/clsCRC.h"
#include "excel/DocumentKinds.h"
#include "excel/SpisColumns.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Worksheet.h"

class clsAttDoc;
class clsFunc;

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

private:
    // The class's own message box: text, exclamation, OK, caption " Quorel".
    static void QuorelMsg(const QString& sText);
    // The description of a caught failure, as the automation gave it.
    static QString Description(const std::exception& e);
    wb::Worksheet& CurSheetOrRaise() const;
    struct HeadSheet;
    // Runs the steps of a head layout on the current sheet; a failure stops
    // them there and is reported as the procedure's.
    void LayOutHead(const QString& sProcName, const QString& sFontName,
                    const std::function<void(const HeadSheet&)>& steps);
    // What a call on a missing object raises.
    [[noreturn]] static void RaiseNotSet();

    QString sCurFontName;
    bool bCurFontItalic = false;
    wb::WorksheetPtr oCurSheet;
    clsFunc* oClassFunc = nullptr;
    QStringList arrSpisCaptions;
    qint32 nIcusAlign = 2;
    QString sIcusFontSize;
    clsCRC oClassCRC;

    // --- register sheet "список" and the attributes in it
public:
    // The register of the workbook, found or made (first sheet), and the
    // tree sheet after it when missing; reports its failure and returns
    // what it had obtained. An empty font name means "Arial".
    wb::WorksheetPtr FindSPISOK(const wb::WorkbookPtr& oWorkbook, const QString& sFontName, bool& bDisableEvents);
    // The tree sheet "дерево" after the register, unless the active sheet's
    // name holds a blank; null when none was added. Reports its failure.
    wb::WorksheetPtr AddDEREVO(const wb::WorkbookPtr& oWorkbook, bool& bDisableEvents);
    // The register row (entire row) of the document sheet, the current
    // sheet when oSheetDoc is null (handed back); the sheet becomes current.
    // Fills columns from the header. bFindOnly: use only an existing register.
    wb::Range RowWithAttribs(wb::WorksheetPtr& oSheetDoc, SpisColumns& columns, bool bCreateRow, bool bFindOnly,
                             bool& bDisableEvents);
    // The "Лист" cell of the sheet's existing register row, or nothing;
    // creates neither register nor row.
    wb::Range SpisSheetCell(const wb::WorksheetPtr& oSheetDoc, bool& bDisableEvents);

    // Writes the record into the sheet's register row (an existing register
    // only), links row and sheet, and sets every written first value.
    void AttribsToSPIS(const wb::WorksheetPtr& oSheetDoc, clsAttDoc& oAD, const QString& sFontName,
                       bool& bDisableEvents);
    // One value into the row; nCol 0 makes a new column and hands it back.
    void AttribToSpis(const wb::Range& oAttribsRow, qint32& nCol, const QString& sColName, const QString& sAttrVal);

    // Small helpers that report nothing.
    static wb::WorksheetPtr SheetByName(const wb::WorkbookPtr& oWorkbook, const QString& sName);
    static QList<wb::WorksheetPtr> SheetsOfWorkbook(const wb::WorkbookPtr& oWorkbook);
    static qint32 BorderLineStyle() { return 1; }
    static wb::WorkbookPtr ExcelWorkbookAdd(wb::Application* oExcel);
    static QString FileNameOfPath(const QString& sPath);

private:
    // Fills columns from the header row, appending the captions a register
    // may lack; the last header column, 0 after a reported failure.
    qint32 ColumnsFromSPIS(const wb::WorksheetPtr& oSheetSpis, SpisColumns& columns);
    // The last row and column holding a value or formula, A1 on an empty
    // sheet: formats alone (a border below the header) leave cells unused.
    static wb::CellRef FilledExtent(const wb::Worksheet& ws);
    // The workbook's name as its rows' "Файл" cells hold it.
    static QString SpisFileName(const QString& sBookName);
    // A column the write needs; raises when the header lacks its caption.
    static qint32 SpisColumnOrRaise(qint32 nCol, const QString& sCaption);
    // A link's sub-address to A1 of the sheet: 'name'!A1, apostrophes doubled.
    static QString SheetSubAddress(const QString& sSheet);

    SpisColumns oSpisColumns;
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
