// The technical-requirements window's bulk edits of the database: the
// selected points moved into another group, and a text replaced in every
// listed point. Both go by the points' numbers, so points sharing a text
// are not touched.
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointsDB.h"
#include "app/widgets/WindowGuards.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "ui/tt/TTWindowControls.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"

namespace {

// The same column layout as the single-point edits use; the group and description columns must
// agree between them.
constexpr int kTtMoveGroupColumn = 1;
constexpr int kTtReplaceDescrColumn = 2;

// The nodes of the trees whose tags name a point, by its number.
QMultiHash<int, TreeNode*> TTNodesByPoint(std::initializer_list<const TreeView*> trees)
{
    // A multi-hash, since one point can stand in several slots and in both trees. It is built in
    // one pass, which spares a search of the trees for each row. Negative numbers mark nodes that
    // name no point and are left out.
    QMultiHash<int, TreeNode*> nodes;
    for (const TreeView* tree : trees)
        for (int i = 1; i <= tree->NodeCount(); ++i)
            if (TreeNode* node = tree->Node(i); TTPoints::TagToNumber(node->Tag()) >= 0)
                nodes.insert(TTPoints::TagToNumber(node->Tag()), node);
    return nodes;
}

} // namespace

// The chooser's click, the check box and the replace controls work together through the state of
// the controls themselves; no separate flag is kept.
void frmTT::ConnectDBReplaceHandlers()
{
    Events::Connect(chkReplace, &QCheckBox::toggled, this, &frmTT::chkReplace_Click);
    Events::Connect(icGroupsDB, &ImageCombo::Click, this, &frmTT::icGroupsDB_Click);
    Events::Connect(txtReplaceDB, &QLineEdit::textChanged, this, &frmTT::txtReplaceDB_Change);
    Events::OnGotFocus(txtReplaceDB, [this] { txtReplaceDB_GotFocus(); });
    Events::OnLostFocus(txtReplaceDB, [this] { txtReplaceDB_LostFocus(); });
    Events::Connect(cmdClearReplaceDB, &QPushButton::clicked, this, &frmTT::cmdClearReplaceDB_Click);
    Events::Connect(cmdReplaceDB, &QPushButton::clicked, this, &frmTT::cmdReplaceDB_Click);
}

// The chooser can be used by hand only while the box is ticked, and icGroupsDB_Click clears the
// tick after each pick, so every move has to be armed anew.
void frmTT::chkReplace_Click()
{
    icGroupsDB->setEnabled(chkReplace->isChecked());
}

void frmTT::icGroupsDB_Click()
{
    // The window sets the chooser too; only a pick with the box ticked moves.
    const int nPicked = icGroupsDB->SelectedIndex();
    if (!chkReplace->isChecked() || nPicked < 0)
        return;
    // A key is the group with an underscore in front, so "_12" stands for group "12". The list
    // column and the array hold the group without the sign, the chooser and the tree use the key.
    QString sKey = icGroupsDB->ItemKey(nPicked);
    const QString sTarget = sKey.mid(1);
    // The selected rows are collected first, because the steps below change the selection.
    QList<ListItem*> selected;
    for (int i = 1; i <= lvPointsDB->ItemCount(); ++i)
        if (ListItem* row = lvPointsDB->Item(i); row->Selected())
            selected.append(row);
    bool bConfirmed = false;
    // Looks for the first selected row outside the target group and asks once for the whole
    // selection. If all rows are already in the target there is no question and nothing is
    // written.
    for (const ListItem* row : std::as_const(selected)) {
        if (row->SubItem(kTtMoveGroupColumn) == sTarget)
            continue;
        bConfirmed =
            MsgBox(TTPoints::MoveQuestion(icGroupsDB->itemText(nPicked)), vbQuestion + vbYesNo, Commun::ProgramTitle())
            == vbYes;
        // After a refusal the key goes back to the group of that row, so the chooser and the tree
        // return to where the point still is.
        if (!bConfirmed)
            sKey = u'_' + row->SubItem(kTtMoveGroupColumn);
        break;
    }
    // Tags are remembered instead of row pointers, since the group click below comes between the
    // move and the new selection. A tag is an index into arrPointsDB and still identifies the
    // point when the rows are looked up afresh.
    QSet<QString> movedTags;
    if (bConfirmed) {
        DBPointsMoved(selected, sTarget);
        for (const ListItem* row : std::as_const(selected))
            movedTags.insert(row->Tag());
    }
    // Cleared before the chooser is set, whose click then moves nothing.
    chkReplace->setChecked(false);
    // A key the chooser does not know gives a negative index, and the chooser is then left as it
    // is.
    if (const int nGroup = icGroupsDB->IndexOfKey(sKey); nGroup >= 0)
        icGroupsDB->SetSelectedIndex(nGroup);
    // The click handler is called directly after the node is selected, so that the window follows
    // the group as if the user had clicked it.
    if (TreeNode* group = tvGroupsDB->Node(sKey)) {
        tvGroupsDB->SetSelectedNode(group);
        group->SetExpanded(true);
        tvGroupsDB_NodeClick(group);
    }
    lvPointsDB->setFocus();
    if (bConfirmed) {
        // The first moved row becomes the list's selected item, the others
        // join it.
        bool bFirst = true;
        for (int i = 1; i <= lvPointsDB->ItemCount(); ++i) {
            ListItem* row = lvPointsDB->Item(i);
            const bool bMoved = movedTags.contains(row->Tag());
            if (bMoved && bFirst) {
                lvPointsDB->SetSelectedItem(row);
                bFirst = false;
            } else {
                // Also deselects the rows that were not moved, so exactly the moved points end up
                // selected.
                row->SetSelected(bMoved);
            }
        }
    }
    lvPointsDB_ItemClick(lvPointsDB->SelectedItem());
}

// Gives the rows their new group everywhere the window shows it, and gathers the same changes for
// one write to the database. Rows already in the target group pass through too, with the same
// result as before.
void frmTT::DBPointsMoved(const QList<ListItem*>& rows, const QString& sTarget)
{
    const QString sPicture = TTPoints::IconByGroup(sTarget);
    // Slot points by their numbers; the current points' nodes by their text.
    const QMultiHash<int, TreeNode*> slotted = TTNodesByPoint({tvStorage});
    // Nodes without a point number can be matched by text alone. The keys are in upper case, and
    // so is the lookup below, which makes the match independent of case.
    QMultiHash<QString, TreeNode*> byText;
    for (int i = 1; i <= tvStorage->NodeCount(); ++i)
        if (TreeNode* node = tvStorage->Node(i); TTPoints::TagToNumber(node->Tag()) < 0)
            byText.insert(node->Text().toUpper(), node);
    // Three columns and no rows yet; one row is appended for each point.
    Table2D batch(3, 0);
    for (ListItem* row : rows) {
        const int nPoint = row->Tag().toInt();
        // The tag leads to the array row and the array row to the database number; the slot nodes
        // are found by the latter.
        const int n = TTPoints::TagToNumber(arrPointsDB.Value(HalvinTT::PointId, nPoint));
        row->SetSmallIcon(sPicture);
        row->SetSubItem(kTtMoveGroupColumn, sTarget);
        arrPointsDB(HalvinTT::PointGroup, nPoint) = sTarget;
        for (TreeNode* node : slotted.values(n)) {
            node->SetImage(sPicture);
            // A key with an underscore carries the group, so it has to be rewritten along with the
            // picture. Otherwise the node would still be filed under the old group.
            if (node->Key().contains(u'_'))
                tvStorage->SetNodeKey(node, TTPoints::SlotKeyRegrouped(node->Key(), sTarget));
        }
        for (TreeNode* node : byText.values(row->Text().toUpper()))
            node->SetImage(sPicture);
        // The current points carry no number to compare, so they are matched through a pattern
        // made from the point's text. Empty rows are passed over here without ending the search.
        const QString sPattern = TTPoints::MaskPoint(row->Text());
        for (int k = 1; k <= lvPointsTT->ItemCount(); ++k) {
            ListItem* current = lvPointsTT->Item(k);
            const QString sDisplay = current->SubItem(2);
            if (sDisplay.isEmpty() || !Text::Like(sDisplay.toUpper(), sPattern))
                continue;
            current->SetSmallIcon(sPicture);
            // The tag of a current point holds its group, unlike the tag of a database row, which
            // holds an array index.
            current->SetTag(sTarget);
        }
        // The order is number, text, group. The text is taken from the array, so it keeps its line
        // breaks.
        batch.AppendRow({QString::number(n), arrPointsDB.Value(HalvinTT::PointText, nPoint), sTarget});
    }
    oHalvin->TTPointsGroupChange(batch);
}

void frmTT::txtReplaceDB_Change()
{
    SetForeColor(txtReplaceDB, QColor(0, 0, 0));
}

void frmTT::txtReplaceDB_GotFocus()
{
    // Just the hint is removed. A text the user entered earlier stays when the box gets the focus
    // again.
    if (txtReplaceDB->text() != TTControls::ReplaceDBHint())
        return;
    txtReplaceDB->clear();
    SetForeColor(txtReplaceDB, Colors::Color(Colors::vbWindowText));
}

void frmTT::txtReplaceDB_LostFocus()
{
    // Bold type marks a real replacement text. An empty box gets the hint back in normal weight,
    // so the two states can be told apart at a glance.
    if (!txtReplaceDB->text().isEmpty()) {
        SetBold(txtReplaceDB, true);
        return;
    }
    TTControls::ShowHint(txtReplaceDB, TTControls::ReplaceDBHint());
    SetBold(txtReplaceDB, false);
}

void frmTT::cmdClearReplaceDB_Click()
{
    // The box is emptied before it takes the focus; the focus handler then finds no hint and
    // leaves it ready for typing.
    txtReplaceDB->clear();
    txtReplaceDB->setFocus();
}

// Works through all rows now in the list, selected or not, and replaces in both the text and the
// description. Each point is written on its own, and its row, nodes and array entry change only
// after its write succeeded.
void frmTT::cmdReplaceDB_Click()
{
    const QString f = txtFindDB->text();
    const QString sReplacement = txtReplaceDB->text();
    // Hints count as empty input. The comparison of the two texts respects case although the
    // replacement ignores it, so "гост" can be replaced by "ГОСТ" to correct the case alone.
    if (lblFindCount->text() == QStringLiteral("0/0") || f.isEmpty() || f == TTControls::FindDBHint()
        || sReplacement.isEmpty() || sReplacement == TTControls::ReplaceDBHint() || sReplacement == f)
        return;
    {
        // The inner block sets the lifetime of the cursor and the two locks: they end together at
        // its closing brace, before the find box is changed.
        const Commun::BusyCursor busy;
        // Events run between the rows: the commands wait meanwhile.
        const WidgetDisabledLock formLock(m_form);
        const WidgetDisabledLock menuLock(menuBar());
        QApplication::processEvents();
        // Covers both trees with one index. The node pointers have to stay valid through the whole
        // loop, in which events are processed, and the disabled window keeps the user from
        // removing nodes meanwhile.
        const QMultiHash<int, TreeNode*> nodes = TTNodesByPoint({tvStorage, tvFavorDB});
        for (int i = 1; i <= lvPointsDB->ItemCount(); ++i) {
            ListItem* row = lvPointsDB->Item(i);
            // Bold type and scrolling show which row is being worked on; the events must run here
            // for the user to see it.
            row->SetBold(true);
            lvPointsDB->EnsureVisible(row);
            QApplication::processEvents();
            // The stored text keeps its own line breaks and blanks.
            const int nPoint = row->Tag().toInt();
            int n = TTPoints::TagToNumber(arrPointsDB.Value(HalvinTT::PointId, nPoint));
            // Case is ignored in the search, but the replacement goes in exactly as typed: with
            // "сталь" and "чугун", "Сталь 20" becomes "чугун 20".
            const QString t2 =
                arrPointsDB.Value(HalvinTT::PointText, nPoint).replace(f, sReplacement, Qt::CaseInsensitive);
            const QString d2 =
                arrPointsDB.Value(HalvinTT::PointDescr, nPoint).replace(f, sReplacement, Qt::CaseInsensitive);
            // No group is given, and the group in the row and in the array is left alone. If the
            // write does not return 1, this point keeps its old text in the window and the loop
            // goes on with the next.
            if (oHalvin->TTPointInToDB(t2, n, QString(), d2) == 1) {
                const QString sList = TTPoints::ReplaceString(t2, kCrLf, TTPoints::LineMarker());
                row->SetText(sList);
                row->SetSubItem(kTtReplaceDescrColumn, QStringLiteral("     ") + d2);
                // All nodes of the point in both trees take the one-line form that the row shows.
                for (TreeNode* node : nodes.values(n))
                    node->SetText(sList);
                arrPointsDB(HalvinTT::PointText, nPoint) = t2;
                arrPointsDB(HalvinTT::PointDescr, nPoint) = d2;
            }
            // Stands outside the success branch, so a row whose write failed does not stay bold.
            row->SetBold(false);
            QApplication::processEvents();
        }
    }
    // The old text has been replaced in the points written, so the find box takes the new one.
    // This waits until the window is enabled again.
    txtFindDB->setText(sReplacement);
}
