// The load window's loading sequence, its option boxes, name source,
// configuration, executions-table box, settings and stay-on-top.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <exception>
#include <functional>

#include "app/ComboList.h"
#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/widgets/FormSwitch.h"
#include "cad/clsTovrin.h"
#include "specification/ExecutionsList.h"
#include "specification/OccuList.h"
#include "specification/ProjectOfFile.h"
#include "ui/specification/frmLoad.h"
#include "ui/widgets/ComboBoxList.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// A fixed list filled afresh, nothing chosen.
void FillFixedList(QComboBox* combo, const QStringList& entries)
{
    // Signals are blocked so that neither the clearing nor the new entries run the change
    // handlers.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
}

} // namespace

// Adding to the list can raise cboConfig_Click through the callback, so callers must have mbLoad
// or m_bConfigReentry set. sHandler only names the caller in the warning.
void frmLoad::ConfigurationsFill(const QString& sSetConfigName, const QString& sHandler)
{
    if (!oTovrin)
        return;
    // The listing traps nothing of its own: its failure is told once and the
    // combo keeps what it holds.
    try {
        ComboBoxList list(cboConfig, [this] { cboConfig_Click(); });
        int nCompCount = 0;
        oTovrin->GetConfiguratiosNames(list, false, sSetConfigName, nCompCount);
    } catch (const std::exception& e) {
        Commun::MsgWarn(sHandler + QStringLiteral(": ") + Commun::ErrorReason(e), vbOKOnly);
    }
}

// Runs at the first showing and again on refresh, so it has to reset whatever it builds up. mbLoad
// holds throughout, which lets the boxes be set from the settings without their handlers saving
// anything back.
void frmLoad::LoadSequence()
{
    FlagGuard loading(mbLoad);
    // Setting the title whole also removes the program version appended by an earlier run.
    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Загрузка")));

    lblIsp[0]->setText(u'&' + cfgProjIndexName + u':');
    const QString sWord = cfgProjIndexName.toLower();
    // The plural is made by adding "ы" to the setting's word, so "Индекс" gives "индексы"; a word
    // with another plural ending would read wrongly.
    chkCodeView->setText(QStringLiteral("Показывать ") + sWord + QStringLiteral("ы исполнений"));
    chkCodeView->setToolTip(QStringLiteral("Показывать ") + sWord
                            + QStringLiteral("ы в спецификации и в таблице исполнений"));
    lvVars->headerItem()->setText(ExecutionsList::ColCode, cfgProjIndexName);
    chkCodeView->setChecked(cfgViewCodes);
    chkShowMsg->setChecked(cfgShowMessage);

    // The picture list starts with an empty entry because that field may stay empty; the numbers
    // run from "00" to "09".
    QStringList numbers, pictures{QString()};
    for (int i = 0; i <= 9; ++i)
        numbers << QStringLiteral("0") + QString::number(i);
    for (int i = 1; i <= 20; ++i)
        pictures << QString::number(i);
    FillFixedList(cboVar[2], numbers);
    FillFixedList(cboVar[3], pictures);
    FillFixedList(cboLite, {QString(), QStringLiteral("И"), QStringLiteral("Э"), QStringLiteral("О"),
                            QStringLiteral("О1"), QStringLiteral("А"), QStringLiteral("Б")});
    lvVars->SetSmallIcons(&ilVar);

    chkFindAsseDraw->setChecked(cfgFindAsseDraw);
    chkFindPartDraw->setChecked(cfgFindPartDraw);
    chkReadSpOstrelDoc->setChecked(cfgReadSpecOstrelDoc);
    chkSpByDraw->setChecked(cfgSpecByDrawing);
    const bool bClient = bClientDalvo || bClientSorvek;
    // For these clients the two boxes are only disabled; their ticks still show what the settings
    // hold.
    chkReadSpOstrelDoc->setEnabled(!bClient);
    chkSpByDraw->setEnabled(!bClient);

    cmdCancel->setText(m_bLoadFromWinSpec ? QStringLiteral("Отм&ена") : QStringLiteral("В&ыход"));

    // Captions are numbered from 1 and entries from 0: a setting of "2" selects the third entry,
    // whose caption is number 3. A setting that is no number gives 0.
    optOccuNameSpecFrom->clear();
    for (int i = 1; i <= 3; ++i)
        optOccuNameSpecFrom->addItem(OccuList::NameSourceCaption(i));
    optOccuNameSpecFrom->setCurrentIndex(cfgOccuNameSpecFrom.toInt());
    // The three pictures share one place; optOccuNameSpecFrom_Click shows the one that fits the
    // choice.
    for (QLabel* img : {imgFromParam, imgFromCompName})
        Twips::SetLeft(img, Twips::Left(imgFromConfig));

    Commun::TopMostMenu(this, mnuView, mnuViewWtop, true);

    // The window is shown and painted before the documents are read, so the user does not wait in
    // front of nothing.
    QMainWindow::setVisible(true);
    Commun::BusyCursor busy;
    QApplication::processEvents();

    // A listing anew lets go of the assemblies the last one held.
    m_heldModels.clear();
    // Both flags are cleared first, or a refresh would keep the kind of document found last time.
    bActiveDrawDoc = false;
    bActiveAsseDoc = false;
    Table2D arrOne;
    if (oTovrin) {
        // The drawing is asked for first, and the assembly only when there is none, so at most one
        // of the flags is set.
        if (oTovrin->IsDrawDoc(nullptr)) {
            bActiveDrawDoc = true;
            ConfigurationsFill(QString(), QStringLiteral("Form_Load"));
        } else if (const std::optional<clsTovrin::ActiveAssembly> assembly = oTovrin->IsAsseDoc(nullptr)) {
            const QString& ffn = assembly->ffnAsseDoc;
            bActiveAsseDoc = true;
            // A single record for the active assembly. It is passed to AddListItem below, while
            // for a drawing cmdUpd_Click reads its own.
            arrOne = Table2D(VarFieldCount, 1);
            QString sDirProjects, sRelativePath;
            const QString sProj =
                CommonMCAD::SP_ProjectNameFromFullFileName(ffn, msDirProj, sDirProjects, sRelativePath);
            // The project's name also serves as the first value of the index.
            arrOne(VarProj, 0) = sProj;
            arrOne(VarCode, 0) = sProj;
            oTovrin->AddAssemblyData(arrOne, ffn, QString());
            ConfigurationsFill(QString(), QStringLiteral("Form_Load"));
        }
        setWindowTitle(windowTitle() + oTovrin->SWVersion(QString()));
    }
    // Re-reading works from a drawing, so the button is hidden for an assembly.
    cmdUpd->setVisible(!bActiveAsseDoc);

    // Waits until the flags are final, because AddListItem chooses the selected row by them.
    if (bActiveDrawDoc)
        cmdUpd_Click();
    else if (bActiveAsseDoc)
        AddListItem(arrOne);
    if (bActiveDrawDoc || bActiveAsseDoc) {
        lvVars->setFocus();
        if (ListItem* first = lvVars->Item(1))
            lvVars_ItemClick(first);
    }
    LoadEnabled(0);
}

void frmLoad::mnuViewRefresh_Click()
{
    LoadSequence();
}

void frmLoad::chkFindAsseDraw_Click()
{
    // While the window is loading, the box only shows the stored setting, so nothing is saved.
    if (mbLoad)
        return;
    cfgFindAsseDraw = chkFindAsseDraw->isChecked();
    Settings::SaveFlag(QStringLiteral("FindAsseDraw"), cfgFindAsseDraw);
}

void frmLoad::chkFindPartDraw_Click()
{
    if (mbLoad)
        return;
    cfgFindPartDraw = chkFindPartDraw->isChecked();
    Settings::SaveFlag(QStringLiteral("FindPartDraw"), cfgFindPartDraw);
}

void frmLoad::chkReadSpOstrelDoc_Click()
{
    if (mbLoad)
        return;
    cfgReadSpecOstrelDoc = chkReadSpOstrelDoc->isChecked();
    Settings::SaveFlag(QStringLiteral("ReadSpecOstrelDoc"), cfgReadSpecOstrelDoc);
    // The two readings exclude each other.
    if (cfgReadSpecOstrelDoc)
        chkSpByDraw->setChecked(false);
}

void frmLoad::chkSpByDraw_Click()
{
    if (mbLoad)
        return;
    cfgSpecByDrawing = chkSpByDraw->isChecked();
    Settings::SaveFlag(QStringLiteral("SpecByDrawing"), cfgSpecByDrawing);
    if (cfgSpecByDrawing)
        chkReadSpOstrelDoc->setChecked(false);
}

// The picture is changed before the mbLoad test, so it follows the choice during loading too,
// while the setting is saved only for the user's own pick.
void frmLoad::optOccuNameSpecFrom_Click()
{
    const int nIndex = optOccuNameSpecFrom->currentIndex();
    imgFromCompName->setVisible(nIndex == 0);
    imgFromConfig->setVisible(nIndex == 1);
    imgFromParam->setVisible(nIndex == 2);
    if (mbLoad)
        return;
    cfgOccuNameSpecFrom = QString::number(nIndex);
    Settings::SaveSetting(QStringLiteral("OccuNameSpecFrom"), cfgOccuNameSpecFrom);
}

// A pick refills the very list it was made in, and the refill can raise Click again. The first
// call sets the flag and starts the refill; the inner call finds it set, clears it and returns, so
// the listing does not start itself over.
void frmLoad::cboConfig_Click()
{
    if (mbLoad)
        return;
    if (m_bConfigReentry) {
        m_bConfigReentry = false;
        return;
    }
    m_bConfigReentry = true;
    const QString sName = cboConfig->currentText();
    Commun::BusyCursor busy;
    ConfigurationsFill(sName, QStringLiteral("cboConfig_Click"));
    // A listing that failed or found no assembly raised no Click: the next
    // pick is the user's again.
    m_bConfigReentry = false;
}

void frmLoad::chkTableProdsUpdate_Click()
{
    // Unticking the box below can bring control back here; this test ends that second call.
    if (!chkTableProdsUpdate->isChecked())
        return;
    {
        Commun::BusyCursor busy;
        QApplication::processEvents();
        // Taken from the list as it stands now, with the edits made in the fields.
        arrVar = GetArrayVar();
    }
    // The tick does not stay: the box works like a button and is ready for the next use.
    chkTableProdsUpdate->setChecked(false);
}

void frmLoad::cmdOptions_Click()
{
    Commun::ShowOwnedForm(QStringLiteral("frmOptions"), this);
    // The source of names may have been changed in the options, so the choice is set again; mbLoad
    // keeps the handler from saving what was just read.
    FlagGuard loading(mbLoad);
    optOccuNameSpecFrom->setCurrentIndex(cfgOccuNameSpecFrom.toInt());
}
