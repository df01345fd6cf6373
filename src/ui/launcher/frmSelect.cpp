/*
 * Builds a fixed-size main window with a tool bar, a one-panel status bar and the menus added by
 * the inherited helpers. The bars are made first because Form_Load, called last in the
 * constructor, takes the window's size from them and then centres it. The slots open the options
 * and about windows from here.
 */
#include "ui/launcher/frmSelect.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "app/Globals.h"
#include "app/Twips.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/WinAPIWindows.h"
#include "cad/clsTovrin.h"
#include "ui/LabelStatusSink.h"
#include "ui/launcher/frmAbout.h"

frmSelect::frmSelect(QWidget* parent) : ToolWindow(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    tbSelect = addToolBar(QString());
    tbSelect->setObjectName(QStringLiteral("tbSelect"));
    tbSelect->setMovable(false);
    tbSelect->setFloatable(false);

    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatusPanel1 = new QLabel(sbStatus);
    sbStatus->addWidget(sbStatusPanel1, 1);
    setStatusBar(sbStatus);
    // The sink writes through the label, so it is made after it. m_panel1 owns the sink;
    // AddExports below gets a plain pointer.
    m_panel1 = std::make_unique<LabelStatusSink>(sbStatusPanel1);

    AddMenuBar({.sExit = QStringLiteral("&Выход   Alt+F4"), .bNoView = true});
    AddToolSwitches(std::nullopt);
    AddExports(QStringLiteral("P&DF"), m_panel1.get());

    Form_Load();
}

frmSelect::~frmSelect() = default;

void frmSelect::Form_Load()
{
    QString sCaption = QStringLiteral("Выбор");
    if (bHostTovrin && oTovrin)
        sCaption += oTovrin->SWVersion(QString());
    setWindowTitle(sCaption);

    // 8265 twips wide, or as wide as the menu bar in this platform's menu
    // font needs, so that every menu of the bar shows; the height is what the
    // bars need.
    setFixedSize(std::max(Twips::ToPixels(8265), menuBar()->sizeHint().width()), sizeHint().height());
    // Centring needs the final size: a window 551 pixels wide moves 275 pixels left of the centre
    // of the area that task bars leave free.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void frmSelect::mnuSettOpt_Click()
{
    // Override cursors stack up for the whole application, so this one is taken off before the
    // options form opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WinAPI::FormTopMost(this, false);
    QApplication::restoreOverrideCursor();
    Commun::ShowOwnedForm(QStringLiteral("frmOptions"), this);
    // On top afterwards, whatever the state before.
    WinAPI::FormTopMost(this, true);
}

void frmSelect::mnuHelpAbout_Click()
{
    frmAbout::ShowOver(this, false);
}
