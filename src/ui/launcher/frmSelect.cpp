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
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "app/widgets/UserManual.h"
#include "app/widgets/WinAPIWindows.h"
#include "cad/clsTovrin.h"
#include "ui/LabelStatusSink.h"
#include "ui/ToolMenus.h"
#include "ui/launcher/frmAbout.h"
#include "ui/widgets/MenuItems.h"

frmSelect::frmSelect(QWidget* parent) : QMainWindow(parent)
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
    m_panel1 = std::make_unique<LabelStatusSink>(sbStatusPanel1);

    QMenuBar* bar = menuBar();
    mnuFile = MenuItems::Menu(bar, "mnuFile", QStringLiteral("&Файл"));
    mnuFileExit = MenuItems::Item(mnuFile, "mnuFileExit", QStringLiteral("&Выход   Alt+F4"));
    connect(mnuFileExit, &QAction::triggered, this, &frmSelect::mnuFileExit_Click);

    mnuSett = MenuItems::Menu(bar, "mnuSett", QStringLiteral("Н&астройка"));
    mnuSettOpt =
        MenuItems::Item(mnuSett, "mnuSettOpt", QStringLiteral("&Параметры..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuSettOpt, &QAction::triggered, this, &frmSelect::mnuSettOpt_Click);

    mnuHelp = MenuItems::Menu(bar, "mnuHelp", QStringLiteral("&?"));
    mnuHelpManual = MenuItems::Item(mnuHelp, "mnuHelpManual", QStringLiteral("&Руководство пользователя"),
                                    QKeySequence(Qt::Key_F1));
    connect(mnuHelpManual, &QAction::triggered, this, &frmSelect::mnuHelpManual_Click);
    mnuHelpSepa = MenuItems::Separator(mnuHelp, "mnuHelpSepa");
    mnuHelpAbout =
        MenuItems::Item(mnuHelp, "mnuHelpAbout", QStringLiteral("О &программе..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(mnuHelpAbout, &QAction::triggered, this, &frmSelect::mnuHelpAbout_Click);

    using ToolMenus::Tool;
    ToolMenus::AddSwitches(bar, this,
                           {{&mnuProj, Tool::Proj}, {&mnuFrame, Tool::Frame}, {&mnuTitle, Tool::Title},
                            {&mnuSpec, Tool::Spec}, {&mnuTT, Tool::TT}, {&mnuScale, Tool::Scale},
                            {&mnuFind, Tool::Find}, {&mnuMisc, Tool::Misc}});
    ToolMenus::AddExportMenus(bar, QStringLiteral("P&DF"), m_panel1.get(), mnuCreateMCAD, mnuSTEP, mnuDWG, mnuDXF,
                              mnuJPG, mnuPDF);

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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void frmSelect::mnuFileExit_Click()
{
    Forms::Unload(this);
}

void frmSelect::mnuSettOpt_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WinAPI::FormTopMost(this, false);
    QApplication::restoreOverrideCursor();
    Commun::ShowOwnedForm(QStringLiteral("frmOptions"), this);
    // On top afterwards, whatever the state before.
    WinAPI::FormTopMost(this, true);
}

void frmSelect::mnuHelpManual_Click()
{
    Commun::OpenUserManual();
}

void frmSelect::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.exec();
}
