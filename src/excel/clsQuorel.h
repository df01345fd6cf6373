#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>

#include "app/clsCRC.h"
#include "excel/DocumentKinds.h"
#include "excel/SpisColumns.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Worksheet.h"

class clsAttDoc;
class clsFunc;
class StatusSink;
struct FrameText;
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
    // The size of an editing sheet's cells in the font.
    static float SheetFontSize(const QString& sFontName) { return FontSizeByFontName(sFontName, 14, 12, 16, 12); }

    // --- name and note lines on formed pages
    // The width of the name column of a formed specification in points as
    // it prints: P:U of the A4 grid, I:N of the landscape grid.
    static double NameColumnPointsA4();
    static double NameColumnPointsSPB();
    // The width of the note column: X:Z of the A4 grid, AC:AE of the
    // landscape grid.
    static double NoteColumnPointsA4();
    static double NoteColumnPointsSPB();
    // The width in points that a text takes in a sheet's font at the sheet's
    // size, as this machine draws the font (as the spreadsheet model
    // measures it where no fonts can be drawn).
    static double SheetTextPoints(const QString& sText, const QString& sFontName);
    // The share of a font's size that its capitals take, as this machine
    // draws the font (0.7 where no fonts are drawn).
    static double SheetCapitalShare(const QString& sFontName);
    // The narrow face of the font's family where this machine has one
    // ("Arial Narrow" beside "Arial"), else an empty name.
    static QString NarrowFace(const QString& sFontName);
    // A name line cut at its blanks into lines that each fit the name
    // column of a formed specification (form A, or the group form); a word
    // wider than the column stays whole. A line that fits comes back as it is.
    // The line broken at its blanks into lines each as long as `fits` lets
    // it (a word too long alone stands on a line of its own); none for a
    // line of no words.
    static QStringList LinesAtBlanks(const QString& sLine, const std::function<bool(const QString&)>& fits);
    static QStringList NameLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec);
    // A note line cut so to the note column.
    static QStringList NoteLinesInColumn(const QString& sLine, const QString& sFontName, bool bGroupSpec);
    // The step a text aligned to a side of its cell is set in by on formed
    // pages: three blanks of the standard font.
    static constexpr double kIndentPoints = 7.5;
    // Every text of the formed pages in columns 1 to colLast, printed at
    // the zoom (percent), kept clear of the lines about it, half a
    // millimetre on paper, and its capitals at least 2.5 mm high: one
    // aligned to a side set in by a step, one at the bottom of its cell
    // and a turned one at its cell's end centred. One longer than its cell
    // leaves room for is made smaller down to that height, set in the
    // family's narrow face or broken into lines where the cell is deep
    // enough; only what fits none of these ways is made smaller still.
    static void TextClearOfLines(wb::Worksheet& ws, int colLast, int nZoom);

    // --- speed switches (trap nothing); always in pairs, ON's flags to OFF
    void ExcelOptimizeON(wb::Application& oExcel, bool& bCalculationAutomatic, bool& bDisplayAlerts,
                         bool& bDisplayStatusBar);
    void ExcelOptimizeOFF(wb::Application& oExcel, bool bCalculationAutomatic, bool bDisplayAlerts,
                          bool bDisplayStatusBar);
    // Freezes the rows 1 to rSplit of the sheet at the zoom, the sheet made the
    // active one; reports its failure.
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
    void SetHyperlinkOboz(wb::Range oCell, const QString& sAddress, const QString& sSubAddress, const QString& sText);

    // --- frame cells of formed pages: line weights, sheet numbers, logo,
    //     literas, font sizes and page columns
    // The border weight of a line-weight code "0" to "3" as the settings
    // store it; 0 for any other text.
    static qint32 BorderWeightByCode(const QString& sCode);
    // "=SUM(reference,n)": a sheet's number counted on from the first's.
    static QString SumFormula(const QString& sRef, qint64 nNumber);
    // Every formula cell of the sheet gets a number format whose zero
    // section is empty, so a field that reads an empty register cell prints
    // empty in any program, not only in a window that hides zeros.
    static void FormulaZerosPrintEmpty(wb::Worksheet& ws);
    // The format with an empty zero section ("dd.mm.yy;;;@", "0;-0;;@");
    // a format that has sections or is the text format stays.
    static QString ZeroSectionEmpty(const QString& sFormat);
    // Takes out the line inside each rolled-metal entry: two adjacent rows
    // without item numbers whose names hold "ГОСТ". Raises.
    static void FormingRolledMetal(const wb::WorksheetPtr& oSheet);
    // The logo picture stretched into the box (points), one hundredth of
    // its width in from every side, embedded and named "LOGO"; an empty
    // path adds nothing. Reports a missing file or one that is no picture
    // in the class's box and never raises.
    static void LogoAdd(const wb::WorksheetPtr& oFirstPage, const QString& sLogoPath, double l, double t, double w,
                        double h);
    // The reference with every "=" taken out, five blanks and the second
    // operand, concatenated.
    static QString ConcatenateFormula(const QString& sRef, const QString& sText);
    // A merged sheet-number or sheet-count cell: the text when there is one,
    // else the first sheet's number plus nPage - 1, and then the sheet-number
    // cell (when given) prints only when this cell shows no 1. Raises.
    static void PageNumberCell(wb::Range oCell, const QString& sFontName, const FrameText& oText,
                               const QString& sFirstCell, qint32 nPage, const wb::Range& oSheetNumberCell);
    // The litera over its three cells, each made a point smaller and centred;
    // a reference gives formulas on the register cell. Ignores every error.
    static void LitesInsert(const FrameText& oLite, wb::Range oLite1, wb::Range oLite2, wb::Range oLite3);
    // What litera cell 1, 2 or 3 receives: a part before, between or after
    // the commas.
    static FrameText LiteFormulaLeft(const FrameText& oLite);
    static FrameText LiteFormulaMid(const FrameText& oLite);
    static FrameText LiteFormulaRight(const FrameText& oLite);
    // A litera of a capital and a digit ("О1") shows the digit as subscript,
    // aligned to the bottom. Raises.
    static void LiteCharsFormat(wb::Range oCell);
    // The length of the cell's value as text; past 10 characters the font
    // gets smaller. Raises.
    static qint32 FontSizeByLength(wb::Range oCell, const QString& sFontName);
    // The font size of a title block's name by its lines, or else its words.
    static float NameFontSizeByLines(const QString& sText, const QString& sFontName);
    // The page grid's widths of columns A to Z of the current sheet. Raises.
    void ColumnsWidthA3_A_Z();
    // Appends " - см. лист " and the sheets tfpn - 1 to k - 1: one, a pair
    // or a range.
    static void FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn);

    // --- A4 page frames, on the current sheet (the one being formed)
    // The first page's frame under its head row and 22 content rows: rows
    // 24 to 36 inserted and filled (fields above the title block, the title
    // block, the line under the frame), then the left-margin fields of rows
    // 1 to 35. Reports its failure and keeps what was written so far.
    void PageA4First(clsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath,
                     bool bSorvek);
    // A following page on a block of whole rows whose first row is the last
    // row of the page before: the head row copied from C1:Z1, then
    // PageA4Next as page nPrevPage + 1. The block grows by the rows
    // inserted. Raises.
    void PageA4NextAdd(wb::Range& oPageRows, qint32 nPrevPage, clsAttDoc& oAD, const QString& sFontName,
                       const QString& sFirstCell);
    // The small title block at block rows 32 to 36 and the margin fields
    // (with bTitPage the margin fields only); the content rows from block
    // row 32 on move to the next page. The block grows by the rows
    // inserted. Raises.
    void PageA4Next(wb::Range& oPageRows, qint32 nPage, clsAttDoc& oAD, const QString& sFontName, bool bTitPage,
                    const QString& sFirstCell);
    // A change cell of a following page: empty without a value, the value
    // itself while the changed-sheets attribute is no register reference,
    // else a formula that shows nothing when the change covers all sheets
    // ("Все" or "—").
    static FrameText IzmlFormula(const FrameText& oIzml, const FrameText& oRef);

    // --- change-registration sheet and title page of A4 documents, on a
    //     block as the page frames take it; raise
    // The change-registration sheet in block rows 2 to nPageRows: the head,
    // 27 registration rows of which row 5 shows the document's current
    // change, the small title block of sheet nPrevPage + 1, the margin
    // fields, the line under the frame and the lines; bLinedLR rules the
    // registration rows. The block grows by the rows inserted.
    void PageA4LR(wb::Range& oPageRows, clsAttDoc& oAD, qint32 nPrevPage, qint32 nPageRows, qint32 nLinesExtWeight,
                  qint32 nLinesIntWeight, bool bAccoFields, const QString& sFontName, bool bLinedLR,
                  const QString& sFirstCell);
    // The line under a frame, on a whole row: "Копировал" and "Формат А4".
    static void PageA4BottomLine(wb::Range oRowRange);
    // The title page in block rows 2 to nPageRows: department, approval-sheet
    // designation, code and marks; the six approval blocks unless the
    // approval-sheet designation shows; name and designation in capitals,
    // document type and year; the margin fields (bMarginFields), the line
    // under the frame and the outer frame. A two-line cell of an approval
    // row inserts a row there; the addresses after it stay as they are.
    void TitlePageAdd(wb::Range oPageRows, clsAttDoc& oAD, qint32 nPageRows, qint32 nLinesExtWeight, bool bAccoFields,
                      bool bMarginFields, const QString& sFontName);
    // One approval block: heading, position, signature, name and date. A
    // block that shows nothing loses the lines of its signature and date.
    static void TitlePageOfficialAdd(wb::Range oStamp, const FrameText& oStampText, wb::Range oPost,
                                     const FrameText& oPostText, wb::Range oPosts, wb::Range oPostf,
                                     const FrameText& oPostfText, wb::Range oPostd, const FrameText& oPostdText);
    // The cells of an approval block; each tells whether its cell shows
    // something. An empty heading leaves its cells alone; the signature
    // cell gets no text.
    static bool TitlePageStamp(wb::Range oStampRange, const FrameText& oStamp);
    static bool TitlePagePost(wb::Range oPostRange, const FrameText& oPost);
    static bool TitlePagePosts(wb::Range oPostsRange);
    static bool TitlePagePostf(wb::Range oPostfRange, const FrameText& oPostf);
    static bool TitlePagePostd(wb::Range oPostdRange, const FrameText& oPostd);
    // A cell of an approval row made two rows high; three lines or more
    // are set smaller.
    static void TitlePagePostRangeMerge(wb::Range oPostRange, const QString& sFontName);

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
    // The untrimmed text of one cell of the sheet.
    static QString TextAt(wb::Worksheet& ws, int row, int column);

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
    void DocumentBlank(const wb::WorksheetPtr& oWorksheet, qint32 nSod, const QString& sFontName, bool bFontItalic,
                       qint32 nVarCount);
    void Blank_SPA(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic);
    void Blank_SPB(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, bool bFontItalic, qint32 nVarCount);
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

    // --- state of a document sheet and the page geometry of a specification
    qint32 PE_EDIT_Z() const { return PE_EDIT_Z_CODE; }
    qint32 PE_EDIT() const { return PE_EDIT_CODE; }
    qint32 VPA_EDIT() const { return VPA_EDIT_CODE; }
    qint32 VPA_FORM() const { return VPA_FORM_CODE; }
    qint32 OD_EDIT() const { return OD_EDIT_CODE; }
    qint32 OD_OFRM() const { return OD_FORM_CODE; }
    // The state code of the document whose head the sheet carries; 0 when
    // no known head is found. A null sheet is replaced by the current one.
    // rowHead is set to 1 first and becomes 3 for a formed group
    // specification; colFrmt and colPrim (codes 1 to 4) and nContentRows1
    // (code 2: the rows of its first page) keep the caller's values for
    // every other code. Traps every failure and returns the code reached so
    // far, with the outputs written so far.
    qint32 StateOfDocument(wb::WorksheetPtr& oWorksheet, qint32& rowHead, qint32& colFrmt, qint32& colPrim,
                           qint32& nContentRows1) const;
    // 1 formed, 0 editing, -1 no document: no sheet, no known head, or a
    // head of a kind without a document name or of the inventory register.
    // A null sheet is replaced by the application's active one; without
    // either nothing is written.
    qint32 DocumIsForm(wb::WorksheetPtr& oWorksheet, qint32& nSod, bool& IsSPB, bool& bIsOD,
                       wb::Application* oApp) const;
    qint32 DocumIsForm(wb::WorksheetPtr& oWorksheet, qint32& nSod) const;
    // Head rows, content rows and rows of the first and of each next page
    // of a specification sheet by its state; bIsSp False and the rest left
    // as they were for any other sheet.
    void ParamOfSpec(wb::WorksheetPtr& oSheetSpec, bool& bIsSp, bool& bEdit, qint32& nHeadRowsCount,
                     qint32& nContentRows1, qint32& nContentRows2, qint32& nRows1, qint32& nRows2, qint32& rowHead,
                     qint32& colFrmt, qint32& colPrim) const;

private:
    // Runs a head written as data on the current sheet (see HeadLayout.h).
    void RunHeadLayout(const HeadLayout& layout, const QString& sFontName, bool bNewSheet);

private:
    // The class's own message box: text, exclamation, OK, caption " Quorel".
    static void QuorelMsg(const QString& sText);
    wb::Worksheet& CurSheetOrRaise() const;
    // Runs the steps of a head layout on the current sheet; a failure stops
    // them there and is reported as the procedure's, in the class's box or
    // through the common reporter.
    void LayOutHead(const QString& sProcName, bool bMsgWarn, const std::function<void(wb::Worksheet&)>& steps);
    // What a call on a missing workbook or sheet, or on a sheet whose workbook
    // is gone, raises.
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
    // tree sheet after it when missing; neither gives a printed page unless
    // it has a print area of its own. Reports its failure and returns what
    // it had obtained. An empty font name means "Arial".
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
    // The texts of one column from row 2 to lastRow by row (CellText): only
    // the cells the sheet stores are read, so a far cell costs no more than
    // a near one; a cell hidden by a merge has none.
    static QMap<int, QString> ColumnTexts(const wb::Worksheet& ws, int column, int lastRow, bool bTrim);
    // The workbook's name as its rows' "Файл" cells hold it.
    static QString SpisFileName(const QString& sBookName);
    // A column the write needs; raises when the header lacks its caption.
    static qint32 SpisColumnOrRaise(qint32 nCol, const QString& sCaption);
    // A link's sub-address to A1 of the sheet: 'name'!A1, apostrophes doubled.
    static QString SheetSubAddress(const QString& sSheet);

    SpisColumns oSpisColumns;

    // --- tree sheet "дерево", where-used lookup and attributes from the register
public:
    // The designation of the document in which sObozDoc (the name of the
    // document sheet: a designation, maybe "(" change ")") is used: the
    // designation itself when the name holds a blank; else its parent in the
    // tree sheet; else the register's designation and name of the first
    // sheet whose "Обозначение" column holds it. Searches the sheet's own
    // workbook, skipping the sheet, the register and the tree. Empty when
    // nothing is found or after a reported failure.
    static QString WhereUsedOboz(const wb::WorksheetPtr& oSheetDoc, const QString& sObozDoc);
    // The designation of the parent of the first tree entry, from row 2 and
    // column B on, whose designation is sObozDoc; empty without tree sheet or
    // parent. Raises.
    static QString ParentObozFromDEREVO(const wb::WorkbookPtr& oWorkbook, const QString& sObozDoc);

    // Reads the sheet's register row (the current sheet when oSheetDoc is
    // null, handed back) into the record's first values, with the sheet's
    // file, name and where-used designation, and normalises the row's page
    // numbers. Makes the register when the workbook has none. All or
    // nothing: a missing title-block column or an unreadable cell is
    // reported and leaves the record as it was. False when no row was read.
    bool AttribsFromSPIS(clsAttDoc& oAD, wb::WorksheetPtr& oSheetDoc, StatusSink* sbPanel, bool& bDisableEvents);
    // Points the record's references at the sheet's row of an existing
    // register (none for a caption the header lacks), reloads the
    // designation and TitYes from it, and pads the row's litera to at least
    // two commas. Without a row the record keeps its values and holds no
    // reference. Raises when the designation or litera cell holds an error
    // value.
    void AttribsRefFromSPIS(clsAttDoc& oAD, wb::WorksheetPtr& oWorksheet, bool& bDisableEvents);
    // Bare line feeds become CR LF; a text whose only line feeds follow CR
    // (or open it) comes back unchanged.
    static QString LfToCrLf(const QString& sText);

private:
    // The reference to a register cell: "=список!R<row>C<column>".
    static QString SpisCellRef(qint32 nRow, qint32 nCol);

    // --- document sheets of a project workbook
public:
    // Adds the empty sheet "Новый" after the last sheet of a saved workbook
    // (oWorksheet is any sheet of it), making its register and tree first
    // when missing. False, with a message, when the workbook was never saved
    // or already has a sheet "Новый"; oNewWorkSheet then stays empty.
    bool DocumentIsNew(const wb::WorksheetPtr& oWorksheet, const QString& sFontName, wb::WorksheetPtr& oNewWorkSheet,
                       bool& bDisableEvents);
    // Names the document's sheet after its designation, with the change in
    // brackets ("Ничего" without designation, after the service sheets),
    // writes the name and its link into the sheet's register row and moves
    // the sheet into name order. Without a register row only a sheet just
    // added (bExcelDocIsNew) is named. A name the workbook refuses is
    // reported and changes nothing; other failures end it silently.
    void NewWorksheetName(const wb::WorksheetPtr& oSheetSpec, clsAttDoc& oAD, const QString& sOboz,
                          const QString& sIzme, bool bExcelDocIsNew, const QString& sFontName, bool& bDisableEvents);
    // The sheet of the register row whose designation is sOboz (whole cell,
    // letter case ignored), else its base designation; null when there is
    // none. Makes the register when the workbook has none.
    wb::WorksheetPtr SheetSpecByOboz(const wb::WorkbookPtr& oBookPj, const QString& sOboz, const QString& sFontName);

private:
    // A workbook name ending in an Excel file's extension: saved at least once.
    static bool IsExcelFileName(const QString& sBookName);
    // The first register column under each field's exact caption in row 1
    // of the values; raises when one is missing.
    static SpisColumns SpisColumnsByCaption(const wb::ValueArray& spis, std::initializer_list<SpisField> wanted);
    // Moves the sheet right after the last document sheet whose name sorts
    // below its own, UTF-16 code unit by code unit. Raises.
    static void MoveIntoNameOrder(wb::Worksheet& oSheet);
    // --- page marks of editing sheets
public:
    // Takes the page marks off the sheet: each "Лист " text in the mark
    // colour in the column captioned "список" (whose number goes to cSpis)
    // and the columns right of it, or in the last used column when no
    // column is so captioned, with its line. Raises the flag while it runs.
    // Reports its failure and returns false; a null sheet does nothing.
    bool PageSpliterDelete(const wb::WorksheetPtr& oWorksheet, bool& bDisableEvents, qint32& cSpis);
    // Draws the page marks of a specification editing sheet anew (state 1
    // or 3; any other sheet is left alone) after linking its designations
    // and removing its lines; with bCarryRec it first carries records that
    // a page end would split to the next page. It also hides the repeated
    // base of same-base designations, normalises section captions and adds
    // the note of approval and certification sheets. nPagesCount: the page
    // ends plus one; nSod: the state code. Does nothing while the flag is
    // raised on entry. Reports its failure and returns false.
    bool PageSpliterUpdate(const wb::WorksheetPtr& oWorksheet, bool& bDisableEvents, bool bCarryRec,
                           qint32& nPagesCount, qint32& nSod);
    // Lets the user see the current sheet as the forming has left it so far:
    // one repaint, with the speed switches and the repaint lock as they
    // were. Raises.
    void ScreenRefresh();
    // Both have the same base designation, not empty.
    static bool SameBaseOboz(const QString& sOboz1, const QString& sOboz2);
    // In sOboz2 under a different sOboz1 of the same base: the 1-based
    // position of the dash in front of its execution suffix; else 0.
    static qint32 IspDashPos(const QString& sOboz1, const QString& sOboz2);

private:
    // First content row, last row of page 1 and rows of each next page of
    // an editing sheet of the state; false for a state without pages.
    static bool EditPageRows(qint32 nState, qint32& rowFirst, qint32& rowPageEnd1, qint32& nPageRows);
    // PageSpliterDelete, inside the speed switches when bOptimize.
    bool MarksDelete(const wb::WorksheetPtr& oWorksheet, bool& bDisableEvents, qint32& cSpis, bool bOptimize);
    // Carries the block that page-end row i would split to the next page,
    // by inserting empty rows above it; the number of rows inserted.
    static qint32 CarryOver(wb::Worksheet& ws, qint32 i, qint32 rowFirst, qint32 colPrim, bool& bDisableEvents);
    // A section caption typed in any case, or with the Latin keyboard layout,
    // becomes the standard caption, centred, at the bottom, underlined.
    static void SectionCaptionFix(wb::Range oCell, bool& bDisableEvents);
    // A designation ending in -ЛУ, -ЛД, -УУ or -УД gets the note
    // "Размножать" and, in the empty note cell below, "по указанию".
    static void RemarkForLUUD(const wb::Range& oCellOboz, wb::Range oCellPrim, bool& bDisableEvents);

    // --- list of documents on data media
public:
    // The title-block window's command on the current sheet: nothing without
    // one; a formed list is to be unformed first; on any other sheet, an
    // editing list included, the user is told to load a list. A sheet whose
    // workbook has been closed is reported. It changes no sheet, so
    // bDisableEvents is false afterwards.
    void UpdateVN(bool& bDisableEvents);

    // --- forming entry and section moves
public:
    // What the settings give the forming of a specification sheet.
    struct FormingSettings {
        QString sProjIndexName;   // caption of the project-index field
        bool bCustFields = false; // customer fields above the title block
        bool bAccoFields = false; // accounting fields of the left margin
        bool bForPrint = false;   // page set-up and page breaks
        bool bAddLR = false;      // change-registration sheet
        QString sLinesIntWeight;  // line-weight codes "0" to "3"
        QString sLinesExtWeight;
        QString sFontName;
        bool bFontItalic = false;
        bool bPageSpliterUpdate = false; // group specification: carry records over page ends
        bool bPedaWithNewPage = false;   // the variable-data section opens a page
        QString sLogoPath;               // empty: no logo
        bool bLinedLR = false;           // the change-registration sheet is ruled
        qint16 iLRSheets = 0;            // pages above which it is added
        bool bSorvek = false;            // the client's frame details
    };
    // Forms an editing sheet of a specification in place: the settings'
    // font becomes the object's, the page marks come off and, on a sheet of
    // state 1 or 3, the installation sections (with bPedaWithNewPage on
    // state 1 also the variable-data section) are moved to new pages with
    // the events flag raised. Any other sheet is left as it was. False, with
    // the failure's description in sError, when the forming of the sheet's
    // kind did not run through; it shows no message of its own.
    bool Forming(clsAttDoc& oAD, wb::WorksheetPtr& oWorksheet, const FormingSettings& settings, qint32& nPagesCount,
                 bool& bDisableEvents, StatusSink* sbPanel, QString& sError);
    // Moves each installation caption of column sColOboz (one containing
    // sUsta) to the first row of a new page, merged over the next column,
    // underlined and centred, and writes "См. лист " and that page into the
    // note column sColPrim of the document it refers to: the last row above
    // it, below the previous caption, whose designation is the one after
    // "Устанавливают по " (letter case ignored) or, for "Устанавливают при
    // электромонтаже", any circuit diagram. The note goes over a reference
    // already there, else into the first empty note cell from the
    // document's row down, a row inserted for it below the first. A
    // designation containing a non-empty sPeda opens a new page too.
    // Reports its failure in the class's box; what was moved stays.
    static void MovingSectionsOnNewPage(const wb::WorksheetPtr& oWorksheet, const QString& sColOboz,
                                        const QString& sPeda, qint32 ContentRows1, qint32 ContentRows2, qint32 Rmin,
                                        const QString& sUsta, const QString& sColPrim);
    // Moves row r to the first row of the next page of an editing sheet
    // whose pages hold ContentRows1 and then ContentRows2 content rows, on
    // the grid of its page marks: the empty rows right above it are removed
    // (never the head, nor rows up to Rmin), then empty rows of 26 points
    // are inserted above it. A row that has only empty rows between itself
    // and the head stays on page 1, one empty row below the head. r becomes
    // the row's new place; returns its page. Raises.
    static qint32 CarryOverOnNewPage(const wb::WorksheetPtr& oWorksheet, qint32& r, qint32 ContentRows1,
                                     qint32 ContentRows2, qint32 Rmin);

private:
    // Forms a specification editing sheet (state 1) into A4 pages in place:
    // page 1 with the main title block, one page after the other while text
    // follows, the change-registration sheet and the title page the
    // settings and the record ask for, the sheet numbers and, for print,
    // the print set-up and a manual break before every sheet after the
    // first. The events flag, the speed switches and the repaint lock are
    // given back on every way out. A failure before the print set-up
    // raises and leaves the sheet as far as it got; a failure in the print
    // set-up is shown at the end.
    void FormingA4(clsAttDoc& oAD, const wb::WorksheetPtr& oWorksheet, const FormingSettings& settings,
                   qint32& nPagesCount, bool& bDisableEvents);
    // A sheet of a formed document as it prints: its first row, the rows
    // its outer frame spans (the margin fields above it on a landscape
    // sheet, the line under it below) and its last row.
    struct PrintedSheet {
        qint32 rowFirst, rowFrameTop, rowFrameBottom, rowLast;
    };
    // The print zoom and the left and top margins (points) that put every
    // sheet's frame inside A4 paper as the drawing standard places it: 20 mm
    // from the binding edge (left of a portrait sheet, top of a landscape
    // one), at least 5 mm from the other edges, every sheet's frame at the
    // same place, the line under it 5 mm inside the paper too. The print
    // area begins at column colFirst, the frame spans columns colFrameFirst
    // to colFrameLast; the columns between lie in the margin left of the
    // frame. Columns are measured as the spreadsheet program prints them.
    // The zoom is the largest, up to 100, at which every sheet fits; the
    // right and bottom margins are 0 and nothing is centred.
    struct FramePlacement {
        qint32 nZoom = 100;
        double dLeftMargin = 0, dTopMargin = 0;
    };
    static FramePlacement FramePrintPlacement(const wb::Worksheet& ws, const QList<PrintedSheet>& sheets, int colFirst,
                                              int colFrameFirst, int colFrameLast, bool bLandscape);

    // The first content row of the editing sheet whose pages hold these
    // content rows; the row after Rmin for pages of no known sheet.
    static qint32 ContentFirstRow(qint32 ContentRows1, qint32 ContentRows2, qint32 Rmin);

    // --- group specification forming: set-up, execution groups, page grid
    //     and first page, stages run in this order on the sheet being formed
public:
    // What the set-up hands the later stages.
    struct GroupForming {
        clsAttDoc* oAD = nullptr; // the record; null when there is none
        FormingSettings settings;
        qint32 nLinesIntWeight = 0;
        qint32 nLinesExtWeight = 0;
    };
    // The line weights (a code outside "0" to "3" gives thin inner and
    // medium outer lines), the sheet made the one formed, the record's
    // references pointed at its register row, one repaint, then frozen panes
    // and zero values off in the active window. Raises.
    GroupForming FormingSPB_SetUp(clsAttDoc* oAD, const wb::WorksheetPtr& oWorksheet, const FormingSettings& settings,
                                  bool& bDisableEvents);
    // Executions past the tenth, in groups of ten, each stacked below the
    // table as a copy of its rows with that group's quantities, on the first
    // row of a page of the editing sheet's grid, its first row marked with
    // the group's index and execution numbers; their own columns cleared.
    // With settings.bPageSpliterUpdate the records are then carried over the
    // page ends and the marker rows put back onto the grid. Without further
    // executions, rows marked by a designation of one to three digits move
    // to new pages. Raises.
    void FormingSPB_Groups(const GroupForming& f, bool& bDisableEvents);
    // The landscape page grid: the frame's columns, the margin fields in two
    // new top rows, the head and the strip under the first page's table, and
    // the first page's lower zone (rows 17 to 27) with the fields above its
    // title block. Raises.
    void FormingSPB_PageGrid(const GroupForming& f);
    // The first page's title block, the table's merges and the page's lines.
    // Raises.
    void FormingSPB_FirstPage(const GroupForming& f);
    // The pages after the first, each with the margin fields and the table
    // head of page 1 (or of the page its group of executions began on), a
    // small title block and its lines; page 1 then names the further groups
    // and their sheets left of its title block. Returns the page count; the
    // last row of the last page is left selected. Raises.
    qint32 FormingSPB_NextPages(const GroupForming& f);
    // Execution numbers as the reference names them: runs of three or more
    // as "first...last", the others separated by ", ".
    static QString ExecutionsListText(const QStringList& numbers);
    // With settings.bAddLR and more than settings.iLRSheets pages, the
    // change-registration sheet turned a quarter after page nPages, and a
    // new column A with its bottom line; whether it was added. Raises.
    bool FormingSPB_ChangeSheet(const GroupForming& f, qint32 nPages);
    // Sheet number and count of page 1 and the rolled-metal joins; for print
    // the landscape set-up with a break before every page, whose failure
    // ends the set-up silently; then the head frozen below row 4. Raises
    // before the set-up.
    void FormingSPB_End(const GroupForming& f, qint32 nPages, bool bChangeSheet);
    // Forms a group specification's editing sheet (state 3) into A4
    // landscape pages in place, stage after stage. The events flag, the
    // speed switches and the repaint lock are given back on every way out; a
    // failure before the print set-up raises and leaves the sheet as far as
    // it got.
    void FormingSPB(clsAttDoc* oAD, const wb::WorksheetPtr& oWorksheet, const FormingSettings& settings,
                    bool& bDisableEvents);

private:
    // The customer-index cell of a title block: the kept font size when it
    // is a number, the kept alignment, at the bottom.
    void CustomerIndexCell(wb::Range oCell) const;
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
