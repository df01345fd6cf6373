// The reference-check window: its controls and menus, load and layout,
// the marking of the folders, the search and the commands on its results.
#include "ui/project/frmCheckRef.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "app/Commun.h"
#include "app/DesktopOpener.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/WinAPI.h"
#include "app/project/CheckRefRules.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/UserManual.h"
#include "cad/clsTovrin.h"
#include "ui/project/ProjectImages.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/InstalledFont.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsControls.h"

namespace {

using Twips::Placed;

// The smallest size of a window that is not maximized, in twips. It is larger than the design size
// below, so Form_Load enlarges the window the constructor made.
constexpr double kCheckRefMinWidth = 16000;
constexpr double kCheckRefMinHeight = 10000;
constexpr double kCheckRefDesignWidth = 15735;
constexpr double kCheckRefDesignHeight = 8565;
// The folder list's column is this much narrower than the list.
constexpr double kCheckRefDirsColumnMargin = 330;
// The two result columns start with this share each, together 98 percent of the list's width,
// which leaves a little room beside them.
constexpr double kCheckRefColumnShare = 0.49;
const QColor kCheckRefGrey(192, 192, 192);
// A search hands its results to the views at most this often (milliseconds):
// a view lays out all its rows again after rows are added, so adding them
// one by one between the pending events would grow with the square of the
// rows.
constexpr qint64 kCheckRefRefreshMs = 250;
const QColor kCheckRefRed(255, 0, 0);

const QString kCheckRefCountText = QStringLiteral("Просмотрено файлов в отмеченных папках-проектах:  ");
const QString kCheckRefContHeader = QStringLiteral("Контейнер ");
const QString kCheckRefRefHeader = QStringLiteral("Ссылка ");

// The reference's path as the row's second column holds it: the marker
// of a missing file taken off.
QString CheckRefUnmarked(const QString& sText)
{
    // Undoes what ShowResults puts before the path of a missing file. Text without the marker
    // comes back unchanged, so it can be called for each row.
    return sText.startsWith(CheckRef::kMissingMarker) ? sText.mid(CheckRef::kMissingMarker.size()) : sText;
}

// A plain file, not a hidden one, stands at the path.
bool CheckRefFileFound(const QString& ffn)
{
    // FileExists reports through sFound the name it came upon, and a leading dot marks that as a
    // hidden file.
    QString sFound;
    return Commun::FileExists(ffn, &sFound) && !sFound.startsWith(u'.');
}

} // namespace

// Builds the window without showing it; Form_Load does the rest. The image list is filled before
// the controls, which refer to its pictures by key, and the handlers are connected last, because
// they need both the controls and the menu entries.
frmCheckRef::frmCheckRef(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmCheckRef"));
    Commun::OpenUserManualOnF1(this);
    setWindowTitle(QStringLiteral("Поиск в файлах отмеченных проектов ссылок  на файлы неотмеченных проектов"));
    setFont(FirstInstalledFont({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                               QFontDatabase::systemFont(QFontDatabase::GeneralFont), 12));
    // Parent of the lists, buttons and tabs. The destructor relies on this to remove them all by
    // deleting one widget.
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("frmCheckRefClient"));
    setCentralWidget(m_form);
    ProjectImages::FillCheckRef(ilCont);
    CreateControls();
    CreateMenus();
    ConnectHandlers();
    resize(Twips::ToPixels(kCheckRefDesignWidth), Twips::ToPixels(kCheckRefDesignHeight));
}

// ilCont is a member, and members are destroyed before the QWidget base deletes its children. Left
// to the base, the lists would outlive the pictures they point to.
frmCheckRef::~frmCheckRef()
{
    // The lists draw from the image list while they go: they go first.
    delete m_form;
}

// Positions and sizes are in twips, at the design size. Form_Resize later fits the lists to the
// real window.
void frmCheckRef::CreateControls()
{
    QWidget* f = m_form;
    cmdFind = Twips::Button(f, "cmdFind", QStringLiteral("&Найти"), 180, 120, 1515, 615);
    QFont bold = cmdFind->font();
    bold.setBold(true);
    cmdFind->setFont(bold);
    cmdCheckDirs = Twips::Button(f, "cmdCheckDirs", QStringLiteral("О&тметить"), 1800, 120, 1335, 615);
    cmdCancel = Twips::Button(f, "cmdCancel", QStringLiteral("От&мена"), 3240, 120, 1035, 615);
    // Enabled only while a search runs: cmdFind_Click turns it on and SearchEnd turns it off.
    cmdCancel->setEnabled(false);
    // With tracking on, move events arrive without a button held down. The event filter passes
    // them to cmdCancel_MouseMove, which changes the cursor.
    cmdCancel->setMouseTracking(true);
    cmdCancel->installEventFilter(this);
    lblFilesChkCount =
        Twips::Label(f, "lblFilesChkCount", QStringLiteral("Просмотрено файлов в отмеченных папках-проектах -"), 4440,
                     60, 11295, 315);
    tsView = Placed(new TabStrip(f), "tsView", 4440, 420, 2415, 375);
    tsView->AddTab(QStringLiteral("Список"));
    tsView->SetTabKey(1, QStringLiteral("list"));
    tsView->AddTab(QStringLiteral("Дерево"));
    tsView->SetTabKey(2, QStringLiteral("tree"));
    lvDirs = Placed(new ListView(f), "lvDirs", 120, 840, 4155, 7275);
    lvDirs->AddColumnHeader(QStringLiteral("dir"), QStringLiteral("Папка-проект"), 3825);
    lvDirs->SetCheckboxes(true);
    lvCont = Placed(new ListView(f), "lvCont", 4380, 840, 4935, 7275);
    // The icon keys "checked" and "unchecked" of the two headers below name pictures in this image
    // list.
    lvCont->SetColumnHeaderIcons(&ilCont);
    lvCont->AddColumnHeader(QStringLiteral("cont"), QStringLiteral("Контейнер"), 2400, Qt::AlignLeft,
                            QStringLiteral("checked"));
    lvCont->AddColumnHeader(QStringLiteral("ref"), QStringLiteral("Ссылка"), 2400, Qt::AlignLeft,
                            QStringLiteral("unchecked"));
    // Rows are selected whole and one at a time, so SelectedItem stands for a single result.
    // Nothing can be edited in place.
    for (ListView* list : {lvDirs, lvCont}) {
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Lies on the same spot as lvCont. The tab strip decides which of the two is visible.
    tvCont = Placed(new TreeView(f), "tvCont", 4380, 840, 4935, 7275);
    tvCont->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line each: the views need not measure every row to place one.
    lvCont->setUniformRowHeights(true);
    tvCont->setUniformRowHeights(true);
    sbStatus = new StatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->AddPanel(QStringLiteral("status"));
    setStatusBar(sbStatus);
}

// Entry 0 of an array is a separator, and the others carry the index their handler receives. In
// mnuCopy entries 1 and 2 are for the container, 3 and 4 for the reference; odd ones copy the name
// and even ones the path. mnuCopy_Click counts on that order.
void frmCheckRef::CreateMenus()
{
    using MenuItems::Item;
    using MenuItems::Menu;
    using MenuItems::Separator;
    QMenuBar* bar = menuBar();
    mnuFile = Menu(bar, "mnuFile", QStringLiteral("&Файл"));
    mnuFileExit = Item(mnuFile, "mnuFileExit", QStringLiteral("&Выход"));
    mnuAct = Menu(bar, "mnuAct", QStringLiteral("&Действие"));
    mnuActOpen[1] = Item(mnuAct, "mnuActOpen1", QStringLiteral("Открыть &контейнер"));
    mnuActOpen[2] = Item(mnuAct, "mnuActOpen2", QStringLiteral("Открыть &ссылку"));
    mnuCopy[0] = Separator(mnuAct, "mnuCopy0");
    mnuCopy[1] = Item(mnuAct, "mnuCopy1", QStringLiteral("Копировать &имя контейнера"));
    mnuCopy[2] = Item(mnuAct, "mnuCopy2", QStringLiteral("Копировать &путь контейнера"));
    mnuCopy[3] = Item(mnuAct, "mnuCopy3", QStringLiteral("Копировать и&мя ссылки"));
    mnuCopy[4] = Item(mnuAct, "mnuCopy4", QStringLiteral("Копировать п&уть ссылки"));
    mnuFolder[0] = Separator(mnuAct, "mnuFolder0");
    mnuFolder[1] = Item(mnuAct, "mnuFolder1", QStringLiteral("П&апка контейнера"));
    mnuFolder[2] = Item(mnuAct, "mnuFolder2", QStringLiteral("Пап&ка ссылки"));
    // Made in the menu bar like the others, but Form_Load hides its entry there, so it appears
    // only as the tree's pop-up.
    popTree = Menu(bar, "popTree", QStringLiteral("popTree"));
    popTreeOpen = Item(popTree, "popTreeOpen", QStringLiteral("&Открыть"));
    popTreeCopy[0] = Separator(popTree, "popTreeCopy0");
    popTreeCopy[1] = Item(popTree, "popTreeCopy1", QStringLiteral("Копировать &имя"));
    popTreeCopy[2] = Item(popTree, "popTreeCopy2", QStringLiteral("Копировать &путь"));
    popTreeFolder[0] = Separator(popTree, "popTreeFolder0");
    popTreeFolder[1] = Item(popTree, "popTreeFolder1", QStringLiteral("П&апка"));
}

// Each lambda in the loops captures i by value, so an entry keeps its own index after the loop has
// ended.
void frmCheckRef::ConnectHandlers()
{
    Events::Connect(cmdFind, &QPushButton::clicked, this, &frmCheckRef::cmdFind_Click);
    Events::Connect(cmdCheckDirs, &QPushButton::clicked, this, &frmCheckRef::cmdCheckDirs_Click);
    Events::Connect(cmdCancel, &QPushButton::clicked, this, &frmCheckRef::cmdCancel_Click);
    Events::Connect(tsView, &TabStrip::Click, this, &frmCheckRef::tsView_Click);
    Events::Connect(lvDirs, &ListView::ItemCheck, this, &frmCheckRef::lvDirs_ItemCheck);
    Events::Connect(lvCont, &ListView::DblClick, this, &frmCheckRef::lvCont_DblClick);
    Events::Connect(lvCont, &ListView::MouseUp, this,
                    [this](int button, int, double, double) { lvCont_MouseUp(button); });
    Events::Connect(tvCont, &TreeView::MouseUp, this,
                    [this](int button, int, double, double) { tvCont_MouseUp(button); });
    Events::Connect(mnuFileExit, &QAction::triggered, this, &frmCheckRef::mnuFileExit_Click);
    for (int i = 1; i <= 2; ++i)
        Events::Connect(mnuActOpen[i], &QAction::triggered, this, [this, i] { mnuActOpen_Click(i); });
    for (int i = 1; i <= 4; ++i)
        Events::Connect(mnuCopy[i], &QAction::triggered, this, [this, i] { mnuCopy_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        Events::Connect(mnuFolder[i], &QAction::triggered, this, [this, i] { mnuFolder_Click(i); });
        Events::Connect(popTreeCopy[i], &QAction::triggered, this, [this, i] { popTreeCopy_Click(i); });
    }
    Events::Connect(popTreeOpen, &QAction::triggered, this, &frmCheckRef::popTreeOpen_Click);
    Events::Connect(popTreeFolder[1], &QAction::triggered, this, [this] { popTreeFolder_Click(1); });
}

StatusPanel* frmCheckRef::Panel() const
{
    return sbStatus->Panel(1);
}

// Sizes and shows the window, gives the lists their pictures and fills the folder list. The result
// columns get their widths only after show() and Form_Resize, because they are a share of the
// list's real width.
void frmCheckRef::Form_Load()
{
    popTree->menuAction()->setVisible(false);
    lvDirs->SetSmallIcons(&ilCont);
    lvDirs->SetColumnCaption(0, cfgProjectsFolder);
    resize(Twips::ToPixels(kCheckRefMinWidth), Twips::ToPixels(kCheckRefMinHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // Shown, the window has laid out its client area, which the lists fill.
    show();
    Form_Resize();
    lvCont->SetSmallIcons(&ilCont);
    for (int i = 0; i < 2; ++i)
        lvCont->SetColumnWidth(i, Twips::Width(lvCont) * kCheckRefColumnShare);
    tvCont->SetImageList(&ilCont);
    // When the first tab is already the current one the handler is called directly, so the right
    // view is visible without relying on a Click from the selection below.
    if (tsView->SelectedItem() == 1)
        tsView_Click();
    tsView->SetSelectedItem(1);
    // Cut from paths for display. Each result row also keeps it in its tag, so that the full path
    // can be put together again.
    m_sPrefix = CheckRef::ProjectsPrefix(cfgProjectsFolder);
    if (!cfgProjectsFolder.isEmpty()) {
        for (const ListRow& row : Commun::FoldersToListView(m_sPrefix))
            lvDirs->Add(row.key, row.text, row.smallIcon);
    } else {
        Commun::MsgWarn(QStringLiteral("Не задана папка проектов"));
    }
    // Bold marks a folder that is not ticked, which is the state of the whole list at the start.
    for (int i = 1; i <= lvDirs->ItemCount(); ++i)
        lvDirs->Item(i)->SetBold(true);
    CheckedDirsCount();
}

void frmCheckRef::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Lays out the lists for the present window size. Resize events may come before the controls
// exist, hence the test of lvCont.
void frmCheckRef::Form_Resize()
{
    if (!lvCont || isMinimized())
        return;
    if (!isMaximized()) {
        const int minW = Twips::ToPixels(kCheckRefMinWidth);
        const int minH = Twips::ToPixels(kCheckRefMinHeight);
        // A window that is too small is enlarged, and the layout is left to the resize event this
        // causes. A width of 15735 twips, for example, goes up to 16000.
        if (width() < minW || height() < minH) {
            resize(std::max(width(), minW), std::max(height(), minH));
            return;
        }
    }
    const double dInnerW = Twips::Width(m_form);
    // The status bar lies outside the client area here.
    const double dHeight = std::max(0.0, Twips::Height(m_form) - Twips::Top(lvDirs));
    Twips::SetHeight(lvDirs, dHeight);
    lvDirs->SetColumnWidth(0, std::max(0.0, Twips::Width(lvDirs) - kCheckRefDirsColumnMargin));
    // Read before the list is moved, as the columns are scaled by new width over old. A column of
    // 2400 in a list of 4935 becomes about 5593 when the list grows to 11500, so proportions the
    // user has set are kept.
    const double dOldWidth = Twips::Width(lvCont);
    // The gap at the right equals the one left of the folder list. With an inner width of 16000
    // the list gets 16000 - 4380 - 120 = 11500. Never below zero.
    const double dNewWidth = std::max(0.0, dInnerW - Twips::Left(lvCont) - Twips::Left(lvDirs));
    Twips::Move(lvCont, Twips::Left(lvCont), Twips::Top(lvDirs), dNewWidth, dHeight);
    // A list squeezed to nothing (the window not laid out yet) keeps its columns.
    if (dOldWidth > 0 && dNewWidth > 0)
        for (int i = 0; i < lvCont->ColumnHeadersCount(); ++i)
            lvCont->SetColumnWidth(i, dNewWidth * lvCont->ColumnWidth(i) / dOldWidth);
    Twips::Move(tvCont, Twips::Left(lvCont), Twips::Top(lvCont), dNewWidth, dHeight);
}

// Counts the ticks afresh each time, so the header cannot drift from the boxes.
void frmCheckRef::CheckedDirsCount()
{
    int nMarked = 0;
    for (int i = 1; i <= lvDirs->ItemCount(); ++i)
        nMarked += lvDirs->Item(i)->Checked() ? 1 : 0;
    lvDirs->SetColumnCaption(0, CheckRef::DirsHeader(cfgProjectsFolder, nMarked, lvDirs->ItemCount()));
}

// Ticks folders by a rule typed by the user. The last answer is offered again, and an empty one
// changes neither the ticks nor the saved setting. The rule is also given each folder's present
// tick, so the result can depend on it.
void frmCheckRef::cmdCheckDirs_Click()
{
    const QString sAnswer = InputBox(QStringLiteral("Отметить папки"), CheckRef::MarkingPrompt(),
                                     Settings::GetSetting(QStringLiteral("LastDirInput")))
                                .trimmed();
    if (sAnswer.isEmpty())
        return;
    Settings::SaveSetting(QStringLiteral("LastDirInput"), sAnswer);
    for (int i = 1; i <= lvDirs->ItemCount(); ++i) {
        ListItem* item = lvDirs->Item(i);
        item->SetChecked(CheckRef::MarkByRule(sAnswer, item->Checked(), item->Text()));
        item->SetBold(!item->Checked());
    }
    CheckedDirsCount();
}

// Keeps bold opposite to the tick when the user clicks a box, as cmdCheckDirs_Click does for a
// rule.
void frmCheckRef::lvDirs_ItemCheck(ListItem* item)
{
    item->SetBold(!item->Checked());
    CheckedDirsCount();
}

void frmCheckRef::tsView_Click()
{
    const bool bList = tsView->SelectedItem() == 1;
    lvCont->setVisible(bList);
    tvCont->setVisible(!bList);
}

void frmCheckRef::SetContHeaders(const QString& sContainer, const QString& sReference)
{
    lvCont->SetColumnCaption(0, sContainer);
    lvCont->SetColumnCaption(1, sReference);
}

// Moves the open-folder icon to the folder now being searched and gives the previous one its usual
// icon back. Null only does the latter, which is how a search ends, whether finished or cancelled.
void frmCheckRef::ShowSearchedDir(ListItem* item)
{
    if (m_searchedDir)
        m_searchedDir->SetSmallIcon(QStringLiteral("folder_col"));
    m_searchedDir = item;
    if (!item)
        return;
    lvDirs->SetSelectedItem(item);
    lvDirs->EnsureVisible(item);
    item->SetSmallIcon(QStringLiteral("folder_exp"));
}

// Looks in the files of the ticked folders for references into the unticked ones. It prepares the
// window, splits the folders into the two groups, and SearchFolders does the work. SearchEnd runs
// on each path from here on, because it alone enables the buttons again and clears m_bSearching.
void frmCheckRef::cmdFind_Click()
{
    if (m_bSearching)
        return;
    m_bSearching = true;
    // Held in a member, not in a local, because cmdCancel_MouseMove tests it and SearchEnd
    // releases it.
    m_busy = std::make_unique<Commun::BusyCursor>();
    const int nStart = int(Commun::TimerSeconds());
    // SearchEnd tells a cancelled search by this flag, so one left over from before must not
    // count.
    bCancel = false;
    cmdFind->setEnabled(false);
    cmdCheckDirs->setEnabled(false);
    cmdCancel->setEnabled(true);
    lblFilesChkCount->setText(kCheckRefCountText);
    lvCont->ClearItems();
    SetContHeaders(kCheckRefContHeader, kCheckRefRefHeader);
    tvCont->ClearNodes();
    // Results waiting from before and the name of the last root belong to the views just emptied,
    // so they are dropped with them.
    m_pending.clear();
    m_sLastContRel.clear();
    m_sLastRoot.clear();
    Panel()->SetPicture(ilCont.Picture(QStringLiteral("checked")));
    m_refresh.start();

    SearchCounts counts;
    if (!Commun::DoEventsCancel()) {
        // Marks changed from here on count from the next search.
        QList<ListItem*> searched;
        QStringList targets;
        // Ticked folders are searched and the keys of the others become targets. With A ticked and
        // B and C not, a file in A that refers into B is a result, while one that refers only
        // within A is not.
        for (int i = 1; i <= lvDirs->ItemCount(); ++i) {
            ListItem* item = lvDirs->Item(i);
            if (item->Checked())
                searched.append(item);
            else
                targets.append(item->Key());
        }
        SearchFolders(searched, targets, counts);
    }
    SearchEnd(counts, nStart);
}

// Goes through the ticked folders file by file. False means the search was cancelled, and the
// tidying is then left to SearchEnd. True means the remaining results are shown and the first
// entries are selected.
bool frmCheckRef::SearchFolders(const QList<ListItem*>& searched, const QStringList& targets, SearchCounts& counts)
{
    for (ListItem* dir : searched) {
        ShowSearchedDir(dir);
        if (Commun::DoEventsCancel())
            return false;
        // A copy, so that the call does not work on the item's own key.
        QString sFolder = dir->Key();
        QStringList files;
        // Matches extensions made of SLD and three more characters, such as SLDPRT, SLDASM and
        // SLDDRW.
        WinAPI::FindFilesToArray(sFolder, QStringLiteral("*.SLD???"), true, files);
        for (const QString& ffnCont : files)
            if (!ffnCont.isEmpty() && !SearchFile(ffnCont, targets, counts))
                return false;
    }
    // Results found since the last refresh are still waiting, and no later result will bring them
    // out.
    ShowResults(counts);
    ShowSearchedDir(nullptr);
    if (ListItem* first = lvDirs->Item(1)) {
        lvDirs->SetSelectedItem(first);
        lvDirs->EnsureVisible(first);
    }
    // A counted container means the list has at least one row by now, so there is something to
    // select.
    if (counts.nContainers > 0) {
        lvCont->SetSelectedItem(lvCont->Item(1));
        lvCont->EnsureVisible(lvCont->Item(1));
        tvCont->SetSelectedNode(tvCont->Node(1));
        tvCont->EnsureVisible(tvCont->Node(1));
    }
    return true;
}

// Reads the references of one file and records those that lead into an unticked folder. Events are
// handled before and after the reading and again for each reference, so a cancel takes effect
// between these steps. False means cancelled.
bool frmCheckRef::SearchFile(const QString& ffnCont, const QStringList& targets, SearchCounts& counts)
{
    ++counts.nFiles;
    // The label changes only at 10, 20, 30 and so on. SearchEnd writes the exact number.
    if (counts.nFiles % 10 == 0)
        lblFilesChkCount->setText(kCheckRefCountText + QString::number(counts.nFiles));
    Panel()->SetText(CheckRef::RelativePath(CheckRef::FolderWithSeparator(ffnCont), m_sPrefix));
    if (Commun::DoEventsCancel())
        return false;
    QStringList references;
    try {
        if (oTovrin)
            references = oTovrin->GetArrayDependens(ffnCont);
    } catch (const std::exception&) {
        // A file whose references cannot be read is passed over.
        references.clear();
    }
    if (Commun::DoEventsCancel())
        return false;
    for (const QString& ffnRef : references) {
        if (Commun::DoEventsCancel())
            return false;
        // A negative result means the reference lies in none of the target folders.
        if (CheckRef::TargetFolderOf(ffnRef, targets) >= 0)
            AddResult(ffnCont, ffnRef, counts);
    }
    return true;
}

// Counts one result and queues it for the views. A container that repeats the one before is grey
// and is not counted again: A to x, A to y, B to z make three rows and two containers, the second
// row grey. This works because the references of one file arrive one after another.
void frmCheckRef::AddResult(const QString& ffnCont, const QString& ffnRef, SearchCounts& counts)
{
    const QString sContRel = CheckRef::RelativePath(ffnCont, m_sPrefix);
    const bool bGrey = counts.nRows > 0 && m_sLastContRel.compare(sContRel, Qt::CaseInsensitive) == 0;
    m_sLastContRel = sContRel;
    if (!bGrey)
        ++counts.nContainers;
    ++counts.nRows;
    m_pending.append({ffnCont, ffnRef, bGrey});
    // Most results just wait in m_pending. The views are brought up to date when the interval has
    // passed, or at the end by SearchFolders.
    if (m_refresh.elapsed() >= kCheckRefRefreshMs)
        ShowResults(counts);
}

// Moves the queued results into the list and the tree together and empties the queue. The headers
// show the totals of the whole search so far, not of this batch.
void frmCheckRef::ShowResults(const SearchCounts& counts)
{
    // Restarted even when nothing waits, so the interval counts from the last call.
    m_refresh.restart();
    if (m_pending.isEmpty())
        return;
    SetContHeaders(kCheckRefContHeader + QStringLiteral("(%1)").arg(counts.nContainers),
                   kCheckRefRefHeader + QStringLiteral("(%1)").arg(counts.nRows));
    ListItem* row = nullptr;
    TreeNode* child = nullptr;
    for (const PendingResult& r : std::as_const(m_pending)) {
        const bool bFound = CheckRefFileFound(r.ffnRef);
        const QString sRefRel = CheckRef::RelativePath(r.ffnRef, m_sPrefix);
        const QString sContRel = CheckRef::RelativePath(r.ffnCont, m_sPrefix);
        row = lvCont->Add(QString(), sContRel, CheckRef::IconKey(r.ffnCont));
        row->SetSubItem(1, bFound ? sRefRel : CheckRef::kMissingMarker + sRefRel);
        // The row's texts are relative. With this prefix SelectedRowPaths lets the commands
        // rebuild the full path.
        row->SetTag(m_sPrefix);
        if (r.bGrey)
            row->SetForeColor(kCheckRefGrey);
        // Only the first row of a container makes a root node. Grey rows add just a child to
        // m_sLastRoot, a member because the references of one container may be spread over two
        // batches.
        if (TreeNode* root =
                r.bGrey ? nullptr : tvCont->AddNode(QString(), r.ffnCont, sContRel, CheckRef::IconKey(r.ffnCont))) {
            root->SetTag(r.ffnCont);
            root->SetExpanded(true);
            m_sLastRoot = r.ffnCont;
        }
        // The children have no key of their own; the tree wants one.
        child = tvCont->AddNode(m_sLastRoot, QStringLiteral("ref%1").arg(lvCont->ItemCount()), sRefRel,
                                CheckRef::IconKey(r.ffnRef));
        // The child's key is "ref" and the number of the list row just added, so the third row
        // gives ref3. Without a node only the tag and colour are left out; the list has its row
        // already.
        if (!child)
            continue;
        child->SetTag(r.ffnRef);
        if (!bFound)
            child->SetForeColor(kCheckRefRed);
    }
    m_pending.clear();
    // The queue was not empty, so row is set here. child may still be null, hence the test below.
    lvCont->EnsureVisible(row);
    lvCont->SetSelectedItem(row);
    if (child) {
        tvCont->SetSelectedNode(child);
        tvCont->EnsureVisible(child);
    }
}

// Ends a search in both cases. After a cancel the results already shown are thrown away too, so
// the views never hold part of a search; otherwise the exact file count is written. The buttons,
// the cursor and the flags then go back to their idle state.
void frmCheckRef::SearchEnd(const SearchCounts& counts, int nStart)
{
    if (bCancel) {
        m_pending.clear();
        ShowSearchedDir(nullptr);
        if (ListItem* first = lvDirs->Item(1)) {
            lvDirs->SetSelectedItem(first);
            lvDirs->EnsureVisible(first);
        }
        lvCont->ClearItems();
        SetContHeaders(kCheckRefContHeader, kCheckRefRefHeader);
        tvCont->ClearNodes();
        lblFilesChkCount->setText(kCheckRefCountText);
    } else {
        lblFilesChkCount->setText(kCheckRefCountText + QString::number(counts.nFiles));
    }
    Panel()->SetText(QStringLiteral("Выполнялось — ") + Commun::ElapsedTimeText(nStart));
    Panel()->ClearPicture();
    bCancel = false;
    cmdFind->setEnabled(true);
    cmdCheckDirs->setEnabled(true);
    cmdCancel->setEnabled(false);
    m_busy.reset();
    m_bSearching = false;
    // closeEvent turned down a close asked for during the search. m_bSearching must be false
    // before this call, or it would be turned down again.
    if (m_bCloseAsked)
        close();
}

// Only sets the flag. The search stops at its next check and tidies up in SearchEnd.
void frmCheckRef::cmdCancel_Click()
{
    bCancel = true;
}

// During a search the cursor is an arrow over the middle half of the button and the wait cursor
// over its rim. For a button of 1035 by 615 that is x between 258.75 and 776.25 and y between
// 153.75 and 461.25.
void frmCheckRef::cmdCancel_MouseMove(double x, double y)
{
    if (!m_busy)
        return;
    const double w = Twips::Width(cmdCancel);
    const double h = Twips::Height(cmdCancel);
    const bool bMiddle = x > w / 4 && x < 3 * w / 4 && y > h / 4 && y < 3 * h / 4;
    // Replaces the current override cursor without stacking another, so each mouse move leaves
    // nothing extra to restore.
    QGuiApplication::changeOverrideCursor(bMiddle ? Qt::ArrowCursor : Qt::WaitCursor);
}

bool frmCheckRef::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdCancel && event->type() == QEvent::MouseMove) {
        // Qt gives pixels, and the handler compares with sizes in twips. The event still goes on
        // to the base class, so the button works as usual.
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        cmdCancel_MouseMove(at.x() * Twips::kPerPixel, at.y() * Twips::kPerPixel);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Gives the two relative paths and the prefix of the selected row, with the marker of a missing
// file taken off. False without a selection, and the outputs are then unchanged.
bool frmCheckRef::SelectedRowPaths(QString& sContRel, QString& sRefRel, QString& sPrefix) const
{
    const ListItem* row = lvCont->SelectedItem();
    if (!row)
        return false;
    sContRel = row->Text();
    sRefRel = CheckRefUnmarked(row->SubItem(1));
    sPrefix = row->Tag();
    return true;
}

// Entry 1 opens the container, entry 2 the reference.
void frmCheckRef::mnuActOpen_Click(int index)
{
    QString sContRel, sRefRel, sPrefix;
    if (SelectedRowPaths(sContRel, sRefRel, sPrefix))
        FileOpen(sPrefix + (index == 1 ? sContRel : sRefRel));
}

void frmCheckRef::mnuCopy_Click(int index)
{
    QString sContRel, sRefRel, sPrefix;
    if (!SelectedRowPaths(sContRel, sRefRel, sPrefix))
        return;
    const QString& sRel = index <= 2 ? sContRel : sRefRel;
    // Odd entries copy the bare name and even ones the full path: entry 3 gives the reference's
    // name, entry 4 its prefix and relative path.
    Commun::ClipboardSetText(index % 2 == 1 ? Commun::FileNameOfPath(sRel) : sPrefix + sRel);
}

void frmCheckRef::mnuFolder_Click(int index)
{
    QString sContRel, sRefRel, sPrefix;
    if (SelectedRowPaths(sContRel, sRefRel, sPrefix))
        Commun::OpenWithDesktop(CheckRef::FolderWithSeparator(sPrefix + (index == 1 ? sContRel : sRefRel)));
}

// Unlike the list rows, the tree nodes keep the full path in their tag, so no prefix is needed.
void frmCheckRef::popTreeOpen_Click()
{
    if (const TreeNode* node = tvCont->SelectedNode())
        FileOpen(node->Tag());
}

void frmCheckRef::popTreeCopy_Click(int index)
{
    if (const TreeNode* node = tvCont->SelectedNode())
        Commun::ClipboardSetText(index == 1 ? Commun::FileNameOfPath(node->Text()) : node->Tag());
}

void frmCheckRef::popTreeFolder_Click(int)
{
    if (const TreeNode* node = tvCont->SelectedNode())
        Commun::OpenWithDesktop(CheckRef::FolderWithSeparator(node->Tag()));
}

// Opens the container, the same entry that lvCont_MouseUp makes the default of the menu.
void frmCheckRef::lvCont_DblClick()
{
    mnuActOpen_Click(1);
}

// The right button shows the Action menu of the menu bar as the list's pop-up, so both places use
// the same entries.
void frmCheckRef::lvCont_MouseUp(int button)
{
    if (button != 2)
        return;
    mnuAct->setDefaultAction(mnuActOpen[1]);
    PopupMenu(mnuAct);
}

void frmCheckRef::tvCont_MouseUp(int button)
{
    if (button != 2)
        return;
    popTree->setDefaultAction(popTreeOpen);
    PopupMenu(popTree);
}

void frmCheckRef::FileOpen(const QString& ffn)
{
    Panel()->SetText(QStringLiteral("Загрузка ..."));
    {
        Commun::BusyCursor busy;
        // Lets the loading text be painted before OpenDocument keeps the thread busy.
        QCoreApplication::processEvents();
        if (oTovrin)
            oTovrin->OpenDocument(ffn, 1, QString());
    }
    Panel()->SetText(QString());
}

void frmCheckRef::mnuFileExit_Click()
{
    close();
}

void frmCheckRef::closeEvent(QCloseEvent* event)
{
    // A close asked for during a search stops it and closes once it has
    // unwound.
    if (m_bSearching) {
        // The cancel flag ends the loops, and m_bCloseAsked has SearchEnd call close() again once
        // m_bSearching is false.
        bCancel = true;
        m_bCloseAsked = true;
        event->ignore();
        return;
    }
    // The project window is made visible again if it is registered, so the user returns to it
    // after this one closes.
    hide();
    if (QWidget* proj = Forms::Find(QStringLiteral("frmProjSW")))
        proj->setVisible(true);
    event->accept();
}
