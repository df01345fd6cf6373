/*
 * Marks tree nodes in bold when their first column contains a text and opens the branches leading
 * to them. Both entry points first copy the nodes into a flat list in display order, then work
 * through that list under an update lock. A search resets the bold of every node itself, so it
 * needs no clearing beforehand; clearing can also cover a second view.
 */
#include "app/widgets/TreeSearch.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/widgets/WindowGuards.h"

namespace Commun {

namespace {

// Every node in the order the tree shows them when all are expanded.
QList<QTreeWidgetItem*> NodesOf(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes.append(*it);
    return nodes;
}

void SetBold(QTreeWidgetItem* item, bool bBold)
{
    for (int c = 0; c < qMax(1, item->columnCount()); ++c) {
        QFont f = item->font(c);
        // Setting a font makes the tree report a changed item, so columns already right are left
        // alone.
        if (f.bold() != bBold) {
            f.setBold(bBold);
            item->setFont(c, f);
        }
    }
}

void ExpandAncestors(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
}

void EnsureVisible(QTreeWidget* tree, QTreeWidgetItem* item)
{
    ExpandAncestors(item);
    tree->scrollToItem(item);
}

QWidget* LockTarget(QTreeWidget* tree)
{
    return tree->parentWidget() ? tree->parentWidget() : tree;
}

} // namespace

void TreeMarksClear(QTreeWidget* tree, QTreeWidget* list)
{
    if (!tree)
        return;
    WindowUpdateLock lock(LockTarget(tree));
    for (QTreeWidgetItem* node : NodesOf(tree))
        SetBold(node, false);
    if (list)
        for (QTreeWidgetItem* item : NodesOf(list))
            SetBold(item, false);
}

int TreeFindText(QTreeWidget* tree, const QString& sText)
{
    if (!tree)
        return 0;
    const QList<QTreeWidgetItem*> nodes = NodesOf(tree);
    if (nodes.isEmpty())
        return 0;
    int nFound = 0;
    {
        WindowUpdateLock lock(LockTarget(tree));
        // isHidden() tells whether the tree itself was hidden, not whether it is on screen, so a
        // tree in a window not yet shown is not left hidden afterwards.
        const bool bWasHidden = tree->isHidden();
        tree->hide();
        // Collapses the branches first, so that older matches do not stay open.
        for (qsizetype i = nodes.size() - 1; i >= 0; --i)
            if (nodes[i]->childCount() > 0)
                nodes[i]->setExpanded(false);
        QTreeWidgetItem* first = nullptr;
        // Goes backwards so that first ends on the topmost match: with matches at 9, 5 and 2 it
        // ends on node 2 and the count is 3.
        for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
            QTreeWidgetItem* node = nodes[i];
            // Every string contains the empty one, so an empty search is ruled out explicitly; it
            // removes the bold and returns 0.
            const bool bMatch = !sText.isEmpty() && node->text(0).contains(sText, Qt::CaseInsensitive);
            SetBold(node, bMatch);
            if (bMatch) {
                ExpandAncestors(node);
                ++nFound;
                first = node;
            }
        }
        // Showing the last node first scrolls the match to the top.
        EnsureVisible(tree, nodes.last());
        // Without a match the first node of the tree becomes current and is opened.
        QTreeWidgetItem* shown = first ? first : nodes.first();
        EnsureVisible(tree, shown);
        tree->setCurrentItem(shown);
        shown->setExpanded(true);
        tree->setHidden(bWasHidden);
    }
    return nFound;
}

} // namespace Commun
