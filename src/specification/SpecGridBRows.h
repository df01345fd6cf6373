#pragma once
#include <QList>
#include <QtGlobal>

#include "specification/SpecTable.h"

// Where the rows of table B land in the variant-B grid: ten executions side
// by side, further executions in blocks of ten below the first, each block
// under five head rows of its own.
namespace Spec {

inline constexpr int kGridBExecutionsPerBlock = 10;
// Both specification grids start with this many rows; rows after the last
// start row are inserted, not written over.
inline constexpr int kGridStartRows = 36;
inline constexpr int kGridLastStartRow = 33;
// A grid's filling ends at the tenth empty row in a row.
inline constexpr int kGridEmptyRowsToStop = 10;

struct GridBBlock {
    int nBlock = 0;
    // The first of its five head rows: 1 for block 0.
    int h1 = 1;
    // Table rows walked: block 0 from its caption row 0, later blocks from
    // row 4 (rows 4 and 5 write nothing and count as empty).
    qsizetype iFirst = 0;
    qsizetype iLast = 0;
    // Empty rows in a row where the block ended.
    int nEmpty = 0;

    int h5() const { return h1 + 4; }
    int GridRow(qsizetype i) const { return nBlock == 0 ? int(i) : int(i) + h5() - 3; }
    int EndRow() const { return GridRow(iLast); }
    // The next block's first head row, three empty rows after this block's
    // last row with a name or a note; for block 0 also the grid rows each
    // later block adds.
    int NextHeadRow() const { return EndRow() - nEmpty + 4; }
    // Execution k of the block's quantity column j (0 to 9).
    qsizetype Execution(int j) const { return qsizetype(nBlock) * kGridBExecutionsPerBlock + j; }
    bool InsertsRow(int r) const { return nBlock == 0 && r > kGridLastStartRow; }
};

struct GridBLayout {
    QList<GridBBlock> blocks;
    // The first table row whose designation holds "Примечани"; 0 for none.
    qsizetype iNote = 0;
    // The grid row at which the last block ended.
    int EndRow() const { return blocks.isEmpty() ? 0 : blocks.last().EndRow(); }
    // The table row grid row r shows: r itself in the first block (and with
    // one block below it too); with more blocks 0 for a later block's head
    // rows and for the rows under the last block.
    qsizetype TableRow(int r) const;
};

// The blocks of table t for executions 0 to nLastIsp: each walks the table
// until its tenth empty row in a row (a row without name and note) or the
// table's end. No block when t has fewer than two columns.
GridBLayout GridBRows(const SpecTable& t, qsizetype nLastIsp);

// The grid row of the first general note: nEmptyRowsSect8 (the ninth
// "EmptyRowsBeteenSections" value) after the last row with a name or a
// note, counted back from the row rEnd at which the filling ended with
// nEmptyAtEnd empty rows in a row: the tenth, or the table's end, which a
// table closed by its notes reaches sooner.
int NotesStartRow(int rEnd, int nEmptyAtEnd, int nEmptyRowsSect8);

} // namespace Spec
