#pragma once
#include "ui/widgets/FlexGrid.h"

// A grid's first visible row and current row, kept while the grid is
// refilled and given back where the refilled grid still has those rows.
class GridRowsKept {
public:
    explicit GridRowsKept(const FlexGrid* grid) : m_topRow(grid->TopRow()), m_row(grid->Row()) {}

    void Restore(FlexGrid* grid) const
    {
        if (m_topRow < grid->Rows())
            grid->SetTopRow(m_topRow);
        if (m_row < grid->Rows())
            grid->SetRow(m_row);
    }

private:
    int m_topRow;
    int m_row;
};
