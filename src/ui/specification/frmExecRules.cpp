// The execute dialog's rules: its load, the check boxes with their stored
// settings, the output kinds, the first-sheet list and the two buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/specification/ExecOptions.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/AttrCatalog.h"
#include "attributes/clsAttDoc.h"
#include "ui/specification/frmExec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// These two words are what cmdBtn_Click stores as the output kind and what Form_Load compares the
// stored text with. A stored text that is neither makes Form_Load select no option by itself.
const QString sEdit = QStringLiteral("Edit");
const QString sPrint = QStringLiteral("Print");
// The letter shown in lblVarSp is also the state VarSpPictureShow reads, so both the writing and
// the comparing go through these constants.
const QString sLetterA = QStringLiteral("А");
const QString sLetterB = QStringLiteral("Б");

// The text form of a tick kept in the "Tag" of chkBox(10); chkBox_Click later compares it with
// "1".
QString FlagText(bool bOn)
{
    return bOn ? QStringLiteral("1") : QStringLiteral("0");
}

// With no document attributes at hand the answer is false, so their absence does not close the
// first-sheet list.
bool TitlePage()
{
    return oAttDoc && !oAttDoc->TitYes().isEmpty();
}

// Either flag takes the placement choice away: boxes 1 and 18 then stay disabled even while the
// Excel box is ticked.
bool ClientPlacesSpec()
{
    return bClientDalvo || bClientSorvek;
}

// An option button of an exclusive group can only be cleared with the
// group's rule lifted for the moment.
void Deselect(QRadioButton* option)
{
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

void frmExec::ExecOptionsLoad()
{
    ExecOptions::Load();
}

void frmExec::Form_Load()
{
    // While mbLoad is up, the handlers set off by the setChecked calls below still bring the
    // dependent controls in line, but chkBox_Click returns before it saves any setting.
    FlagGuard loading(mbLoad);
    setWindowTitle(Commun::CaptionWithVersion(QStringLiteral("Выполнить")));
    Commun::AttrCatalogInit();
    ExecOptionsLoad();

    chkBox[10]->setChecked(bAsseSaveAfterUpdate);
    // The Tag remembers the stored wish to save the assembly. It has to be set before chkBox(6)
    // changes, because that box's rule takes the tick of chkBox(10) from it.
    chkBox[10]->setProperty("Tag", FlagText(chkBox[10]->isChecked()));
    chkBox[2]->setChecked(bNaimToPartNumber);
    chkBox[6]->setChecked(bPlaceAsInSpec);
    chkBox[6]->setEnabled(true);
    chkBox[5]->setChecked(bRenameOccurences);
    chkBox[5]->setEnabled(false);
    chkBox[11]->setChecked(bCompUpdate);
    chkBox[7]->setChecked(bPoziUpdate);
    chkBox[20]->setEnabled(false);
    chkBox[20]->setChecked(false);
    chkBox[8]->setChecked(bTableUpdate);
    chkBox[19]->setChecked(bBaseViewNamesUpdate);
    chkBox[0]->setChecked(bGetSpecification);

    if (sSpecificationFor == sEdit)
        optAct[0]->setChecked(true);
    if (sSpecificationFor == sPrint)
        optAct[1]->setChecked(true);
    FirstPageNumberEnabled();

    for (QWidget* w :
         std::initializer_list<QWidget*>{lblVarSp, optAct[0], optAct[1], lblFirstPageNumber, cboFirstPageNumber})
        w->setEnabled(bGetSpecification);

    // Emptied first, so that loading again does not double the numbers 1 to 8.
    cboFirstPageNumber->clear();
    for (int n = 1; n <= 8; ++n)
        cboFirstPageNumber->addItem(QString::number(n));
    cboFirstPageNumber->setCurrentIndex(0);
    cboFirstPageNumber->setEnabled(!TitlePage());

    const bool bPlacement = bGetSpecification && !ClientPlacesSpec();
    chkBox[1]->setEnabled(bPlacement);
    chkBox[1]->setChecked(cfgReadSpecOstrelDoc);
    chkBox[18]->setEnabled(bPlacement);
    chkBox[18]->setChecked(cfgSpecByDrawing);

    // CreateControls sets the four pictures side by side, 420 twips apart; here they are stacked
    // on the first, so whichever one shows stands in the same place.
    for (int i = 1; i < 4; ++i)
        Twips::Move(picVarSp[i], Twips::Left(picVarSp[0]), Twips::Top(picVarSp[0]), Twips::Width(picVarSp[0]),
                    Twips::Height(picVarSp[0]));
    // Example: "1" gives the second letter, hides pictures 0 and 2 for good and leaves 1 and 3 to
    // take turns. A value other than "0" and "1" sets no letter and hides nothing.
    const bool bFormB = cfgVariantSpec == QLatin1String("1");
    if (bFormB || cfgVariantSpec == QLatin1String("0")) {
        lblVarSp->setText(bFormB ? sLetterB : sLetterA);
        picVarSp[bFormB ? 0 : 1]->hide();
        picVarSp[bFormB ? 2 : 3]->hide();
        VarSpPictureShow();
    }
}

void frmExec::VarSpPictureShow()
{
    const bool bTicked = chkBox[0]->isChecked();
    // A label without either letter matches neither branch, and the pictures stay as they are.
    if (lblVarSp->text() == sLetterA) {
        picVarSp[0]->setVisible(bTicked);
        picVarSp[2]->setVisible(!bTicked);
    } else if (lblVarSp->text() == sLetterB) {
        picVarSp[1]->setVisible(bTicked);
        picVarSp[3]->setVisible(!bTicked);
    }
}

void frmExec::chkBox_Click(int Index)
{
    // The setChecked on chkBox(10) further down comes back into this method. Without this return
    // the forced state would be saved and would overwrite the Tag it was worked out from.
    if (mbChkBoxGuard)
        return;
    const bool bExcel = chkBox[0]->isChecked();
    // Clearing the Excel box clears both output kinds. Ticking it again finds neither selected and
    // falls back to the first, even if the second was selected before.
    if (!bExcel) {
        Deselect(optAct[0]);
        Deselect(optAct[1]);
    } else if (!optAct[1]->isChecked()) {
        optAct[0]->setChecked(true);
    }
    lblVarSp->setEnabled(bExcel);
    VarSpPictureShow();
    optAct[0]->setEnabled(bExcel);
    optAct[1]->setEnabled(bExcel);
    FirstPageNumberEnabled();
    chkBox[1]->setEnabled(bExcel && !ClientPlacesSpec());
    chkBox[18]->setEnabled(bExcel && !ClientPlacesSpec());

    if (Index == 6) {
        QCheckBox* save = chkBox[10];
        // Saving makes sense only with box 6 or 11 ticked. Example: Tag "1", both clear: the save
        // box is disabled and unticked while the Tag stays "1", so ticking box 6 brings the tick
        // back.
        save->setEnabled(chkBox[6]->isChecked() || chkBox[11]->isChecked());
        mbChkBoxGuard = true;
        save->setChecked(save->isEnabled() && save->property("Tag").toString() == QLatin1String("1"));
        bAsseSaveAfterUpdate = save->isChecked();
    }
    if (mbLoad) {
        // The guard has to come down on this way out too, or every later click would be ignored.
        mbChkBoxGuard = false;
        return;
    }

    const bool bTicked = chkBox[Index]->isChecked();
    switch (Index) {
    case 1:
        cfgReadSpecOstrelDoc = bTicked;
        Settings::SaveFlag(QStringLiteral("ReadSpecOstrelDoc"), bTicked);
        // The two placements exclude each other. Clearing the other box runs its own case, which
        // stores its false; both may be clear at once.
        if (bTicked)
            chkBox[18]->setChecked(false);
        break;
    case 18:
        cfgSpecByDrawing = bTicked;
        Settings::SaveFlag(QStringLiteral("SpecByDrawing"), bTicked);
        if (bTicked)
            chkBox[1]->setChecked(false);
        break;
    case 6:
        bPlaceAsInSpec = bTicked;
        Settings::SaveFlag(QStringLiteral("PlaceAsInSpec"), bTicked);
        break;
    case 10:
        bAsseSaveAfterUpdate = bTicked;
        // Changes made under the guard never get here, so the Tag follows just the changes that
        // did not come from the rule of box 6.
        chkBox[10]->setProperty("Tag", FlagText(bTicked));
        Settings::SaveFlag(QStringLiteral("AsseSaveAfterUpdate"), bTicked);
        break;
    case 7:
        bPoziUpdate = bTicked;
        Settings::SaveFlag(QStringLiteral("PoziUpdate"), bTicked);
        break;
    default: break;
    }
    mbChkBoxGuard = false;
}

void frmExec::optAct_Click(int Index)
{
    // Deselect reports options that became clear as well; without this test, clearing the Excel
    // box could tick it again.
    if (optAct[Index]->isChecked())
        chkBox[0]->setChecked(true);
    FirstPageNumberEnabled();
    // A picture that cannot take the focus (hidden, or the dialog not yet
    // shown) is passed over.
    picVarSp[0]->setFocus();
    picVarSp[1]->setFocus();
}

void frmExec::FirstPageNumberEnabled()
{
    const bool bOn = chkBox[0]->isChecked() && optAct[1]->isChecked() && !TitlePage();
    lblFirstPageNumber->setEnabled(bOn);
    cboFirstPageNumber->setEnabled(bOn);
    SetBackColor(cboFirstPageNumber, Colors::Color(bOn ? Colors::vbWindowBackground : Colors::vbButtonFace));
}

void frmExec::cmdBtn_Click(int Index)
{
    bGetSpecification = chkBox[0]->isChecked();
    Settings::SaveFlag(QStringLiteral("GetSpecification"), bGetSpecification);
    // With neither kind selected an empty text is stored.
    sSpecificationFor = optAct[0]->isChecked() ? sEdit : optAct[1]->isChecked() ? sPrint : QString();
    Settings::SaveSetting(QStringLiteral("SpecificationFor"), sSpecificationFor);
    const qint32 nFirstPageNumber = cboFirstPageNumber->currentText().toInt();
    cfgReadSpecOstrelDoc = chkBox[1]->isChecked();
    Settings::SaveFlag(QStringLiteral("ReadSpecOstrelDoc"), cfgReadSpecOstrelDoc);
    cfgSpecByDrawing = chkBox[18]->isChecked();
    Settings::SaveFlag(QStringLiteral("SpecByDrawing"), cfgSpecByDrawing);

    if (Index == 0) {
        hide();
        // Pending events are handled before the signal, so the hiding and the owner's return can
        // reach the screen before the execution occupies the thread.
        QCoreApplication::processEvents();
        if (QWidget* owner = parentWidget()) {
            owner->show();
            owner->raise();
            owner->activateWindow();
        }
        QCoreApplication::processEvents();
        emit Execute(nFirstPageNumber);
    }
    // Unloading comes last, after the signal has returned.
    Forms::Unload(this);
}
