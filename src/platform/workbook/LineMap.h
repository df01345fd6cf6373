#pragma once
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <map>
#include <type_traits>
#include <utility>

namespace wb {

// Values by line index in index order, as a map by index holds them, where
// inserting or deleting lines moves only the lines between the place of the
// previous such edit and this one: the lines from that place on keep their
// stored index and share an offset. Rows inserted further down the sheet
// each time, as forming pages does, so cost no more than the rows passed.
template <class T>
class LineMap {
    using Map = std::map<int, T>;

public:
    template <bool Const>
    class Iter {
        using MapIt = std::conditional_t<Const, typename Map::const_iterator, typename Map::iterator>;
        using Owner = std::conditional_t<Const, const LineMap, LineMap>;

    public:
        struct Entry {
            int first;
            std::conditional_t<Const, const T, T>& second;
        };
        struct Arrow {
            Entry entry;
            const Entry* operator->() const { return &entry; }
        };
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = Entry;
        using pointer = Arrow;
        using reference = Entry;

        Iter() = default;
        Iter(Owner* owner, bool tail, MapIt it) : m_owner(owner), m_tail(tail), m_it(it) { Normalize(); }
        operator Iter<true>() const requires(!Const) { return {m_owner, m_tail, m_it}; }
        Entry operator*() const { return {m_it->first + (m_tail ? m_owner->m_offset : 0), m_it->second}; }
        Arrow operator->() const { return {**this}; }
        Iter& operator++()
        {
            ++m_it;
            Normalize();
            return *this;
        }
        Iter operator++(int)
        {
            Iter before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iter&) const = default;

    private:
        friend class LineMap;
        // The end of the lines before the offset ones is their beginning.
        void Normalize()
        {
            if (!m_tail && m_it == m_owner->m_head.end()) {
                m_tail = true;
                m_it = m_owner->m_tail.begin();
            }
        }
        Owner* m_owner = nullptr;
        bool m_tail = false;
        MapIt m_it{};
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    iterator begin() { return {this, false, m_head.begin()}; }
    iterator end() { return {this, true, m_tail.end()}; }
    const_iterator begin() const { return {this, false, m_head.begin()}; }
    const_iterator end() const { return {this, true, m_tail.end()}; }
    bool empty() const { return m_head.empty() && m_tail.empty(); }

    iterator find(int line)
    {
        const bool tail = InTail(line);
        Map& map = tail ? m_tail : m_head;
        const auto it = map.find(tail ? line - m_offset : line);
        return it == map.end() ? end() : iterator{this, tail, it};
    }
    const_iterator find(int line) const { return const_cast<LineMap*>(this)->find(line); }
    iterator lower_bound(int line)
    {
        return InTail(line) ? iterator{this, true, m_tail.lower_bound(line - m_offset)}
                            : iterator{this, false, m_head.lower_bound(line)};
    }
    const_iterator lower_bound(int line) const { return const_cast<LineMap*>(this)->lower_bound(line); }
    iterator upper_bound(int line) { return lower_bound(line + 1); }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(int line, Args&&... args)
    {
        const bool tail = InTail(line);
        auto [it, added] =
            (tail ? m_tail : m_head).try_emplace(tail ? line - m_offset : line, std::forward<Args>(args)...);
        return {iterator{this, tail, it}, added};
    }
    T& operator[](int line) { return (*try_emplace(line).first).second; }
    // The value at a line that no stored line comes after.
    T& Last(int line)
    {
        Map& map = m_tail.empty() ? m_head : m_tail;
        const int key = m_tail.empty() ? line : line - m_offset;
        if (!map.empty() && std::prev(map.end())->first == key)
            return std::prev(map.end())->second;
        return map.try_emplace(map.end(), key)->second;
    }

    iterator erase(iterator it) { return {this, it.m_tail, (it.m_tail ? m_tail : m_head).erase(it.m_it)}; }
    iterator erase(iterator first, iterator last)
    {
        while (first != last)
            first = erase(first);
        return first;
    }
    std::size_t erase(int line)
    {
        const auto it = find(line);
        if (it == end())
            return 0;
        erase(it);
        return 1;
    }

    // Inserts `count` lines in front of `first`, or deletes -count lines from
    // it; lines moved past `last` are dropped.
    void Shift(int first, int count, int last)
    {
        SplitAt(first);
        while (count < 0 && !m_tail.empty() && m_tail.begin()->first + m_offset < first - count)
            m_tail.erase(m_tail.begin());
        m_offset += count;
        while (!m_tail.empty() && std::prev(m_tail.end())->first + m_offset > last)
            m_tail.erase(std::prev(m_tail.end()));
        // Stored indexes stay far from the ends of int.
        if (m_tail.empty() || std::abs(m_offset) > kMaxOffset) {
            SplitAt(kNoLine);
            m_offset = 0;
        }
    }

private:
    static constexpr int kMaxOffset = 1 << 28;
    static constexpr int kNoLine = (1 << 30);

    bool InTail(int line) const { return !m_tail.empty() && line >= m_tail.begin()->first + m_offset; }

    // Moves the place: lines before `line` stored as they are, the others
    // stored with the offset.
    void SplitAt(int line)
    {
        while (!m_tail.empty() && m_tail.begin()->first + m_offset < line) {
            auto node = m_tail.extract(m_tail.begin());
            node.key() += m_offset;
            m_head.insert(m_head.end(), std::move(node));
        }
        while (!m_head.empty() && std::prev(m_head.end())->first >= line) {
            auto node = m_head.extract(std::prev(m_head.end()));
            node.key() -= m_offset;
            m_tail.insert(m_tail.begin(), std::move(node));
        }
    }

    Map m_head; // lines before the place, by their index
    Map m_tail; // lines from the place on, by their index less m_offset
    int m_offset = 0;
};

} // namespace wb
