// The tool windows' shared frame: standard menus and their commands.
#include "ui/ToolWindow.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "app/Globals.h"
#include "app/Twips.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/UserManual.h"
#include "cad/clsTovrin.h"
#include "ui/launcher/frmAbout.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/MenuItems.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/ToolWindowFrame.h"

// m_form stays null here; a window made this way must set it before it calls FixClientSize.
ToolWindow::ToolWindow(QWidget* parent) : QMainWindow(parent) {}

ToolWindow::ToolWindow(QWidget* parent, const QString& sName, const QString& sTitle, Qt::WindowFlags extra)
    : QMainWindow(parent)
{
    m_form = FrameToolWindow(*this, sName, sTitle, extra);
}

// Menus and items stand in the order they are added, so the order of the calls below is the
// layout. Call it once for a window: a second call would add another set and point the members at
// the new items.
void ToolWindow::AddMenuBar(const MenuBar& bar)
{
    using MenuItems::Item;
    using MenuItems::Menu;
    using MenuItems::Separator;
    // An empty std::function throws when called, so a hook the window left unset is skipped.
    const auto add = [](const auto& items, auto* where) {
        if (items)
            items(where);
    };
    QMenuBar* menus = menuBar();
    mnuFile = Menu(menus, "mnuFile", QStringLiteral("&Файл"));
    add(bar.fileItems, mnuFile);
    mnuFileExit = Item(mnuFile, bar.exitName, bar.sExit);
    Events::Connect(mnuFileExit, &QAction::triggered, this, &ToolWindow::mnuFileExit_Click);
    // Without this menu mnuView and mnuViewWtop stay null, so code that uses them must test first,
    // as mnuHelpAbout_Click does.
    if (!bar.bNoView) {
        mnuView = Menu(menus, "mnuView", QStringLiteral("&Вид"));
        add(bar.viewItems, mnuView);
        mnuViewWtop = Item(mnuView, "mnuViewWtop", bar.sOnTop, QKeySequence(Qt::CTRL | Qt::Key_W));
        mnuViewWtop->setCheckable(true);
        // The item goes straight to ApplyOnTop, not through mnuViewWtop_Click. ApplyOnTop is
        // virtual, so a window's override of it is what runs.
        Events::Connect(mnuViewWtop, &QAction::triggered, this, &ToolWindow::ApplyOnTop);
        add(bar.viewItemsAfter, mnuView);
    }
    add(bar.menus, menus);
    mnuSett = Menu(menus, "mnuSett", bar.sSettings);
    add(bar.settItems, mnuSett);
    mnuSettOpt = Item(mnuSett, "mnuSettOpt", bar.sOptions, QKeySequence(Qt::CTRL | Qt::Key_O));
    Events::Connect(mnuSettOpt, &QAction::triggered, this, &ToolWindow::mnuSettOpt_Click);
    add(bar.settItemsAfter, mnuSett);
    add(bar.menusBeforeHelp, menus);
    mnuHelp = Menu(menus, "mnuHelp", QStringLiteral("&?"));
    mnuHelpManual = Item(mnuHelp, "mnuHelpManual", bar.sManual, QKeySequence(Qt::Key_F1));
    Events::Connect(mnuHelpManual, &QAction::triggered, this, &ToolWindow::mnuHelpManual_Click);
    mnuHelpSepa = Separator(mnuHelp, "mnuHelpSepa");
    mnuHelpAbout = Item(mnuHelp, "mnuHelpAbout", bar.sAbout, QKeySequence(Qt::CTRL | Qt::Key_A));
    Events::Connect(mnuHelpAbout, &QAction::triggered, this, &ToolWindow::mnuHelpAbout_Click);
}

QAction* ToolWindow::AddRefreshItem(QMenu* view, const char* name, QAction** sepa)
{
    QAction* separator = MenuItems::Separator(view, "mnuViewSepa");
    if (sepa)
        *sepa = separator;
    return MenuItems::Item(view, name, QStringLiteral("&Обновить"), QKeySequence(Qt::Key_F5));
}

void ToolWindow::AddToolSwitches(std::optional<ToolMenus::Tool> self, const char* miscCaption, QWidget* where)
{
    if (!where)
        where = menuBar();
    using ToolMenus::Tool;
    const std::pair<QAction**, Tool> all[] = {
        {&mnuProj, Tool::Proj}, {&mnuFrame, Tool::Frame}, {&mnuTitle, Tool::Title}, {&mnuSpec, Tool::Spec},
        {&mnuTT, Tool::TT},     {&mnuScale, Tool::Scale}, {&mnuFind, Tool::Find},   {&mnuMisc, Tool::Misc},
    };
    // An empty self differs from every tool, so all eight switches are added; with Tool::Find
    // seven are, and mnuFind stays null. A null caption makes AddSwitches take the one in its
    // table.
    for (const auto& [item, tool] : all)
        if (tool != self)
            ToolMenus::AddSwitches(where, this, {{item, tool, tool == Tool::Misc ? miscCaption : nullptr}});
}

void ToolWindow::AddExports(const QString& sPdfCaption, StatusSink* panel)
{
    ToolMenus::AddExportMenus(menuBar(), sPdfCaption, panel, mnuCreateMCAD, mnuSTEP, mnuDWG, mnuDXF, mnuJPG, mnuPDF);
}

StatusBar* ToolWindow::AddStatusBar(QWidget* parent)
{
    sbStatus = new StatusBar(parent);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    sbStatus->AddPanel(QStringLiteral("status"));
    return sbStatus;
}

void ToolWindow::FixClientSize(double dWidth, double dHeight)
{
    m_form->setFixedSize(Twips::ToPixels(dWidth), Twips::ToPixels(dHeight));
    // Only the menu bar and m_form are counted in the height, so a status bar has to lie inside
    // m_form to fit. The menu bar's hint depends on its items: fill the menus before fixing the
    // size.
    setFixedSize(m_form->width(), menuBar()->sizeHint().height() + m_form->height());
}

void ToolWindow::CentreOnScreen()
{
    // Works from the present size, so fix the size first. On a free area of 1920 by 1040 from the
    // origin the centre is (959, 519), and a window of 600 by 400 goes to (659, 319).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

namespace {

// How often a close waiting for the load or the command looks again.
constexpr int kCloseWaitMs = 50;

} // namespace

bool ToolWindow::CloseWaits() const
{
    return IsLoading() || (oTovrin && oTovrin->CommandRunning());
}

bool ToolWindow::event(QEvent* event)
{
    // A close() called by the program is not spontaneous and passes at once; one from the window
    // system is held back, and only while CloseWaits says so.
    if (event->type() != QEvent::Close || !event->spontaneous() || !CloseWaits())
        return QMainWindow::event(event);
    event->ignore();
    // Further clicks on the cross while a close is waiting are ignored without a new timer, so one
    // chain of timers runs at a time.
    if (!m_bCloseWaiting) {
        m_bCloseWaiting = true;
        QTimer::singleShot(kCloseWaitMs, this, &ToolWindow::CloseWhenFree);
    }
    return true;
}

void ToolWindow::CloseWhenFree()
{
    if (CloseWaits()) {
        QTimer::singleShot(kCloseWaitMs, this, &ToolWindow::CloseWhenFree);
        return;
    }
    // Cleared before closing: if the window refuses to close, a later attempt can wait again. The
    // event close() sends is not spontaneous, so event() lets it through.
    m_bCloseWaiting = false;
    close();
}

void ToolWindow::mnuFileExit_Click()
{
    Forms::Unload(this);
}

void ToolWindow::mnuViewWtop_Click()
{
    ApplyOnTop();
}

void ToolWindow::ApplyOnTop()
{
    Commun::TopMostMenu(this, mnuView, mnuViewWtop, IsLoading(), OnTopButton());
}

void ToolWindow::mnuSettOpt_Click()
{
    Commun::ShowOwnedForm(QStringLiteral("frmOptions"), this);
}

void ToolWindow::mnuHelpManual_Click()
{
    Commun::OpenUserManual();
}

void ToolWindow::mnuHelpAbout_Click()
{
    frmAbout::ShowOver(this, mnuViewWtop && mnuViewWtop->isChecked());
}
