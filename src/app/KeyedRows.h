#pragma once
#include <QHash>
#include <QList>
#include <QString>

// Rows of a list or tree view in the order they were added, each under a
// key of its own (the row's `key`), as the views key them.
template <class Row>
class KeyedRows {
public:
    // False, and nothing added, when the key is taken.
    bool Add(const Row& row)
    {
        if (m_index.contains(row.key))
            return false;
        m_index.insert(row.key, m_rows.size());
        m_rows.append(row);
        return true;
    }
    bool Contains(const QString& key) const { return m_index.contains(key); }
    // The row under the key, nullptr for none; valid until the next Add.
    Row* Find(const QString& key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_rows[*it];
    }
    qsizetype Count() const { return m_rows.size(); }
    void Clear()
    {
        m_rows.clear();
        m_index.clear();
    }

protected:
    QList<Row> m_rows;

private:
    QHash<QString, qsizetype> m_index;
};
