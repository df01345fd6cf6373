// The view commands of the specification window: the database-list view
// and the component view of the list, compact or detailed components, and
// automatic sorting.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/StartTovrinAdmins.h"
#include "app/specification/SpecWindowPlacement.h"
#include "app/widgets/WindowGuards.h"
#include "specification/OccuList.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

void ShowAndEnable(QWidget* w, bool bOn)
{
    w->setVisible(bOn);
    w->setEnabled(bOn);
}

} // namespace

void frmSpec::mnuViewEditData_Click()
{
    // trigger() flips a checkable action before its signal goes out, so a handler that reads
    // isChecked() sees the new state, and a call from code acts like a pick in the menu.
    mnuViewEditData->trigger();
}

void frmSpec::OnEditData()
{
    // mbDataEdit has to be set before DataEditSwitched runs, because DataEdit and ViewControls
    // choose the view by this flag and not by the menu's check mark.
    mbDataEdit = mnuViewEditData->isChecked();
    tbOccu->Button(QStringLiteral("dataedit"))->setChecked(mbDataEdit);
    DataEditSwitched();
}

void frmSpec::mnuViewEditNames_Click()
{
    mnuViewEditNames->trigger();
}

void frmSpec::OnEditNames()
{
    tbOccu->Button(QStringLiteral("dataedit"))->setChecked(mnuViewEditNames->isChecked());
    DataEditSwitched();
}

void frmSpec::DataEditSwitched()
{
    DataEdit();
    // The components as the window holds them, edits not yet executed
    // included, in their order as it stands; never read again from the CAD
    // documents. Filled after DataEdit's lock: the list's own lock taken
    // inside it would keep the list from ever drawing again.
    if (!mbDataEdit && tsVars->TabCount() > 0)
        FillingOccu(QString(), 0);
}

void frmSpec::mnuAsseAutoSort_Click()
{
    mnuAsseAutoSort->trigger();
}

void frmSpec::OnAutoSort()
{
    cfgAutosorting = mnuAsseAutoSort->isChecked();
    AutoSortChange(false);
}

// The control that was used holds the new value. For the button it is read here; on the menu's
// path OnAutoSort has already put it in cfgAutosorting. The setting is saved and shown before the
// early returns, so it is kept even when nothing is sorted.
void frmSpec::AutoSortChange(bool bButtonClick)
{
    if (bButtonClick)
        cfgAutosorting = tbOccu->Button(QStringLiteral("autosort"))->isChecked();
    Settings::SaveFlag(QStringLiteral("Autosorting"), cfgAutosorting);
    AutoSortShow();
    // Only the button switching sorting on re-sorts at once; the menu
    // leaves it to the next rebuild.
    if (mbDataEdit || mbLoad || !bButtonClick || !cfgAutosorting)
        return;
    const ListItem* selected = lvOccu->ItemCount() > 0 ? lvOccu->SelectedItem() : nullptr;
    if (!selected)
        return;
    FillingSpecAndOccu(true, selected->SubItem(2), false, true, 0);
}

void frmSpec::mnuViewOccuCond_Click()
{
    ViewOccuChoose(false);
}

void frmSpec::mnuViewOccuDeta_Click()
{
    ViewOccuChoose(true);
}

// The two menu items work as a pair with one of them checked, and picking the checked one again
// changes nothing. The chosen item is checked before the option button is set: should that run
// optViewOccu_Click, it finds the item already checked and does not call back into here.
void frmSpec::ViewOccuChoose(bool bDetail)
{
    QAction* chosen = bDetail ? mnuViewOccuDeta : mnuViewOccuCond;
    if (chosen->isChecked())
        return;
    chosen->setChecked(true);
    mbOccuDetail = bDetail;
    (bDetail ? mnuViewOccuCond : mnuViewOccuDeta)->setChecked(false);
    optViewOccu[bDetail ? 1 : 0]->setChecked(true);
    cmdApply[0]->setEnabled(bDetail);
    if (!bDetail)
        cmdApply[0]->setToolTip(QStringLiteral("Применить к текущей записи   F6"));
    FillingOccu(QString(), 0);
}

// Index 0 stands for compact components and 1 for detailed ones. The menu handler runs just when
// its item is not yet checked, which ends the round trip between button and menu. While mbLoad is
// set the index is not written back to the settings.
void frmSpec::optViewOccu_Click(int index)
{
    if (index == 1 && !mnuViewOccuDeta->isChecked())
        mnuViewOccuDeta_Click();
    else if (index == 0 && !mnuViewOccuCond->isChecked())
        mnuViewOccuCond_Click();
    if (!mbLoad)
        Settings::SaveSetting(QStringLiteral("ViewOccureces"), QString::number(index));
}

void frmSpec::DataEdit()
{
    // The lock is a local object and lasts to the end of the function, so it also spans
    // ViewControls.
    WindowUpdateLock lock(this);
    if (mbDataEdit) {
        for (QRadioButton* o : {optSbor, optDeta, optStan, optPrch, optMate})
            o->setEnabled(true);
        SectionButtonsOff();
        const QColor grey(128, 128, 128);
        picLimit[0]->SetBackColor(grey);
        picLimit[1]->SetBackColor(grey);
        SetForeColor(txtVarSp, grey);
        lblOccu->setText(QStringLiteral("  В ы п а д а ю щ и й   с п и с о к"));
        // The splitter's position is kept in the member and in the settings; switching back hands
        // the member to ControlsSize.
        mnSpecLeft = Twips::Left(picSplitter);
        Settings::SaveSetting(QStringLiteral("SpecLeft"), SpecPlacement::NumberText(mnSpecLeft));
        lvOccu->SetCheckboxes(false);
        lvOccu->ClearItems();
        // The list takes the frame's width less its own left margin on both sides, and it must
        // have that width before the last column is sized. With a frame of 9000 and a margin of
        // 100 the list gets 8800 and the third column 8800 - 5550 = 3250, where 5550 is the sum of
        // the first two, 3700 + 1850.
        Twips::SetWidth(lvOccu, Twips::Width(fraOccu) - 2 * Twips::Left(lvOccu));
        lvOccu->ClearColumnHeaders();
        lvOccu->AddColumnHeader(QStringLiteral("naim"), QStringLiteral("Наименование"), 3700);
        lvOccu->AddColumnHeader(QStringLiteral("name"), QStringLiteral("Название"), 1850);
        lvOccu->AddColumnHeader(QStringLiteral("docum"), QStringLiteral("Документ"), Twips::Width(lvOccu) - 5550);
        StatusPanel* rec = sbOccu->Panel(QStringLiteral("rec"));
        rec->ClearPicture();
        rec->SetText(QString());
        sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Редактирование выпадающего списка"));
        for (QPlainTextEdit* box : {txtNaim, txtPrim})
            box->clear();
        for (QLineEdit* box : {txtPartNumber, txtStockNumber, txtDescription})
            box->clear();
        txtOccuFileName->clear();
        SetForeColor(txtPartNumber, Colors::Color(Colors::vbButtonText));
    } else {
        ControlsSize(mnSpecLeft);
        lblOccu->setText(QStringLiteral("  С о с т а в н ы е   ч а с т и"));
        lvOccu->SetCheckboxes(true);
        lvOccu->ClearItems();
        ComponentColumns();
        // The width is measured from the first grid even when the second is the one shown, so
        // ControlsSize has to run before this. The list stays without rows here; DataEditSwitched
        // fills it afterwards if tsVars has a tab.
        Twips::SetWidth(lvOccu, Twips::Left(fgSpec[0]) - 100);
        sbOccu->SetPanelText(QStringLiteral("rec"), QString());
        sbOccu->SetPanelText(QStringLiteral("state"), QString());
    }
    ViewControls();
}

void frmSpec::SectionButtonsOff()
{
    for (QRadioButton* o : {optSbor, optDeta, optStan, optPrch, optMate}) {
        // An exclusive group keeps one button selected; none is wanted.
        o->setAutoExclusive(false);
        o->setChecked(false);
        // Exclusivity is put back at once, so the next button picked clears the others again.
        o->setAutoExclusive(true);
    }
}

// The headers are rebuilt from nothing because the database list has three columns of its own, one
// of them also keyed "naim". The caption of the name column follows cfgOccuNameSpecFrom as it
// stands at this call.
void frmSpec::ComponentColumns()
{
    lvOccu->ClearColumnHeaders();
    lvOccu->AddColumnHeader(QString(), QString(), 510, Qt::AlignLeft, QStringLiteral("sects"));
    lvOccu->AddColumnHeader(QStringLiteral("pozi"), QStringLiteral("Поз."), 560, Qt::AlignHCenter);
    lvOccu->AddColumnHeader(QStringLiteral("naim"), OccuList::NameColumnCaption(cfgOccuNameSpecFrom), 4810);
    lvOccu->AddColumnHeader(QString(), QStringLiteral("Имя файла"), 3700);
    lvOccu->AddColumnHeader(QStringLiteral("pcs"), QStringLiteral("Шт."), 600, Qt::AlignHCenter);
    lvOccu->AddColumnHeader(QStringLiteral("qty"), QString(), 700, Qt::AlignHCenter, QStringLiteral("qty"));
    lvOccu->AddColumnHeader(QStringLiteral("dens"), QStringLiteral("г/см^3"), 1150, Qt::AlignRight,
                            QStringLiteral("dens"));
    lvOccu->AddColumnHeader(QStringLiteral("leng"), QStringLiteral("Длина"), 1000, Qt::AlignRight,
                            QStringLiteral("attrlength"));
    lvOccu->AddColumnHeader(QStringLiteral("area"), QStringLiteral("Площадь"), 1000, Qt::AlignRight,
                            QStringLiteral("attrarea"));
    lvOccu->AddColumnHeader(QStringLiteral("volu"), QStringLiteral("Объем"), 1000, Qt::AlignRight,
                            QStringLiteral("attrvolume"));
    lvOccu->AddColumnHeader(QStringLiteral("mate"), QStringLiteral("Материал SW"), 3700, Qt::AlignLeft,
                            QStringLiteral("mate"));
}

// What each view shows and enables.
void frmSpec::ViewControls()
{
    const bool bComp = !mbDataEdit;
    tbOccu->Button(QStringLiteral("autosort"))->setEnabled(bComp);
    for (QPushButton* b : {cmdDataChange, cmdDataAdd})
        ShowAndEnable(b, mbDataEdit);
    // Deleting from the button needs both the database view and an administrator. The enabled
    // state can leave out the second test, as a hidden button takes no click. The menu command
    // follows the administrator test alone, in either view.
    cmdDataDel->setVisible(mbDataEdit && Commun::IsAdmin());
    cmdDataDel->setEnabled(mbDataEdit);
    mnuDataRecordDel->setEnabled(Commun::IsAdmin());
    optOthe->setVisible(bComp);
    cmdAddItem->setVisible(bComp);
    for (QWidget* w : std::initializer_list<QWidget*>{cboForWiring, cmdApply[0], cmdApply[1], cmdApply[2], txtRefDes})
        w->setVisible(bComp);
    for (QWidget* w : std::initializer_list<QWidget*>{chkNaimToPnum, cmdFileToNaim, cmdAttrToNaim, txtPrim})
        w->setEnabled(bComp);
    ShowAndEnable(imcNaim, bComp);
    for (QWidget* w :
         std::initializer_list<QWidget*>{picLimit[0], picLimit[1], picVarSp, cmdMove[0], cmdMove[1], lblPartNumb,
                                         txtPartNumber, lblStockNumb, txtStockNumber, lblDesc, txtDescription, lblSpec,
                                         picSp, optViewOccu[0], optViewOccu[1], tsVars, picSplitter})
        w->setVisible(bComp);
    // Only the grid of the variant shows; both would lie one over the other.
    fgSpec[0]->setVisible(bComp && cfgVariantSpec == QLatin1String("0"));
    // Both tests compare text, so with a value other than "0" or "1" neither grid shows.
    fgSpec[1]->setVisible(bComp && cfgVariantSpec == QLatin1String("1"));
}
