#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace wb {

// Values by column in column order, as a map by column holds them, kept in
// one block: a row's cells are read along the row far more often than one
// is added, and a row holds a few dozen at most, so the walks along rows
// that most work is made of stay in one place in memory. Adding or removing
// a value moves those after it and invalidates references to them.
template <class T>
class ColumnMap {
    using Entries = std::vector<std::pair<int, T>>;

public:
    using value_type = typename Entries::value_type;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    auto rbegin() const { return m_entries.rbegin(); }
    auto rend() const { return m_entries.rend(); }
    bool empty() const { return m_entries.empty(); }

    iterator lower_bound(int column) { return std::lower_bound(begin(), end(), column, Before); }
    const_iterator lower_bound(int column) const { return std::lower_bound(begin(), end(), column, Before); }
    iterator find(int column)
    {
        const auto it = lower_bound(column);
        return it != end() && it->first == column ? it : end();
    }
    const_iterator find(int column) const
    {
        const auto it = lower_bound(column);
        return it != end() && it->first == column ? it : end();
    }

    // The value at the column, added as T() when there is none.
    std::pair<iterator, bool> try_emplace(int column)
    {
        const auto it = lower_bound(column);
        if (it != end() && it->first == column)
            return {it, false};
        return {emplace_at(it, column, T()), true};
    }
    // Adds a value for a column that has none where `at` is its place.
    iterator emplace_at(const_iterator at, int column, T value)
    {
        const auto index = at - begin();
        Grow();
        return m_entries.emplace(begin() + index, column, std::move(value));
    }
    // Adds or replaces; a column past the last one goes in at the end at once,
    // as a file gives its cells.
    void insert_or_assign(int column, T value)
    {
        if (empty() || m_entries.back().first < column) {
            Grow();
            m_entries.emplace_back(column, std::move(value));
            return;
        }
        const auto [it, added] = try_emplace(column);
        it->second = std::move(value);
    }
    iterator erase(const_iterator at) { return m_entries.erase(at); }
    iterator erase(const_iterator from, const_iterator to) { return m_entries.erase(from, to); }
    void erase(int column)
    {
        if (const auto it = find(column); it != end())
            m_entries.erase(it);
    }

private:
    // Room for one more: half as much again rather than twice as much,
    // for a sheet holds thousands of rows that mostly stop growing soon.
    void Grow()
    {
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(m_entries.size() + m_entries.size() / 2 + 1);
    }
    static bool Before(const value_type& entry, int column) { return entry.first < column; }

    Entries m_entries;
};

} // namespace wb
