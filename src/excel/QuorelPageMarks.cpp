// The page marks of an editing sheet: where the pages of the formed
// document will end, drawn in the one pass that also tidies the rows.
#include "excel/clsQuorel.h"

#include <QHash>

#include <optional>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "excel/CellColors.h"
#include "excel/QuorelGuards.h"

using namespace wb;

namespace {

// DrawMark writes this colour and IsMark looks for it, so a new value would leave marks already
// standing in sheets unrecognised.
constexpr int kMarkColor = 0x8000;
constexpr int kMarkLineColorIndex = 10;
constexpr int kLinkColorIndex = 11;
constexpr int kColFrmt = 1;
constexpr int kSpecColOboz = 4;
constexpr int kColNaim = 5;
constexpr int kColKoli = 6;

// A mark text of the program; the user's own "Лист ..." has another colour.
bool IsMark(Worksheet& ws, const Value& value, int row, int column)
{
    // The text comes from values read beforehand, the colour from the sheet itself, and the colour
    // is asked for only once the text has matched.
    return Text::Like(clsQuorel::CellText(value, false), QStringLiteral("Лист *"))
           && ws.Cells(row, column).Font().Color() == kMarkColor;
}

Range RowFromA(Worksheet& ws, int row, int column)
{
    return ws.RangeBetween(ws.Cells(row, 1), ws.Cells(row, column));
}

void DrawMark(Worksheet& ws, int row, int column, qint32 nPage, bool& bDisableEvents)
{
    BorderRef line = RowFromA(ws, row, column).Borders(xlEdgeBottom);
    line.SetLineStyle(xlDashDot);
    line.SetWeight(xlMedium);
    line.SetColorIndex(kMarkLineColorIndex);
    // Taken before the cell is written: PageSpliterUpdate returns at once while bDisableEvents is
    // set, so the program's own entry does not start another pass.
    EventsOffGuard events(bDisableEvents);
    Range cell = ws.Cells(row, column);
    cell.SetValue(QStringLiteral("Лист %1").arg(nPage));
    cell.Font().SetColor(kMarkColor);
    cell.SetShrinkToFit(true);
}

// A designation shows the automatic colour, unless it is a link's; a cell
// of several colours reports none and keeps them.
void AutomaticUnlessLink(const Range& oCell)
{
    FontRef font = oCell.Font();
    if (const std::optional<int> index = font.ColorIndex(); index && *index != kLinkColorIndex)
        font.SetColorIndex(xlColorIndexAutomatic);
}

// Shows a designation whole again: its base takes the colour of the rest,
// its format cell the automatic colour.
void ShowWhole(Worksheet& ws, int row, qint32 pos)
{
    // pos counts from 1. With pos 5, character 5 lends its colour to characters 1 to 4, so a link
    // keeps its link colour. A pos of 1 would leave no base to recolour; callers store only
    // positions above 1.
    Range oboz = ws.Cells(row, kSpecColOboz);
    const FontRef rest = oboz.CharactersFont(pos, 1);
    if (const std::optional<int> index = rest.ColorIndex())
        oboz.CharactersFont(1, pos - 1).SetColorIndex(*index);
    ws.Cells(row, kColFrmt).Font().SetColorIndex(xlColorIndexAutomatic);
}

} // namespace

bool clsQuorel::PageSpliterDelete(const WorksheetPtr& oWorksheet, bool& bDisableEvents, qint32& cSpis)
{
    return MarksDelete(oWorksheet, bDisableEvents, cSpis, true);
}

// Finds marks by text and colour, then removes their text and the line to their left. cSpis is
// written only when row 1 has the caption, so the caller presets it and can tell the two cases
// apart. bOptimize is false when the caller already holds an ExcelOptimizeGuard, as
// PageSpliterUpdate does. A missing sheet counts as success.
bool clsQuorel::MarksDelete(const WorksheetPtr& oWorksheet, bool& bDisableEvents, qint32& cSpis, bool bOptimize)
{
    if (!oWorksheet)
        return true;
    try {
        EventsOffGuard events(bDisableEvents);
        std::optional<ExcelOptimizeGuard> optimize;
        if (bOptimize) {
            if (!oWorksheet->App())
                RaiseNotSet();
            optimize.emplace(*this, *oWorksheet->App());
        }
        Worksheet& ws = *oWorksheet;
        const CellRange used = ws.UsedArea();
        const ValueArray head = ws.Cells(1, 1).Resize(1, used.right).Values();
        int colFirst = 0;
        // The leftmost caption wins, as the loop stops once colFirst is set.
        for (int c = 1; c <= head.Columns() && !colFirst; ++c)
            if (CellText(head.at(1, c), false).compare(QStringLiteral("список"), Qt::CaseInsensitive) == 0)
                colFirst = c;
        // Without the caption the marks stand in the last used column.
        if (colFirst)
            cSpis = colFirst;
        else
            colFirst = used.right;
        // Only the columns the marks may stand in are read, as they stood.
        const ValueArray marks = ws.Cells(1, colFirst).Resize(used.bottom, used.right - colFirst + 1).Values();
        for (int c = colFirst; c <= used.right; ++c)
            for (int r = 1; r <= used.bottom; ++r) {
                if (!IsMark(ws, marks.at(r, c - colFirst + 1), r, c))
                    continue;
                // The same span DrawMark gives its line: column A up to the mark's own column.
                RowFromA(ws, r, c).Borders(xlEdgeBottom).SetLineStyle(xlLineStyleNone);
                Range cell = ws.Cells(r, c);
                cell.ClearContents();
                cell.Font().SetColorIndex(xlColorIndexAutomatic);
            }
        if (optimize)
            optimize->End();
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("PageSpliterDelete:\r\n") + Commun::ErrorReason(e));
        return false;
    }
    return true;
}

// Walks the rows once, top to bottom. At a page's last row it may carry rows over and draws the
// mark; in other rows it hides a designation's base when it repeats the one above, and tidies
// captions and remarks. The result is false only after an error that has been shown in a message.
bool clsQuorel::PageSpliterUpdate(const WorksheetPtr& oWorksheet, bool& bDisableEvents, bool bCarryRec,
                                  qint32& nPagesCount, qint32& nSod)
{
    // Leaves nPagesCount and nSod as the caller set them.
    if (bDisableEvents)
        return true;
    try {
        WorksheetPtr oSheet = oWorksheet;
        qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
        nSod = StateOfDocument(oSheet, rowHead, colFrmt, colPrim, nContentRows1);
        nPagesCount = 0;
        qint32 rowFirst = 0, rowPageEnd1 = 0, nPageRows = 0;
        // A sheet without page rows for its state is not an error: the count stays 0 and no mark
        // is touched.
        if (!EditPageRows(nSod, rowFirst, rowPageEnd1, nPageRows))
            return true;
        Application* oExcel = oSheet->App();
        if (!oExcel)
            RaiseNotSet();
        WaitCursorGuard cursor(*oExcel);
        Commun::DoEventsCancel();
        ExcelOptimizeGuard optimize(*this, *oExcel);
        SetHyperlinksOboz(oSheet);
        Worksheet& ws = *oSheet;
        // Wipes the borders of the whole sheet, old mark lines included; the loop draws the new
        // ones.
        ws.AllCells().Borders().SetLineStyle(xlLineStyleNone);
        const CellRange used = ws.UsedArea();
        qint32 rowLast = used.bottom;
        qint32 cSpis = 0;
        // MarksDelete has already shown its message, so none is added here.
        if (!MarksDelete(oSheet, bDisableEvents, cSpis, false))
            return false;
        const qint32 colMark = cSpis ? cSpis : used.right;

        QString sObozPrev;              // the designation a same-base run started from
        QHash<qint32, qint32> hiddenAt; // rows whose base this pass hid: position of the dash
        for (qint32 i = rowFirst; i <= rowLast; ++i) {
            Range oboz = ws.Cells(i, kSpecColOboz);
            // With rowPageEnd1 30 and nPageRows 32 this holds for rows 30, 62, 94 and so on.
            if (i >= rowPageEnd1 && (i - rowPageEnd1) % nPageRows == 0) {
                // Rows pushed down are looked at in this pass too. A carried
                // designation opens the next page and is shown whole there.
                if (const qint32 nCarried = bCarryRec ? CarryOver(ws, i, rowFirst, colPrim, bDisableEvents) : 0) {
                    // The carried rows now lie nCarried lower and the loop has to reach the new
                    // end.
                    rowLast += nCarried;
                    // With i 62 and two rows carried, rows 61 and 62 now stand at 63 and 64. A
                    // hidden base makes its cell two-coloured, and AutomaticUnlessLink leaves such
                    // cells alone, so without ShowWhole the base would stay invisible at the top
                    // of the next page.
                    for (qint32 r = i - nCarried + 1; r <= i; ++r)
                        if (const auto hidden = hiddenAt.constFind(r); hidden != hiddenAt.constEnd())
                            ShowWhole(ws, r + nCarried, *hidden);
                }
                // Positions are needed only within the page that ends here.
                hiddenAt.clear();
                const QString sOboz = CellText(oboz.Value(), false);
                if (!sObozPrev.isEmpty() && !sOboz.isEmpty()) {
                    AutomaticUnlessLink(oboz);
                    if (const qint32 pos = IspDashPos(sObozPrev, sOboz); pos > 1) {
                        oboz.CharactersFont(1, pos - 1).SetThemeColor(xlThemeColorDark1);
                        ws.Cells(i, kColFrmt).Font().SetColor(kWhite);
                    }
                }
                DrawMark(ws, i, colMark, ++nPagesCount, bDisableEvents);
                // The first designation of the next page has nothing to be compared with and is
                // therefore shown whole.
                sObozPrev.clear();
                continue;
            }
            const QString sOboz = CellText(oboz.Value(), false);
            if (sOboz.isEmpty()) {
                const QString sNaim = TextAt(ws, i, kColNaim);
                // A row with neither name nor quantity ends the run, and so does a
                // single-underlined name. Other rows without a designation, such as a continued
                // name, let the run go on.
                if (sNaim.isEmpty() && TextAt(ws, i, kColKoli).isEmpty())
                    sObozPrev.clear();
                else if (!sNaim.isEmpty() && ws.Cells(i, kColNaim).Font().Underline() == xlUnderlineStyleSingle)
                    sObozPrev.clear();
            } else {
                AutomaticUnlessLink(oboz);
                if (!sObozPrev.isEmpty())
                    if (const qint32 pos = IspDashPos(sObozPrev, sOboz); pos > 1) {
                        oboz.CharactersFont(1, pos - 1).SetColor(kWhite);
                        ws.Cells(i, kColFrmt).Font().SetColor(kWhite);
                        hiddenAt.insert(i, pos);
                    }
                // The next designation is compared with this one, the nearest above it, not with
                // the first of the run.
                sObozPrev = sOboz;
            }
            SectionCaptionFix(ws.Cells(i, kColNaim), bDisableEvents);
            RemarkForLUUD(oboz, ws.Cells(i, colPrim), bDisableEvents);
        }
        optimize.End();
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("PageSpliterUpdate:\r\n\r\n") + Commun::ErrorReason(e));
        return false;
    }
    // Adds the page after the last mark: with ends at 30 and 62 and a last row of 70, two marks
    // are drawn and the count is 3.
    ++nPagesCount;
    return true;
}
