/*
 * Handles the firm field and the supplier and technologist combos with their check boxes. Each
 * combo keeps its last stored value in the "Tag" property; ComboBoldIfChanged shows a departure
 * from it in bold, and SuppTechToDB moves it on after a successful store. SuppTechEnabled decides
 * whether the combos accept input at all.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/SettingsStore.h"
#include "app/TextHelpers.h"
#include "attributes/TitleFieldRules.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

// Fills the arguments that carry no value to store: the supplier combo sends its text fifth and
// this mark sixth, the technologist combo the other way round.
const QString kNotThis = QStringLiteral("•");

} // namespace

void frmTitle1::txtFirm_Change()
{
    const QString sFirm = Commun::SingleLine(FieldText(txtFirm));
    SetForeColor(txtFirm, Colors::Color(TitleFields::ItemIsExist(arrFirms, sFirm) ? kBlack : kBlue));
    // Compared with its first value in the default-text mode too.
    Commun::FieldBackColor(txtFirm, oAttDoc ? oAttDoc->aFirmFirst() : QString(), false);
}

void frmTitle1::chkSupp_Click()
{
    cboSupp->setVisible(chkSupp->isChecked());
    // Visibility follows the box at all times, but the setting is saved only outside activation
    // and loading, so ticks set by those steps do not replace the saved choice.
    if (!bActivating && !bLoading)
        Settings::SaveFlag(QStringLiteral("SuppVisible"), chkSupp->isChecked());
}

void frmTitle1::chkTech_Click()
{
    cboTech->setVisible(chkTech->isChecked());
    if (!bActivating && !bLoading)
        Settings::SaveFlag(QStringLiteral("TechVisible"), chkTech->isChecked());
}

void frmTitle1::ComboBoldIfChanged(QComboBox* combo)
{
    // A combo without a Tag compares with an empty string, so any text in it shows bold.
    SetBold(combo, combo->currentText() != combo->property("Tag").toString());
}

bool frmTitle1::SuppTechToDB(QCheckBox* chk, QComboBox* combo)
{
    // Taken before ComboFillFromList refills the combo, so that the entry can be looked up in the
    // fresh list and put back.
    const QString sItem = Commun::SingleLine(FieldText(combo));
    const QString sBase = Commun::ObozSplit(txtOboz->text());
    const bool bSupp = combo == cboSupp;
    bool bStored = false;
    QStringList arrList;
    if (oHalvin) {
        const QString sValue = combo->currentText();
        bStored = oHalvin->SectCodeSuppTechToDB(sBase, kNotThis, kNotThis, kNotThis, bSupp ? sValue : kNotThis,
                                                bSupp ? kNotThis : sValue);
        // Read again after the write, so that the list and the shared array reflect the table as
        // it now stands.
        arrList = oHalvin->ExtractFromField(QStringLiteral("PRODUCTS"),
                                            bSupp ? QStringLiteral("PROD_SUPP") : QStringLiteral("PROD_TECH"));
        (bSupp ? arrProdSupp : arrProdTech) = arrList;
    }
    ComboFillFromList(combo, arrList);
    if (TitleFields::ItemIsExist(arrList, sItem)) {
        combo->setEditText(sItem);
        chk->setText(sItem);
    } else {
        chk->setText(chk->toolTip());
    }
    // The Tag moves only when the store succeeded; otherwise the text stays bold as unsaved.
    if (bStored) {
        combo->setProperty("Tag", combo->currentText());
        ComboBoldIfChanged(combo);
    } else {
        SetBold(combo, true);
    }
    return bStored;
}

void frmTitle1::SuppTechEnabled(QWidget* nameField)
{
    const bool bEnabled =
        TitleFields::SuppTechEnabled(bClientSorvek, Settings::GetSetting(QStringLiteral("SuppTechLogins")), sUserName,
                                     FieldText(nameField), arrWorkers);
    cboSupp->setEnabled(bEnabled);
    cboTech->setEnabled(bEnabled);
}
