#pragma once
#include <QHash>
#include <QTreeWidget>

#include "ui/widgets/TaggedItem.h"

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
    TreeNode* Child(int i) const { return static_cast<TreeNode*>(child(i)); }
    // The texts from the root down to this node, joined by "\".
    QString FullPath() const;

    QVariant data(int column, int role) const override;

private:
    QString m_sKey;
};

// A tree of keyed nodes with images, tags and bold marks, and label editing:
// automatic (a further click on the selected node, or F2) or only when code
// asks. NodeClick comes for the user's clicks and keys, never for code.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // A node under the parent's key (a root node for an empty one); nullptr
    // when the key is taken or the parent is unknown.
    TreeNode* AddNode(const QString& sParentKey, const QString& sKey, const QString& sText, const QString& sImage = {});
    // nullptr for an unknown key.
    TreeNode* Node(const QString& sKey) const { return m_nodes.value(sKey); }
    int NodeCount() const { return int(m_nodes.size()); }
    // Removes the node with everything under it.
    void RemoveNode(const QString& sKey);
    void ClearNodes();

    void SetImageList(const ImageList* images);
    const ImageList* Images() const { return m_images; }

    TreeNode* SelectedNode() const;
    // Selects the node without raising NodeClick.
    void SetSelectedNode(TreeNode* node);
    // Expands the node's parents and scrolls it into view.
    void EnsureVisible(TreeNode* node);

    bool LabelEditAutomatic() const { return m_bLabelEditAutomatic; }
    void SetLabelEditAutomatic(bool bAutomatic);
    // Starts editing the selected node's label.
    void StartLabelEdit();

signals:
    void NodeClick(TreeNode* node);
    // The label edit ended with the new text; the node still shows the old
    // one while the signal runs and shows the new one afterwards.
    void AfterLabelEdit(TreeNode* node, const QString& sNewText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Forget(QTreeWidgetItem* item);

    QHash<QString, TreeNode*> m_nodes;
    const ImageList* m_images = nullptr;
    bool m_bLabelEditAutomatic = false;
};
