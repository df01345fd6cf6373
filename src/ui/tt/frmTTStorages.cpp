// The technical-requirements window's storage slots: forty named sets of
// database points filled from the current list and loaded back, and the
// node "CURR" that brings back the current TT as last read or edited.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/Status.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTListTexts.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "specification/SpecExcelOutput.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"

namespace {

constexpr int kTtStoragesTab = 2;
constexpr int kTtF2KeyCode = 113;
// Key of the node with the current TT. It is a top node like the slots, so the slot actions must
// test for this key.
const QString kTtCurrKey = QStringLiteral("CURR");

// StorageCode(7) gives "07"; with "ST" before it this is the slot's key in the tree and in the
// database.
QString StorageCode(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// The slot of a key "ST" and two digits below the slot count; -1 for any
// other key.
int StorageNumber(const QString& sKey, int nSlots)
{
    // With forty slots "ST07" gives 7, while "ST7" and "ST40" give -1: the first lacks a digit and
    // the second is past the last slot, 39.
    static const QRegularExpression slotKey(QStringLiteral("^ST(\\d\\d)$"));
    const QRegularExpressionMatch m = slotKey.match(sKey);
    const int n = m.hasMatch() ? m.captured(1).toInt() : -1;
    return n < nSlots ? n : -1;
}

} // namespace

void frmTT::ConnectStoragesHandlers()
{
    // The place of a menu item in the array is its slot number, captured by value for the click.
    for (int i = 0; i < int(mnuTextPlaceToStorage.size()); ++i)
        Events::Connect(mnuTextPlaceToStorage[size_t(i)], &QAction::triggered, this,
                        [this, i] { mnuTextPlaceToStorage_Click(i); });
    Events::Connect(mnuStorRen, &QAction::triggered, this, &frmTT::mnuStorRen_Click);
    Events::Connect(tvStorage, &TreeView::KeyUp, this, &frmTT::tvStorage_KeyUp);
    Events::Connect(tvStorage, &TreeView::NodeClick, this, &frmTT::tvStorage_NodeClick);
    Events::Connect(tvStorage, &TreeView::AfterLabelEdit, this, &frmTT::tvStorage_AfterLabelEdit);
}

// Rebuilds the tree: the "CURR" node first, then one node for each name the database gives under a
// slot key. The points of "CURR" are not filled here.
void frmTT::TreeStoragesFill()
{
    Spec::StateMessage(sbStatus, QStringLiteral("Заполнение дерева Заготовки ..."));
    tvStorage->ClearNodes();
    TreeNode* curr = tvStorage->AddNode(QString(), kTtCurrKey, QStringLiteral("Текущие ТТ"), QStringLiteral("ttcurr"));
    curr->SetExpanded(true);
    // An empty table with its fields in place, so that loops over the names run zero times when
    // there is no database.
    arrStorNames = Table2D(HalvinTT::StorageNameFieldCount, 0);
    bool bSlotRead = false;
    if (oHalvin) {
        // One connection for the names and the forty slots.
        const clsHalvin::Connection conn(*oHalvin);
        if (conn) {
            arrStorNames = oHalvin->TTStorageNameFromDB();
            for (qsizetype i = 0; i < arrStorNames.RowCount(); ++i) {
                const QString sKey = arrStorNames(HalvinTT::StorageKey, i);
                const int n = StorageNumber(sKey, int(mnuTextPlaceToStorage.size()));
                // Names under any other key get no node and no menu text, and must not index the
                // menu array.
                if (n < 0)
                    continue;
                const QString sName = arrStorNames(HalvinTT::StorageName, i);
                const Table2D slot = oHalvin->TTStorageFromDB(n);
                mnuTextPlaceToStorage[size_t(n)]->setText(sName);
                if (TreeNode* node = tvStorage->AddNode(QString(), sKey, sName, QStringLiteral("stor")))
                    StorageNodeFill(node, slot);
                bSlotRead = true;
            }
        }
    }
    // Without a single slot read there is nowhere to place the current list, so the menu is
    // switched off.
    if (!bSlotRead)
        mnuTextPlace->setEnabled(false);
    tvStorage->SetSelectedNode(curr);
    Spec::StateMessage(sbStatus, QString());
}

// Replaces the children of a slot's node by the points in the table. It serves both the first fill
// and the refresh after a save, so the old children go first.
void frmTT::StorageNodeFill(TreeNode* node, const Table2D& slot)
{
    NodeChildrenRemove(node);
    // An empty slot may come as no rows or as a first row without an id. The row and field counts
    // are tested before that cell is read.
    if (slot.RowCount() == 0 || slot.FieldCount() <= HalvinTT::PointGroup || slot(HalvinTT::PointId, 0).isEmpty())
        return;
    for (qsizetype i = 0; i < slot.RowCount(); ++i) {
        const QString sCode = slot(HalvinTT::PointGroup, i);
        // The row number keeps keys apart when a group occurs twice: row 0 with group "12" in slot
        // ST03 gives "ST03_0_12". NodeChildrenToList takes the group code back from after the last
        // underscore.
        const QString sKey = node->Key() + u'_' + QString::number(i) + u'_' + sCode;
        const QString sText = TTPoints::ReplaceString(slot(HalvinTT::PointText, i), kCrLf, TTPoints::LineMarker());
        if (TreeNode* child = tvStorage->AddNode(node->Key(), sKey, sText, TTPoints::IconByGroup(sCode)))
            child->SetTag(slot(HalvinTT::PointId, i));
    }
}

void frmTT::mnuTextPlaceToStorage_Click(int Index)
{
    TTToStorage(Index);
}

// Saves the current list into a slot and fills the slot's node from the database again, not from
// the list, so the tree shows what was really kept.
void frmTT::TTToStorage(int nNumStor)
{
    const QString sKey = QStringLiteral("ST") + StorageCode(nNumStor);
    // A slot holds database points: typed and edited points stay out.
    int nLeftOut = 0;
    {
        const Commun::BusyCursor busy;
        QStringList texts;
        for (int i = 1; i <= lvPointsTT->ItemCount(); ++i)
            texts.append(TTPoints::ReplaceString(lvPointsTT->Item(i)->SubItem(2), TTPoints::LineMarker(), kCrLf));
        // An empty list is saved as one empty text, so that the save gets at least one entry.
        if (texts.isEmpty())
            texts.append(QString());
        if (oHalvin) {
            oHalvin->TTSaveStorageInToDB(texts, nNumStor, &nLeftOut);
            // A slot without a node in the tree is still saved; only the display is skipped.
            if (TreeNode* node = tvStorage->Node(sKey)) {
                StorageNodeFill(node, oHalvin->TTStorageFromDB(nNumStor));
                tvStorage->SetSelectedNode(node);
                node->SetExpanded(true);
                tvStorage->EnsureVisible(node);
            }
        }
        TabStrip1->SetSelectedItem(kTtStoragesTab);
        PointMoveUpdate();
        UpdateRowsCount();
    }
    // Shown after the block has ended, so the busy cursor is gone while the message waits.
    if (nLeftOut > 0)
        MsgBox(QStringLiteral("В ячейку не записаны пункты, которых нет в базе: %1").arg(nLeftOut), vbInformation);
}

// Loads the list for "CURR" or for a slot with points. A click on a point inside a slot has a
// parent node and loads nothing.
void frmTT::tvStorage_NodeClick(TreeNode* Node)
{
    if (!Node)
        return;
    // An empty slot loads nothing: the current list stays.
    const bool bSlot = !Node->Parent() && Node->Key() != kTtCurrKey;
    if (Node->Key() == kTtCurrKey || (bSlot && Node->Children() > 0))
        StorageToList(Node);
    // A load selects the first point under "CURR": a further click or F2
    // edits the label of the node then selected, a slot with points only.
    const TreeNode* selected = tvStorage->SelectedNode();
    // Read from the tree again and not from Node, because the load above can move the selection.
    tvStorage->SetLabelEditAutomatic(selected && !selected->Parent() && selected->Key() != kTtCurrKey
                                     && selected->Children() > 0);
    PointMoveUpdate();
    UpdateRowsCount();
}

// Empties the list and the editor, adds the node's points and then refreshes what depends on the
// list. Points in the list that were not stored are dropped.
void frmTT::StorageToList(TreeNode* node)
{
    // The label's tag holds the plain caption. It is put back first and the slot's name is added
    // to it, so names of earlier slots do not pile up.
    lblTT->setText(TagOf(lblTT));
    oCtrlItem = nullptr;
    lvPointsTT->ClearItems();
    lvPointsTT->setToolTip(QString());
    EditorFill(QString());
    NodeChildrenToList(node);
    LoadedListShown();
    if (node->Key() != kTtCurrKey)
        lblTT->setText(TagOf(lblTT) + u' ' + node->Text());
}

// Used once new rows are in: updates the references and the marks, sets the database tree to its
// root and opens the first point. An empty list leaves the database tree as it is.
void frmTT::LoadedListShown()
{
    RefPointsUpdate();
    TTCompareWithDrawing(false);
    if (ListItem* first = lvPointsTT->Item(1)) {
        TreeNode* root = tvGroupsDB->Node(QStringLiteral("_0"));
        // The selection comes before the call, because tvGroupsDB_NodeClick fills its list from
        // the selected node.
        tvGroupsDB->SetSelectedNode(root);
        tvGroupsDB_NodeClick(root);
        lvPointsTT->SetSelectedItem(first);
        lvPointsTT_ItemClick(first);
    }
}

// Adds a row for each child at the end of the list; the caller has emptied it. Children count from
// 0, unlike the rows of a list.
void frmTT::NodeChildrenToList(TreeNode* node)
{
    const bool bCurr = node->Key() == kTtCurrKey;
    for (int i = 0; i < node->Children(); ++i) {
        const TreeNode* child = node->Child(i);
        ListItem* item = lvPointsTT->AddItem(QString(), child->Image());
        item->SetSubItem(2, child->Text());
        // The current TT's points keep their link texts in their tags; a
        // slot point's key ends in its group code.
        if (bCurr) {
            item->SetToolTipText(child->Tag());
        } else {
            item->SetToolTipText(child->Text());
            const QString sKey = child->Key();
            // For "ST03_0_12" the last underscore is at index 6, so the tag becomes "12", the same
            // kind of code that PointGroupFromDB sets.
            if (sKey.contains(u'_'))
                item->SetTag(sKey.mid(sKey.lastIndexOf(u'_') + 1));
        }
    }
}

void frmTT::mnuStorRen_Click()
{
    TreeNode* selected = tvStorage->SelectedNode();
    if (tvStorage->NodeCount() == 0 || !selected)
        return;
    TabStrip1->SetSelectedItem(kTtStoragesTab);
    // With a point selected its slot is renamed: the edit starts on the parent, since only slots
    // have names.
    TreeNode* slot = selected->Parent() ? selected->Parent() : selected;
    if (slot->Key() == kTtCurrKey)
        return;
    if (slot != selected) {
        tvStorage->SetSelectedNode(slot);
        slot->SetExpanded(true);
    }
    // Edits the label of the selected node, hence the change of selection above. The result
    // arrives in tvStorage_AfterLabelEdit.
    tvStorage->StartLabelEdit();
}

void frmTT::tvStorage_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode == kTtF2KeyCode)
        mnuStorRen_Click();
}

// NewString goes both ways: what is left in it becomes the label. An empty name, or a node that is
// not a slot, gets its old text back.
void frmTT::tvStorage_AfterLabelEdit(TreeNode* Node, QString& NewString)
{
    if (!Node)
        return;
    const QString sKey = Node->Key();
    const int n = StorageNumber(sKey, int(mnuTextPlaceToStorage.size()));
    // Only a slot has a name to change.
    if (NewString.isEmpty() || n < 0)
        NewString = Node->Text();
    if (n < 0)
        return;
    // The database binds the name: an apostrophe goes in as it stands.
    const int nResult = oHalvin ? oHalvin->TTStorageNameUpdate(sKey, NewString) : 0;
    // 0 also stands for no database object, so the user gets the same message then.
    if (nResult == 0) {
        MsgBox(QStringLiteral("Имя заготовки в базе данных не изменено"), vbInformation);
        return;
    }
    if (nResult != 1)
        return;
    // The menu and arrStorNames follow only after a result of 1, so that they keep the name the
    // database has.
    mnuTextPlaceToStorage[size_t(n)]->setText(NewString);
    for (qsizetype i = 0; i < arrStorNames.RowCount(); ++i)
        if (arrStorNames(HalvinTT::StorageKey, i) == sKey)
            arrStorNames(HalvinTT::StorageName, i) = NewString;
}
