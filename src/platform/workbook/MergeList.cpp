/*
 * Keeps merged areas in a list and finds them through an index from 64-row blocks to list
 * positions. Lookups and removals go through IndexesIntersecting, which rebuilds the index when it
 * is stale. Append extends a built index, while Assign and the removals that go through it only
 * mark it stale. Const lookups may therefore write the mutable index.
 */
#include "platform/workbook/MergeList.h"

#include <algorithm>

namespace wb {

namespace {

constexpr int kRowShift = 6; // 64 rows a block
constexpr int kMaxBlocks = 256;

} // namespace

void MergeList::Append(const CellRange& area)
{
    m_areas.append(area);
    if (m_indexed)
        Index(int(m_areas.size()) - 1);
}

void MergeList::Assign(const QList<CellRange>& areas)
{
    m_areas = areas;
    m_indexed = false;
}

void MergeList::RemoveWithin(const CellRange& area)
{
    std::vector<int> inside = IndexesIntersecting(area);
    // Filtering keeps the positions ascending, which RemoveIndexes relies on to drop them in one
    // pass.
    inside.erase(std::remove_if(inside.begin(), inside.end(), [&](int i) { return !area.Contains(m_areas[i]); }),
                 inside.end());
    RemoveIndexes(inside);
}

void MergeList::RemoveIntersecting(const CellRange& area)
{
    RemoveIndexes(IndexesIntersecting(area));
}

void MergeList::RemoveIndexes(const std::vector<int>& indexes)
{
    if (indexes.empty())
        return;
    QList<CellRange> kept;
    kept.reserve(m_areas.size() - qsizetype(indexes.size()));
    size_t next = 0;
    for (int i = 0; i < m_areas.size(); ++i) {
        if (next < indexes.size() && indexes[next] == i)
            ++next;
        else
            kept.append(m_areas[i]);
    }
    // Later areas have moved down the list, so every stored position is out of date and the index
    // must be rebuilt.
    Assign(kept);
}

const CellRange* MergeList::At(int row, int column) const
{
    // Returns the earliest made match. The pointer leads into m_areas and holds only until the
    // list changes.
    for (const int i : IndexesIntersecting({row, column, row, column}))
        return &m_areas[i];
    return nullptr;
}

QList<CellRange> MergeList::Intersecting(const CellRange& area) const
{
    QList<CellRange> out;
    for (const int i : IndexesIntersecting(area))
        out.append(m_areas[i]);
    return out;
}

std::vector<int> MergeList::IndexesIntersecting(const CellRange& area) const
{
    if (!m_indexed) {
        m_blocks.clear();
        m_tall.clear();
        m_indexed = true;
        for (int i = 0; i < m_areas.size(); ++i)
            Index(i);
    }
    std::vector<int> found;
    const auto take = [&](const std::vector<int>& candidates) {
        for (const int i : candidates)
            if (m_areas[i].Intersects(area))
                found.push_back(i);
    };
    const int first = area.top >> kRowShift, last = area.bottom >> kRowShift;
    // Takes the shorter walk: block by block for a small area, or over the filled blocks when the
    // area spans more blocks than the map holds, as a whole column does.
    if (qint64(last) - first < qint64(m_blocks.size())) {
        for (int b = first; b <= last; ++b)
            if (const auto it = m_blocks.find(b); it != m_blocks.end())
                take(it->second);
    } else {
        for (const auto& [b, candidates] : m_blocks)
            if (b >= first && b <= last)
                take(candidates);
    }
    take(m_tall);
    // A merge spanning several blocks is met once in each.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void MergeList::Index(int i) const
{
    const CellRange& m = m_areas[i];
    const int first = m.top >> kRowShift, last = m.bottom >> kRowShift;
    // Rows 1 to 16384 run from block 0 to 256, so such a merge goes to the tall list, which each
    // lookup tests in full, instead of filling 257 blocks.
    if (last - first >= kMaxBlocks) {
        m_tall.push_back(i);
        return;
    }
    for (int b = first; b <= last; ++b)
        m_blocks[b].push_back(i);
}

} // namespace wb
