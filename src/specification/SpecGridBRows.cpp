/*
 * Maps table rows to grid rows and back: GridBRows walks the table once per block of executions,
 * each block placed by where the previous one ended, and TableRow inverts that mapping.
 */
#include "specification/SpecGridBRows.h"

#include <QString>

namespace Spec {

GridBLayout GridBRows(const SpecTable& t, qsizetype nLastIsp)
{
    GridBLayout layout;
    if (t.LastColumn() < 1)
        return layout;
    const QString sNotes = QStringLiteral("Примечани");
    // Last execution 9 gives one block, 10 gives two; a negative one counts as 0.
    const qsizetype nBlocks = qMax<qsizetype>(nLastIsp, 0) / kGridBExecutionsPerBlock + 1;
    for (qsizetype b = 0; b < nBlocks; ++b) {
        GridBBlock block;
        block.nBlock = int(b);
        if (b > 0) {
            block.h1 = layout.blocks.last().NextHeadRow();
            block.iFirst = 4;
        }
        block.iLast = block.iFirst;
        for (qsizetype i = block.iFirst; i <= t.LastRow(); ++i) {
            block.iLast = i;
            if (layout.iNote == 0 && t(i, SpecCol::Oboz).contains(sNotes))
                layout.iNote = i;
            // A row holding only a designation or quantity still counts as empty.
            if (t(i, SpecCol::Naim).isEmpty() && t(i, SpecCol::PrimB).isEmpty()) {
                if (++block.nEmpty == kGridEmptyRowsToStop)
                    break;
            } else {
                block.nEmpty = 0;
            }
        }
        layout.blocks.append(block);
    }
    return layout;
}

qsizetype GridBLayout::TableRow(int r) const
{
    if (blocks.size() <= 1)
        return r;
    if (r > EndRow())
        return 0;
    for (auto b = blocks.crbegin(); b != blocks.crend(); ++b) {
        if (b->nBlock == 0)
            break;
        // Going from the lowest block up, the first with h1 <= r owns the row. With h1 = 24, rows
        // 24 to 28 give 0 and row 29 gives table row 4.
        if (r >= b->h1)
            return r > b->h5() ? r - (b->h5() - 3) : 0;
    }
    return r;
}

int NotesStartRow(int rEnd, int nEmptyAtEnd, int nEmptyRowsSect8)
{
    // Ending at row 30 with 10 empty rows and a spacing of 2 gives 30 - 10 + 2 + 1 = 23.
    return rEnd - nEmptyAtEnd + nEmptyRowsSect8 + 1;
}

} // namespace Spec
