/*
 * Fills list and tree views from prepared rows. Each row is first offered to the view, and only if
 * an item comes back are its remaining properties set on it, the colour by way of Colors::Color.
 */
#include "ui/widgets/ViewRows.h"

#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"

namespace ViewRows {

void AddListRows(ListView* view, const QList<ListRow>& rows)
{
    for (const ListRow& row : rows) {
        ListItem* item = view->Add(row.key, row.text, row.smallIcon);
        if (!item)
            continue;
        // Sub-items count from 1, so element 0 goes to sub-item 1; the row's main text went in
        // with Add.
        for (qsizetype i = 0; i < row.subItems.size(); ++i)
            item->SetSubItem(int(i + 1), row.subItems.at(i));
        item->SetToolTipText(row.toolTip);
        item->SetTag(row.tag);
        item->SetForeColor(Colors::Color(row.color));
    }
}

void AddTreeRows(TreeView* view, const TreeRows& nodes)
{
    QList<TreeNode*> sortedNodes;
    // Nodes are added in the order given, so a parent has to stand before its children.
    for (const TreeRow& row : nodes.Nodes()) {
        TreeNode* node = view->AddNode(row.parentKey, row.key, row.text, row.image);
        if (!node)
            continue;
        node->SetTag(row.tag);
        node->SetForeColor(Colors::Color(row.color));
        node->SetExpanded(row.expanded);
        if (row.sorted)
            sortedNodes.append(node);
    }
    // Sorted once filled, not at every child added.
    for (TreeNode* node : sortedNodes)
        node->SetSorted(true);
}

} // namespace ViewRows
