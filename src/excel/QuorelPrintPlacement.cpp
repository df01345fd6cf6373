// Where the frames of a formed document land on A4 paper.
#include "excel/clsQuorel.h"

#include <cmath>

#include "platform/workbook/Geometry.h"
#include "platform/workbook/Worksheet.h"

using namespace wb;

namespace {

// An inch is 72 points or 25.4 mm, so 20 mm are about 56.69 points and 5 mm about 14.17.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kBindingMargin = 20 * kPointsPerMm;
constexpr double kMargin = 5 * kPointsPerMm;
constexpr double kA4Short = 595.28, kA4Long = 841.89;

// Gives 0 when last lies before first, as for a sheet whose frame starts in its first row; fit
// then ignores it.
double RowsHeight(const Worksheet& ws, int first, int last)
{
    double h = 0;
    for (int r = first; r <= last; ++r)
        h += ws.RowHeight(r);
    return h;
}

double ColumnsWidth(const Worksheet& ws, int first, int last)
{
    double w = 0;
    for (int c = first; c <= last; ++c)
        w += Geometry::PrintedColumnPoints(ws.ColumnWidth(c));
    return w;
}

} // namespace

// One zoom and one pair of margins serve all the sheets, so the tightest sheet decides. In
// landscape the binding margin moves from the left to the top.
clsQuorel::FramePlacement clsQuorel::FramePrintPlacement(const Worksheet& ws, const QList<PrintedSheet>& sheets,
                                                         int colFirst, int colFrameFirst, int colFrameLast,
                                                         bool bLandscape)
{
    const double dPaperWidth = bLandscape ? kA4Long : kA4Short;
    const double dPaperHeight = bLandscape ? kA4Short : kA4Long;
    const double dFrameLeft = bLandscape ? kMargin : kBindingMargin;
    const double dFrameTop = bLandscape ? kBindingMargin : kMargin;

    // The largest scale at which the frame and what lies beside it fit.
    double z = 1;
    const auto fit = [&z](double dSpace, double dSize) {
        if (dSize > 0)
            z = qMin(z, dSpace / dSize);
    };
    const double dBandWidth = ColumnsWidth(ws, colFirst, colFrameFirst - 1);
    // In portrait this leaves 595.28 - 56.69 - 14.17, about 524.4 points, for the frame's width.
    fit(dPaperWidth - dFrameLeft - kMargin, ColumnsWidth(ws, colFrameFirst, colFrameLast));
    fit(dFrameLeft, dBandWidth);
    double dBandHeight = 0;
    for (const PrintedSheet& s : sheets) {
        const double dBand = RowsHeight(ws, s.rowFirst, s.rowFrameTop - 1);
        const double dFrame = RowsHeight(ws, s.rowFrameTop, s.rowFrameBottom);
        dBandHeight = qMax(dBandHeight, dBand);
        fit(dFrameTop, dBand);
        // The words of the line under the frame, too, stay 5 mm inside the
        // paper, where every printer reaches.
        fit(dPaperHeight - dFrameTop - kMargin, dFrame + RowsHeight(ws, s.rowFrameBottom + 1, s.rowLast));
    }
    FramePlacement p;
    // Rounds down so that the frame still fits. The tiny addend rescues products such as 0.29 *
    // 100, which comes out just below 29.
    p.nZoom = qBound(10, int(std::floor(z * 100 + 1e-9)), 100);
    // The band beside the frame takes its room out of the margin: 56.69 with a band of 50 points
    // at zoom 90 leaves 11.69, and the frame starts at 56.69 again.
    p.dLeftMargin = dFrameLeft - dBandWidth * p.nZoom / 100;
    p.dTopMargin = dFrameTop - dBandHeight * p.nZoom / 100;
    return p;
}
