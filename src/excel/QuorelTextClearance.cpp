// The texts of formed pages kept clear of their cells' lines.
#include "excel/clsQuorel.h"

#include <cmath>
#include <vector>

#include "platform/workbook/Constants.h"
#include "platform/workbook/Geometry.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

using namespace wb;

namespace {

// Room between a text and its cell's edge that leaves half a millimetre
// of paper clear of a thick line at the zoom formed pages print with.
constexpr double kClearPoints = 3;
// The room the spreadsheet program leaves at the side a text is aligned to.
constexpr double kInsetPoints = 1;
constexpr double kSmallestSize = 5;

double CellLength(const Worksheet& ws, const CellRange& area, bool bTurned)
{
    double d = 0;
    if (bTurned)
        for (int r = area.top; r <= area.bottom; ++r)
            d += ws.RowHeight(r);
    else
        for (int c = area.left; c <= area.right; ++c)
            d += Geometry::PrintedColumnPoints(ws.ColumnWidth(c));
    return d;
}

// A font setting of a stored cell as its range reads it: from its
// character runs where it has them, none where they differ.
template <class T, class Get>
std::optional<T> ShownFont(const CellSnapshot& s, const Font& cellFont, Get get)
{
    if (s.runs.isEmpty())
        return get(cellFont);
    std::optional<T> common;
    for (const TextRun& run : s.runs) {
        const T v = get(run.font);
        if (common && !(*common == v))
            return std::nullopt;
        common = v;
    }
    return common;
}

} // namespace

void clsQuorel::TextClearOfLines(Worksheet& ws, int colLast)
{
    // Only a stored cell with a value shows a text; the walk comes before
    // the changes, and a change touches no other cell's format or value.
    std::vector<CellSnapshot> stored;
    ws.ForEachCellIn(CellRange{1, 1, MaxRows, colLast}, [&](const CellSnapshot& s) {
        if (!s.value.IsEmpty())
            stored.push_back(s);
    });
    const bool bZerosShown = std::as_const(ws).View().DisplayZeros();
    for (const CellSnapshot& s : stored) {
        const auto [r, c] = s.at;
        const CellRange area = ws.MergeAreaOf(r, c);
        if (area.top != r || area.left != c)
            continue;
        // Read as the cell's range reads them, before this cell changes.
        const CellFormat f = ws.Parent()->Styles().At(s.style);
        const bool bHiddenZero = !bZerosShown && s.value.IsNumber() && s.value.Number() == 0;
        const QString sText = bHiddenZero ? QString() : FormatValue(s.value, f.numberFormat);
        if (sText.trimmed().isEmpty())
            continue;
        Range cell = ws.Cells(r, c);
        const bool bTurned = qAbs(f.alignment.orientation) == 90;
        const double dLength = CellLength(ws, area, bTurned);
        const QString sFont = ShownFont<QString>(s, f.font, [](const Font& x) { return x.name; }).value_or(QString());
        const double dSize =
            ShownFont<double>(s, f.font, [](const Font& x) { return x.size; }).value_or(SheetFontSize(sFont));
        // A wrapped text breaks into lines of its own.
        double dLongest = 0;
        if (!f.alignment.wrapText || sText.contains(u'\n'))
            for (const QString& sLine : sText.split(u'\n'))
                dLongest = qMax(dLongest, SheetTextPoints(sLine, sFont) * dSize / SheetFontSize(sFont));
        double dRoom = dLength - 2 * kClearPoints;
        if (bTurned) {
            // No step sets a turned text in from its cell's end.
            const int nVertical = f.alignment.vertical;
            if (nVertical == xlTop || nVertical == xlBottom)
                cell.SetVerticalAlignment(xlCenter);
        } else {
            int nAlign = f.alignment.horizontal;
            if (nAlign == xlGeneral)
                nAlign = s.value.IsNumber() ? xlRight : xlLeft;
            if (nAlign == xlLeft || nAlign == xlRight) {
                const int nSteps = qMax(1, f.alignment.indentLevel);
                const double dSetIn = dLength - kInsetPoints - nSteps * kIndentPoints - kClearPoints;
                // Too long to be set in even at the smallest size: centred.
                if (dLongest * kSmallestSize / dSize <= dSetIn) {
                    cell.SetHorizontalAlignmentAndIndentLevel(nAlign, nSteps);
                    dRoom = dSetIn;
                } else {
                    cell.SetHorizontalAlignmentAndIndentLevel(xlCenter, 0);
                }
            }
        }
        if (dLongest > dRoom && dRoom > 0)
            cell.Font().SetSize(qMax(kSmallestSize, std::floor(dSize * dRoom / dLongest * 2) / 2));
    }
}
