#pragma once
#include <QHash>

#include <vector>

#include "ui/widgets/TaggedItem.h"
#include "ui/widgets/TreeWidgetBase.h"

class ImageList;

// A node of a TreeView, known by its key.
class TreeNode : public TaggedItem {
public:
    explicit TreeNode(QString sKey) : m_sKey(std::move(sKey)) {}

    QString Key() const { return m_sKey; }
    QString Text() const { return text(0); }
    void SetText(const QString& sText) { setText(0, sText); }
    // The key in the tree's images; a key the list lacks shows none.
    QString Image() const { return PictureKey(); }
    void SetImage(const QString& sKey) { SetPictureKey(sKey); }
    bool Expanded() const { return isExpanded(); }
    void SetExpanded(bool bExpanded) { setExpanded(bExpanded); }
    TreeNode* Parent() const { return static_cast<TreeNode*>(parent()); }
    // Child i counted from 0; nullptr outside 0 .. Children - 1.
    TreeNode* Child(int i) const { return static_cast<TreeNode*>(child(i)); }
    int Children() const { return childCount(); }
    TreeNode* FirstChild() const { return Child(0); }
    // The node after or before this one under the same parent (roots among
    // the roots); nullptr past the ends.
    TreeNode* Next() const { return Sibling(1); }
    TreeNode* Previous() const { return Sibling(-1); }
    // 1-based, in the order the tree's nodes were added (those removed
    // leaving no gap); 0 outside a tree.
    int Index() const;
    // Sorted keeps the children in the order of their texts, letter case
    // ignored, those added later included.
    bool Sorted() const { return m_bSorted; }
    void SetSorted(bool bSorted);
    // The texts from the root down to this node, joined by "\".
    QString FullPath() const;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class TreeView;

    TreeNode* Sibling(int step) const;

    QString m_sKey;
    bool m_bSorted = false;
};

// A tree of keyed nodes with images, tags, bold marks and check boxes, and
// label editing: automatic (a further click on the selected node, or F2)
// or only when code asks. NodeClick and NodeCheck come for the user's
// clicks and keys, never for code.
class TreeView : public TreeWidgetBase {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // A node under the parent's key (a root node for an empty one); nullptr
    // when the key is taken or the parent is unknown.
    TreeNode* AddNode(const QString& sParentKey, const QString& sKey, const QString& sText, const QString& sImage = {});
    // nullptr for an unknown key.
    TreeNode* Node(const QString& sKey) const { return m_nodes.value(sKey); }
    // The node of TreeNode::Index; nullptr outside 1 .. count.
    TreeNode* Node(int index) const;
    int NodeCount() const { return int(m_nodes.size()); }
    // Removes the node with everything under it.
    void RemoveNode(const QString& sKey);
    // The node known by another key from now on; false, the old key kept,
    // when another node holds the new one.
    bool SetNodeKey(TreeNode* node, const QString& sKey);
    void ClearNodes();

    void SetImageList(const ImageList* images);
    const ImageList* Images() const { return m_images; }

    TreeNode* SelectedNode() const;
    // Selects the node without raising NodeClick.
    void SetSelectedNode(TreeNode* node);
    // Expands the node's parents and scrolls it into view.
    void EnsureVisible(TreeNode* node);

signals:
    void NodeClick(TreeNode* node);
    void NodeCheck(TreeNode* node);
    // A left click anywhere on the tree, after the node's NodeClick.
    void Click();
    // The label edit ended with the new text; the node still shows the old
    // one while the signal runs and shows the new one afterwards, as the
    // handler may have changed it.
    void AfterLabelEdit(TreeNode* node, QString& sNewText);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TreeNode;

    void Forget(QTreeWidgetItem* item);

    QHash<QString, TreeNode*> m_nodes;
    // The nodes in the order they were added.
    std::vector<TreeNode*> m_order;
    const ImageList* m_images = nullptr;
};
