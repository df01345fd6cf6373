#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "app/ListRow.h"

// One node for a tree view, made by code without windows: its key, the key
// of its parent (empty for a root node), text, picture key, whether it
// shows its children, its tag and colour, and whether its children are
// shown in text order.
struct TreeRow {
    QString key;
    QString parentKey;
    QString text;
    QString image;
    bool expanded = false;
    QString tag = {};
    qint32 color = RowColor::Black;
    bool sorted = false;

    bool operator==(const TreeRow&) const = default;
};

// The nodes of a tree view in the order they were added; keys are unique,
// as the tree view's are.
class TreeRows {
public:
    // False, and nothing added, when the key is taken or the parent is missing.
    bool Add(const TreeRow& node)
    {
        if (m_index.contains(node.key) || (!node.parentKey.isEmpty() && !m_index.contains(node.parentKey)))
            return false;
        m_index.insert(node.key, m_nodes.size());
        m_nodes.append(node);
        return true;
    }
    bool Contains(const QString& key) const { return m_index.contains(key); }
    // The node under the key, nullptr for none; valid until the next Add.
    TreeRow* Find(const QString& key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_nodes[*it];
    }
    const QList<TreeRow>& Nodes() const { return m_nodes; }
    qsizetype Count() const { return m_nodes.size(); }
    void Clear()
    {
        m_nodes.clear();
        m_index.clear();
    }

private:
    QList<TreeRow> m_nodes;
    QHash<QString, qsizetype> m_index;
};
