/*
 * Keeps a tree of nodes that are found by key through m_nodes and by order of adding through
 * m_order, over the items the Qt widget owns. Both hold plain pointers, so adding, removing and
 * clearing must change them together with the items. Nodes cast their widget back to TreeView to
 * fetch pictures and check boxes when the view asks, and to raise NodeCheck. The user's clicks
 * reach NodeClick through itemClicked and key moves through keyPressEvent, so a selection made by
 * code raises no NodeClick.
 */
#include "ui/widgets/TreeView.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "ui/widgets/ImageList.h"
#include "ui/widgets/LabelEditDelegate.h"

// --- TreeNode ------------------------------------------------------------

QString TreeNode::FullPath() const
{
    QString sPath = Text();
    // Walks up and puts each ancestor in front: node "c" under "b" under "a" grows from "c" to
    // "b\c" to "a\b\c".
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        sPath = p->text(0) + u'\\' + sPath;
    return sPath;
}

TreeNode* TreeNode::Sibling(int step) const
{
    const QTreeWidgetItem* up = parent();
    if (up) {
        // Stepping back from the first child asks for index -1 and forward from the last for the
        // count; child() answers both with nullptr.
        return static_cast<TreeNode*>(up->child(up->indexOfChild(const_cast<TreeNode*>(this)) + step));
    }
    const QTreeWidget* tree = treeWidget();
    if (!tree)
        return nullptr;
    return static_cast<TreeNode*>(tree->topLevelItem(tree->indexOfTopLevelItem(const_cast<TreeNode*>(this)) + step));
}

int TreeNode::Index() const
{
    const auto* tree = static_cast<const TreeView*>(treeWidget());
    if (!tree)
        return 0;
    // A linear search, so the cost grows with the tree. The position is counted from the front of
    // m_order, whatever place the node has on screen.
    const auto found = std::find(tree->m_order.begin(), tree->m_order.end(), this);
    return found == tree->m_order.end() ? 0 : int(found - tree->m_order.begin()) + 1;
}

void TreeNode::SetSorted(bool bSorted)
{
    m_bSorted = bSorted;
    // Orders the present children through operator<. Turning sorting off leaves them as they stand
    // and makes later ones go to the end.
    if (bSorted)
        sortChildren(0, Qt::AscendingOrder);
}

QVariant TreeNode::data(int column, int role) const
{
    const auto* tree = static_cast<const TreeView*>(treeWidget());
    // Pictures and boxes are worked out at each request instead of being stored, so a new image
    // list or a switch of the check boxes needs no change to the nodes.
    if (column == 0 && role == Qt::DecorationRole)
        return PictureIn(tree ? tree->Images() : nullptr);
    if (column == 0 && role == Qt::CheckStateRole)
        return CheckState(tree && tree->Checkboxes());
    return QTreeWidgetItem::data(column, role);
}

void TreeNode::setData(int column, int role, const QVariant& value)
{
    // Only the user's tick comes through here; code sets it with SetChecked.
    if (column == 0 && role == Qt::CheckStateRole) {
        // The former mark is kept to compare with, since a value equal to it must not raise
        // NodeCheck.
        const bool bWas = Checked();
        SetChecked(value.toInt() == Qt::Checked);
        if (auto* tree = static_cast<TreeView*>(treeWidget()); tree && Checked() != bWas)
            emit tree->NodeCheck(this);
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

// Both sortChildren and the search in AddNode order by this, so the two agree on where a node
// belongs.
bool TreeNode::operator<(const QTreeWidgetItem& other) const
{
    return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
}

// --- TreeView ------------------------------------------------------------

TreeView::TreeView(QWidget* parent) : TreeWidgetBase(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The handler of AfterLabelEdit gets the text by reference, so what it writes there goes back
    // to the delegate.
    setItemDelegate(new LabelEditDelegate(this, [this](const QModelIndex& index, QString& sNewText) {
        emit AfterLabelEdit(static_cast<TreeNode*>(itemFromIndex(index)), sNewText);
        return true;
    }));
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit NodeClick(static_cast<TreeNode*>(item)); });
}

TreeNode* TreeView::AddNode(const QString& sParentKey, const QString& sKey, const QString& sText, const QString& sImage)
{
    // Both refusals come before the node is created, so a failed call leaves nothing to undo.
    if (m_nodes.contains(sKey))
        return nullptr;
    TreeNode* parentNode = nullptr;
    if (!sParentKey.isEmpty()) {
        parentNode = Node(sParentKey);
        if (!parentNode)
            return nullptr;
    }
    auto* node = new TreeNode(sKey);
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    node->SetText(sText);
    if (!sImage.isEmpty())
        node->SetImage(sImage);
    if (parentNode && parentNode->Sorted()) {
        // After the children that do not come after it, found by halves.
        int low = 0;
        // The search needs children already in order. With "a", "B", "b" and a new "B", low goes
        // from 0 to 2 to 3, so the node lands after its equals and ties keep the order of adding.
        int high = parentNode->childCount();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (*node < *parentNode->child(middle))
                high = middle;
            else
                low = middle + 1;
        }
        parentNode->insertChild(low, node);
    } else if (parentNode) {
        parentNode->addChild(node);
    } else {
        addTopLevelItem(node);
    }
    m_nodes.insert(sKey, node);
    m_order.push_back(node);
    return node;
}

TreeNode* TreeView::Node(int index) const
{
    return index >= 1 && index <= int(m_order.size()) ? m_order[std::size_t(index - 1)] : nullptr;
}

// Takes the keys of the item and its whole subtree out of m_nodes, but leaves m_order and the
// items themselves alone.
void TreeView::Forget(QTreeWidgetItem* item)
{
    m_nodes.remove(static_cast<TreeNode*>(item)->Key());
    for (int i = 0; i < item->childCount(); ++i)
        Forget(item->child(i));
}

void TreeView::RemoveNode(const QString& sKey)
{
    TreeNode* node = Node(sKey);
    if (!node)
        return;
    Forget(node);
    // Nodes whose keys Forget has just removed are dropped here. This reads each node's key, so it
    // must run before the delete.
    std::erase_if(m_order, [this](const TreeNode* n) { return !m_nodes.contains(n->Key()); });
    // Deleting the item takes it out of the widget and deletes its children with it.
    delete node;
}

bool TreeView::SetNodeKey(TreeNode* node, const QString& sKey)
{
    // Without this test the node's own entry in m_nodes would count as a taken key.
    if (node->m_sKey == sKey)
        return true;
    if (m_nodes.contains(sKey))
        return false;
    m_nodes.remove(node->m_sKey);
    node->m_sKey = sKey;
    m_nodes.insert(sKey, node);
    return true;
}

void TreeView::ClearNodes()
{
    // The lookups are emptied before clear() deletes the items, so none of them can return a
    // deleted node.
    m_nodes.clear();
    m_order.clear();
    clear();
}

void TreeView::SetImageList(const ImageList* images)
{
    m_images = images;
    if (images)
        setIconSize(images->ImageSize());
    viewport()->update();
}

TreeNode* TreeView::SelectedNode() const
{
    QTreeWidgetItem* item = currentItem();
    // The current item can be unselected, for instance after clearSelection, and then counts as no
    // selection.
    return item && item->isSelected() ? static_cast<TreeNode*>(item) : nullptr;
}

void TreeView::SetSelectedNode(TreeNode* node)
{
    if (node) {
        setCurrentItem(node);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
}

void TreeView::EnsureVisible(TreeNode* node)
{
    if (!node)
        return;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(node);
}

// --- the user's mouse and keys --------------------------------------------

void TreeView::mousePressEvent(QMouseEvent* event)
{
    // MouseDown goes out before the base class handles the press, so its handlers still see the
    // former selection unless a right press selects.
    EmitMouseDown(*event);
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class raises itemClicked during the release, which puts NodeClick ahead of Click
    // and MouseUp.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Click();
    EmitMouseUp(*event);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    // Just a key that moves the current item counts as a click; one that leaves it in place raises
    // nothing.
    if (after && after != before)
        emit NodeClick(static_cast<TreeNode*>(after));
}
