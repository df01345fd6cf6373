#include "ui/widgets/TreeView.h"

#include <QKeyEvent>

#include "ui/widgets/ImageList.h"
#include "ui/widgets/LabelEditDelegate.h"

// --- TreeNode ------------------------------------------------------------

QString TreeNode::FullPath() const
{
    QString sPath = Text();
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        sPath = p->text(0) + u'\\' + sPath;
    return sPath;
}

QVariant TreeNode::data(int column, int role) const
{
    if (column == 0 && role == Qt::DecorationRole) {
        const auto* tree = static_cast<const TreeView*>(treeWidget());
        return PictureIn(tree ? tree->Images() : nullptr);
    }
    return QTreeWidgetItem::data(column, role);
}

// --- TreeView ------------------------------------------------------------

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new LabelEditDelegate(this, [this](const QModelIndex& index, QString& sNewText) {
        emit AfterLabelEdit(static_cast<TreeNode*>(itemFromIndex(index)), sNewText);
        return true;
    }));
    SetLabelEditAutomatic(false);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit NodeClick(static_cast<TreeNode*>(item)); });
}

TreeNode* TreeView::AddNode(const QString& sParentKey, const QString& sKey, const QString& sText, const QString& sImage)
{
    if (m_nodes.contains(sKey))
        return nullptr;
    TreeNode* parentNode = nullptr;
    if (!sParentKey.isEmpty()) {
        parentNode = Node(sParentKey);
        if (!parentNode)
            return nullptr;
    }
    auto* node = new TreeNode(sKey);
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    node->SetText(sText);
    if (!sImage.isEmpty())
        node->SetImage(sImage);
    if (parentNode)
        parentNode->addChild(node);
    else
        addTopLevelItem(node);
    m_nodes.insert(sKey, node);
    return node;
}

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
    delete node;
}

void TreeView::ClearNodes()
{
    m_nodes.clear();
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

void TreeView::SetLabelEditAutomatic(bool bAutomatic)
{
    m_bLabelEditAutomatic = bAutomatic;
    setEditTriggers(bAutomatic ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

void TreeView::StartLabelEdit()
{
    if (QTreeWidgetItem* item = currentItem())
        editItem(item);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before)
        emit NodeClick(static_cast<TreeNode*>(after));
}
