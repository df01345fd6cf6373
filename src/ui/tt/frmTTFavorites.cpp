// The technical-requirements window's typical points: database points
// marked as favourites, offered one by one in their own tree, added and
// removed by the typical-point commands.
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "app/CrLf.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTListTexts.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"
#include "specification/SpecExcelOutput.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"

namespace {

// Codes in the numbering that the tree's KeyUp and MouseDown events deliver. They are not Qt::Key
// values, where Return is a far larger number than 13.
constexpr int kTtFavorUp = 38;
constexpr int kTtFavorDown = 40;
constexpr int kTtFavorEnter = 13;
constexpr int kTtFavorSpace = 32;
constexpr int kTtFavorRightButton = 2;

} // namespace

void frmTT::ConnectFavoritesHandlers()
{
    // The index is captured by value, so each action keeps its own: 0 adds to the typical points,
    // 1 removes from them.
    for (int i = 0; i < 2; ++i) {
        Events::Connect(mnuTextFavorites[size_t(i)], &QAction::triggered, this,
                        [this, i] { mnuTextFavorites_Click(i); });
        Events::Connect(mnuPointFavor[size_t(i)], &QAction::triggered, this, [this, i] { mnuPointFavor_Click(i); });
    }
    Events::Connect(tvFavorDB, &TreeView::Click, this, &frmTT::tvFavorDB_Click);
    Events::Connect(tvFavorDB, &TreeView::DblClick, this, &frmTT::tvFavorDB_DblClick);
    Events::Connect(tvFavorDB, &TreeView::GotFocus, this, &frmTT::tvFavorDB_GotFocus);
    Events::Connect(tvFavorDB, &TreeView::KeyUp, this, &frmTT::tvFavorDB_KeyUp);
    Events::Connect(tvFavorDB, &TreeView::MouseDown, this, &frmTT::tvFavorDB_MouseDown);
}

void frmTT::TreeFavoritesFill()
{
    Spec::StateMessage(sbStatus, QStringLiteral("Заполнение дерева Типовые ..."));
    // Without a database a table with no rows takes the same path and leaves the tree empty.
    const Table2D points = oHalvin ? oHalvin->TTFavoritesFromDB() : Table2D(3, 0);
    // Not hidden while refilled: shown again it would lie over another
    // tab's pane; nothing paints before the fill returns anyway.
    tvFavorDB->ClearNodes();
    // The sizes are tested before the first cell is read. A first row with an empty id means there
    // is nothing to show.
    if (points.RowCount() > 0 && points.FieldCount() > HalvinTT::PointGroup
        && !points(HalvinTT::PointId, 0).isEmpty()) {
        for (qsizetype i = 0; i < points.RowCount(); ++i) {
            // Keys only keep the nodes apart.
            const QString sText =
                TTPoints::ReplaceString(points(HalvinTT::PointText, i), kCrLf, TTPoints::LineMarker());
            if (TreeNode* node = tvFavorDB->AddNode(QString(), QStringLiteral("fav") + points(HalvinTT::PointId, i),
                                                    sText, TTPoints::IconByGroup(points(HalvinTT::PointGroup, i))))
                node->SetTag(points(HalvinTT::PointId, i));
        }
    }
    Spec::StateMessage(sbStatus, QString());
}

// The menu's and the pop-up's items mark and unmark alike.
void frmTT::mnuTextFavorites_Click(int Index)
{
    FavoritePointChange(Index);
}

void frmTT::mnuPointFavor_Click(int Index)
{
    FavoritePointChange(Index);
}

// Works on the point selected in the database list, not on the favourites tree. A result of zero
// or less from TTFavoriteChange leaves the window as it was.
void frmTT::FavoritePointChange(int Index)
{
    ListItem* selected = lvPointsDB->SelectedItem();
    if (lvPointsDB->ItemCount() == 0 || !selected || !oHalvin)
        return;
    // The list shows line breaks as markers, so they are turned back into CRLF, the reverse of
    // what TreeFavoritesFill does with the database text.
    const QString sPoint = TTPoints::ReplaceString(selected->Text(), TTPoints::LineMarker(), kCrLf);
    if (oHalvin->TTFavoriteChange(sPoint, Index) <= 0)
        return;
    TreeFavoritesFill();
    // Only the favourites tree was refilled, so the selected row is still there and its click can
    // be run again.
    lvPointsDB_ItemClick(selected);
}

// Looks the favourite up in the database list by text and picture, then runs that list's own
// click, so both sources share one path.
void frmTT::tvFavorDB_Click()
{
    const TreeNode* node = tvFavorDB->SelectedNode();
    if (!node)
        return;
    // Stays raised until the method returns, so the handlers called below can tell that the click
    // came from this tree.
    const FlagGuard fromFavorites(bFromFavorites);
    DBPointsMarkByText(node->Text(), node->Image());
    if (ListItem* db = lvPointsDB->SelectedItem())
        lvPointsDB_ItemClick(db);
}

void frmTT::tvFavorDB_DblClick()
{
    // The double click acts on the database list's selection, which tvFavorDB_Click has to have
    // set before.
    if (tvFavorDB->SelectedNode())
        lvPointsDB_DblClick();
}

void frmTT::tvFavorDB_KeyUp(int KeyCode, int /*Shift*/)
{
    switch (KeyCode) {
    case kTtFavorUp:
    // On release the arrow key has already moved the selection, so the click handler reads the new
    // node.
    case kTtFavorDown: tvFavorDB_Click(); break;
    case kTtFavorEnter: tvFavorDB_DblClick(); break;
    case kTtFavorSpace: mnuPointReplace_Click(); break;
    default: break;
    }
}

void frmTT::tvFavorDB_GotFocus()
{
    txtFindDB->clear();
    // Clearing the text in code moves no focus, so the search box's handler is called by hand.
    txtFindDB_LostFocus();
    for (int i = 1; i <= tvFavorDB->NodeCount(); ++i)
        tvFavorDB->Node(i)->SetBold(false);
}

// Sets the shared pop-up for this tree before it opens. Any button sets the items, but only the
// right one shows the menu.
void frmTT::tvFavorDB_MouseDown(int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    for (QAction* item : {mnuPointAdd, mnuPointReplace, mnuAddEmptyUp, mnuAddEmptyDown})
        item->setVisible(true);
    for (QAction* item : {mnuPointDel, mnuAddCopy, mnuJoinUp, mnuJoinDown, mnuUpDown[0], mnuUpDown[1], mnuUpDown[2],
                          mnuStorSepa, mnuStorRen, mnuPointSepaDbDel, mnuPointDbDel})
        item->setVisible(false);
    if (Button == kTtFavorRightButton)
        mnuPopUp->popup(QCursor::pos());
}
