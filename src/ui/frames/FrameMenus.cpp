// The frame window's menus and its smaller commands: exit, layers, the
// drafting standard, the two check boxes.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmAbout.h"
#include "ui/widgets/ControlEvents.h"

// Buttons and menu items share their handlers, so a sheet command runs the same way from either;
// CommandsEnabled therefore has to switch both.
void frmFrame::ConnectCommands()
{
    const std::pair<QPushButton*, void (frmFrame::*)()> buttons[] = {
        {cmdInsert, &frmFrame::cmdInsert_Click},
        {cmdAdd, &frmFrame::cmdAdd_Click},
        {cmdDel, &frmFrame::cmdDel_Click},
        {cmdExit, &frmFrame::cmdExit_Click},
        {cmdLayersDelete, &frmFrame::cmdLayersDelete_Click},
        {cmdLoadDrafStd, &frmFrame::cmdLoadDrafStd_Click},
    };
    for (const auto& [button, handler] : buttons)
        Events::Connect(button, &QPushButton::clicked, this, handler);
    const std::pair<QAction*, void (frmFrame::*)()> items[] = {
        {mnuFileInsert, &frmFrame::cmdInsert_Click},
        {mnuFileAdd, &frmFrame::cmdAdd_Click},
        {mnuFileDelete, &frmFrame::cmdDel_Click},
        {mnuViewRefresh, &frmFrame::mnuViewRefresh_Click},
    };
    for (const auto& [item, handler] : items)
        Events::Connect(item, &QAction::triggered, this, handler);
    Events::OnClick(chkSaveFile, [this] { chkSaveFile_Click(); });
    Events::OnClick(chkUpdateAllFormats, [this] { chkUpdateAllFormats_Click(); });
}

void frmFrame::cmdExit_Click()
{
    Forms::Unload(this);
}

void frmFrame::ShowLayersCount(int nLayers)
{
    // The caption is rebuilt from the Tag property, which holds it without a number; appending to
    // the shown text would pile up counts. With 3 layers " (3)" follows the Tag text, and at 0 the
    // button is disabled.
    cmdLayersDelete->setEnabled(nLayers > 0);
    cmdLayersDelete->setText(cmdLayersDelete->property("Tag").toString() + QStringLiteral(" (")
                             + QString::number(nLayers) + u')');
}

void frmFrame::cmdLayersDelete_Click()
{
    if (!oTovrin)
        return;
    const Commun::BusyCursor cursor;
    // The returned count goes straight to the button, so a result of 0 disables it.
    ShowLayersCount(oTovrin->LayersCount(true));
}

QString frmFrame::DrafStdTip() const
{
    return oTovrin ? oTovrin->FullFileNameByFullDirName(cfgDrafStdFolder, oTovrin->CONST_WITH_DRAF_STD_FOLDER(), false)
                   : QString();
}

void frmFrame::cmdLoadDrafStd_Click()
{
    if (oTovrin)
        oTovrin->LoadDrafStd(cfgDrafStdFolder, false);
}

// Keeps the setting in step with the user's tick; SaveStep reads the box itself, not
// cfgSaveFileFR.
void frmFrame::chkSaveFile_Click()
{
    // The set-up ticks the box from the setting before the window shows.
    if (!isVisible())
        return;
    cfgSaveFileFR = chkSaveFile->isChecked();
    Settings::SaveFlag(QStringLiteral("SaveFileFR"), cfgSaveFileFR);
}

// Bold type marks the ticked state, in which cmdInsert_Click passes an empty format name for an
// open drawing.
void frmFrame::chkUpdateAllFormats_Click()
{
    QFont font = chkUpdateAllFormats->font();
    font.setBold(chkUpdateAllFormats->isChecked());
    chkUpdateAllFormats->setFont(font);
}

void frmFrame::ApplyOnTop()
{
    // Raised for the whole base call and put back on every way out, to the value it had before.
    const QScopedValueRollback<bool> keep(m_bOnTopChanging, true);
    ToolWindow::ApplyOnTop();
}

void frmFrame::mnuViewRefresh_Click()
{
    // The attribute record is emptied before the window is set up and the sheet read again.
    if (oAttDoc)
        oAttDoc->Clear();
    Form_Load();
    Form_Activate();
}

void frmFrame::mnuSettOpt_Click()
{
    // Null when the loaded form is not a QDialog; the sheet is then not read again below.
    auto* options = qobject_cast<QDialog*>(Forms::Load(QStringLiteral("frmOptions")));
    {
        const QScopedValueRollback<bool> keep(m_bOnTopChanging, true);
        Commun::ShowOwnedForm(options, this);
    }
    // The tip is built from cfgDrafStdFolder, so it is renewed once the options window has been
    // shown.
    cmdLoadDrafStd->setToolTip(DrafStdTip());
    // Active again after a window of the program.
    if (options)
        Form_Activate();
}

void frmFrame::mnuHelpAbout_Click()
{
    {
        // The inner block destroys the dialog before the sheet is read again; exec returns only
        // when it is closed.
        frmAbout about(this);
        about.exec();
    }
    Form_Activate();
}
