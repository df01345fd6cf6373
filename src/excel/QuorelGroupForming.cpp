// Forming a group specification into A4 landscape pages: the stages in
// their order, and the first of them: set-up, the further groups of
// executions and the page grid.
#include "excel/clsQuorel.h"

#include <QScopeGuard>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/VbText.h"
#include "excel/A4FrameCells.h"
#include "excel/CellColors.h"
#include "excel/FrameText.h"
#include "excel/QuorelGuards.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

namespace {

constexpr int kColOboz = 4;
constexpr int kColPrim = 16;
constexpr int kColFirstFurther = 17;
constexpr int kRowFirst = 7;
// The editing sheet's pages: 8 content rows on the first, 17 on the next;
// the next pages begin at rows 15 + 17m.
constexpr int kContentRows1 = 8;
constexpr int kContentRows2 = 17;
constexpr int kRowPage2 = kRowFirst + kContentRows1;
constexpr int kRmin = 4;

// The widths of the landscape grid's columns; the name is merged over I:N,
// the note over AC:AE.
constexpr std::pair<const char*, double> kWidthsSPB[] = {
    {"B", 0.9}, {"C", 0.6},  {"D", 2},    {"F", 1},     {"G", 17},    {"H", 13},    {"I", 4},    {"J", 3},
    {"K", 4.5}, {"L", 10.5}, {"M", 2},    {"N", 4.5},   {"O", 4.5},   {"Q", 1.88},  {"R", 2.12}, {"S:V", 4.5},
    {"W", 3},   {"X", 1},    {"Y:AB", 2}, {"AC", 4.63}, {"AD", 4.12}, {"AE", 4.88},
};
constexpr std::string_view kNameColumnsSPB[] = {"I", "J", "K", "L", "M", "N"};
constexpr std::string_view kNoteColumnsSPB[] = {"AC", "AD", "AE"};

// The width in points of the landscape grid's columns named, as they print.
template <std::size_t N>
double PointsSPB(const std::string_view (&names)[N])
{
    double dPoints = 0;
    for (const auto& [columns, width] : kWidthsSPB)
        if (std::ranges::find(names, std::string_view(columns)) != std::end(names))
            dPoints += Geometry::PrintedColumnPoints(width);
    return dPoints;
}

bool OnPageGrid(int row)
{
    return row >= kRowPage2 && (row - kRowPage2) % kContentRows2 == 0;
}

// The first row of a next page below the row.
int PageGridRowBelow(int row)
{
    if (row < kRowPage2)
        return kRowPage2;
    return kRowPage2 + ((row - kRowPage2) / kContentRows2 + 1) * kContentRows2;
}

// A further group of executions: its columns and, once stacked, its index
// and first execution number, which find its marker row again.
struct ExecutionGroup {
    int colFirst = 0;
    int colLast = 0;
    QString sFirstNumber;
};

// The executions from column Q on whose row-2 texts are two digits, in
// groups of ten; the scan ends at the first other text.
std::vector<ExecutionGroup> FurtherGroups(Worksheet& ws, int nLastColumn)
{
    std::vector<ExecutionGroup> groups;
    int nCount = 10;
    bool bNewGroup = true;
    for (int j = kColFirstFurther; j <= nLastColumn; ++j) {
        if (!Text::Like(clsQuorel::TextAt(ws, 2, j), QStringLiteral("##")))
            break;
        ++nCount;
        if (bNewGroup)
            groups.push_back({j, j, clsQuorel::TextAt(ws, 2, j)});
        groups.back().colLast = j;
        bNewGroup = nCount % 10 == 0;
    }
    return groups;
}

// A group's marker row carried back onto the page grid when rows inserted
// above it pushed it off; the search goes on below it.
void MarkerBackOnGrid(const WorksheetPtr& oWorksheet, int& row, int g, const QString& sFirstNumber)
{
    Worksheet& ws = *oWorksheet;
    const QString sIndex = QString::number(g);
    while (row <= ws.UsedArea().bottom
           && !(clsQuorel::TextAt(ws, row, kColOboz) == sIndex
                && clsQuorel::TextAt(ws, row, kColOboz + 2) == sFirstNumber))
        ++row;
    if (row <= ws.UsedArea().bottom && !OnPageGrid(row))
        clsQuorel::CarryOverOnNewPage(oWorksheet, row, kContentRows1, kContentRows2, kRmin);
    ++row;
}

// A row of margin fields: its height, font and alignment.
void MarginRow(Range oRow, double dHeight, float fSize, bool bAccoFields)
{
    oRow.SetRowHeight(dHeight);
    FontRef font = oRow.Font();
    font.SetSize(fSize);
    font.SetColor(bAccoFields ? kBlack : kWhite);
    oRow.SetHorizontalAlignment(xlCenter);
    oRow.SetVerticalAlignment(xlCenter);
}

} // namespace

double clsQuorel::NameColumnPointsSPB()
{
    return PointsSPB(kNameColumnsSPB);
}

double clsQuorel::NoteColumnPointsSPB()
{
    return PointsSPB(kNoteColumnsSPB);
}

void clsQuorel::FormingSPB(clsAttDoc* oAD, const WorksheetPtr& oWorksheet, const FormingSettings& settings,
                           bool& bDisableEvents)
{
    if (!oWorksheet || !oWorksheet->App())
        RaiseNotSet();
    // Whatever way the forming ends, the flag comes down and the window
    // repaints again.
    const auto lowered = qScopeGuard([&] { bDisableEvents = false; });
    ExcelOptimizeGuard optimize(*this, *oWorksheet->App());
    const GroupForming f = FormingSPB_SetUp(oAD, oWorksheet, settings, bDisableEvents);
    FormingSPB_Groups(f, bDisableEvents);
    bDisableEvents = true;
    FormingSPB_PageGrid(f);
    FormingSPB_FirstPage(f);
    const qint32 nPages = FormingSPB_NextPages(f);
    const bool bChangeSheet = FormingSPB_ChangeSheet(f, nPages);
    FormingSPB_End(f, nPages, bChangeSheet);
    optimize.End();
}

clsQuorel::GroupForming clsQuorel::FormingSPB_SetUp(clsAttDoc* oAD, const WorksheetPtr& oWorksheet,
                                                    const FormingSettings& settings, bool& bDisableEvents)
{
    if (!oWorksheet || !oWorksheet->App())
        RaiseNotSet();
    GroupForming f{oAD, settings, BorderWeightByCode(settings.sLinesIntWeight),
                   BorderWeightByCode(settings.sLinesExtWeight)};
    if (f.nLinesIntWeight == 0)
        f.nLinesIntWeight = xlThin;
    if (f.nLinesExtWeight == 0)
        f.nLinesExtWeight = xlMedium;
    oCurSheet = oWorksheet;
    if (oAD) {
        WorksheetPtr oSheet = oWorksheet;
        AttribsRefFromSPIS(*oAD, oSheet, bDisableEvents);
    }
    ScreenRefresh();
    WindowView& window = oWorksheet->App()->ActiveWindow();
    window.SetFreezePanes(false);
    window.SetDisplayZeros(false);
    return f;
}

void clsQuorel::FormingSPB_Groups(const GroupForming& f, bool& bDisableEvents)
{
    const WorksheetPtr oWorksheet = oCurSheet;
    Worksheet& ws = CurSheetOrRaise();
    const CellRange used = ws.UsedArea();
    const int N = used.bottom;
    std::vector<ExecutionGroup> groups = FurtherGroups(ws, used.right);

    if (groups.empty()) {
        for (int r = kRowFirst; r <= ws.UsedArea().bottom; ++r) {
            const QString sOboz = TextAt(ws, r, kColOboz);
            if (!sOboz.isEmpty() && Text::LikeAny(sOboz, {u"#", u"##", u"###"}))
                CarryOverOnNewPage(oWorksheet, r, kContentRows1, kContentRows2, kRmin);
        }
        return;
    }

    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ExecutionGroup& group = groups[g];
        const int nColumns = group.colLast - group.colFirst + 1;
        Range numbers = ws.RangeBetween(ws.Cells(2, group.colFirst), ws.Cells(2, group.colLast));
        Range quantities = ws.RangeBetween(ws.Cells(kRowFirst, group.colFirst), ws.Cells(N, group.colLast));
        numbers.SetHorizontalAlignment(xlCenter);
        quantities.SetHorizontalAlignment(xlCenter);

        // The group starts a page of the editing sheet, so the page loop of
        // the forming finds its marker row at the top of a formed page. The
        // marker shares the first content row only where it covers nothing
        // of it (a heading or an empty row); a record keeps a row of its own.
        const int S = PageGridRowBelow(ws.UsedArea().bottom);
        const bool bOwnRow = !TextAt(ws, kRowFirst, kColOboz).isEmpty()
                             || ws.Cells(kRowFirst, group.colFirst).Resize(1, nColumns).Text() != QString();
        const int T = bOwnRow ? S + 1 : S;
        ws.RangeAt(QStringLiteral("A%1:E%2").arg(kRowFirst).arg(N)).Copy(ws.Cells(T, 1).Resize(N - kRowFirst + 1, 5));
        quantities.Copy(ws.Cells(T, 6).Resize(N - kRowFirst + 1, nColumns));
        quantities.Clear();
        ws.RangeBetween(ws.Cells(kRowFirst, kColPrim), ws.Cells(N, kColPrim))
            .Copy(ws.Cells(T, kColPrim).Resize(N - kRowFirst + 1, 1));
        // The index stays a text, so that the hidden zeros do not hide it.
        ws.Cells(S, kColOboz).SetValue(u'\'' + QString::number(g));
        numbers.Copy(ws.Cells(S, 6).Resize(1, nColumns));
        numbers.Clear();
    }

    if (f.settings.bPageSpliterUpdate) {
        qint32 nPagesCount = 0, nSod = 0, cSpis = 0;
        PageSpliterUpdate(oWorksheet, bDisableEvents, true, nPagesCount, nSod);
        PageSpliterDelete(oWorksheet, bDisableEvents, cSpis);
        // Records carried over page ends push the groups below them off
        // their pages' first rows.
        int row = kRowPage2;
        for (std::size_t g = 0; g < groups.size(); ++g)
            MarkerBackOnGrid(oWorksheet, row, int(g), groups[g].sFirstNumber);
    }
}

void clsQuorel::FormingSPB_PageGrid(const GroupForming& f)
{
    Worksheet& ws = CurSheetOrRaise();
    const FormingSettings& s = f.settings;
    const A4FrameCells page{ws.AllCells(), s.sFontName};
    // An attribute cell receives a value only when there is a record.
    auto attr = [&](const char* sRefMember, const Range& oCell) {
        if (f.oAD)
            FrameText::Of(*f.oAD, QString::fromLatin1(sRefMember)).ToCell(oCell);
    };

    // 1. The column grid: empty columns split the frame into the cells of
    // the title blocks (before the former B and C, two after D, five after
    // E, one after H, M, N and O, two after P).
    ws.Columns(1).SetColumnWidth(2);
    for (const char* columns : {"B:B", "D:D", "G:H", "J:N", "R:R", "X:X", "Z:Z", "AB:AB", "AD:AE"})
        ws.Columns(QString::fromLatin1(columns)).Insert();
    for (const auto& [columns, width] : kWidthsSPB)
        ws.Columns(QString::fromLatin1(columns)).SetColumnWidth(width);

    // 2.-3. The margin fields in two new top rows.
    ws.Rows(QStringLiteral("1:2")).Insert();
    MarginRow(ws.Rows(1), 15, page.Size(11, 10, 13), s.bAccoFields);
    ws.Rows(2).SetNumberFormat(QStringLiteral("General"));
    MarginRow(ws.Rows(2), 20, page.Size(12, 11, 14), s.bAccoFields);
    static constexpr struct {
        const char* caption;
        const char16_t* text;
        const char* value;
        const char* member;
        int align;
        bool shrink;
    } kFields[] = {
        {"A1:F1", u"Инв. № подл.", "A2:F2", "aInpoRef", xlLeft, true},
        {"G1", u"Подп. и дата", "G2", "aInpdRef", xlRight, true},
        {"H1", u"Взам. инв. №", "H2", "aInvzRef", xlCenter, false},
        {"I1:K1", u"Инв. № дубл.", "I2:K2", "aInduRef", xlLeft, true},
        {"L1:N1", u"Подп. и дата", "L2:N2", "aInddRef", xlRight, true},
        {"O1", nullptr, "O2", nullptr, xlCenter, true},
        {"P1:V1", u"Справ. №", "P2:V2", "aSpraRef", xlCenter, true},
        {"W1:AE1", u"Перв. примен.", "W2:AE2", nullptr, xlCenter, true},
    };
    for (const auto& field : kFields) {
        Range caption = page.Merged(field.caption);
        if (field.text)
            A4FrameCells::Caption(field.text).ToCell(caption);
        Range value = page.Merged(field.value);
        if (field.shrink) {
            value.SetWrapText(false);
            value.SetShrinkToFit(true);
        }
        if (field.member)
            attr(field.member, value);
        value.SetHorizontalAlignment(field.align);
    }
    // 4. The first use, with the project unless the Sorvek marker puts it
    // under the frame.
    if (f.oAD)
        FrameText::FirstUse(FrameText::Of(*f.oAD, QStringLiteral("aPervRef")),
                            FrameText::Of(*f.oAD, QStringLiteral("aProjRef")), s.bSorvek, true)
            .ToCell(page.R("W2"));

    // 5. The editing head's rows below it become the strip under the first
    // page's table; the content moves up under the head.
    auto high = [&](int row, double points) { return ws.RowHeight(row) == Geometry::RowHeightOnScreen(points); };
    const bool bSixRows = (high(5, 15) && high(6, 15) && high(7, 15)) || high(8, 57);
    {
        AlertsOffGuard alerts(*ws.App());
        if (bSixRows) {
            ws.Rows(QStringLiteral("17:20")).Insert();
            ws.Rows(QStringLiteral("5:8")).Cut(ws.Rows(QStringLiteral("17:20")));
            ws.Rows(QStringLiteral("5:8")).Delete();
        } else {
            ws.Rows(QStringLiteral("15:18")).Insert();
            ws.Rows(QStringLiteral("5:6")).Cut(ws.Rows(QStringLiteral("17:18")));
            ws.Rows(QStringLiteral("5:6")).Delete();
        }
    }

    // 6. Captions of the strip.
    ws.Rows(QStringLiteral("13:15")).SetRowHeight(15);
    Range lite = page.Merged("N13:N15");
    lite.SetOrientation(90);
    A4FrameCells::Caption(u"Лит.").ToCell(lite);
    ws.Rows(QStringLiteral("13:16")).Font().SetUnderline(xlUnderlineStyleNone);
    Range project = page.R("N16");
    FrameText{s.sProjIndexName, false}.ToCell(project);
    for (Range cell : {lite, project}) {
        cell.SetHorizontalAlignment(xlCenter);
        cell.SetVerticalAlignment(xlCenter);
        cell.Font().SetSize(page.Size(14, 12, 16));
    }

    // 7. The lower zone of the first page.
    ws.Rows(QStringLiteral("17:27")).Insert();
    Range zone = ws.Rows(QStringLiteral("17:27"));
    zone.SetNumberFormat(QStringLiteral("General"));
    FontRef font = zone.Font();
    font.SetUnderline(xlUnderlineStyleNone);
    font.SetBold(false);
    font.SetColor(kBlack);
    font.SetName(s.sFontName);
    zone.SetOrientation(0);
    zone.SetShrinkToFit(false);
    zone.SetInteriorColorIndex(xlColorIndexNone);
    // Row 17 makes page 1's frame as tall as a following page's.
    ws.SetRowHeight(17, 36);
    ws.SetRowHeight(18, 23);
    Range block = ws.Rows(QStringLiteral("19:27"));
    block.Font().SetSize(page.Size(11, 10, 13));
    block.SetHorizontalAlignment(xlCenter);
    block.SetVerticalAlignment(xlTop);
    block.SetRowHeight(15);

    // 8. The fields above the title block.
    page.Merged("P17:Q17");
    for (const auto& [cells, member] : {std::pair{"R17:W17", "aAlitRef"}, std::pair{"X17:AE17", "aAdocRef"}}) {
        Range r = page.Merged(cells);
        r.SetHorizontalAlignment(xlCenter);
        r.Font().SetSize(page.Size(11, 11, 13));
        attr(member, r);
    }
    CustomerIndexCell(page.Merged("P18:AE18"));
}
