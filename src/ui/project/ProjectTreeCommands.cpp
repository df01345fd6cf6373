// The project window's tree and list under the mouse: clicks that show one
// file in both, double clicks that open it, and the two pop-up menus.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/Commun.h"
#include "app/DesktopOpener.h"
#include "app/project/ProjectTreeRules.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/WindowGuards.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"

namespace {

// Part of the icon key of files that may be deleted. The menus offer Delete only when the icon key
// contains it.
const QString kProjDelMark = QStringLiteral("del");
// What a view reports when the other one has no entry for the file.
const QString kProjNoEntry = QStringLiteral("Элемент не найден");

// Menu entries of an array: index 0 a separator, the others items.
template <std::size_t N>
void ProjMenuArray(QMenu* menu, std::array<QAction*, N>& items, const char* name,
                   std::initializer_list<QString> captions)
{
    // Object names are the base and the index: "mnuTreeCopy" gives mnuTreeCopy0 for the separator,
    // then mnuTreeCopy1 and mnuTreeCopy2. The array needs one more place than there are captions,
    // since items[i] is written without a check against N.
    const QByteArray base(name);
    items[0] = MenuItems::Separator(menu, (base + '0').constData());
    std::size_t i = 1;
    for (const QString& caption : captions) {
        items[i] = MenuItems::Item(menu, (base + QByteArray::number(qulonglong(i))).constData(), caption);
        ++i;
    }
}

} // namespace

// Builds both pop-up menus. It has to run before ConnectCommands, which connects the actions made
// here. The place of a caption in its list is the index its handler receives, so reordering
// captions changes what the entries do.
void frmProjSW::CreatePopUpMenus()
{
    using MenuItems::Item;
    mnuTreeOpen = Item(PopUpTree, "mnuTreeOpen", QStringLiteral("&Открыть"));
    // The default entry is the one that a double click on the tree carries out too.
    PopUpTree->setDefaultAction(mnuTreeOpen);
    ProjMenuArray(PopUpTree, mnuTreeCopy, "mnuTreeCopy",
                  {QStringLiteral("Копировать &имя"), QStringLiteral("Копировать &путь")});
    ProjMenuArray(PopUpTree, mnuTreeDelete, "mnuTreeDelete", {QStringLiteral("&Удалить")});
    ProjMenuArray(PopUpTree, mnuTreeExpand, "mnuTreeExpand",
                  {QStringLiteral("&Развернуть все"), QStringLiteral("&Свернуть все")});
    ProjMenuArray(PopUpTree, mnuTreeFolder, "mnuTreeFolder", {QStringLiteral("П&апка")});

    mnuListOpen = Item(PopUpList, "mnuListOpen", QStringLiteral("&Открыть"));
    PopUpList->setDefaultAction(mnuListOpen);
    ProjMenuArray(PopUpList, mnuListCopy, "mnuListCopy",
                  {QStringLiteral("Копировать &имя"), QStringLiteral("Копировать &путь"),
                   QStringLiteral("Копировать и&мена отмеченных ссылок"),
                   QStringLiteral("Копировать п&ути отмеченных ссылок")});
    ProjMenuArray(PopUpList, mnuListCheck, "mnuListCheck", {QStringLiteral("О&тметить такие же")});
    ProjMenuArray(PopUpList, mnuListDelete, "mnuListDelete", {QStringLiteral("&Удалить")});
    ProjMenuArray(PopUpList, mnuListFolder, "mnuListFolder", {QStringLiteral("П&апка")});
}

// Ties the controls to their handlers. The controls and the menu actions must exist by now,
// because their pointers are used directly.
void frmProjSW::ConnectCommands()
{
    // The pop-up menus act on the row pressed, as the system's lists do.
    tvTree->SetRightPressSelects(true);
    lvItems->SetRightPressSelects(true);
    Events::Connect(tvTree, &TreeView::MouseDown, this, [this](int button) { tvTree_MouseDown(button); });
    Events::Connect(lvItems, &ListView::MouseDown, this, [this](int button) { lvItems_MouseDown(button); });
    Events::Connect(tvTree, &TreeView::DblClick, this, &frmProjSW::tvTree_DblClick);
    Events::Connect(lvItems, &ListView::DblClick, this, &frmProjSW::lvItems_DblClick);
    Events::Connect(tvTree, &TreeView::NodeClick, this, &frmProjSW::tvTree_NodeClick);
    Events::Connect(lvItems, &ListView::ItemClick, this, &frmProjSW::lvItems_ItemClick);
    // Connects entries 1 and up, as entry 0 is the separator. The index is captured by value, so
    // each connection keeps its own: the second entry of mnuTreeCopy calls mnuTreeCopy_Click(2).
    const auto onEach = [this](const auto& items, void (frmProjSW::*handler)(int)) {
        for (std::size_t i = 1; i < items.size(); ++i)
            Events::Connect(items[i], &QAction::triggered, this, [this, handler, i] { (this->*handler)(int(i)); });
    };
    Events::Connect(mnuTreeOpen, &QAction::triggered, this, &frmProjSW::mnuTreeOpen_Click);
    onEach(mnuTreeCopy, &frmProjSW::mnuTreeCopy_Click);
    onEach(mnuTreeDelete, &frmProjSW::mnuTreeDelete_Click);
    onEach(mnuTreeExpand, &frmProjSW::mnuTreeExpand_Click);
    onEach(mnuTreeFolder, &frmProjSW::mnuTreeFolder_Click);
    Events::Connect(mnuListOpen, &QAction::triggered, this, &frmProjSW::mnuListOpen_Click);
    onEach(mnuListCopy, &frmProjSW::mnuListCopy_Click);
    onEach(mnuListCheck, &frmProjSW::mnuListCheck_Click);
    onEach(mnuListDelete, &frmProjSW::mnuListDelete_Click);
    onEach(mnuListFolder, &frmProjSW::mnuListFolder_Click);

    Events::OnChange(txtFind, [this] { txtFind_Change(); });
    txtFind->installEventFilter(this);
    Events::Connect(tmrFind, &QTimer::timeout, this, &frmProjSW::tmrFind_Timer);
    Events::Connect(cmdFindClear, &QPushButton::clicked, this, &frmProjSW::cmdFindClear_Click);

    Events::Connect(cmdRefCorrect, &QPushButton::clicked, this, &frmProjSW::cmdRefCorrect_Click);
    Events::Connect(mnuActRefCorrect, &QAction::triggered, this, &frmProjSW::mnuActRefCorrect_Click);
    Events::OnClick(chkAdvancedSearch, [this] { chkAdvancedSearch_Click(); });
    // A QLabel has no clicked signal, so the help labels send their events through the window's
    // event filter.
    lblHelpRefCorrect->installEventFilter(this);
    lblHelpToolbox->installEventFilter(this);
    Events::Connect(mnuActCopyToolbox, &QAction::triggered, this, &frmProjSW::mnuActCopyToolbox_Click);
    Events::Connect(cmdPreview, &QToolButton::clicked, this, &frmProjSW::cmdPreview_Click);
}

// Opens the tree's menu on the right button (2). It works on the selected node, which is the
// pressed one because ConnectCommands turns on SetRightPressSelects.
void frmProjSW::tvTree_MouseDown(int button)
{
    TreeNode* node = tvTree->SelectedNode();
    if (button != 2 || tvTree->NodeCount() == 0 || !node)
        return;
    // The list, the status bar and the preview show the file the menu acts
    // on, as a click shows it.
    tvTree_NodeClick(node);
    // Set anew before each showing, since it depends on the node: Delete is available only for an
    // icon key with the deletion mark.
    mnuTreeDelete[1]->setEnabled(node->Image().contains(kProjDelMark));
    PopupMenu(PopUpTree);
}

// The list's counterpart of tvTree_MouseDown. The item click runs first, so the tree, the status
// and the preview already show the file when the menu opens.
void frmProjSW::lvItems_MouseDown(int button)
{
    ListItem* item = lvItems->SelectedItem();
    if (button != 2 || lvItems->ItemCount() == 0 || !item)
        return;
    lvItems_ItemClick(item);
    mnuListDelete[1]->setEnabled(item->SmallIcon().contains(kProjDelMark));
    PopupMenu(PopUpList);
}

// FileOpen takes the node's key as it is and works out the file name from it.
void frmProjSW::tvTree_DblClick()
{
    if (const TreeNode* node = tvTree->SelectedNode())
        FileOpen(node->Key());
}

void frmProjSW::lvItems_DblClick()
{
    if (const ListItem* item = lvItems->SelectedItem())
        FileOpen(item->Key());
}

// Shows in the list the file clicked in the tree. Several nodes can stand for one file, so the
// node's key is first turned into the file name, which is the key of the list item. When the list
// has no such item a message comes up, and the status and preview stay as they were.
void frmProjSW::tvTree_NodeClick(TreeNode* node)
{
    if (!node)
        return;
    const QString ffn = NodeFullFileName(node);
    // An empty text matches no node, so this call just takes the bold off the whole tree and the
    // whole list before the one item is made bold.
    TreeBoldByKey(true, QString());
    ListItem* item = lvItems->ItemByKey(ffn);
    if (!item) {
        Commun::MsgWarn(QStringLiteral("tvTree_NodeClick:") + kProjNoEntry);
        return;
    }
    lvItems->SetSelectedItem(item);
    item->SetBold(true);
    lvItems->EnsureVisible(item);
    StatusFileShow(ffn, node->Image());
    // The preview gets the node's Tag here, whereas a click in the list passes the file name.
    PreviewReset(node->Tag());
}

// Shows in the tree the file clicked in the list. Each node whose key contains the file name turns
// bold, so the file's other places in the tree stand out too, but only the node whose key is
// exactly that name is selected.
void frmProjSW::lvItems_ItemClick(ListItem* item)
{
    if (!item)
        return;
    const QString ffn = ProjTree::NodeFullFileName(item->Key());
    TreeBoldByKey(true, ffn);
    TreeNode* node = tvTree->Node(ffn);
    if (!node) {
        Commun::MsgWarn(QStringLiteral("lvItems_ItemClick:") + kProjNoEntry);
        return;
    }
    tvTree->SetSelectedNode(node);
    node->SetBold(true);
    // TreeBoldByKey scrolls to each match in turn and ends at the last. This call brings the view
    // back to the selected node, so it has to come after.
    tvTree->EnsureVisible(node);
    PreviewReset(ffn);
    StatusFileShow(ffn, item->SmallIcon());
}

void frmProjSW::mnuTreeOpen_Click()
{
    if (const TreeNode* node = tvTree->SelectedNode())
        FileOpen(node->Key());
}

// Entry 1 copies the text shown in the tree, entry 2 the full file name.
void frmProjSW::mnuTreeCopy_Click(int index)
{
    const TreeNode* node = tvTree->SelectedNode();
    if (!node)
        return;
    Commun::ClipboardSetText(index == 1 ? node->Text() : NodeFullFileName(node));
}

void frmProjSW::mnuTreeDelete_Click(int index)
{
    if (const TreeNode* node = tvTree->SelectedNode(); node && index == 1)
        FileDelete(node->Key());
}

// Entry 1 expands the nodes, entry 2 collapses them.
void frmProjSW::mnuTreeExpand_Click(int index)
{
    // The selection is remembered by key and set again after the loop, so it ends where it began
    // whatever collapsing does to it.
    const TreeNode* selected = tvTree->SelectedNode();
    const QString sKey = selected ? selected->Key() : QString();
    {
        // A large tree is drawn once, not node by node.
        WindowUpdateLock lock(this);
        tvTree->hide();
        for (int i = 1; i <= tvTree->NodeCount(); ++i)
            tvTree->Node(i)->SetExpanded(index == 1);
        // The first node is opened in both cases, so that after collapsing the top file still
        // shows what lies directly below it. An empty tree has no first node.
        if (TreeNode* first = tvTree->Node(1))
            first->SetExpanded(true);
        if (TreeNode* node = tvTree->Node(sKey)) {
            tvTree->EnsureVisible(node);
            tvTree->SetSelectedNode(node);
        }
        tvTree->show();
    }
}

void frmProjSW::mnuTreeFolder_Click(int index)
{
    if (const TreeNode* node = tvTree->SelectedNode(); node && index == 1)
        FolderOpen(NodeFullFileName(node));
}

void frmProjSW::mnuListOpen_Click()
{
    if (const ListItem* item = lvItems->SelectedItem())
        FileOpen(item->Key());
}

// Entries 3 and 4 work on the ticked rows and need no selection. Entries 1 and 2 copy the text or
// the key of the selected item and do nothing without one.
void frmProjSW::mnuListCopy_Click(int index)
{
    if (index >= 3) {
        // The rows are handed over with their tick, and TickedText builds the text from them.
        // Entry 4, for paths, passes true; entry 3, for names, passes false.
        QList<ListRow> rows;
        for (int i = 1; i <= lvItems->ItemCount(); ++i) {
            const ListItem* item = lvItems->Item(i);
            rows.append({item->Key(), item->Text(), item->SmallIcon(), item->Checked()});
        }
        Commun::ClipboardSetText(ProjTree::TickedText(rows, index == 4));
        return;
    }
    if (const ListItem* item = lvItems->SelectedItem())
        Commun::ClipboardSetText(index == 1 ? item->Text() : item->Key());
}

// Ticks the items with the same icon as the selected one. The other items are unticked, so earlier
// ticks are replaced, not added to. With icons part, assembly, part and a part selected, items 1
// and 3 end up ticked and the status shows 2.
void frmProjSW::mnuListCheck_Click(int index)
{
    const ListItem* selected = lvItems->SelectedItem();
    if (!selected || index != 1)
        return;
    // The check boxes are switched on first, as the ticks set below are shown in them.
    lvItems->SetCheckboxes(true);
    const QString sIcon = selected->SmallIcon();
    int nTicked = 0;
    for (int i = 1; i <= lvItems->ItemCount(); ++i) {
        ListItem* item = lvItems->Item(i);
        const bool bSame = item->SmallIcon() == sIcon;
        item->SetChecked(bSame);
        nTicked += bSame ? 1 : 0;
    }
    sbStatus->Panel(1)->SetText(QStringLiteral("Отмечено - ") + QString::number(nTicked));
}

void frmProjSW::mnuListDelete_Click(int index)
{
    if (const ListItem* item = lvItems->SelectedItem(); item && index == 1)
        FileDelete(item->Key());
}

// The item's key goes through NodeFullFileName, just as the tree's does, before the folder is cut
// from it.
void frmProjSW::mnuListFolder_Click(int index)
{
    if (const ListItem* item = lvItems->SelectedItem(); item && index == 1)
        FolderOpen(ProjTree::NodeFullFileName(item->Key()));
}

// Opens the folder that holds the file. "/proj/a/b.SLDPRT" has its last separator at position 7,
// so the first 8 characters, "/proj/a/", are passed on. A name without a separator gives an empty
// text, since lastIndexOf returns -1.
void frmProjSW::FolderOpen(const QString& ffn)
{
    // Up to and with the last separator.
    Commun::OpenWithDesktop(ffn.left(ffn.lastIndexOf(u'/') + 1));
}
