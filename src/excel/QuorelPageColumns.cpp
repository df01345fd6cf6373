/*
 * Keeps one table of 26 column widths for both sizing a sheet and measuring its merged name and
 * note columns, so the two agree. It also appends page references to a text.
 */
#include "excel/clsQuorel.h"

#include "platform/workbook/Geometry.h"

namespace {

// Columns A to Z of the A4 grid; the name is merged over P:U, the note
// over X:Z.
constexpr double kWidthsA4[26] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                                  3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};
constexpr int kNameFirstA4 = 16, kNameLastA4 = 21;
constexpr int kNoteFirstA4 = 24, kNoteLastA4 = 26;

double PointsA4(int columnFirst, int columnLast)
{
    double dPoints = 0;
    // P:U is 6, 10, 6, 2, 2, 2: each width is converted alone and the points are added.
    for (int column = columnFirst; column <= columnLast; ++column)
        dPoints += wb::Geometry::PrintedColumnPoints(kWidthsA4[column - 1]);
    return dPoints;
}

} // namespace

double clsQuorel::NameColumnPointsA4()
{
    return PointsA4(kNameFirstA4, kNameLastA4);
}

double clsQuorel::NoteColumnPointsA4()
{
    return PointsA4(kNoteFirstA4, kNoteLastA4);
}

void clsQuorel::ColumnsWidthA3_A_Z()
{
    wb::Worksheet& ws = CurSheetOrRaise();
    for (int column = 1; column <= 26; ++column)
        ws.SetColumnWidth(column, kWidthsA4[column - 1]);
}

// With tfpn 5, k 5 appends 4, k 6 appends "4, 5" and k 8 appends "4...7". The 64-bit arithmetic
// keeps the subtractions from overflowing.
void clsQuorel::FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn)
{
    sRefText += QStringLiteral(" - см. лист ") + QString::number(qint64(tfpn) - 1);
    const qint64 d = qint64(k) - tfpn;
    if (d == 1)
        sRefText += QStringLiteral(", ") + QString::number(qint64(k) - 1);
    else if (d >= 2)
        sRefText += QStringLiteral("...") + QString::number(qint64(k) - 1);
}
