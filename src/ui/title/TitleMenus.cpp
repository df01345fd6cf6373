#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/ProgramStart.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "cad/clsTovrin.h"
#include "ui/launcher/frmAbout.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/StatusBar.h"

void frmTitle1::BuildCommandMenus()
{
    Events::Connect(mnuRegistrar, &QAction::triggered, this, &frmTitle1::mnuRegistrar_Click);
    Events::Connect(mnuEco, &QAction::triggered, this, &frmTitle1::mnuEco_Click);
    Events::Connect(mnuSett, &QMenu::aboutToShow, this, &frmTitle1::mnuSett_Click);
    AddToolSwitches(ToolMenus::Tool::Title, "Ра&зное");
    AddExports(QStringLiteral("&PDF"), sbStatus->Panel(1));
}

void frmTitle1::mnuRegistrar_Click()
{
    // Designations are registered for drawings in the program's own formats.
    const std::optional<clsTovrin::SheetFormat> format = oTovrin ? oTovrin->FR_FormatIsExist(nullptr) : std::nullopt;
    if (!format || !format->sTemplateName.contains(QStringLiteral("ESKD")))
        return;
    if (!Commun::StartProgram(Commun::PathJoin(sAppPath, QStringLiteral("Registrar.exe"))))
        Commun::MsgWarn(QStringLiteral("Регистратор обозначений не доступен"), vbOKOnly);
}

void frmTitle1::mnuEco_Click()
{
    if (!Commun::StartProgram(Commun::PathJoin(sAppPath, QStringLiteral("eco.exe"))))
        Commun::MsgWarn(QStringLiteral("Генератор извещений не доступен"), vbOKOnly);
}

void frmTitle1::mnuSett_Click()
{
    // The field being edited loses the focus, and finishes its edit, before
    // any item of the menu runs.
    cmdExit->setFocus();
}

void frmTitle1::mnuSettOpt_Click()
{
    auto* options = qobject_cast<QDialog*>(Forms::Load(QStringLiteral("frmOptions")));
    Commun::ShowOwnedForm(options, this);
    // Back from a program window, this one is active again: the reading runs
    // unless the window's OK asked to keep the fields.
    if (options)
        Form_Activate();
}

void frmTitle1::mnuHelpAbout_Click()
{
    // The about window must not hide behind this one: on-top is lifted for
    // it, and stored again, through the on-top command itself.
    const bool bOnTop = mnuViewWtop->isChecked();
    if (bOnTop) {
        mnuViewWtop->setChecked(false);
        mnuViewWtop_Click();
    }
    frmAbout about(this);
    about.exec();
    if (bOnTop) {
        mnuViewWtop->setChecked(true);
        mnuViewWtop_Click();
    }
    // Active again: OK keeps the fields (the reading only clears its flag),
    // the close box reads the document again.
    Form_Activate();
}
