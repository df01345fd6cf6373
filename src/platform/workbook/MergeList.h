#pragma once
#include <QList>
#include <unordered_map>
#include <vector>

#include "platform/workbook/Address.h"

namespace wb {

// The merged areas of a sheet in the order they were made, indexed by
// blocks of rows, so that finding the merge of a cell does not look at
// every merge of the sheet.
class MergeList {
public:
    const QList<CellRange>& All() const { return m_areas; }
    QList<CellRange>::const_iterator begin() const { return m_areas.cbegin(); }
    QList<CellRange>::const_iterator end() const { return m_areas.cend(); }

    void Append(const CellRange& area);
    void Assign(const QList<CellRange>& areas);
    // Removes the merges lying inside, or touching, an area.
    void RemoveWithin(const CellRange& area);
    void RemoveIntersecting(const CellRange& area);

    // The merge that holds a cell; null when none does.
    const CellRange* At(int row, int column) const;
    // The merges that touch an area, in the order they were made.
    QList<CellRange> Intersecting(const CellRange& area) const;

private:
    std::vector<int> IndexesIntersecting(const CellRange& area) const;
    void RemoveIndexes(const std::vector<int>& indexes);
    void Index(int i) const;

    QList<CellRange> m_areas;
    // Row block -> merges that span it; merges spanning very many blocks
    // stand apart. Built when first needed.
    mutable std::unordered_map<int, std::vector<int>> m_blocks;
    mutable std::vector<int> m_tall;
    mutable bool m_indexed = false;
};

} // namespace wb
