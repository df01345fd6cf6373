/*
 * Keeps the register sheet of a workbook: finds or creates it together with its tree sheet, maps
 * its captions to column numbers, and finds or inserts the row that belongs to a document sheet.
 * RowWithAttribs ties this together: it gets the register, has ColumnsFromSPIS fill the column
 * numbers, then reads the sheet and file columns as texts and searches them. Column numbers have
 * to be filled before they are used. Errors end in a message or an empty result, so callers test
 * what they get back. FindSPISOK and AddDEREVO both leave bDisableEvents false.
 */
#include "excel/clsQuorel.h"

#include <QMap>
#include <algorithm>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/PathHelpers.h"
#include "excel/ServiceSheets.h"
#include "platform/workbook/Error.h"

using namespace wb;

namespace {

using ServiceSheets::kDerevo;
using ServiceSheets::kSpisok;

// The sheet named exactly so (the workbook's own look-up ignores case).
WorksheetPtr SheetNamedExactly(const QList<WorksheetPtr>& sheets, const QString& sName)
{
    for (const WorksheetPtr& s : sheets)
        if (s->Name() == sName)
            return s;
    return nullptr;
}

// No value, formula or picture: nothing is lost when the sheet is cleared.
bool HoldsNothing(const Worksheet& ws)
{
    bool bContent = !ws.Pictures().isEmpty();
    ws.ForEachCell([&](const CellSnapshot& c) {
        // A formula counts even when its value is empty.
        if (!c.value.IsEmpty() || !c.formula.isEmpty())
            bContent = true;
    });
    return !bContent;
}

// A service sheet gives no printed page, so a workbook printed whole prints
// its documents alone: its print area is one cell far right of anything the
// sheet holds, and programs leave an empty page out. A print area the user
// set stays.
void PrintsNothing(const WorksheetPtr& ws)
{
    if (ws && ws->GetPageSetup().PrintArea().isEmpty())
        ws->GetPageSetup().SetPrintArea(QStringLiteral("$XFD$1"));
}

// The window-update lock of the application for the guard's lifetime,
// released only when this guard took it.
class RepaintLock {
public:
    // The lock is taken only if there is an application, no window is locked yet and the call
    // succeeds.
    explicit RepaintLock(Application* app)
        : m_app(app), m_taken(app && app->LockedWindow() == 0 && app->LockWindowUpdate(app->Hwnd()))
    {
    }
    ~RepaintLock()
    {
        if (m_taken)
            m_app->LockWindowUpdate(0);
    }
    // A copy would release the same lock a second time.
    RepaintLock(const RepaintLock&) = delete;
    RepaintLock& operator=(const RepaintLock&) = delete;

private:
    Application* m_app;
    bool m_taken;
};

} // namespace

// Creates the register only when no sheet has exactly its name, then sees to the tree sheet and
// the print areas in either case. A failure after the sheet was found or named still returns it,
// so a non-null result does not prove that the formatting was finished.
WorksheetPtr clsQuorel::FindSPISOK(const WorkbookPtr& oWorkbook, const QString& sFontName, bool& bDisableEvents)
{
    WorksheetPtr oSpis;
    try {
        if (!oWorkbook)
            RaiseNotSet();
        const QList<WorksheetPtr> sheets = SheetsOfWorkbook(oWorkbook);
        oSpis = SheetNamedExactly(sheets, kSpisok);
        if (!oSpis) {
            WorksheetPtr oNew;
            // A lone empty sheet becomes the register; content is never cleared.
            if (sheets.size() == 1 && HoldsNothing(*sheets.first())) {
                oNew = sheets.first();
            } else {
                // Excel makes an added sheet the active one, so the user's sheet is remembered
                // first.
                const WorksheetPtr oActive = oWorkbook->ActiveSheet();
                bDisableEvents = true;
                oNew = oWorkbook->AddWorksheet(sheets.first().get(), nullptr);
                bDisableEvents = false;
                // The user's sheet stays active; the tree sheet goes by it.
                if (oActive)
                    oActive->Activate();
            }
            oNew->SetName(kSpisok);
            oSpis = oNew;

            // The text format is set before the captions go in, so that entries stay as written
            // instead of turning into numbers or dates.
            Range all = oSpis->AllCells();
            all.Clear();
            all.SetNumberFormat(QStringLiteral("@"));
            all.SetHorizontalAlignment(xlLeft);
            all.SetVerticalAlignment(xlCenter);

            // The whole table goes to A1:BM1; its last caption does not land.
            QList<Value> captions;
            for (const QString& c : arrSpisCaptions)
                captions.append(c);
            Range head = oSpis->RangeAt(QStringLiteral("A1:BM1"));
            head.SetValues(ValueArray::Row(captions));
            head.SetHorizontalAlignment(xlCenter);
            head.Borders().SetLineStyle(BorderLineStyle());
            head.SetInteriorColorIndex(36);
            head.Font().SetBold(true);

            const QString sFont = sFontName.isEmpty() ? QStringLiteral("Arial") : sFontName;
            FontRef font = all.Font();
            font.SetName(sFont);
            font.SetSize(FontSizeByFontName(sFont, 14, 12, 15, 12));
            font.SetItalic(bCurFontItalic);
            // Comes after the font is set, because the fitted widths depend on its name and size.
            oSpis->UsedRange().EntireColumn().AutoFit();
        }
        if (!SheetNamedExactly(SheetsOfWorkbook(oWorkbook), kDerevo))
            AddDEREVO(oWorkbook, bDisableEvents);
        PrintsNothing(oSpis);
        PrintsNothing(SheetNamedExactly(SheetsOfWorkbook(oWorkbook), kDerevo));
    } catch (const std::exception& e) {
        bDisableEvents = false; // before the message box lets events run
        Commun::MsgWarn(QStringLiteral("FindSPISOK: \r\n\r\n") + Commun::ErrorReason(e));
    }
    bDisableEvents = false;
    return oSpis;
}

// Adds the tree sheet with the register as its anchor, so the register has to exist already;
// otherwise an error is raised and shown. The sheet active before is active again afterwards.
WorksheetPtr clsQuorel::AddDEREVO(const WorkbookPtr& oWorkbook, bool& bDisableEvents)
{
    WorksheetPtr oTree;
    try {
        if (!oWorkbook)
            RaiseNotSet();
        const WorksheetPtr oActive = oWorkbook->ActiveSheet();
        // With no active sheet, or one whose name contains a space, no sheet is added and null is
        // returned without a message.
        if (oActive && !oActive->Name().contains(u' ')) {
            // Ends with this block, also when an exception leaves it, so repainting is back before
            // the message appears.
            RepaintLock lock(oWorkbook->App());
            bDisableEvents = true;
            const WorksheetPtr oSpis = SheetNamedExactly(SheetsOfWorkbook(oWorkbook), kSpisok);
            if (!oSpis)
                Raise(ErrSubscript, Commun::kErrSubscript + QStringLiteral(": в книге нет листа «%1»").arg(kSpisok));
            oTree = oWorkbook->AddWorksheet(nullptr, oSpis.get());
            oTree->SetName(kDerevo);
            oActive->Activate();
        }
    } catch (const std::exception& e) {
        bDisableEvents = false; // before the message box lets events run
        Commun::MsgWarn(QStringLiteral("AddDEREVO:\r\n\r\n") + Commun::ErrorReason(e));
    }
    bDisableEvents = false;
    return oTree;
}

// Returns the register row of a document sheet, or an empty range. With bCreateRow a missing row
// is inserted, but only formatted: filling in the sheet and file names is left to the caller. With
// bFindOnly no register is created, though ColumnsFromSPIS may still add captions to an existing
// one.
Range clsQuorel::RowWithAttribs(WorksheetPtr& oSheetDoc, SpisColumns& columns, bool bCreateRow, bool bFindOnly,
                                bool& bDisableEvents)
{
    // Works both ways: a given sheet becomes the current one, and an empty pointer is filled with
    // the current one.
    if (oSheetDoc)
        oCurSheet = oSheetDoc;
    else
        oSheetDoc = oCurSheet;
    if (!oSheetDoc || !oSheetDoc->Parent())
        return {};
    const WorkbookPtr oBook = oSheetDoc->Parent()->shared_from_this();
    const WorksheetPtr oSpis =
        bFindOnly ? SheetNamedExactly(SheetsOfWorkbook(oBook), kSpisok) : FindSPISOK(oBook, QString(), bDisableEvents);
    if (!oSpis)
        return {};

    try {
        ColumnsFromSPIS(oSpis, columns);
        // Only the sheet column is compulsory. Without a file column the map of files stays empty,
        // and each match counts as another workbook's.
        const int colSheet = SpisColumnOrRaise(columns.Sheet, SpisColumnTable::CaptionOf(&SpisColumns::Sheet));
        const QString sName = oSheetDoc->Name();
        const QString sFile = SpisFileName(FileNameOfPath(oBook->FullName()));
        const int nLast = FilledExtent(*oSpis).row;
        const QMap<int, QString> sheets = ColumnTexts(*oSpis, colSheet, nLast, true);
        const QMap<int, QString> files = ColumnTexts(*oSpis, columns.File, nLast, true);
        // Rows of the sheet's own workbook; other workbooks' rows stay put.
        auto isOwn = [&](int r) { return files.value(r).compare(sFile, Qt::CaseInsensitive) == 0; };

        int r = 0;
        int rOtherBook = 0;
        // A row of the own workbook wins even when it comes later: with the name in row 4 for
        // another file and in row 9 for this one, r is 9. Row 4 is used only if no own row
        // matches.
        for (auto it = sheets.cbegin(); it != sheets.cend() && !r; ++it) {
            if (it.value().compare(sName, Qt::CaseInsensitive) != 0)
                continue;
            if (isOwn(it.key()))
                r = it.key();
            else if (!rOtherBook)
                rOtherBook = it.key();
        }
        if (!r)
            r = rOtherBook;
        if (!r) {
            if (!bCreateRow)
                return {};
            // The new row goes before the first own row with a greater sheet name, otherwise below
            // the last filled row. With own rows 5 "А" and 6 "В", a new "Б" goes to row 6 and "В"
            // moves to 7.
            r = nLast + 1;
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                if (isOwn(it.key()) && sheets.value(it.key()) > sName) {
                    r = it.key();
                    break;
                }
            oSpis->Rows(r).Insert(xlShiftDown);
            // After the insertion the row formerly at r stands at r + 1 and lends its formats to
            // the new one.
            oSpis->Rows(r + 1).Copy();
            oSpis->Rows(r).PasteSpecial(xlPasteFormats);
            if (Application* oExcel = oSpis->App())
                oExcel->SetCutCopyMode(false);
            oSpis->Rows(r).Font().SetBold(false);
        }
        return oSpis->Rows(r);
    } catch (const std::exception& e) {
        Commun::MsgPlain(QStringLiteral("RowWithAttribs: ") + Commun::ErrorReason(e));
        return {};
    }
}

// Looks up without creating a row and fills the member oSpisColumns on the way. A given sheet also
// becomes the current sheet, through RowWithAttribs.
Range clsQuorel::SpisSheetCell(const WorksheetPtr& oSheetDoc, bool& bDisableEvents)
{
    WorksheetPtr oSheet = oSheetDoc;
    const Range row = RowWithAttribs(oSheet, oSpisColumns, false, true, bDisableEvents);
    return row.IsNothing() ? Range() : row.Cells(1, oSpisColumns.Sheet);
}

// Returns the last caption column, including those added here, or 0 after an error.
qint32 clsQuorel::ColumnsFromSPIS(const WorksheetPtr& oSheetSpis, SpisColumns& columns)
{
    try {
        if (!oSheetSpis)
            RaiseNotSet();
        qint32 n = FilledExtent(*oSheetSpis).column;
        const ValueArray head = oSheetSpis->Cells(1, 1).Resize(1, n).Values2();
        // Starts from a clean set, so numbers from an earlier register do not survive for captions
        // missing in this one.
        columns = SpisColumns{};
        for (int i = 1; i <= n; ++i) {
            const QString sCaption = CellText(head.at(1, i), true);
            if (sCaption.isEmpty())
                continue;
            // The later of two equal captions wins.
            for (const SpisColumnDef& c : SpisColumnTable::Columns())
                if (sCaption == QStringView(c.caption) || (c.alternative && sCaption == QStringView(c.alternative)))
                    columns.*(c.field) = i;
        }
        // These four columns are added when missing. With ten filled columns and two of the four
        // absent, they go to columns 11 and 12 and 12 is returned.
        for (const SpisField f : {&SpisColumns::ObozLU, &SpisColumns::Page, &SpisColumns::Pags, &SpisColumns::Atop}) {
            if (columns.*f)
                continue;
            ++n;
            oSheetSpis->Cells(1, n).SetValue(SpisColumnTable::CaptionOf(f));
            columns.*f = n;
        }
        return n;
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("ColumnsFromSPIS:\r\n\r\n") + Commun::ErrorReason(e));
        return 0;
    }
}

// Maps row numbers to texts from row 2 on, leaving out the captions. A column below 1, meaning not
// found, gives an empty map instead of an error.
QMap<int, QString> clsQuorel::ColumnTexts(const Worksheet& ws, int column, int lastRow, bool bTrim)
{
    QMap<int, QString> texts;
    if (column < 1 || lastRow < 2)
        return texts;
    ws.ForEachCellIn({2, column, lastRow, column}, [&](const CellSnapshot& c) {
        // In a merged area only the top left cell counts, so one entry does not appear for several
        // rows.
        if (ws.MergeAreaOf(c.at.row, c.at.column).TopLeft() == c.at)
            texts.insert(c.at.row, CellText(c.value, bTrim));
    });
    return texts;
}

// Formatting alone does not count, which matters because FindSPISOK formats every cell of the
// register. Row and column are separate maxima: B7 and F2 give row 7, column 6. An empty sheet
// gives 1, 1, so a row appended after it is row 2 at the earliest.
CellRef clsQuorel::FilledExtent(const Worksheet& ws)
{
    CellRef last{1, 1};
    ws.ForEachCell([&](const CellSnapshot& c) {
        if (c.value.IsEmpty() && c.formula.isEmpty())
            return;
        last.row = std::max(last.row, c.at.row);
        last.column = std::max(last.column, c.at.column);
    });
    return last;
}

qint32 clsQuorel::SpisColumnOrRaise(qint32 nCol, const QString& sCaption)
{
    if (nCol < 1)
        Raise(ErrApplication, QStringLiteral("На листе \"%1\" нет столбца \"%2\"").arg(kSpisok, sCaption));
    return nCol;
}

// A workbook not yet saved has no extension in its name, so "Book1" is looked up as "Book1.xlsx".
QString clsQuorel::SpisFileName(const QString& sBookName)
{
    if (IsExcelFileName(sBookName))
        return sBookName;
    return sBookName + QStringLiteral(".xlsx");
}

// An error in the look-up is treated like a missing sheet: null, without a message.
WorksheetPtr clsQuorel::SheetByName(const WorkbookPtr& oWorkbook, const QString& sName)
{
    try {
        return oWorkbook ? oWorkbook->FindWorksheet(sName) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

QList<WorksheetPtr> clsQuorel::SheetsOfWorkbook(const WorkbookPtr& oWorkbook)
{
    return oWorkbook ? oWorkbook->AllWorksheets() : QList<WorksheetPtr>();
}

// Null stands both for a missing application and for a failed creation; no message is shown.
WorkbookPtr clsQuorel::ExcelWorkbookAdd(Application* oExcel)
{
    if (!oExcel)
        return nullptr;
    try {
        return oExcel->AddWorkbook();
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString clsQuorel::FileNameOfPath(const QString& sPath)
{
    return Commun::FileNameOfPath(sPath);
}
