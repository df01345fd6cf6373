// The technical-requirements window's current list of points: add,
// replace, delete, move and copy, the activation of a point, the numbering
// with the reference marks, the keys and mouse of the list and its copy
// under the storage tree's "CURR".
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/CrLf.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointList.h"
#include "app/widgets/Clipboard.h"
#include "database/tt/HalvinTT.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbInput.h"

namespace {

// Sub-items of a row of the current list.
constexpr int kTtNumberColumn = 1;
// An empty text in this column is what tells a reference marker from a point throughout the list.
// A point therefore needs some text, or the next RefPointsUpdate removes its row.
constexpr int kTtTextColumn = 2;
// Shift masks and buttons as the list's events give them.
constexpr int kTtCtrlAlone = 2;
constexpr int kTtCtrlKey = 17;
constexpr int kTtRightButton = 2;
constexpr int kTtMiddleButton = 4;
constexpr int kTtStorageTab = 2;

const QString& CurrNodeKey()
{
    static const QString sKey = QStringLiteral("CURR");
    return sKey;
}

// A missing row gives an empty text as well, so one test by the callers covers both no selection
// and a marker.
QString PointDisplayText(const ListItem* row)
{
    return row ? row->SubItem(kTtTextColumn) : QString();
}

} // namespace

void frmTT::ConnectPointListHandlers()
{
    Events::Connect(mnuTextAdd, &QAction::triggered, this, &frmTT::mnuPointAdd_Click);
    Events::Connect(mnuPointAdd, &QAction::triggered, this, &frmTT::mnuPointAdd_Click);
    Events::Connect(mnuTextAddEmpty, &QAction::triggered, this, &frmTT::mnuTextAddEmpty_Click);
    Events::Connect(mnuAddEmptyDown, &QAction::triggered, this, &frmTT::mnuTextAddEmpty_Click);
    // The flag holds just for this call and makes mnuPointAdd_Click put the row above the selected
    // one.
    Events::Connect(mnuAddEmptyUp, &QAction::triggered, this, [this] {
        const FlagGuard above(bAddEmptyAbove);
        mnuTextAddEmpty_Click();
    });
    Events::Connect(mnuTextAddCopy, &QAction::triggered, this, &frmTT::mnuTextAddCopy_Click);
    Events::Connect(mnuAddCopy, &QAction::triggered, this, &frmTT::mnuTextAddCopy_Click);
    Events::Connect(mnuTextReplace, &QAction::triggered, this, &frmTT::mnuPointReplace_Click);
    Events::Connect(mnuPointReplace, &QAction::triggered, this, &frmTT::mnuPointReplace_Click);
    Events::Connect(cmdReplace, &QPushButton::clicked, this, &frmTT::mnuPointReplace_Click);
    Events::Connect(mnuTextDel, &QAction::triggered, this, &frmTT::mnuPointDel_Click);
    Events::Connect(mnuPointDel, &QAction::triggered, this, &frmTT::mnuPointDel_Click);
    Events::Connect(cmdPointDel, &QPushButton::clicked, this, &frmTT::mnuPointDel_Click);
    for (int i = 1; i <= 2; ++i)
        Events::Connect(mnuUpDown[i], &QAction::triggered, this, [this, i] { mnuUpDown_Click(i); });
    // scrUpDown carries the moves: the menus, the Ctrl keys and cboPointMove only set its value,
    // and scrUpDown_Change moves the row.
    Events::Connect(scrUpDown, &VScrollBar::Change, this, &frmTT::scrUpDown_Change);
    // A choice by the user or by an arrow key, not the list's refill.
    Events::Connect(cboPointMove, &QComboBox::activated, this, &frmTT::cboPointMove_Click);
    Events::Connect(mnuPointCopy, &QAction::triggered, this, &frmTT::mnuPointCopy_Click);
    Events::Connect(mnuJoinUp, &QAction::triggered, this, &frmTT::mnuJoinUp_Click);
    Events::Connect(lvPointsTT, &ListView::ItemClick, this, &frmTT::lvPointsTT_ItemClick);
    Events::Connect(lvPointsTT, &ListView::GotFocus, this, &frmTT::lvPointsTT_GotFocus);
    Events::Connect(lvPointsTT, &ListView::MouseDown, this, &frmTT::lvPointsTT_MouseDown);
    Events::Connect(lvPointsTT, &ListView::MouseUp, this, &frmTT::lvPointsTT_MouseUp);
    Events::Connect(lvPointsTT, &ListView::KeyUp, this, &frmTT::lvPointsTT_KeyUp);
    // The list's own keys would move its current row after a move.
    lvPointsTT->installEventFilter(this);
    Events::Connect(txtPointsTT, &QPlainTextEdit::cursorPositionChanged, this, &frmTT::txtPointsTT_CursorMove);
}

bool frmTT::PointListKeyFiltered(QObject* watched, QEvent* event)
{
    if (watched != lvPointsTT || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int nKeyCode = InputCodes::KeyCode(*key);
    const int nShift = InputCodes::ShiftMask(key->modifiers());
    // The menus' commands run trapped from the key as from the menu.
    Events::Trapped([&] { lvPointsTT_KeyDown(nKeyCode, nShift); });
    // True takes the key away from the list, which would otherwise act on it as well. Ctrl must be
    // the one modifier held; other keys still reach the list.
    return nShift == kTtCtrlAlone && (nKeyCode == 'C' || nKeyCode == 38 || nKeyCode == 40);
}

void frmTT::mnuTextAddEmpty_Click()
{
    // mnuPointAdd_Click adds the selected database point if there is one, so that selection has to
    // go before an empty point can be added.
    if (ListItem* db = lvPointsDB->SelectedItem()) {
        db->SetBold(false);
        db->SetSelected(false);
        lvPointsDB->SetSelectedItem(nullptr);
    }
    mnuPointAdd_Click();
}

void frmTT::mnuTextAddCopy_Click()
{
    if (!lvPointsTT->SelectedItem())
        return;
    const FlagGuard duplicate(bAddDuplicate);
    mnuPointAdd_Click();
}

// Adds one row from one of three sources: a copy of the selected row, an empty point, or the
// selected database point. Positions count from 1. The first two open in the editor afterwards,
// while a database point goes in as it stands.
void frmTT::mnuPointAdd_Click()
{
    ListItem* selected = lvPointsTT->SelectedItem();
    ListItem* db = lvPointsDB->SelectedItem();
    const int nRows = lvPointsTT->ItemCount();
    int p = 0;
    QString sText;
    QString sLink;
    QString sIcon;
    QString sTag;
    const bool bEdit = bAddDuplicate || !db;
    if (bAddDuplicate) {
        if (!selected)
            return;
        p = selected->Index() + 1;
        sText = PointDisplayText(selected);
        sLink = selected->ToolTipText();
        sIcon = selected->SmallIcon();
    } else if (!db) {
        // Without a selected row an empty point goes to the end.
        p = !selected ? nRows + 1 : bAddEmptyAbove ? selected->Index() : selected->Index() + 1;
        // The placeholder must not be empty, since a row without text counts as a marker and
        // RefPointsUpdate below would delete it.
        sText = sLink = QStringLiteral("Пусто");
    } else {
        const QString sPattern = TTPoints::MaskPoint(db->Text());
        QStringList tags;
        for (int i = 1; i <= nRows; ++i) {
            ListItem* row = lvPointsTT->Item(i);
            // A database point is never added twice.
            if (Text::Like(PointDisplayText(row).toUpper(), sPattern)) {
                lvPointsTT->SetSelectedItem(row);
                lvPointsTT->EnsureVisible(row);
                return;
            }
            // AddPosition gets the tags in row order, the markers' ones included, and finds the
            // place from them and the new point's tag.
            tags.append(row->Tag());
        }
        for (int i = 1; i <= lvPointsDB->ItemCount(); ++i)
            lvPointsDB->Item(i)->SetBold(false);
        db->SetBold(true);
        sTag = db->SubItem(1);
        p = TTPoints::AddPosition(tags, sTag);
        sText = sLink = db->Text();
        sIcon = db->SmallIcon();
    }
    ListItem* row = lvPointsTT->Insert(p, QString(), QString(), sIcon);
    row->SetSubItem(kTtTextColumn, sText);
    row->SetToolTipText(sLink);
    row->SetTag(sTag);
    lvPointsTT->SetSelectedItem(row);
    lvPointsTT->EnsureVisible(row);
    lvPointsTT->setToolTip(sLink);
    // RefPointsUpdate comes first: it drops the markers, numbers the points and appends fresh
    // markers, and the calls after it work on that list. An empty point inserted behind the
    // markers thus becomes the last point. The new row has text, so its pointer outlives this
    // step.
    RefPointsUpdate();
    PointMoveUpdate();
    UpdateRowsCount();
    CurrTTNodeFill();
    TTCompareWithDrawing(false);
    PreviewFill();
    if (!bEdit)
        return;
    lvPointsTT_ItemClick(row);
    lvPointsTT->setFocus();
    txtPoint->SetSelStart(int(FieldText(txtPoint).size()));
    txtPoint->setFocus();
}

void frmTT::mnuPointReplace_Click()
{
    ListItem* db = lvPointsDB->SelectedItem();
    ListItem* selected = lvPointsTT->SelectedItem();
    if (!db || !selected || db->Text() == PointDisplayText(selected))
        return;
    // Text, link, icon and tag change together. The row keeps its place and number, as
    // PointNumbers is given the count of points and not their texts, so no renumbering is needed.
    selected->SetSubItem(kTtTextColumn, db->Text());
    selected->SetToolTipText(db->Text());
    selected->SetSmallIcon(db->SmallIcon());
    selected->SetTag(db->SubItem(1));
    UpdateRowsCount();
    TTCompareWithDrawing(false);
    PreviewFill();
}

void frmTT::mnuPointDel_Click()
{
    ListItem* selected = lvPointsTT->SelectedItem();
    // Delete works only while bFocusTT is set and on a row with text; markers come and go with
    // RefPointsUpdate instead.
    if (!selected || !bFocusTT || PointDisplayText(selected).isEmpty())
        return;
    const int p = selected->Index();
    PointRowRemove(p);
    const int nRows = lvPointsTT->ItemCount();
    if (p == 1 && nRows == 0) {
        EditorFill(QString());
    } else {
        // The next point, or the previous one after the last point.
        const int q = p == 1 ? 1 : p > nRows || PointDisplayText(lvPointsTT->Item(p)).isEmpty() ? p - 1 : p;
        // Of 3 points, deleting 2 selects the former 3, now 2; deleting 3 selects 2. If only
        // markers are left, row 1 is a marker and the click leaves the editor empty.
        ListItem* next = lvPointsTT->Item(q);
        lvPointsTT->SetSelectedItem(next);
        lvPointsTT_ItemClick(next);
    }
    RefPointsUpdate();
    PointMoveUpdate();
    UpdateRowsCount();
    CurrTTNodeFill();
    TTCompareWithDrawing(false);
    PreviewFill();
}

void frmTT::PointRowRemove(int nIndex)
{
    // The row held for Ctrl has to be forgotten before it goes, or lvPointsTT_ItemClick would
    // select a removed row. Remove rows through this method for that reason.
    if (oCtrlItem == lvPointsTT->Item(nIndex))
        oCtrlItem = nullptr;
    lvPointsTT->RemoveItem(nIndex);
}

void frmTT::mnuUpDown_Click(int Index)
{
    const ListItem* selected = lvPointsTT->SelectedItem();
    if (!selected)
        return;
    const int p = selected->Index();
    // Setting the value makes scrUpDown_Change move the row; the row then found at the new place
    // is clicked, which refills the editor and the move controls.
    if (Index == 1 && p > 1)
        scrUpDown->SetValue(p - 1);
    else if (Index == 2 && p < lvPointsTT->ItemCount())
        scrUpDown->SetValue(p + 1);
    else
        return;
    ListItem* row = lvPointsTT->Item(scrUpDown->Value());
    lvPointsTT->SetSelectedItem(row);
    lvPointsTT_ItemClick(row);
}

void frmTT::scrUpDown_Change()
{
    // Limits and values set by code to follow the selection are no move.
    if (m_bMoveControlsFilling)
        return;
    const int v = scrUpDown->Value();
    ListItem* selected = lvPointsTT->SelectedItem();
    if (v == 0 || PointDisplayText(selected).isEmpty())
        return;
    const int p = selected->Index();
    // A marker never moves and no point moves onto a marker.
    if (v == p || PointDisplayText(lvPointsTT->Item(v)).isEmpty())
        return;
    // The point goes from p to v; those between move one place towards p.
    lvPointsTT->takeTopLevelItem(p - 1);
    // Qt counts from 0 here. Moving 2 to 4 takes index 1 and inserts at 3, so the former 3 and 4
    // become 2 and 3; moving 4 to 2 takes 3 and inserts at 1. The item itself is kept, so its
    // text, link and tag travel along, but it has to be selected again.
    lvPointsTT->insertTopLevelItem(v - 1, selected);
    lvPointsTT->SetSelectedItem(selected);
    lvPointsTT->EnsureVisible(selected);
    // Numbers belong to places, not to points, so a move needs a renumbering.
    RefPointsUpdate();
    TTCompareWithDrawing(false);
    cboPointMove->setFocus();
    // setCurrentIndex does not send activated, so the box follows the move without starting
    // another.
    if (v <= cboPointMove->count())
        cboPointMove->setCurrentIndex(v - 1);
    lvPointsTT->setFocus();
}

void frmTT::cboPointMove_Click()
{
    // Entries count from 0 and rows from 1. The two agree because the markers stand behind all
    // points.
    scrUpDown->SetValue(cboPointMove->currentIndex() + 1);
}

void frmTT::mnuPointCopy_Click()
{
    QString sText;
    if (bFocusTT)
        sText = PointDisplayText(lvPointsTT->SelectedItem());
    else if (bFocusDB && lvPointsDB->SelectedItem())
        sText = lvPointsDB->SelectedItem()->Text();
    const QString sCopy = TTPoints::ReplaceString(sText, TTPoints::LineMarker(), QStringLiteral("\n"));
    if (!Text::Trim(sCopy).isEmpty())
        Commun::ClipboardSetText(sCopy);
}

void frmTT::mnuJoinUp_Click() {}

void frmTT::lvPointsTT_ItemClick(ListItem* Item)
{
    // The first row clicked under Ctrl is held in oCtrlItem, and later clicks under Ctrl come back
    // to it. This also keeps a row moved by Ctrl with an arrow current; a click without Ctrl lets
    // it go.
    if (bCtrlDown && !oCtrlItem) {
        oCtrlItem = Item;
    } else if (bCtrlDown) {
        Item = oCtrlItem;
        lvPointsTT->SetSelectedItem(Item);
    } else {
        oCtrlItem = nullptr;
    }
    const int nRows = lvPointsTT->ItemCount();
    scrUpDown->setEnabled(nRows > 0);
    // Emptied before the test, so that a marker leaves nothing of the previous point in the
    // editor.
    EditorFill(QString());
    if (nRows == 0 || PointDisplayText(Item).isEmpty())
        return;
    if (TabStrip1->SelectedItem() == kTtStorageTab)
        CurrTTNodeSelect();
    const int p = Item->Index();
    {
        // Without the guard a value changed here would reach scrUpDown_Change and could move the
        // selected row.
        const FlagGuard filling(m_bMoveControlsFilling);
        scrUpDown->SetMin(1);
        scrUpDown->SetMax(nRows);
        scrUpDown->SetValue(p);
    }
    mnuUpDown[1]->setEnabled(p > 1);
    mnuUpDown[2]->setEnabled(p < nRows);
    if (cboPointMove->count() > 0 && p <= cboPointMove->count())
        cboPointMove->setCurrentIndex(p - 1);
    FocusSideSet(true);
    const QString sLink = Item->ToolTipText();
    lvPointsTT->setToolTip(sLink);
    // The editor gets the link text from the tooltip, not the shown text, with the line markers as
    // real line breaks; CurrentPointEdited expects the three blanks in front.
    EditorFill(QStringLiteral("   ") + TTPoints::ReplaceString(sLink, TTPoints::LineMarker(), kCrLf));
    fraDB->hide();
    picDB->hide();
    DBPointsMarkByText(sLink, Item->SmallIcon());
}

void frmTT::EditorFill(const QString& sText)
{
    // The flag lets txtPoint_Change tell this fill from typing; colour and abbreviations are still
    // handled for it.
    const FlagGuard filling(bEditorFilling);
    SetFieldText(txtPoint, sText);
}

void frmTT::DBPointsMarkByText(const QString& sText, const QString& sIconKey)
{
    const QString t = Text::Trim(sText).toUpper();
    if (ListItem* db = lvPointsDB->SelectedItem()) {
        db->SetSelected(false);
        db->SetBold(false);
    }
    lvPointsDB->SetSelectedItem(nullptr);
    txtDescrDB->clear();
    ListItem* last = nullptr;
    for (int i = 1; i <= lvPointsDB->ItemCount(); ++i) {
        ListItem* row = lvPointsDB->Item(i);
        row->SetBold(false);
        // Several database rows can match, and all of them turn bold. With an icon key given the
        // icon must be equal too; an empty key accepts any icon.
        if (!Text::Like(t, TTPoints::MaskPoint(row->Text())) || (!sIconKey.isEmpty() && row->SmallIcon() != sIconKey))
            continue;
        row->SetSelected(true);
        row->SetBold(true);
        last = row;
    }
    if (!last)
        return;
    // The last match keeps the selection, the description and the picture.
    lvPointsDB->setCurrentItem(last, 0, QItemSelectionModel::NoUpdate);
    SetFieldText(txtDescrDB, arrPointsDB.Value(HalvinTT::PointDescr, last->Tag().toInt()));
    imgIconBD->SetPicture(ilGroup.Picture(last->SmallIcon()));
    lvPointsDB->EnsureVisible(lvPointsDB->Item(lvPointsDB->ItemCount()));
    lvPointsDB->scrollToItem(last, QAbstractItemView::PositionAtTop);
}

void frmTT::lvPointsTT_GotFocus()
{
    fraDB->hide();
    picDB->hide();
    FocusSideSet(true);
}

void frmTT::lvPointsTT_MouseDown(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Q_UNUSED(X)
    Q_UNUSED(Y)
    scrUpDown->setEnabled(lvPointsTT->ItemCount() > 0);
    if (PointDisplayText(lvPointsTT->SelectedItem()).isEmpty())
        return;
    FocusSideSet(true);
    // Switched before the popup below, so the menu opens with the commands meant for this list.
    for (QAction* item : {mnuPointAdd, mnuPointReplace, mnuStorSepa, mnuStorRen, mnuPointFavorSepa, mnuPointFavor[0],
                          mnuPointFavor[1], mnuPointSepaDbDel, mnuPointDbDel})
        item->setVisible(false);
    for (QAction* item : {mnuPointDel, mnuAddEmptyUp, mnuAddEmptyDown, mnuAddCopy, mnuJoinUp, mnuJoinDown, mnuUpDown[0],
                          mnuUpDown[1], mnuUpDown[2]})
        item->setVisible(true);
    if (Button == kTtRightButton)
        mnuPopUp->popup(QCursor::pos());
}

void frmTT::lvPointsTT_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift)
    Q_UNUSED(X)
    Q_UNUSED(Y)
    const ListItem* selected = lvPointsTT->SelectedItem();
    if (Button != kTtMiddleButton || PointDisplayText(selected).isEmpty())
        return;
    cboPointMove->setFocus();
    if (cboPointMove->count() > 0)
        cboPointMove->setCurrentIndex(selected->Index() - 1);
}

void frmTT::lvPointsTT_KeyDown(int KeyCode, int Shift)
{
    // Set before the commands, because mnuUpDown_Click ends in lvPointsTT_ItemClick, which reads
    // it. Ctrl with a second modifier counts as not held.
    bCtrlDown = Shift == kTtCtrlAlone;
    if (!bCtrlDown)
        return;
    if (KeyCode == 'C')
        mnuPointCopy_Click();
    else if (KeyCode == 38)
        mnuUpDown_Click(1);
    else if (KeyCode == 40)
        mnuUpDown_Click(2);
}

void frmTT::lvPointsTT_KeyUp(int KeyCode, int Shift)
{
    // The release of Ctrl itself comes without its own modifier here.
    if (Shift == kTtCtrlAlone || KeyCode == kTtCtrlKey)
        bCtrlDown = false;
    if (KeyCode == 46)
        mnuPointDel_Click();
}

// The limit counts markers too, the box only points: 3 points and 2 markers give a limit of 5 and
// the entries 1 to 3.
void frmTT::PointMoveUpdate()
{
    {
        const FlagGuard filling(m_bMoveControlsFilling);
        scrUpDown->SetMax(lvPointsTT->ItemCount());
    }
    cboPointMove->clear();
    for (int i = 1; i <= lvPointsTT->ItemCount(); ++i)
        if (!PointDisplayText(lvPointsTT->Item(i)).isEmpty())
            cboPointMove->addItem(QString::number(i));
}

void frmTT::RefPointsUpdate()
{
    // Old markers go first, from the end backwards so that a removal does not shift the rows still
    // to be checked. The count that follows is then of points alone.
    for (int i = lvPointsTT->ItemCount(); i >= 1; --i)
        if (PointDisplayText(lvPointsTT->Item(i)).isEmpty())
            PointRowRemove(i);
    const int n = lvPointsTT->ItemCount();
    const TTPoints::TTNumbering numbering = TTPoints::PointNumbers(n, arrRefPoints, cfgTTPointsWithPoints);
    // Numbers past the count of points belong to markers: 3 points and 5 numbers fill rows 1 to 3
    // and add rows 4 and 5, whose text stays empty.
    for (int i = 0; i < numbering.numbers.size(); ++i) {
        ListItem* row =
            i < n ? lvPointsTT->Item(i + 1) : lvPointsTT->Add(QString(), QString(), QStringLiteral("exclam"));
        row->SetSubItem(kTtNumberColumn, numbering.numbers.at(i));
        if (i >= n)
            row->SetTag(TTPoints::MarkerTag());
    }
    const QString sCaption = QStringLiteral("Т&ехнические требования (%1) :").arg(n);
    lblTT->setText(sCaption);
    lblTT->setProperty("Tag", sCaption);
}

void frmTT::NodeChildrenRemove(TreeNode* node)
{
    auto* tree = node ? static_cast<TreeView*>(node->treeWidget()) : nullptr;
    // Each removal makes the next child the first one. A null node gives a null tree and ends the
    // loop at once.
    while (tree && node->Children() > 0)
        tree->RemoveNode(node->FirstChild()->Key());
}

void frmTT::CurrTTNodeFill()
{
    // The children are rebuilt first, because the selection looks for its node among them.
    CurrChildrenFill(tvStorage);
    CurrTTNodeSelect();
}

void frmTT::CurrChildrenFill(TreeView* tree)
{
    TreeNode* curr = tree->Node(CurrNodeKey());
    NodeChildrenRemove(curr);
    if (!curr)
        return;
    for (int i = 1; i <= lvPointsTT->ItemCount(); ++i) {
        const ListItem* row = lvPointsTT->Item(i);
        if (PointDisplayText(row).isEmpty())
            continue;
        // Children need keys of their own in the tree.
        const QString sKey = CurrNodeKey() + u'_' + QString::number(i);
        if (TreeNode* child = tree->AddNode(CurrNodeKey(), sKey, PointDisplayText(row), row->SmallIcon()))
            child->SetTag(row->ToolTipText());
    }
}

void frmTT::CurrTTNodeSelect()
{
    const TreeNode* curr = tvStorage->Node(CurrNodeKey());
    const QString sText = PointDisplayText(lvPointsTT->SelectedItem());
    if (!curr || sText.isEmpty())
        return;
    // Compared by the shown text, so of two equal points the first is selected.
    for (int i = 0; i < curr->Children(); ++i) {
        if (curr->Child(i)->Text() == sText) {
            tvStorage->SetSelectedNode(curr->Child(i));
            return;
        }
    }
}

// Markers are included as rows with empty text, so entry i stands for row i + 1.
QList<TTPoints::TTListRow> frmTT::ListRows() const
{
    QList<TTPoints::TTListRow> rows;
    rows.reserve(lvPointsTT->ItemCount());
    for (int i = 1; i <= lvPointsTT->ItemCount(); ++i)
        rows.append({PointDisplayText(lvPointsTT->Item(i)), lvPointsTT->Item(i)->ToolTipText()});
    return rows;
}

QList<TTPoints::TTListRow> frmTT::PointRows() const
{
    QList<TTPoints::TTListRow> rows = ListRows();
    // The reference markers hold no text.
    rows.removeIf([](const TTPoints::TTListRow& row) { return row.sDisplay.isEmpty(); });
    return rows;
}

void frmTT::PreviewFill()
{
    SetFieldText(txtPointsTT, TTPoints::TTArraysFromList(PointRows()).preview);
}

void frmTT::txtPointsTT_CursorMove()
{
    // PreviewFill can move the caret of this box as well; without the focus test such a move could
    // select another row.
    if (!txtPointsTT->hasFocus())
        return;
    const int nPoint = TTPoints::PreviewPointAt(FieldText(txtPointsTT), txtPointsTT->SelStart());
    if (ListItem* row = lvPointsTT->Item(nPoint)) {
        lvPointsTT->SetSelectedItem(row);
        lvPointsTT_ItemClick(row);
    }
}
