// The find window's folder column: the folder mode, the listing of a
// folder's drawings through the class, last-changes and name filters, the
// ticks with their counters, the clipboard commands and opening a file.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/DesktopOpener.h"
#include "app/FileHelpers.h"
#include "app/Status.h"
#include "app/WinAPI.h"
#include "app/find/FindFolderList.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/WinAPIWindows.h"
#include "app/widgets/WindowGuards.h"
#include "ui/find/FindImages.h"
#include "ui/find/FindTwoWayCheckBox.h"
#include "ui/find/frmFindSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/TwipsControls.h"
#include "ui/widgets/VbColor.h"

namespace {

// In twips. The controls laid over the folder frame add this to their own left, so it has to match
// kFindPathLeft in frmFindSW.cpp, also 7580: change one without the other and they slide off the
// frame.
constexpr double kFolderLeft = 7580;
constexpr double kFilesWidth = 6720;
constexpr int kFolderEnterKey = 13;
constexpr int kFolderRightButton = 2;
// A folder typed is listed once the typing pauses this long.
constexpr int kFolderListPauseMs = 400;
// How often a listing lets the window's events run.
constexpr qint64 kFolderListEventsMs = 50;

// Holds a close of the window back while a listing lets events run, so
// that the window does not go under it; the listing stops and the window
// closes after it.
class FolderCloseHeld : public QObject {
public:
    // The window must outlive this object, because the pointer is kept and used again when the
    // filter is taken off.
    explicit FolderCloseHeld(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    ~FolderCloseHeld() override { m_window->removeEventFilter(this); }
    FolderCloseHeld(const FolderCloseHeld&) = delete;
    FolderCloseHeld& operator=(const FolderCloseHeld&) = delete;
    bool Asked() const { return m_bAsked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A close is swallowed here: ignoring the event tells Qt that the window refused, and
        // returning true keeps the event from the window's own handlers. What remains is the flag,
        // which the listing reads to stop and then to close the window itself.
        if (watched != m_window || event->type() != QEvent::Close)
            return false;
        m_bAsked = true;
        event->ignore();
        return true;
    }

private:
    QWidget* m_window;
    bool m_bAsked = false;
};

} // namespace

// Needs fraPath, so it runs after CreateColumns. The ticks set here start no listing, because
// ConnectFolderColumn attaches the handlers later.
void frmFindSW::CreateFolderColumn()
{
    using Twips::Placed;
    // In the frame, so that a count or a run disables them with it.
    QWidget* g = fraPath;
    chkFindFiles = Twips::Check(g, "chkFindFiles", QStringLiteral("&Чертежи в папке"), 120, 210, 2040, 255,
                                QStringLiteral("Искать текст в чертежах из папки"));
    chkSubFolders = Twips::Check(g, "chkSubFolders", QStringLiteral("  Вкл&ючая подпапки"), 2280, 210, 2280, 255,
                                 QStringLiteral("Искать в папке и во всех ее подпапках"));
    chkSubFolders->setChecked(true);
    txtFolder = Placed(new QLineEdit(g), "txtFolder", 120, 510, 5940, 315);
    txtFolder->setToolTip(QStringLiteral("Папка с чертежами"));
    cmdFolder =
        Twips::Button(g, "cmdFolder", QString(), 6120, 495, 345, 345, QStringLiteral("Выбор папки с чертежами"));
    cmdFolder->setIcon(FindImages::FolderPicture());
    // The folder mode starts switched off; chkFindFiles_Click enables these boxes and gives the
    // edits their white background.
    for (QWidget* w : std::initializer_list<QWidget*>{txtFolder, chkSubFolders, cmdFolder})
        w->setEnabled(false);
    SetBackColor(txtFolder, Colors::Color(Colors::vbButtonFace));

    // Over the frame but not in it: they stay usable during a count or run.
    QWidget* f = fraPath->parentWidget();
    // Controls made on the form rather than in the frame have to add the frame's left themselves.
    // The update button lands at 7580 + 6495 = 14075, just right of cmdFolder, which ends at 6465
    // inside the frame.
    const double L = kFolderLeft;
    cmdFolderUpdate = Twips::Button(f, "cmdFolderUpdate", QString(), L + 6495, 495, 345, 345,
                                    QStringLiteral("Обновить список чертежей"));
    cmdFolderUpdate->setIcon(FindImages::UpdatePicture());
    cmdFolderUpdate->setEnabled(false);
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
        const char* tip;
        double l;
        double t;
        double w;
    } filters[] = {
        {&chkAsse, "chkAsse", "Сб. ед., без жгутов", "Чертежи сборочных единиц", 120, 930, 1980},
        {&chkWire, "chkWire", "Жгуты, кабели", "Жгуты, кабели, провода", 2160, 930, 1500},
        {&chkParts, "chkParts", "Детали, без ПП", "Чертежи деталей", 3720, 930, 1560},
        {&chkPcb, "chkPcb", "Платы печатные", "Чертежи печатных плат", 5340, 930, 1620},
        {&chkOther, "chkOther", "Прочие", "Прочие чертежи", 120, 1215, 990},
        {&chkLastIzme, "chkLastIzme", "С последними изменениями", "Чертежи с поледними изменениями", 1170, 1215, 2520},
    };
    // Each row carries the address of the member that receives its box, so the members are set
    // here. All the class boxes start ticked and chkLastIzme starts clear, which makes the first
    // listing as wide as the class filter allows.
    for (const auto& c : filters) {
        *c.box =
            Twips::Check(f, c.name, QString::fromUtf8(c.caption), L + c.l, c.t, c.w, 255, QString::fromUtf8(c.tip));
        (*c.box)->setChecked(*c.box != chkLastIzme);
    }
    lblMaskFileName =
        Twips::Label(f, "lblMaskFileName", QStringLiteral("Расширенный фильтр"), L + 3780, 1245, 1800, 225);
    txtMaskFileName = Placed(new QLineEdit(f), "txtMaskFileName", L + 5640, 1200, 1200, 285);
    txtMaskFileName->setToolTip(QStringLiteral("Маска поиска имени файла"));
    SetBackColor(txtMaskFileName, Colors::Color(Colors::vbButtonFace));

    // The list keeps a pointer to imlFiles, and rows name their picture by key. The image list
    // therefore has to outlive lvFiles, which the window's destructor sees to.
    FindImages::FillFiles(imlFiles);
    lvFiles = Placed(new ListView(f), "lvFiles", L + 120, 1560, kFilesWidth, 2760);
    lvFiles->AddColumnHeader(QStringLiteral("file"), QString(), kFilesWidth - 80);
    lvFiles->setHeaderHidden(true);
    lvFiles->SetCheckboxes(true);
    lvFiles->SetSmallIcons(&imlFiles);
    chkCheckAll =
        Placed(new FindTwoWayCheckBox(FindFolder::CheckAllCaption(0, 0), f), "chkCheckAll", L + 120, 4380, 1980, 255);
    // A single shot that each change of the folder text restarts. Letters typed at 0, 300 and 600
    // ms give one listing, at 1000 ms, instead of three.
    tmrFolderList = new QTimer(this);
    tmrFolderList->setObjectName(QStringLiteral("tmrFolderList"));
    tmrFolderList->setSingleShot(true);
    tmrFolderList->setInterval(kFolderListPauseMs);
}

// Ticking a filter box or pressing the update button lists at once, while typing in the folder box
// goes through the timer. Runs after CreateMenus, since popFilesChecked must already hold its
// actions when they are connected.
void frmFindSW::ConnectFolderColumn()
{
    Events::OnClick(chkFindFiles, [this] { chkFindFiles_Click(); });
    Events::OnChange(txtFolder, [this] { txtFolder_Change(); });
    Events::Connect(tmrFolderList, &QTimer::timeout, this, &frmFindSW::ListFolder);
    for (QCheckBox* box : {chkSubFolders, chkLastIzme, chkAsse, chkWire, chkParts, chkPcb, chkOther})
        Events::OnClick(box, [this] { ListFolder(); });
    Events::Connect(cmdFolderUpdate, &QPushButton::clicked, this, &frmFindSW::ListFolder);
    Events::Connect(cmdFolder, &QPushButton::clicked, this, &frmFindSW::cmdFolder_Click);
    Events::OnKeyUp(txtMaskFileName, [this](int nKeyCode) { txtMaskFileName_KeyUp(nKeyCode); });
    Events::OnClick(chkCheckAll, [this] { chkCheckAll_Click(); });
    Events::Connect(lvFiles, &ListView::ItemCheck, this, [this] { lvFiles_ItemCheck(); });
    Events::Connect(lvFiles, &ListView::ItemClick, this, [this](ListItem* item) { ShowItemStatus(item); });
    Events::Connect(lvFiles, &ListView::DblClick, this, &frmFindSW::lvFiles_DblClick);
    // The clipboard commands are the list's pop-up menu.
    Events::Connect(lvFiles, &ListView::MouseUp, this, [this](int nButton) {
        if (nButton == kFolderRightButton)
            PopupMenu(popFoles);
    });
    // The index is captured by value, because the handler runs long after the loop variable is
    // gone: 0 stands for the names on the clipboard, 1 for the rest.
    for (int i = 0; i < int(popFilesChecked.size()); ++i)
        Events::Connect(popFilesChecked[i], &QAction::triggered, this, [this, i] { popFilesChecked_Click(i); });
}

// Switches between searching the active drawing and searching a folder. Turning the mode off
// empties the list and counts the active drawing's objects anew.
void frmFindSW::chkFindFiles_Click()
{
    const bool bOn = chkFindFiles->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkSubFolders, txtFolder, txtMaskFileName, cmdFolderUpdate, cmdFolder})
        w->setEnabled(bOn);
    const QColor back = Colors::Color(bOn ? Colors::vbWindowBackground : Colors::vbButtonFace);
    SetBackColor(txtFolder, back);
    SetBackColor(txtMaskFileName, back);
    // With the folder box empty, ListFolder only clears the list and zeroes the counters. If a
    // listing is still under way, the call asks it to stop, and the empty folder is then handled
    // after the pause.
    if (!bOn) {
        txtFolder->clear();
        txtMaskFileName->clear();
        ListFolder();
    }
    // Counts belong to the active drawing: a folder is searched on all
    // its drawings' sheets.
    QRadioButton* allSheets = optSheets[FindChoice::kAllSheets];
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted while the mode goes off. When the mode goes on it stays in force, so that checking
    // this button clears the other choices. Left with no choice, CountObjects falls back to the
    // first button.
    allSheets->setAutoExclusive(bOn);
    allSheets->setChecked(bOn);
    allSheets->setAutoExclusive(true);
    optSheets[FindChoice::kActiveSheet]->setEnabled(!bOn);
    optSheets[FindChoice::kListedSheets]->setEnabled(!bOn);
    lblAll->clear();
    lblCurr->clear();
    // The Tag property holds the caption without a count, so this wipes the numbers of the active
    // drawing from the visible kinds.
    for (QCheckBox* kind : chkFindIn)
        if (!kind->isHidden())
            kind->setText(kind->property("Tag").toString());
    if (!bOn)
        CountObjects();
}

void frmFindSW::txtFolder_Change()
{
    txtFolder->setToolTip(txtFolder->text());
    // No listing is started under a run, which works from the ticked rows of the list.
    if (mbRunning)
        return;
    // A listing under way is of a folder no longer meant.
    m_bListAgain = m_bListing;
    tmrFolderList->start();
}

// Reads the boxes, searches the folder, filters the rows and fills the list. It can be entered
// again from the events it lets run: a second call during the search only sets m_bListAgain, which
// stops the first one and has the list made anew.
void frmFindSW::ListFolder()
{
    tmrFolderList->stop();
    if (m_bListing) {
        m_bListAgain = true;
        return;
    }
    // Waiting events run before the boxes are read, so the text used is the latest. They may also
    // have started a run, which is why mbRunning is tested after them.
    QCoreApplication::processEvents();
    const std::optional<QString> sMask = FindFolder::NameMask(txtMaskFileName->text());
    const QString sFolder = txtFolder->text();
    txtFolder->setToolTip(sFolder);
    if (mbRunning)
        return;
    // The colour of the text shows whether the path exists. The old rows go before the search
    // starts, so an abandoned search leaves an empty list and not rows of another folder.
    SetForeColor(txtFolder, Colors::Color(Commun::PathExistsCode(sFolder)));
    lvFiles->ClearItems();
    if (sFolder.isEmpty()) {
        CheckCountersUpdate();
        return;
    }
    QList<ListRow> rows;
    WinAPI::SearchEnd end = WinAPI::SearchEnd::Complete;
    bool bCloseAsked = false;
    // Without a usable mask the search is skipped: rows stays empty and end stays Complete, so the
    // code below shows an empty list and clears the status. The block also bounds the guards,
    // which let go of the window, buttons and cursor at its end.
    if (sMask) {
        // The folder box, the filters and «Прерват&ь» stay usable; a run
        // waits for the list.
        const FolderCloseHeld held(this);
        const WidgetDisabledLock buttons(picButtons);
        const WidgetDisabledLock run(cmdStart[2]);
        const Commun::BusyCursor busy;
        m_bListing = true;
        m_bListAgain = false;
        // The stop flag and its button are shared with a run, so a press left over from earlier is
        // cleared before the search, and one made during it is cleared afterwards.
        mbStop = false;
        cmdStopToPDF->show();
        SetStatus(QStringLiteral("Поиск чертежей ..."));
        QElapsedTimer sinceEvents;
        WinAPI::SearchLimits limits;
        limits.nMaxFolders = mnMaxListFolders;
        // Asked by the search whether to give up. The timer is not valid at first, so the first
        // question already lets events run; later ones do so once 50 ms have passed. It restarts
        // after the events, so their own time is not counted. The three reasons to stop are the
        // stop button, a changed folder or filter, and a close of the window.
        limits.stopped = [&] {
            if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kFolderListEventsMs) {
                QCoreApplication::processEvents();
                sinceEvents.start();
            }
            return mbStop || m_bListAgain || held.Asked();
        };
        QStringList names;
        end = WinAPI::FindFilesToList(sFolder, QStringLiteral("*.SLDDRW"), &rows, true, chkSubFolders->isChecked(),
                                      *sMask, names, limits);
        cmdStopToPDF->hide();
        mbStop = false;
        m_bListing = false;
        bCloseAsked = held.Asked();
    }
    // Must come after the block above: while the guard lives it would swallow this close too.
    // Nothing of the window is touched afterwards.
    if (bCloseAsked) {
        close();
        return;
    }
    // The rows found belong to settings that no longer hold, so they are dropped. Going through
    // the timer rather than calling ListFolder directly waits for the typing to end and keeps the
    // calls from nesting.
    if (m_bListAgain) {
        // Changed while it listed: listed anew after the pause.
        m_bListAgain = false;
        SetStatus(QString());
        tmrFolderList->start();
        return;
    }
    {
        const WindowUpdateLock lock(lvFiles);
        const FindFolder::ClassBoxes boxes{chkAsse->isChecked(), chkWire->isChecked(), chkParts->isChecked(),
                                           chkPcb->isChecked(), chkOther->isChecked()};
        // The class boxes are read now, after the search, and a box clicked during it would have
        // led to the return above. So the rows and the boxes belong together.
        FindFolder::FilterRows(rows, chkLastIzme->checkState() == Qt::Checked, boxes);
        for (const ListRow& row : rows) {
            // A row the list does not take gives no item and is passed over. The counters below
            // are therefore taken from the list and not from rows.
            ListItem* item = lvFiles->Add(row.key, row.text, row.smallIcon);
            if (!item)
                continue;
            item->SetChecked(row.checked);
            item->SetToolTipText(row.toolTip);
        }
        lvFiles->SetSelectedItem(lvFiles->Item(1));
    }
    // A list cut short is said to be so, since a run over it would miss drawings: either the limit
    // on folders was reached, or the user stopped the search.
    SetStatus(end == WinAPI::SearchEnd::Bounded
                  ? QStringLiteral("Список неполный: просмотрено папок — %1").arg(mnMaxListFolders)
              : end == WinAPI::SearchEnd::Stopped ? QStringLiteral("Поиск чертежей прерван: список неполный")
                                                  : QString());
    const int nChecked = CheckedFilesCount();
    chkCheckAll->setText(FindFolder::CheckAllCaption(nChecked, lvFiles->ItemCount()));
    chkCheckAll->setCheckState(Qt::Checked);
    lblPdfCount->setText(FindFolder::CounterText(0, nChecked));
    lblPrintCount->setText(FindFolder::CounterText(0, nChecked));
}

void frmFindSW::cmdFolder_Click()
{
    // Listing at once also stops the timer that the new text may have started, so the folder is
    // not listed twice.
    txtFolder->setText(WinAPI::BrowseForFolder(this, QStringLiteral("Выберите папку c чертежами")));
    ListFolder();
}

void frmFindSW::txtMaskFileName_KeyUp(int keyCode)
{
    // The mask takes effect on Enter, not while it is typed.
    if (keyCode == kFolderEnterKey)
        ListFolder();
}

// Brings the check-all box, its caption and the two counters in line with the ticks. Code that
// changes ticks in bulk calls it once at the end.
void frmFindSW::CheckCountersUpdate()
{
    const int nChecked = CheckedFilesCount();
    const int nTotal = lvFiles->ItemCount();
    // The value is 0 for a clear box, 1 for a ticked one and 2 for the grey one, which the user
    // cannot set by clicking.
    const int nValue = FindFolder::CheckAllValue(nChecked, nTotal);
    chkCheckAll->setCheckState(nValue == 2 ? Qt::PartiallyChecked : nValue == 1 ? Qt::Checked : Qt::Unchecked);
    chkCheckAll->setText(FindFolder::CheckAllCaption(nChecked, nTotal));
    // During a run the counters count what it made of the drawings it took.
    if (mbRunning)
        return;
    lblPrintCount->setText(FindFolder::CounterText(0, nChecked));
    lblPdfCount->setText(FindFolder::CounterText(0, nChecked));
}

void frmFindSW::lvFiles_ItemCheck()
{
    CheckCountersUpdate();
}

void frmFindSW::chkCheckAll_Click()
{
    // The box has already moved to its new state when this runs: from grey or clear it goes to
    // ticked, from ticked to clear. Grey is a state that CheckCountersUpdate sets for a mixed
    // list, so it must leave the rows' ticks alone.
    const Qt::CheckState state = chkCheckAll->checkState();
    if (state == Qt::PartiallyChecked)
        return;
    for (int i = 1; i <= lvFiles->ItemCount(); ++i)
        lvFiles->Item(i)->SetChecked(state == Qt::Checked);
    CheckCountersUpdate();
}

int frmFindSW::CheckedFilesCount() const
{
    int nChecked = 0;
    // Rows are numbered from 1, so the last one is ItemCount itself.
    for (int i = 1; i <= lvFiles->ItemCount(); ++i)
        nChecked += lvFiles->Item(i)->Checked() ? 1 : 0;
    return nChecked;
}

void frmFindSW::popFilesChecked_Click(int index)
{
    const QStringList words = FindFolder::ClipboardWords(Commun::ClipboardGetText());
    for (int i = 1; i <= lvFiles->ItemCount(); ++i) {
        ListItem* item = lvFiles->Item(i);
        // Sets each row either way, so earlier ticks are lost. With index 0 a named row gives true
        // == true and is ticked; with index 1 it gives true == false and is cleared, while an
        // unnamed one gives false == false and is ticked.
        item->SetChecked(FindFolder::NamedOnClipboard(item->Text(), words) == (index == 0));
    }
    CheckCountersUpdate();
}

void frmFindSW::lvFiles_DblClick()
{
    ListItem* item = lvFiles->SelectedItem();
    if (!item)
        return;
    // Where the path is kept depends on the row's picture: under the plain drawing picture it is
    // the key, under another it is taken from the tag. A row whose file is not there does nothing.
    const QString sPath = item->SmallIcon() == QStringLiteral("SLDDRW") ? item->Key() : item->Tag();
    if (Commun::FileExists(sPath))
        Commun::OpenWithDesktop(sPath);
}
