#pragma once
#include <QList>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/workbook/Address.h"

namespace wb {

inline const CellRange& AreaOf(const CellRange& area)
{
    return area;
}

// Things a sheet anchors on areas (merged areas, links) in the order they
// were added, indexed by blocks of rows, so that finding those that touch an
// area, adding and removing do not look at every one of them. T gives its
// area through AreaOf(const T&).
template <class T>
class AreaList {
public:
    QList<T> All() const
    {
        QList<T> out;
        out.reserve(m_live);
        for (const Slot& s : m_slots)
            if (s.live)
                out.append(s.item);
        return out;
    }
    bool IsEmpty() const { return m_live == 0; }
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        for (const Slot& s : m_slots)
            if (s.live)
                fn(s.item);
    }

    // How many cover one cell alone.
    qsizetype SingleCells() const { return m_singles; }
    // Calls fn for each whose last row is `row` or below.
    template <class Fn>
    void ForEachReaching(int row, Fn&& fn) const
    {
        for (const int i : IndexesReaching(row))
            fn(m_slots[i].item);
    }

    void Append(const T& item)
    {
        m_slots.push_back({item, true});
        ++m_live;
        m_singles += AreaOf(item).Count() == 1;
        if (m_indexed)
            Index(int(m_slots.size()) - 1);
    }
    void Assign(const QList<T>& items)
    {
        m_slots.clear();
        m_live = 0;
        m_singles = 0;
        m_indexed = false;
        for (const T& item : items)
            Append(item);
    }
    // Edits each in place, in order; those fn(T&) returns false for are
    // removed. Moving many areas at once costs no copy of the list.
    template <class Fn>
    void Update(Fn&& fn)
    {
        bool changed = false;
        for (Slot& s : m_slots)
            if (s.live)
                changed |= UpdateSlot(s, fn);
        Updated(changed);
    }
    // The same for those whose last row is `row` or below alone.
    template <class Fn>
    void UpdateReaching(int row, Fn&& fn)
    {
        bool changed = false;
        for (const int i : IndexesReaching(row))
            changed |= UpdateSlot(m_slots[i], fn);
        Updated(changed);
    }
    // Removes those lying inside, or touching, an area.
    void RemoveWithin(const CellRange& area) { Remove(area, true); }
    void RemoveIntersecting(const CellRange& area) { Remove(area, false); }

    // The first one that holds a cell; null when none does. Looked up in
    // the cell's block alone, with nothing allocated: it runs per cell.
    const T* At(int row, int column) const
    {
        EnsureIndexed();
        int first = -1;
        const auto take = [&](const std::vector<int>& candidates) {
            for (const int i : candidates)
                if ((first < 0 || i < first) && m_slots[i].live && AreaOf(m_slots[i].item).Contains(row, column))
                    first = i;
        };
        if (const auto it = m_blocks.find(row >> kRowShift); it != m_blocks.end())
            take(it->second);
        take(m_tall);
        return first < 0 ? nullptr : &m_slots[first].item;
    }
    // Those that touch an area, in the order they were added.
    QList<T> Intersecting(const CellRange& area) const
    {
        QList<T> out;
        for (const int i : IndexesIntersecting(area))
            out.append(m_slots[i].item);
        return out;
    }

    // Calls fn once for each that touches an area, in no set order, with
    // nothing allocated.
    template <class Fn>
    void ForEachIntersecting(const CellRange& area, Fn&& fn) const
    {
        ForEachIndexIntersecting(area, [&](int i) { fn(m_slots[i].item); });
    }

private:
    static constexpr int kRowShift = 0; // a row a block
    static constexpr int kMaxBlocks = 256;

    // A removed item leaves a gap, so that removing moves nothing; the gaps
    // are closed once they outnumber the items.
    struct Slot {
        T item;
        bool live = true;
    };

    // Edits one; true when it moved or went.
    template <class Fn>
    bool UpdateSlot(Slot& s, Fn& fn)
    {
        const CellRange before = AreaOf(s.item);
        const bool kept = fn(s.item);
        m_singles -= before.Count() == 1;
        if (!kept) {
            s.live = false;
            --m_live;
            return true;
        }
        m_singles += AreaOf(s.item).Count() == 1;
        return AreaOf(s.item) != before;
    }
    void Updated(bool changed)
    {
        if (!changed)
            return;
        m_indexed = false;
        if (qsizetype(m_slots.size()) - m_live > m_live)
            Assign(All());
    }

    void Remove(const CellRange& area, bool within)
    {
        for (const int i : IndexesIntersecting(area)) {
            if (within && !area.Contains(AreaOf(m_slots[i].item)))
                continue;
            m_slots[i].live = false;
            --m_live;
            m_singles -= AreaOf(m_slots[i].item).Count() == 1;
        }
        if (qsizetype(m_slots.size()) - m_live > m_live)
            Assign(All());
    }

    // Calls fn(index) once for each live one that touches an area.
    template <class Fn>
    void ForEachIndexIntersecting(const CellRange& area, Fn&& fn) const
    {
        const auto touches = [&](const CellRange& a) { return a.Intersects(area); };
        ForEachIndexIn(area.top >> kRowShift, area.bottom >> kRowShift, touches, fn);
    }

    std::vector<int> IndexesIntersecting(const CellRange& area) const
    {
        std::vector<int> found;
        ForEachIndexIntersecting(area, [&](int i) { found.push_back(i); });
        std::sort(found.begin(), found.end());
        return found;
    }

    // Those whose last row is `row` or below, in the order they were added.
    std::vector<int> IndexesReaching(int row) const
    {
        EnsureIndexed(); // the last block is known once indexed
        std::vector<int> found;
        // Inserting rows near the end of a long sheet asks for few blocks.
        const auto reaches = [&](const CellRange& a) { return a.bottom >= row; };
        ForEachIndexIn(row >> kRowShift, m_lastBlock, reaches, [&](int i) { found.push_back(i); });
        std::sort(found.begin(), found.end());
        return found;
    }

    // Calls fn(index) once for each live one held in the blocks from `first`
    // to `last`, or among the tall ones, whose area `holds` accepts: one
    // spanning several blocks is taken in the first of them in that range.
    template <class Holds, class Fn>
    void ForEachIndexIn(int first, int last, const Holds& holds, Fn&& fn) const
    {
        EnsureIndexed();
        const auto take = [&](int block, const std::vector<int>& candidates) {
            for (const int i : candidates) {
                const CellRange& a = AreaOf(m_slots[i].item);
                if (m_slots[i].live && std::max(a.top >> kRowShift, first) == block && holds(a))
                    fn(i);
            }
        };
        ForEachBlock(first, last, take);
        for (const int i : m_tall)
            if (m_slots[i].live && holds(AreaOf(m_slots[i].item)))
                fn(i);
    }

    // Calls take(block, items) for each block held from `first` to `last`:
    // looked up one by one when they are fewer than the blocks held.
    template <class Take>
    void ForEachBlock(int first, int last, Take& take) const
    {
        if (qint64(last) - first < qint64(m_blocks.size())) {
            for (int b = first; b <= last; ++b)
                if (const auto it = m_blocks.find(b); it != m_blocks.end())
                    take(b, it->second);
        } else {
            for (const auto& [b, candidates] : m_blocks)
                if (b >= first && b <= last)
                    take(b, candidates);
        }
    }

    void EnsureIndexed() const
    {
        if (m_indexed)
            return;
        m_blocks.clear();
        m_lastBlock = -1;
        m_tall.clear();
        m_indexed = true;
        for (int i = 0; i < int(m_slots.size()); ++i)
            Index(i);
    }

    void Index(int i) const
    {
        const CellRange& a = AreaOf(m_slots[i].item);
        const int first = a.top >> kRowShift, last = a.bottom >> kRowShift;
        if (last - first >= kMaxBlocks) {
            m_tall.push_back(i);
            return;
        }
        for (int b = first; b <= last; ++b)
            m_blocks[b].push_back(i);
        m_lastBlock = std::max(m_lastBlock, last);
    }

    std::vector<Slot> m_slots;
    qsizetype m_live = 0;
    qsizetype m_singles = 0; // live ones covering one cell
    // Row block -> items that span it; items spanning very many blocks
    // stand apart. Built when first needed.
    mutable std::unordered_map<int, std::vector<int>> m_blocks;
    mutable std::vector<int> m_tall;
    // No block past it holds any; it may lie past the last one that does.
    mutable int m_lastBlock = -1;
    mutable bool m_indexed = false;
};

} // namespace wb
