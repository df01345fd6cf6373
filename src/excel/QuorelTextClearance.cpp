// The texts of formed pages kept clear of their cells' lines.
#include "excel/clsQuorel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/workbook/Application.h"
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
// The least height of a text's capitals on paper, in millimetres.
constexpr double kLeastCapitals = 2.5;
// A text that fits no other way is made smaller, down to this size.
constexpr double kSmallestSize = 5;
// The height of a line of text for its size.
constexpr double kLineSpacing = 1.2;
constexpr double kMmPerPoint = 25.4 / 72;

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

// The share of its run's size at which the spreadsheet program prints a
// subscript.
constexpr double kSubscriptShare = 0.58;

// A font size rounded up to the half point sizes are set in.
double UpToHalfPoint(double d)
{
    return std::ceil(d * 2 - 1e-9) / 2;
}

// A font setting of a stored cell's text: from its character runs where
// it has them, none where they differ; a subscript (a litera's index) is
// sized by the text, not the other way round.
template <class T, class Get>
std::optional<T> ShownFont(const CellSnapshot& s, const Font& cellFont, Get get)
{
    std::optional<T> common;
    for (const TextRun& run : s.runs) {
        if (run.font.subscript)
            continue;
        const T v = get(run.font);
        if (common && !(*common == v))
            return std::nullopt;
        common = v;
    }
    return common ? common : get(cellFont);
}

// How a text is set in its cell: face, size, and whether the program
// breaks it into lines at the cell's width.
struct TextSetting {
    QString sFace;
    double dSize = 0;
    bool bWrap = false;
};

// A text as the cell shows it, and the room the cell gives it.
class ShownText {
public:
    ShownText(const QString& sText, double dLength, double dDepth, int nZoom)
        : sText(sText), dLength(dLength), dDepth(dDepth), nZoom(nZoom)
    {
    }

    // The least size, in half points, at which the face's capitals print
    // at the least height.
    double LeastSize(const QString& sFace) const
    {
        const double d = kLeastCapitals / kMmPerPoint / clsQuorel::SheetCapitalShare(sFace) * 100 / nZoom;
        return UpToHalfPoint(d);
    }

    double Width(const QString& sLine, const TextSetting& t) const
    {
        return clsQuorel::SheetTextPoints(sLine, t.sFace) * t.dSize / clsQuorel::SheetFontSize(t.sFace);
    }

    // The text's lines: its own, each broken at blanks to the width where
    // the program breaks it.
    QStringList Lines(const TextSetting& t, double dWidth) const
    {
        QStringList lines;
        for (const QString& sLine : sText.split(u'\n')) {
            if (!t.bWrap) {
                lines << sLine;
                continue;
            }
            const QStringList broken =
                clsQuorel::LinesAtBlanks(sLine, [&](const QString& s) { return Width(s, t) <= dWidth; });
            lines << (broken.isEmpty() ? QStringList{QString()} : broken);
        }
        return lines;
    }

    // Whether the text set so stays inside the room, its lines (where it
    // has several) inside the cell's depth. The program breaks a wrapped
    // text at a width between the room and the cell's length: set so, it
    // breaks it the same way at either, so at every width between.
    bool Fits(const TextSetting& t, double dRoom) const
    {
        const QStringList lines = Lines(t, dRoom);
        if (t.bWrap && lines != Lines(t, dLength))
            return false;
        if (lines.size() > 1 && lines.size() * kLineSpacing * t.dSize + kClearPoints > dDepth)
            return false;
        return std::ranges::all_of(lines, [&](const QString& sLine) { return Width(sLine, t) <= dRoom; });
    }

    // The largest size from dFrom down to dTo, in half points, at which the
    // text set in the face fits the room.
    std::optional<TextSetting> Largest(const QString& sFace, bool bWrap, double dFrom, double dTo, double dRoom) const
    {
        for (double d = dFrom; d >= dTo - 1e-9; d -= 0.5)
            if (const TextSetting t{sFace, d, bWrap}; Fits(t, dRoom))
                return t;
        return std::nullopt;
    }

    // No smaller than the least size: the face as it is, the family's
    // narrow face, broken into lines where the cell is deep enough.
    std::optional<TextSetting> AtLeast(const TextSetting& t, double dRoom) const
    {
        const QString sNarrow = clsQuorel::NarrowFace(t.sFace);
        QStringList faces{t.sFace};
        if (!sNarrow.isEmpty())
            faces << sNarrow;
        for (const bool bWrap : Wraps(t))
            for (const QString& sFace : faces)
                if (const auto fit = Largest(sFace, bWrap, qMax(t.dSize, LeastSize(sFace)), LeastSize(sFace), dRoom))
                    return fit;
        return std::nullopt;
    }

    // What fits no other way is made smaller, in the narrowest face, on
    // one line or broken into lines, whichever gives the larger size.
    TextSetting Smaller(const TextSetting& t, double dRoom) const
    {
        const QString sNarrow = clsQuorel::NarrowFace(t.sFace);
        const QString sFace = sNarrow.isEmpty() ? t.sFace : sNarrow;
        TextSetting best{sFace, kSmallestSize, t.bWrap};
        for (const bool bWrap : Wraps(t))
            if (const auto fit = Largest(sFace, bWrap, LeastSize(sFace) - 0.5, kSmallestSize, dRoom);
                fit && fit->dSize > best.dSize)
                best = *fit;
        return best;
    }

private:
    // The setting's wrapping, and wrapping too where it has none and the
    // text has blanks to break at.
    QList<bool> Wraps(const TextSetting& t) const
    {
        QList<bool> wraps{t.bWrap};
        if (!t.bWrap && sText.contains(u' '))
            wraps << true;
        return wraps;
    }

    QString sText;
    double dLength, dDepth;
    int nZoom;
};

} // namespace

void clsQuorel::TextClearOfLines(Worksheet& ws, int colLast, int nZoom)
{
    // The texts as they will show: formulas written while the forming
    // holds the calculation back are calculated first.
    if (Application* app = ws.App())
        app->Calculate();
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
        const ShownText text(sText, dLength, CellLength(ws, area, !bTurned), nZoom);
        const QString sFont = ShownFont<QString>(s, f.font, [](const Font& x) { return x.name; }).value_or(QString());
        const double dSize =
            ShownFont<double>(s, f.font, [](const Font& x) { return x.size; }).value_or(SheetFontSize(sFont));
        const TextSetting shown{sFont, dSize, f.alignment.wrapText};
        double dRoom = dLength - 2 * kClearPoints;
        std::optional<TextSetting> fit;
        if (bTurned) {
            // No step sets a turned text in from its cell's end.
            const int nVertical = f.alignment.vertical;
            if (nVertical == xlTop || nVertical == xlBottom)
                cell.SetVerticalAlignment(xlCenter);
        } else {
            // The program sets a text at the bottom with its descent on the
            // cell's line.
            if (f.alignment.vertical == xlBottom)
                cell.SetVerticalAlignment(xlCenter);
            int nAlign = f.alignment.horizontal;
            if (nAlign == xlGeneral)
                nAlign = s.value.IsNumber() ? xlRight : xlLeft;
            if (nAlign == xlLeft || nAlign == xlRight) {
                const int nSteps = qMax(1, f.alignment.indentLevel);
                const double dSetIn = dLength - kInsetPoints - nSteps * kIndentPoints - kClearPoints;
                fit = text.AtLeast(shown, dSetIn);
                // Too long to be set in: centred.
                if (fit) {
                    cell.SetHorizontalAlignmentAndIndentLevel(nAlign, nSteps);
                    dRoom = dSetIn;
                } else {
                    cell.SetHorizontalAlignmentAndIndentLevel(xlCenter, 0);
                }
            }
        }
        if (!fit)
            fit = text.AtLeast(shown, dRoom);
        if (!fit && dRoom > 0)
            fit = text.Smaller(shown, dRoom);
        if (!fit)
            continue;
        if (fit->sFace != sFont)
            cell.Font().SetName(fit->sFace);
        if (fit->dSize != dSize)
            cell.Font().SetSize(fit->dSize);
        if (fit->bWrap && !f.alignment.wrapText)
            cell.SetWrapText(true);
        // A subscript prints lowered, as high as its text (the text's width
        // was measured so).
        for (const TextRun& run : s.runs)
            if (run.font.subscript)
                cell.CharactersFont(run.start, run.length).SetSize(UpToHalfPoint(fit->dSize / kSubscriptShare));
    }
}
