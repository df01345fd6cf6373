#pragma once
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <memory>
#include <vector>

namespace cadhost {

// The one shape of every collection in the model: items in order, looked up
// by name, added, removed and iterated. T has Name(). The names of a
// collection grown past kIndexedFrom items are indexed, so that a look-up
// does not walk the items: in one pass at the first look-up that needs it
// (a document read adds all its items before any is looked up), kept up to
// date from then on; an item that renames itself tells its collection
// through Reindex. Items the program may hold beyond their removal are kept
// by shared pointers (Ptr).
template <class T, class Ptr = std::unique_ptr<T>>
class Collection {
public:
    class iterator {
    public:
        using Base = typename std::vector<Ptr>::const_iterator;
        explicit iterator(Base it) : m_it(it) {}
        T* operator*() const { return m_it->get(); }
        iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_it != other.m_it; }
        bool operator==(const iterator& other) const { return m_it == other.m_it; }

    private:
        Base m_it;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // 0-based; nullptr out of range.
    T* At(int index) const
    {
        return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    int IndexOf(const T* item) const
    {
        for (int i = 0; i < Count(); ++i)
            if (m_items[static_cast<size_t>(i)].get() == item)
                return i;
        return -1;
    }
    // The first item of that name in order.
    T* Find(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        if (!Indexed())
            return FindInOrder(name, cs);
        T* found = nullptr;
        int matches = 0;
        const auto [first, last] = m_byName.equal_range(Key(name));
        for (auto it = first; it != last; ++it) {
            if ((*it)->Name().compare(name, cs) == 0) {
                found = *it;
                ++matches;
            }
        }
        return matches <= 1 ? found : FindInOrder(name, cs);
    }
    // For collections whose names are never empty and unique ignoring case:
    // whether a new item may take the name.
    bool NameFree(const QString& name) const
    {
        if (name.isEmpty())
            return false;
        if (!Indexed())
            return !FindInOrder(name, Qt::CaseInsensitive);
        const auto [first, last] = m_byName.equal_range(Key(name));
        return std::none_of(first, last,
                            [&](const T* item) { return item->Name().compare(name, Qt::CaseInsensitive) == 0; });
    }
    // Room for `count` more items, so that adding them moves nothing.
    void Reserve(int count)
    {
        m_items.reserve(m_items.size() + static_cast<size_t>(count));
        if (m_indexed)
            m_byName.reserve(Count() + count);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& item : m_items)
            names.append(item->Name());
        return names;
    }

    T* Add(Ptr item, int position = -1)
    {
        T* raw = item.get();
        if (position < 0 || position > Count())
            m_items.push_back(std::move(item));
        else
            m_items.insert(m_items.begin() + position, std::move(item));
        if (m_indexed)
            m_byName.insert(Key(raw->Name()), raw);
        return raw;
    }
    bool Remove(const T* item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        if (m_indexed)
            m_byName.remove(Key(item->Name()), At(index));
        m_items.erase(m_items.begin() + index);
        return true;
    }
    bool Remove(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) { return Remove(Find(name, cs)); }
    void Clear()
    {
        m_byName.clear();
        m_indexed = false;
        m_items.clear();
    }
    // The same items in another order: those of `order` first, as listed
    // (each once), then the others as they stood. Items of other collections
    // are passed over.
    void Arrange(const QList<const T*>& order)
    {
        QHash<const T*, size_t> at;
        at.reserve(static_cast<qsizetype>(m_items.size()));
        for (size_t i = 0; i < m_items.size(); ++i)
            at.insert(m_items[i].get(), i);
        std::vector<Ptr> arranged;
        arranged.reserve(m_items.size());
        for (const T* item : order) {
            const auto it = at.constFind(item);
            if (it != at.cend() && m_items[*it])
                arranged.push_back(std::move(m_items[*it]));
        }
        for (Ptr& item : m_items)
            if (item)
                arranged.push_back(std::move(item));
        m_items = std::move(arranged);
    }
    // Moves an item to `position`, its index among the items afterwards.
    void Move(const T* item, int position)
    {
        const int from = IndexOf(item);
        if (from < 0 || position < 0 || position >= Count())
            return;
        const auto first = m_items.begin();
        if (from < position)
            std::rotate(first + from, first + from + 1, first + position + 1);
        else
            std::rotate(first + position, first + from, first + from + 1);
    }
    // An item of the collection took a new name; oldName is the one it had.
    void Reindex(T* item, const QString& oldName)
    {
        if (m_indexed && m_byName.remove(Key(oldName), item) > 0)
            m_byName.insert(Key(item->Name()), item);
    }

    iterator begin() const { return iterator(m_items.cbegin()); }
    iterator end() const { return iterator(m_items.cend()); }

private:
    // Smaller collections (most: a document's bodies, configurations,
    // properties) are walked: an index of each would hold more memory than
    // its items when a large product is open.
    static constexpr int kIndexedFrom = 8;

    // Whether look-ups go through the index, which is built here when the
    // collection has grown past kIndexedFrom since the last one.
    bool Indexed() const
    {
        if (m_indexed || Count() <= kIndexedFrom)
            return m_indexed;
        m_byName.reserve(Count());
        for (const auto& held : m_items)
            m_byName.insert(Key(held->Name()), held.get());
        m_indexed = true;
        return true;
    }

    // The first item of that name in order.
    T* FindInOrder(const QString& name, Qt::CaseSensitivity cs) const
    {
        for (const auto& item : m_items)
            if (item->Name().compare(name, cs) == 0)
                return item.get();
        return nullptr;
    }

    // The hash of the name ignoring case: the index keeps no copy of the
    // names (an assembly may hold hundreds of thousands); the items of one
    // key are told apart by their names. Each character is folded as a
    // case-insensitive comparison folds it, on the stack: the name is not
    // copied.
    static size_t Key(const QString& name)
    {
        QVarLengthArray<char16_t, 128> folded;
        const qsizetype size = name.size();
        for (qsizetype i = 0; i < size; ++i) {
            char32_t c = name.at(i).unicode();
            if (c < 0x80) {
                folded.append(char16_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
                continue;
            }
            if (QChar::isHighSurrogate(c) && i + 1 < size && name.at(i + 1).isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
            c = QChar::toCaseFolded(c);
            if (QChar::requiresSurrogates(c)) {
                folded.append(QChar::highSurrogate(c));
                folded.append(QChar::lowSurrogate(c));
            } else {
                folded.append(char16_t(c));
            }
        }
        return qHash(QStringView(folded.data(), folded.size()));
    }

    std::vector<Ptr> m_items;
    // Built by the const look-ups: a collection is used from one thread.
    mutable QMultiHash<size_t, T*> m_byName;
    mutable bool m_indexed = false;
};

} // namespace cadhost
