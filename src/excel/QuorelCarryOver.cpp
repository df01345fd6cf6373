// Carrying the records that a page end would split to the next page.
#include "excel/clsQuorel.h"

#include "excel/QuorelGuards.h"

using namespace wb;

namespace {

// A block longer than this stays split by the page end.
constexpr qint32 kMaxCarriedRows = 3;

// What the cells of a row hold, by column.
struct RowCells {
    bool bFrmt = false;
    bool bPozi = false;
    bool bOboz = false;
    bool bNaim = false;
    bool bKoli = false;
    bool bPrim = false;

    bool Record() const { return bFrmt || bPozi || bOboz || bKoli; }
    // A second line of a name or note, or a section caption.
    bool Continuation() const { return !Record() && (bNaim || bPrim); }
    bool Empty() const { return !Record() && !bNaim && !bPrim; }
    bool Caption() const { return !bFrmt && !bPozi && !bKoli && (bOboz || bNaim) && (bNaim || bPrim); }
};

RowCells CellsOfRow(Worksheet& ws, qint32 row, qint32 colPrim)
{
    auto filled = [&](int column) { return !clsQuorel::TextAt(ws, row, column).isEmpty(); };
    RowCells r;
    r.bFrmt = filled(1);
    r.bPozi = filled(3);
    r.bOboz = filled(4);
    r.bNaim = filled(5);
    r.bPrim = filled(colPrim);
    // The quantity cells from F to the note column, taken together: they
    // hold a quantity when they show a text or different texts.
    if (colPrim > 6) {
        const std::optional<QString> koli = ws.RangeBetween(ws.Cells(row, 6), ws.Cells(row, colPrim - 1)).Text();
        r.bKoli = !koli || !koli->isEmpty();
    }
    return r;
}

} // namespace

qint32 clsQuorel::CarryOver(Worksheet& ws, qint32 i, qint32 rowFirst, qint32 colPrim, bool& bDisableEvents)
{
    const RowCells end = CellsOfRow(ws, i, colPrim);
    const RowCells next = CellsOfRow(ws, i + 1, colPrim);
    const bool bRecordNaim = end.Record() && end.bNaim;
    if (!end.Continuation() && !(bRecordNaim && next.Continuation()) && !(bRecordNaim && !end.bPrim && !next.Empty()))
        return 0;

    // j: the row above the block. A continuation takes the rows above it
    // up to its record (or an empty row) along.
    qint32 j = i - 1;
    if (end.Continuation()) {
        qint32 k = i - 1;
        while (k >= rowFirst && i - k <= kMaxCarriedRows && CellsOfRow(ws, k, colPrim).Continuation())
            --k;
        if (k < rowFirst)
            return 0;
        j = k - 1;
    }
    if (i - j > kMaxCarriedRows)
        return 0;
    // A section caption between empty rows goes with the block.
    while (j - 2 >= rowFirst && CellsOfRow(ws, j, colPrim).Empty() && CellsOfRow(ws, j - 1, colPrim).Caption()
           && CellsOfRow(ws, j - 2, colPrim).Empty())
        j -= 2;

    EventsOffGuard events(bDisableEvents);
    ws.Rows(QStringLiteral("%1:%2").arg(j + 1).arg(i)).Insert(xlShiftDown);
    return i - j;
}
