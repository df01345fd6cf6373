// The technical-requirements window's TT of drawings: the TT stored with
// other documents, grouped by the class of the designation, by the name and
// by the material, loaded into the current list as a whole.
#include <QLabel>

#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/clsFunc.h"
#include "app/tt/TTListTexts.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "specification/SpecExcelOutput.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"

namespace {

// Key of the node for the current TT. DrawingTTToList compares a parent's key with it, so the node
// must be added under exactly this key.
const QString kTtDrawingsCurrKey = QStringLiteral("CURR");
// Picture name of the designation groups, which also tells TreeDrawingsGroupFill that it is
// filling designations. It has to stay equal to the group picture in the "oboz" row of the
// categories table.
const QString kTtDrawingsObozGroup = QStringLiteral("ttoboz");

bool IsCategoryRoot(const TreeNode* node)
{
    const QString sKey = node->Key();
    return !node->Parent()
           && (sKey == QLatin1String("oboz") || sKey == QLatin1String("naim") || sKey == QLatin1String("mate"));
}

// A leaf holds a stored TT: the child of a group under a category root.
bool IsDrawingLeaf(const TreeNode* node)
{
    // Both ancestors are tested before use, so roots and groups give false instead of a null
    // dereference. A child of the "CURR" node gives false too, having no grandparent.
    return node->Parent() && node->Parent()->Parent() && IsCategoryRoot(node->Parent()->Parent());
}

} // namespace

void frmTT::ConnectDrawingsHandlers()
{
    Events::Connect(tvDrawing, &TreeView::NodeClick, this, &frmTT::tvDrawing_NodeClick);
}

// Reads the stored TT as one table per category, sorts each by key and rebuilds the whole tree.
// The sort must come first, because TreeDrawingsGroupFill sees a group only as a run of equal
// neighbouring keys.
void frmTT::TreeDrawingsFill()
{
    Spec::StateMessage(sbStatus, QStringLiteral("Заполнение дерева Из чертежей ... "));
    Table2D byOboz(HalvinTT::DrawingTTFieldCount, 1);
    Table2D byNaim(HalvinTT::DrawingTTFieldCount, 1);
    Table2D byMate(HalvinTT::DrawingTTFieldCount, 1);
    if (oHalvin)
        oHalvin->TTFromDOCUS(byOboz, byNaim, byMate);
    const clsFunc func;
    for (Table2D* table : {&byOboz, &byNaim, &byMate})
        if (table->RowCount() > 1)
            func.SortTwoDimArray(*table, HalvinTT::DrawingTTKey, 0, table->RowCount() - 1, false);
    tvDrawing->ClearNodes();
    tvDrawing->AddNode(QString(), kTtDrawingsCurrKey, QStringLiteral("Текущие ТТ"), QStringLiteral("ttcurr"));
    struct Category {
        const char* key;
        const char* text;
        const char* picture;
        const Table2D* table;
        const char* groupPicture;
    };
    const Category categories[] = {{"oboz", "Обозначения", "ttoboz", &byOboz, "ttoboz"},
                                   {"naim", "Наименования", "ttnaim", &byNaim, "ttnaim"},
                                   {"mate", "Материалы", "grmate", &byMate, "mate"}};
    for (const Category& c : categories) {
        TreeNode* root = tvDrawing->AddNode(QString(), QString::fromLatin1(c.key), QString::fromUtf8(c.text),
                                            QString::fromLatin1(c.picture));
        TreeDrawingsGroupFill(root, *c.table, QString::fromLatin1(c.groupPicture));
        // Counted only after the groups are in, since the number is taken from the children
        // present at this moment.
        NodeCountToText(root);
    }
    Spec::StateMessage(sbStatus, QString());
}

// Walks the sorted table once: r is the first row of a run of equal keys, nEnd the row after its
// last. Keys A, A, B give the runs 0 to 1 and 2 to 2.
void frmTT::TreeDrawingsGroupFill(TreeNode* root, const Table2D& table, const QString& sPicture)
{
    // A table without the text field counts as empty, so that field is never read out of range.
    const qsizetype nRows = table.FieldCount() > HalvinTT::DrawingTTText ? table.RowCount() : 0;
    for (qsizetype r = 0; r < nRows;) {
        const QString sKey = table(HalvinTT::DrawingTTKey, r);
        qsizetype nEnd = r + 1;
        while (nEnd < nRows && table(HalvinTT::DrawingTTKey, nEnd) == sKey)
            ++nEnd;
        // A key another root holds already is no group of this one.
        TreeNode* group = sKey.isEmpty() ? nullptr : tvDrawing->Node(sKey);
        if (!sKey.isEmpty() && !group)
            group = tvDrawing->AddNode(root->Key(), sKey, sKey, sPicture);
        // When the key belongs to a node elsewhere in the tree, the whole run is passed over and
        // that node gets no children from it.
        if (group && group->Parent() == root) {
            // Only the shown text loses the leading point: ".301" reads "301", while the key stays
            // ".301".
            if (sPicture == kTtDrawingsObozGroup && sKey.startsWith(u'.'))
                group->SetText(sKey.mid(1));
            // Taken before the count is appended, so a leaf key starts with "301_" and not with
            // "301 (2)_".
            const QString sPrefix = group->Text() + u'_';
            for (qsizetype k = r; k < nEnd; ++k)
                tvDrawing->AddNode(sKey, sPrefix + table(HalvinTT::DrawingTTText, k), table(HalvinTT::DrawingTTText, k),
                                   QStringLiteral("ttdraw"));
            NodeCountToText(group);
        }
        r = nEnd;
    }
}

void frmTT::NodeCountToText(TreeNode* node)
{
    node->SetText(node->Text() + QStringLiteral(" (") + QString::number(node->Children()) + u')');
}

void frmTT::TreeCollapseAll(TreeView* tree)
{
    for (int i = 1; i <= tree->NodeCount(); ++i)
        if (TreeNode* node = tree->Node(i); node->Parent())
            node->SetExpanded(false);
}

// Loads a TT from whatever level is clicked: a leaf gives itself, a group its first leaf, a
// category root the first leaf of its first group.
void frmTT::tvDrawing_NodeClick(TreeNode* Node)
{
    if (!Node)
        return;
    if (Node->Children() > 0)
        TreeCollapseAll(tvDrawing);
    TreeNode* target = Node;
    if (IsCategoryRoot(Node)) {
        if (Node->Children() == 0)
            return;
        target = Node->FirstChild()->FirstChild();
    } else if (!Node->Parent()) {
        // Without children under this node target becomes null, and DrawingTTToList then empties
        // the list and loads nothing.
        target = Node->FirstChild();
    } else if (IsCategoryRoot(Node->Parent())) {
        target = Node->FirstChild();
    }
    if (target) {
        // Parent() can be followed here: target is either a child just reached or a clicked node
        // that has a parent.
        target->Parent()->SetExpanded(true);
        tvDrawing->SetSelectedNode(target);
    }
    DrawingTTToList(target);
    PointMoveUpdate();
    UpdateRowsCount();
}

void frmTT::DrawingTTToList(TreeNode* node)
{
    lblTT->setText(TagOf(lblTT));
    oCtrlItem = nullptr;
    lvPointsTT->ClearItems();
    lvPointsTT->setToolTip(QString());
    EditorFill(QString());
    const bool bLeaf = node && IsDrawingLeaf(node);
    if (bLeaf) {
        for (QString sPart : HalvinTT::TTSplit(node->Text())) {
            sPart.replace(kCrLf, TTPoints::LineMarker());
            ListItem* item = lvPointsTT->AddItem(QString());
            item->SetSubItem(2, sPart);
            item->SetToolTipText(sPart);
            PointGroupFromDB(item, sPart);
        }
    } else if (node && node->Parent() && node->Parent()->Key() == kTtDrawingsCurrKey) {
        NodeChildrenToList(node->Parent());
    }
    LoadedListShown();
    if (bLeaf) {
        // The key is used because the group's text carries the count and may lack the leading
        // point.
        QString sGroup = node->Parent()->Key();
        sGroup.replace(kCrLf, QStringLiteral(" "));
        lblTT->setText(TagOf(lblTT) + u' ' + sGroup);
    }
}
