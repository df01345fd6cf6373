// The project window's tree and list: the load, the filters read back from
// the settings, and the small routines on nodes, items and the status panel.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/PathHelpers.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/project/ProjectTreeRules.h"
#include "app/widgets/RecentList.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "ui/project/frmProjSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/ViewRows.h"

namespace {

constexpr qint64 kProjLoadingYellow = 0x00C0FFFF;
// Searches in lists longer than this show the busy cursor.
constexpr int kProjHourglassItems = 300;

} // namespace

void frmProjSW::cmdLoadUpdate_Click()
{
    LoadProjectTree();
}

// Empties both views, has oTovrin collect rows for the chosen top file into tvRows and lvRows,
// then sorts, marks, counts and shows them. The rows stay apart from the views until RowsToWindow,
// so the filling of the views happens in one place.
void frmProjSW::LoadProjectTree()
{
    // A load asked for while one runs would empty what it is filling, and
    // one during a copy the list the copy works on.
    if (m_bTreeLoading || m_bCopying)
        return;
    // Must be set before processEvents below, which can deliver another click on the load button.
    const FlagGuard loading(m_bTreeLoading);
    StatusFileShow(QString(), QString());
    {
        Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        // Both views are hidden while they are emptied and filled, and shown again at the end.
        tvTree->hide();
        lvItems->hide();
        tvTree->ClearNodes();
        lvItems->ClearItems();

        clsTovrin::DependsFilter filter;
        filter.bAllDepends = optDepends[1]->isChecked();
        filter.bDraw = chkDraw->isChecked();
        filter.bLibr = chkLibr->isChecked();
        filter.bToolbox = chkToolbox->isChecked();
        filter.bVirt = chkVirt->isChecked();
        filter.bImport = chkImport->isChecked();
        filter.bOther = chkOther->isChecked();
        // The old numbers go before the new load begins, so the boxes do not show the counts of
        // the former tree meanwhile.
        for (QCheckBox* box : KindBoxes())
            CaptionWithCount(box, 0);
        ListRows lvRows = EmptyListRows();
        TreeRows tvRows;

        QString ffnTop;
        // Runs with either source of the top file. Without oTovrin the row sets simply stay empty.
        // The button's caption and colour change here.
        const auto runTree = [&](const QString& ffn) {
            cmdLoadUpdate->setText(QStringLiteral("Загрузка..."));
            SetBackColor(cmdLoadUpdate, Colors::Color(kProjLoadingYellow));
            if (oTovrin)
                oTovrin->AsseTree(ffn, filter, tvRows, lvRows, sbStatus->Panel(1));
        };
        // With this option no file is named, and the top file is read from the first node that
        // comes back. If no node comes back ffnTop stays empty, and so the project folder is left
        // as it was.
        if (optSelect[0]->isChecked()) {
            runTree(QString());
            if (tvRows.Count() > 0) {
                ffnTop = tvRows.Nodes().first().key;
                txtActTopAsseFFN->setText(ffnTop);
            }
        } else if (const QString ffn = cboSelTopAsseFFN->currentText(); Commun::FileExists(ffn)) {
            runTree(ffn);
            // A file chosen in the box counts as the top even if the tree came back without rows.
            ffnTop = ffn;
            CommunQuorelKelumTovrin::RecentListAdd(cboSelTopAsseFFN, ffn, true, QStringLiteral("SelTopAsseFFN"));
        }
        // The folder from the last successful load is kept when there is no top file. It is where
        // the reference correction searches and what StatusFileShow cuts from the paths.
        if (!ffnTop.isEmpty())
            msProjDir = ProjTree::FolderOf(ffnTop);
        RowsToWindow(lvRows, tvRows, !ffnTop.isEmpty());
        NewNamesForCopy(txtNewTopAssePath->text());
        LoadButtonUpdate();
        tvTree->show();
        lvItems->show();
    }
}

std::array<QCheckBox*, 10> frmProjSW::KindBoxes() const
{
    // In the order of ProjTree::KindBox.
    return {chkDraw, chkDrawBefore, chkProj, chkNodraw, chkLibr, chkToolbox, chkVirt, chkImport, chkOther, chkEmpty};
}

// Sorting and marking come first, so that the counts and the views are both made from the finished
// rows. Without a top file both steps are left out.
void frmProjSW::RowsToWindow(ListRows& lvRows, TreeRows& tvRows, bool bTopFound)
{
    if (bTopFound) {
        lvRows = ProjTree::SortedBySortKey(lvRows);
        ProjTree::MarkDeletableDrawings(lvRows, tvRows, bClientSorvek);
    }
    const QHash<ProjTree::KindBox, qint64> counts = ProjTree::CountKinds(lvRows);
    const std::array<QCheckBox*, 10> boxes = KindBoxes();
    // The position in the array is cast to KindBox, so KindBoxes must keep the order of that
    // enumeration or the numbers land on the wrong boxes. A kind without rows is missing from the
    // hash and gives 0.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        CaptionWithCount(boxes[i], counts.value(ProjTree::KindBox(i)));
    RenderRows(lvRows, tvRows);
}

// Column captions come from the row set's headers. A column whose header is empty falls back to
// the caption text kept in its tag.
void frmProjSW::RenderRows(const ListRows& lvRows, const TreeRows& tvRows)
{
    for (int i = 0; i < lvItems->ColumnHeadersCount(); ++i) {
        const QString sHeader = lvRows.Header(lvRows.Columns().value(i).key);
        lvItems->SetColumnCaption(i, sHeader.isEmpty() ? lvItems->ColumnTag(i) : sHeader);
    }
    ViewRows::AddListRows(lvItems, lvRows.Rows());
    ViewRows::AddTreeRows(tvTree, tvRows);
}

// Reads the boxes back from the settings. The dependency boxes are restored only while
// optDepends[1] is chosen; the advanced search box is restored either way.
void frmProjSW::DependsFromSettings()
{
    // A setting that was never saved counts as on, and only the exact text "0" turns a box off.
    const auto flag = [](const char* key) {
        return Settings::GetSetting(QString::fromLatin1(key), QStringLiteral("1")) != QStringLiteral("0");
    };
    if (optDepends[1]->isChecked()) {
        const struct {
            QCheckBox* box;
            const char* key;
        } boxes[] = {{chkLibr, "DependsLibr"},
                     {chkToolbox, "DependsToolbox"},
                     {chkVirt, "DependsVirt"},
                     {chkImport, "DependsImport"},
                     {chkOther, "DependsOther"}};
        for (const auto& b : boxes) {
            const bool bTicked = flag(b.key);
            b.box->setChecked(bTicked);
            // A ticked box is coloured, green for chkLibr and blue for the other four. An unticked
            // one gets the normal text colour.
            const QColor kind = b.box == chkLibr ? QColor(0, 128, 0) : QColor(0, 0, 255);
            SetForeColor(b.box, bTicked ? kind : Colors::Color(Colors::vbWindowText));
        }
    }
    chkAdvancedSearch->setChecked(flag("AdvancedSearch"));
}

// The caption is built from the text in the Tag each time, so an earlier count is replaced, not
// added to.
void frmProjSW::CaptionWithCount(QCheckBox* box, qint64 nCount)
{
    box->setText(ProjTree::CaptionWithCount(box->property("Tag").toString(), nCount));
}

void frmProjSW::FileOpen(const QString& sKey)
{
    const QString ffn = ProjTree::NodeFullFileName(sKey);
    Commun::BusyCursor busy;
    if (oTovrin)
        oTovrin->OpenDocument(ffn, 1, QString());
}

// Asks, deletes the file, then takes it out of both views without loading the tree again. The
// neighbour to select is chosen before anything is removed, as afterwards the node can no longer
// be asked for it.
void frmProjSW::FileDelete(const QString& sKey)
{
    const QString ffn = ProjTree::NodeFullFileName(sKey);
    if (Commun::MsgWarn(QStringLiteral("Вы действительно хотите удалить файл\r\r") + Commun::FileNameOfPath(ffn)
                            + QStringLiteral(" ?"),
                        vbOKCancel)
        == vbCancel)
        return;
    // Whether it worked is judged by the file itself: if it still exists the user is told and both
    // views stay as they are.
    Commun::FileDelete(ffn);
    if (Commun::FileExists(ffn)) {
        Commun::MsgWarn(QStringLiteral("Файл не удален"));
        return;
    }
    QString sSiblingKey;
    if (const TreeNode* node = tvTree->Node(sKey)) {
        // The next sibling is preferred, then the previous one. Its key is kept, not its pointer,
        // because the removal below may take that node too, and the key then simply finds nothing.
        TreeNode* sibling = node->Next() ? node->Next() : node->Previous();
        if (sibling) {
            tvTree->SetSelectedNode(sibling);
            sSiblingKey = sibling->Key();
        }
    }
    // Every node of the file goes, with what lies below it.
    QStringList keys;
    // The keys are gathered before anything is removed, because removing nodes while counting
    // through them would shift the numbers.
    for (int i = 1; i <= tvTree->NodeCount(); ++i)
        if (const TreeNode* node = tvTree->Node(i); node && ProjTree::NodeFullFileName(node->Key()) == ffn)
            keys.append(node->Key());
    // Removing a node takes its children along, so a key from the list may already be gone when
    // its turn comes.
    for (const QString& key : keys)
        if (tvTree->Node(key))
            tvTree->RemoveNode(key);
    if (ListItem* item = lvItems->ItemByKey(ffn)) {
        const int index = item->Index();
        // Items count from 1. Of five items, number 2 hands the selection to number 3, and number
        // 5, the last, to number 4.
        ListItem* neighbour = index < lvItems->ItemCount() ? lvItems->Item(index + 1) : lvItems->Item(index - 1);
        lvItems->SetSelectedItem(neighbour);
        lvItems->RemoveItem(index);
    }
    // Both views and the status show the node now selected.
    if (TreeNode* sibling = tvTree->Node(sSiblingKey))
        tvTree_NodeClick(sibling);
}

// Makes the nodes whose key contains sText bold and the others plain, ignoring case. With bList
// the list's items all turn plain, and the caller then marks the one it wants.
void frmProjSW::TreeBoldByKey(bool bList, const QString& sText)
{
    WindowUpdateLock lock(tvTree);
    for (int i = 1; i <= tvTree->NodeCount(); ++i) {
        TreeNode* node = tvTree->Node(i);
        // The test for an empty text is needed because contains() is true for an empty string,
        // which would make the whole tree bold.
        const bool bBold = !sText.isEmpty() && node->Key().contains(sText, Qt::CaseInsensitive);
        node->SetBold(bBold);
        if (bBold)
            tvTree->EnsureVisible(node);
    }
    if (bList)
        for (int i = 1; i <= lvItems->ItemCount(); ++i)
            lvItems->Item(i)->SetBold(false);
}

// Shows a path in the status panel without the project folder. With msProjDir "/p/gear", the path
// "/p/gear/sub/a.SLDPRT" becomes ".../sub/a.SLDPRT". The dots are added only when the path starts
// with that folder. The tooltip keeps the full text, and an empty icon key clears the picture.
void frmProjSW::StatusFileShow(const QString& sText, const QString& sIconKey)
{
    QString sShown = sText;
    if (!msProjDir.isEmpty()) {
        sShown.remove(msProjDir, Qt::CaseInsensitive);
        if (sText.startsWith(msProjDir, Qt::CaseInsensitive))
            sShown.prepend(QStringLiteral("..."));
    }
    StatusPanel* panel = sbStatus->Panel(1);
    panel->SetText(sShown);
    if (sIconKey.isEmpty())
        panel->ClearPicture();
    else
        panel->SetPicture(ilCopyProj.Picture(sIconKey));
    sbStatus->setToolTip(sText);
}

QString frmProjSW::NodeFullFileName(const TreeNode* node)
{
    return ProjTree::NodeFullFileName(node->Key());
}

// Turns the items whose text contains sText bold, selects the topmost of them and returns how many
// there are. With no match, or an empty sText, it returns 0 and selects the first item.
qint64 frmProjSW::ListFindName(const QString& sText)
{
    const int nItems = lvItems->ItemCount();
    if (nItems == 0)
        return 0;
    // Held in an optional so that the cursor is set only for a long list, yet lasts until the
    // method returns.
    std::optional<Commun::BusyCursor> busy;
    if (nItems > kProjHourglassItems) {
        busy.emplace();
        QCoreApplication::processEvents();
    }
    WindowUpdateLock lock(this);
    lvItems->hide();
    qint64 nFound = 0;
    ListItem* first = nullptr;
    // Runs from the bottom up, so the last match stored in first is the topmost one.
    for (int i = nItems; i >= 1; --i) {
        ListItem* item = lvItems->Item(i);
        const bool bMatch = !sText.isEmpty() && item->Text().trimmed().contains(sText, Qt::CaseInsensitive);
        item->SetBold(bMatch);
        if (bMatch) {
            ++nFound;
            first = item;
        }
    }
    if (!first)
        first = lvItems->Item(1);
    // Goes to the last item and then back to the wanted one, so the list reaches it by scrolling
    // up and the rows after it come into view.
    lvItems->EnsureVisible(lvItems->Item(nItems));
    lvItems->EnsureVisible(first);
    lvItems->SetSelectedItem(first);
    lvItems->show();
    return nFound;
}

// Places the list, the splitter and the tree for a new splitter position, in twips. The position
// is also an output: one below the margin is raised to it, and the caller gets the corrected
// value. The tree keeps its own top but takes the height of the list.
void frmProjSW::SplitterMove(double& dPosition)
{
    dPosition = std::max(dPosition, ProjTree::kProjSplitMargin);
    const ProjTree::SplitRow row =
        ProjTree::MovedSplitter(dPosition, Twips::Width(this), Twips::Left(lvItems), Twips::Width(imgSplitter));
    Twips::SetWidth(lvItems, row.listWidth);
    Twips::Move(tvTree, row.treeLeft, Twips::Top(tvTree), row.treeWidth, Twips::Height(lvItems));
    Twips::SetLeft(imgSplitter, row.splitterLeft);
}
