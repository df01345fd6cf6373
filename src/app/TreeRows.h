#pragma once
#include <QList>
#include <QString>

#include "app/KeyedRows.h"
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
class TreeRows : public KeyedRows<TreeRow> {
public:
    // False, and nothing added, when the key is taken or the parent is missing.
    bool Add(const TreeRow& node)
    {
        if (!node.parentKey.isEmpty() && !Contains(node.parentKey))
            return false;
        return KeyedRows::Add(node);
    }
    const QList<TreeRow>& Nodes() const { return m_rows; }
};
