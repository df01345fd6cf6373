// The technical-requirements window's database list: the group click and
// the fill, the point click with its matches in the current list and the
// typical-point items, the find box stepping from match to match, the
// order, the keys and the pop-up of the list.
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/CrLf.h"
#include "app/VbText.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointsDB.h"
#include "app/widgets/HintTextBox.h"
#include "app/widgets/WindowGuards.h"
#include "database/tt/HalvinTT.h"
#include "ui/tt/TTWindowControls.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/VbInput.h"

namespace {

// Sub-items of a row of the database list.
constexpr int kTtDBGroupColumn = 1;
// Sub-item with the point's description. The fill puts five spaces in front of it, and the find
// box looks in it as well as in the point's text.
constexpr int kTtDBDescrColumn = 2;
constexpr int kTtDBEnter = 13;
constexpr int kTtDBSpace = 32;
// Compared for equality, so Ctrl held together with Shift or Alt does not count as Ctrl alone.
constexpr int kTtDBCtrlAlone = 2;
constexpr int kTtDBRightButton = 2;

// DBCountText(3, 12) gives "3/12". The Enter key of the find box later cuts this text at the slash
// to keep the total.
QString DBCountText(int nPosition, int nCount)
{
    return QString::number(nPosition) + u'/' + QString::number(nCount);
}

} // namespace

void frmTT::ConnectPointsDBHandlers()
{
    Events::Connect(tvGroupsDB, &TreeView::NodeClick, this, &frmTT::tvGroupsDB_NodeClick);
    Events::Connect(tvGroupsDB, &TreeView::GotFocus, this, &frmTT::tvGroupsDB_GotFocus);
    Events::Connect(tvGroupsDB, &TreeView::MouseUp, this, &frmTT::tvGroupsDB_MouseUp);
    Events::Connect(lvPointsDB, &ListView::ItemClick, this, &frmTT::lvPointsDB_ItemClick);
    Events::Connect(lvPointsDB, &ListView::ColumnClick, this, &frmTT::lvPointsDB_ColumnClick);
    Events::Connect(lvPointsDB, &ListView::DblClick, this, &frmTT::lvPointsDB_DblClick);
    // The list's own Ctrl+C would copy the row as it shows.
    lvPointsDB->installEventFilter(this);
    Events::Connect(lvPointsDB, &ListView::KeyPress, this, &frmTT::lvPointsDB_KeyPress);
    Events::Connect(lvPointsDB, &ListView::MouseDown, this, &frmTT::lvPointsDB_MouseDown);
    Events::Connect(lvPointsDB, &ListView::GotFocus, this, &frmTT::lvPointsDB_GotFocus);
    Events::OnGotFocus(icGroupsDB, [this] { icGroupsDB_GotFocus(); });
    // textChanged comes from setText and clear in code as well as from typing, so the focus
    // handlers that empty the box or put the hint back also run txtFindDB_Change.
    Events::Connect(txtFindDB, &QLineEdit::textChanged, this, &frmTT::txtFindDB_Change);
    Events::OnGotFocus(txtFindDB, [this] { txtFindDB_GotFocus(); });
    Events::OnLostFocus(txtFindDB, [this] { txtFindDB_LostFocus(); });
    Events::OnKeyPress(txtFindDB, [this](int nKeyCode) {
        txtFindDB_KeyPress(nKeyCode);
        return false;
    });
    Events::Connect(cmdClearFindDB, &QPushButton::clicked, this, &frmTT::cmdClearFindDB_Click);
}

// The key press goes to lvPointsDB_KeyDown first, and then the result tells Qt whether to go on.
// True stops the event, which happens for Ctrl+C alone; other keys still reach the list and its
// own handling.
bool frmTT::PointsDBKeyFiltered(QObject* watched, QEvent* event)
{
    if (watched != lvPointsDB || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int nKeyCode = InputCodes::KeyCode(*key);
    const int nShift = InputCodes::ShiftMask(key->modifiers());
    Events::Trapped([&] { lvPointsDB_KeyDown(nKeyCode, nShift); });
    // The same test as in lvPointsDB_KeyDown. If the two part, a key is either handled twice or
    // swallowed without effect.
    return nKeyCode == 'C' && nShift == kTtDBCtrlAlone;
}

// Node decides only whether the editor panels show; the list is filled from the tree's selected
// node. Code that calls this by hand must therefore select the node first. A null node hides the
// panels and still refills the list.
void frmTT::tvGroupsDB_NodeClick(TreeNode* Node)
{
    // Points are edited in groups without sub-groups only.
    const bool bLeaf = Node && Node->Children() == 0;
    fraDB->setVisible(bLeaf);
    picDB->setVisible(bLeaf);
    lblPointsCount->setText(QStringLiteral("0/0"));
    PointsDBListFill();
}

// Rebuilds the list from arrPointsDB for the selected group and the text of the find box, selects
// the first row and returns the number of rows. Rows made by an earlier fill are gone afterwards,
// so a ListItem pointer must not be kept across a call.
int frmTT::PointsDBListFill()
{
    const TreeNode* node = tvGroupsDB->SelectedNode();
    const TTPoints::DBList list =
        TTPoints::PointsDBList(arrPointsDB, TTPoints::GroupPrefix(node ? node->Key() : QString()), txtFindDB->text(),
                               TTControls::FindDBHint());
    {
        const WindowUpdateLock lock(lvPointsDB);
        // Rows go in unsorted and are sorted once.
        const bool bSorted = lvPointsDB->Sorted();
        lvPointsDB->SetSorted(false);
        lvPointsDB->ClearItems();
        for (const TTPoints::DBListRow& point : list.rows) {
            const QString& sCode = arrPointsDB(HalvinTT::PointGroup, point.nPoint);
            ListItem* row = lvPointsDB->AddItem(point.sText, TTPoints::IconByGroup(sCode));
            row->SetSubItem(kTtDBGroupColumn, sCode);
            row->SetSubItem(kTtDBDescrColumn,
                            QStringLiteral("     ") + arrPointsDB(HalvinTT::PointDescr, point.nPoint));
            // The tag keeps the point's row in arrPointsDB. Sorting moves the list row, so its
            // place in the list cannot serve to find the point again; lvPointsDB_ItemClick reads
            // the description through this tag.
            row->SetTag(QString::number(point.nPoint));
        }
        // Zero width hides the group code from the user, but the sub-item stays: the row click
        // finds the group in icGroupsDB by it.
        lvPointsDB->SetColumnWidth(kTtDBGroupColumn, 0);
        lvPointsDB->SetSorted(bSorted);
    }
    // Rows count from 1, and an empty list has no row to select.
    if (lvPointsDB->ItemCount() > 0)
        lvPointsDB->SetSelectedItem(lvPointsDB->Item(1));
    // A first figure only: a search that stops at a row writes that row's number over it.
    lblFindCount->setText(list.nFound > 0 ? DBCountText(1, list.nFound) : QStringLiteral("0/0"));
    return lvPointsDB->ItemCount();
}

// Fills the editor, icon, description and group box from the row, then selects the equal points of
// the current list and sets the typical-point menu items. The find box calls it too, for the row
// it stops at. Without a row only the counter changes in the fields, and the editor keeps its
// text.
void frmTT::lvPointsDB_ItemClick(ListItem* Item)
{
    // A click ends the changed mark and the move of points.
    SetForeColor(fraDB, Colors::Color(Colors::vbWindowText));
    SetBold(fraDB, false);
    chkReplace->setChecked(false);
    const int nRows = lvPointsDB->ItemCount();
    if (!Item) {
        lblPointsCount->setText(QStringLiteral("0/") + QString::number(nRows));
        return;
    }
    // The first figure is how many rows are selected, not where the row stands: two rows selected
    // out of 40 show "2/40".
    lblPointsCount->setText(DBCountText(int(lvPointsDB->selectedItems().size()), nRows));
    bFocusTT = false;
    bFocusDB = true;
    // Filled as a user's edit: the editor compares it with the stored point.
    SetFieldText(txtPoint,
                 QStringLiteral("   ") + TTPoints::ReplaceString(Item->Text(), TTPoints::LineMarker(), kCrLf));
    imgIconBD->SetPicture(ilGroup.Picture(Item->SmallIcon()));
    SetFieldText(txtDescrDB, arrPointsDB.Value(HalvinTT::PointDescr, Item->Tag().toInt()));
    // A code that the box does not know gives a negative index, and the box then keeps its present
    // choice.
    if (const int nGroup = icGroupsDB->IndexOfKey(u'_' + Item->SubItem(kTtDBGroupColumn)); nGroup >= 0)
        icGroupsDB->SetSelectedIndex(nGroup);

    const bool bRights = TTEditRights();
    bool bTypical = bFromFavorites;
    // For a point that comes from the typical points both searches are skipped: it is typical
    // already, so removal is offered.
    if (!bTypical) {
        // The row's text becomes a pattern for Like, and the list texts are put in upper case
        // before the test. The loop does not stop at a hit: each matching row is selected, and the
        // last one is scrolled into view last.
        const QString sPattern = TTPoints::MaskPoint(Item->Text());
        for (int i = 1; i <= lvPointsTT->ItemCount(); ++i) {
            ListItem* row = lvPointsTT->Item(i);
            if (!Text::Like(row->SubItem(2).toUpper(), sPattern))
                continue;
            row->SetSelected(true);
            lvPointsTT->EnsureVisible(row);
        }
        mnuPointDbDel->setEnabled(bRights);
        // The call also marks the typical point in bold and scrolls its tree to it, besides giving
        // the answer.
        bTypical = FavoriteNodeFind(tvFavorDB, Item->Text(), Item->SmallIcon()) == 1;
    }
    // Item 0 adds to the typical points, item 1 removes from them.
    for (const int i : {0, 1}) {
        // For a typical point item 0 gives false == true, so it is hidden, and item 1 gives true
        // == true, so it is offered. For other points it is the reverse. Without edit rights the
        // offered item shows but is disabled.
        const bool bOffered = (i == 1) == bTypical;
        for (QAction* item : {mnuTextFavorites[i], mnuPointFavor[i]}) {
            item->setEnabled(bOffered && bRights);
            item->setVisible(bOffered);
        }
    }
    mnuPointFavorSepa->setVisible(true);
    if (!mbLoad) {
        fraDB->show();
        picDB->show();
    }
}

// Looks for a node whose text contains sText, in any letter case, and whose icon is sIconKey;
// returns 1 when found and 0 otherwise. The walk runs backwards and ends at the first hit, so of
// several matching nodes the last in the tree counts.
int frmTT::FavoriteNodeFind(TreeView* tree, const QString& sText, const QString& sIconKey)
{
    const int nNodes = tree->NodeCount();
    if (nNodes == 0)
        return 0;
    const WindowUpdateLock lock(this);
    // isHidden tells the tree's own state. isVisible would also be false under a hidden parent,
    // and the tree would then stay hidden after the last step.
    const bool bWasHidden = tree->isHidden();
    tree->hide();
    TreeNode* found = nullptr;
    for (int i = nNodes; i >= 1 && !found; --i) {
        TreeNode* node = tree->Node(i);
        node->setSelected(false);
        // Every string contains the empty string, so without the first test an empty text would
        // match any node with the same icon.
        const bool bMatch =
            !sText.isEmpty() && node->Text().contains(sText, Qt::CaseInsensitive) && node->Image() == sIconKey;
        node->SetBold(bMatch);
        if (bMatch)
            found = node;
    }
    // The last node first, so that the found one comes near the top.
    tree->EnsureVisible(tree->Node(nNodes));
    tree->EnsureVisible(found ? found : tree->Node(1));
    tree->setHidden(bWasHidden);
    return found ? 1 : 0;
}

// Runs on a change of the text, and by hand from the Enter key with bFindNext up. It refills the
// list, then stops at the first matching row from the start or, when stepping, after nFoundItem.
// An empty text returns before the refill, so the list keeps its rows until the hint is put back.
void frmTT::txtFindDB_Change()
{
    const QString f = txtFindDB->text();
    SetForeColor(txtFindDB, Colors::Color(Colors::vbWindowText));
    SetBackColor(txtFindDB, Colors::Color(Colors::vbWindowBackground));
    // The column's tag holds the plain caption. Building from it each time keeps the search notes
    // from piling up.
    const QString sCaption = lvPointsDB->ColumnTag(0);
    lvPointsDB->SetColumnCaption(0, sCaption);
    if (f == TTControls::FindDBHint()) {
        SetForeColor(txtFindDB, Commun::HintGrayTextColor());
        SetBold(txtFindDB, false);
    } else if (!f.isEmpty()) {
        lvPointsDB->SetColumnCaption(0, sCaption + QStringLiteral("   Найдено по шаблону \"") + f + u'"');
    }
    if (ListItem* selected = lvPointsDB->SelectedItem())
        selected->SetSelected(false);
    if (f.isEmpty()) {
        txtPoint->SetSelLength(0);
        lblFindCount->setText(QStringLiteral("0/0"));
        return;
    }
    // The list is rebuilt on a step too, which is why the last match is remembered as a row number
    // and not as a pointer.
    const int nRows = PointsDBListFill();
    if (nRows == 0) {
        SetForeColor(txtFindDB, QColor(255, 0, 0));
        SetBackColor(txtFindDB, QColor(255, 192, 192));
        return;
    }
    if (f == TTControls::FindDBHint())
        return;
    ListItem* found = nullptr;
    // With nFoundItem at 3 a step begins at row 4, while a changed text begins at row 1.
    for (int i = bFindNext ? nFoundItem + 1 : 1; i <= nRows && !found; ++i) {
        ListItem* row = lvPointsDB->Item(i);
        // The place counts from 1, so 0 means that the point's text has no match and the
        // description decides.
        const int p = int(row->Text().indexOf(f, 0, Qt::CaseInsensitive)) + 1;
        if (p == 0 && !row->SubItem(kTtDBDescrColumn).contains(f, Qt::CaseInsensitive))
            continue;
        found = row;
        nFoundItem = i;
        lvPointsDB->SetSelectedItem(row);
        // The click puts the row's text into the editor, so it has to come before FoundTextSelect
        // marks a part of that text.
        lvPointsDB_ItemClick(row);
        lvPointsDB->EnsureVisible(row);
        row->SetBold(true);
        // A match in the description alone selects nothing in the editor.
        if (p > 0) {
            nFoundPos = p;
            FoundTextSelect(row, p);
        }
    }
    if (!found) {
        if (bFindNext) {
            // Past the last match the stepping starts over.
            nFoundItem = 0;
            // With the flag down the repeated call starts at row 1 and cannot come back here, so
            // it goes one level deep at most.
            bFindNext = false;
            txtFindDB_Change();
        } else {
            lblFindCount->setText(QStringLiteral("0/0"));
        }
        return;
    }
    lblFindCount->setText(DBCountText(found->Index(), nRows));
}

// nPos is the place in the row's text, counted from 1. The editor shows that text with leading
// spaces and real line breaks, so the place is converted first. The editor must already hold this
// row.
void frmTT::FoundTextSelect(const ListItem* row, int nPos)
{
    txtPoint->SetSelStart(TTPoints::EditorMatchStart(row->Text(), nPos));
    txtPoint->SetSelLength(int(txtFindDB->text().size()));
}

// Enter steps through the matches: first to the next occurrence inside the selected point, then to
// the next matching row.
void frmTT::txtFindDB_KeyPress(int KeyCode)
{
    const QString f = txtFindDB->text();
    if (f.isEmpty())
        txtPoint->SetSelLength(0);
    if (KeyCode != kTtDBEnter || lvPointsDB->ItemCount() == 0)
        return;
    ListItem* selected = lvPointsDB->SelectedItem();
    if (!selected) {
        selected = lvPointsDB->Item(1);
        lvPointsDB->SetSelectedItem(selected);
    }
    if (nFoundItem > 0 && nFoundPos > 0) {
        // The next occurrence in the same point first.
        const int p = int(selected->Text().indexOf(f, nFoundPos, Qt::CaseInsensitive)) + 1;
        // When nothing more is found this becomes 0, and the step to the next row follows.
        nFoundPos = p;
        if (p > 0) {
            FoundTextSelect(selected, p);
            const QString sCount = lblFindCount->text();
            // Only the part before the slash is replaced: "1/12" at row 4 becomes "4/12".
            lblFindCount->setText(QString::number(selected->Index()) + sCount.mid(sCount.indexOf(u'/')));
            return;
        }
    }
    // The flag is up for this one call, so that later typing searches from the first row again.
    bFindNext = true;
    txtFindDB_Change();
    bFindNext = false;
}

// Acts only while the hint stands in the box; a typed search text stays for further editing.
void frmTT::txtFindDB_GotFocus()
{
    if (txtFindDB->text() != TTControls::FindDBHint())
        return;
    txtFindDB->clear();
    SetForeColor(txtFindDB, Colors::Color(Colors::vbWindowText));
    SetBackColor(txtFindDB, Colors::Color(Colors::vbWindowBackground));
    lblFindCount->setText(QStringLiteral("0/0"));
    FocusSideSet(false);
}

void frmTT::txtFindDB_LostFocus()
{
    if (!txtFindDB->text().isEmpty()) {
        SetBold(txtFindDB, true);
        return;
    }
    // Setting the hint runs txtFindDB_Change, which fills the list again after the box was left
    // empty.
    txtFindDB->setText(TTControls::FindDBHint());
    SetForeColor(txtFindDB, Commun::HintGrayTextColor());
    SetBackColor(txtFindDB, Colors::Color(Colors::vbWindowBackground));
    SetBold(txtFindDB, false);
}

void frmTT::cmdClearFindDB_Click()
{
    // Emptying the box leaves the list's rows as they are; the refill comes with new typing or
    // with the hint when the box is left.
    txtFindDB->clear();
    txtFindDB->setFocus();
}

void frmTT::lvPointsDB_ColumnClick(int Column)
{
    lvPointsDB->SetSortKey(Column);
    // The order turns over on each click, also when another column is clicked: ascending by column
    // 0 becomes descending by column 1.
    lvPointsDB->SetSortOrder(lvPointsDB->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    lvPointsDB->SetSorted(true);
    lvPointsDB->EnsureVisible(lvPointsDB->SelectedItem());
}

void frmTT::lvPointsDB_DblClick()
{
    mnuPointAdd_Click();
}

void frmTT::lvPointsDB_KeyDown(int KeyCode, int Shift)
{
    if (KeyCode == 'C' && Shift == kTtDBCtrlAlone)
        mnuPointCopy_Click();
}

void frmTT::lvPointsDB_KeyPress(int KeyAscii)
{
    if (KeyAscii == kTtDBEnter)
        mnuPointAdd_Click();
    else if (KeyAscii == kTtDBSpace)
        mnuPointReplace_Click();
}

void frmTT::lvPointsDB_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Q_UNUSED(X)
    Q_UNUSED(Y)
    bFocusTT = false;
    bFocusDB = true;
    // The pop-up is shared with the current list, so each press of a mouse button here sets the
    // items for the database side; the menu opens on the right button only.
    for (QAction* item :
         {mnuPointAdd, mnuPointReplace, mnuAddEmptyUp, mnuAddEmptyDown, mnuPointSepaDbDel, mnuPointDbDel})
        item->setVisible(true);
    for (QAction* item : {mnuPointDel, mnuAddCopy, mnuJoinUp, mnuJoinDown, mnuUpDown[0], mnuUpDown[1], mnuUpDown[2],
                          mnuStorSepa, mnuStorRen})
        item->setVisible(false);
    mnuPointSepaCopy->setVisible(true);
    mnuPointCopy->setVisible(true);
    if (Button == kTtDBRightButton)
        mnuPopUp->popup(QCursor::pos());
}

void frmTT::lvPointsDB_GotFocus()
{
    FocusSideSet(false);
}

void frmTT::tvGroupsDB_GotFocus()
{
    FocusSideSet(false);
}

void frmTT::icGroupsDB_GotFocus()
{
    FocusSideSet(false);
}

void frmTT::tvGroupsDB_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Q_UNUSED(X)
    Q_UNUSED(Y)
    const TreeNode* selected = tvGroupsDB->SelectedNode();
    // The tree's first node gets no menu. The node count is tested before Node(1) is asked for.
    if (Button != kTtDBRightButton || tvGroupsDB->NodeCount() == 0 || !selected || selected == tvGroupsDB->Node(1))
        return;
    // These items act on points or storage slots, so they are hidden when the menu opens over a
    // group.
    for (QAction* item :
         {mnuPointAdd, mnuPointReplace, mnuPointDel, mnuUpDown[0], mnuUpDown[1], mnuUpDown[2], mnuStorSepa, mnuStorRen})
        item->setVisible(false);
    mnuPopUp->popup(QCursor::pos());
}
