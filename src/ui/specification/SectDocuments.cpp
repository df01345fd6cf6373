// The sections window's document records: ticking a type, the format and
// execution-number boxes and the approval sheet, each handed over to the
// specification window at once.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "app/widgets/WindowGuards.h"
#include "specification/SectDokuRecords.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

using namespace SpecLists;

namespace {

const QString kSectDokuSection = QStringLiteral("Документация");

} // namespace

void frmSect::lstNaim_ItemCheck(int i)
{
    // List filling sets ticks under bSelfUpdate; they stop here, since such ticks show records
    // that exist already and must not add them again.
    if (bSelfUpdate || lstNaim->ListIndex() < 0)
        return;
    if (windowTitle() != kSectDokuSection) {
        KomtItemCheck(i);
        return;
    }
    const QStringList typeRow = arrDocTypes.Row(lstNaim->ItemData(i));
    const QString sVar = VarByVarNode();
    {
        // Writing the type's format into the box must not count as a user's edit, so
        // cboSize_Change is held off while it happens.
        const FlagGuard self(bSelfUpdate);
        cboSize->setEditText(typeRow.value(DokuFormat));
    }
    if (lstNaim->Selected(i)) {
        QString sIsp = cboIsp->currentText();
        if (sIsp.isEmpty())
            sIsp = QStringLiteral("00");
        const SectDoku::TickResult result = SectDoku::Tick(arrDoku, typeRow, sVar, sIsp);
        arrDoku = result.arrDoku;
        if (result.nPlacedBefore >= 0)
            DocObozNaim(arrDoku, result.nPlacedBefore);
        // lstNaim_Click reads the boxes again from arrDoku, so it has to follow the assignment
        // above.
        if (result.bMadeConstant)
            lstNaim_Click();
    } else {
        const SectDoku::UntickResult result = SectDoku::Untick(arrDoku, typeRow.value(DokuNumb), sVar);
        arrDoku = result.arrDoku;
        if (result.outcome != SectDoku::UntickOutcome::Emptied)
            sbSect->Panel(1)->SetText(QString());
        if (result.outcome == SectDoku::UntickOutcome::Removed)
            lstNaim_Click();
    }
    DokuHandOver();
}

void frmSect::cboSize_Change()
{
    const int i = lstNaim->ListIndex();
    if (bSelfUpdate || i < 0 || windowTitle() != kSectDokuSection)
        return;
    const qsizetype b = lstNaim->ItemData(i);
    // The format belongs to a ticked type's record; for an unticked one the box goes back to the
    // type's own format, under the guard so that this change is not handled again.
    if (!lstNaim->Selected(i)) {
        const FlagGuard self(bSelfUpdate);
        cboSize->setEditText(arrDocTypes.Value(DokuFormat, b));
        return;
    }
    SectDoku::SetFormat(arrDoku, arrDocTypes.Value(DokuNaim, b), VarByVarNode(), cboSize->currentText());
    DokuHandOver();
}

void frmSect::cboIsp_KeyUp(int keyCode)
{
    // A typed number counts once Enter (13) is pressed; until then the box may differ from the
    // record, which chkLU_Click allows for.
    if (keyCode != 13)
        return;
    if (cboIsp->currentText().isEmpty())
        cboIsp->setEditText(QStringLiteral("00"));
    cboIsp_Click();
}

void frmSect::cboIsp_Click()
{
    const int i = lstNaim->ListIndex();
    if (i < 0 || windowTitle() != kSectDokuSection || !lstNaim->Selected(i))
        return;
    const qsizetype d = SectDoku::SetExecutionNumber(arrDoku, arrDocTypes.Value(DokuNaim, lstNaim->ItemData(i)),
                                                     VarByVarNode(), cboIsp->currentText());
    if (d >= 0) {
        DocObozNaim(arrDoku, d);
        if (arrVar.RowCount() > 1)
            SectDoku::FindConstData(arrVar.RowCount(), arrDoku);
    }
    // Runs also when d is negative: the boxes are read again from arrDoku, so a number that was
    // not taken does not stay on show.
    lstNaim_Click();
    DokuHandOver();
}

void frmSect::chkLU_Click()
{
    const bool bTicked = chkLU->isChecked();
    SetBold(chkLU, bTicked);
    // A check box draws its caption in the window-text colour.
    QPalette look = chkLU->palette();
    look.setColor(QPalette::WindowText, Colors::Color(bTicked ? Colors::vbRed : Colors::vbWindowText));
    chkLU->setPalette(look);
    // Bold type and colour come before this return because a tick set from code must repaint too;
    // what it must not do is add or remove a sheet.
    if (bLUFromCode)
        return;
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    const WindowUpdateLock lock(chkLU);
    const int i = lstNaim->ListIndex();
    if (i < 0)
        return;
    if (!lstNaim->Selected(i)) {
        // Ticking the document adds its record; the ticked box then adds
        // the approval sheet.
        lstNaim->SetSelected(i, true);
        // Unticking the box of an unticked document turns it back on: setChecked(true) runs this
        // method again, now with the entry ticked, and that run adds the sheet. Going on here
        // would try to remove it.
        if (!bTicked) {
            chkLU->setChecked(true);
            return;
        }
    }
    const QString sCode = arrDocTypes.Value(DokuCode, lstNaim->ItemData(i));
    const QString sIsp = cboIsp->currentText();
    const QString sVar = VarByVarNode();
    // The change is made on a copy, and arrDoku is replaced after it succeeds, so a failed call
    // leaves the records as they were.
    Table2D next = arrDoku;
    const bool bDone = bTicked ? SectDoku::AddApprovalSheet(next, sCode, sIsp, sVar, cfgPageApprovalNote)
                               : SectDoku::RemoveApprovalSheet(next, sCode, sIsp, sVar);
    if (!bDone) {
        // No record matches the number box (a number typed and not applied):
        // the box goes back, no record is touched.
        const FlagGuard fromCode(bLUFromCode);
        chkLU->setChecked(!bTicked);
        return;
    }
    arrDoku = next;
    DokuHandOver();
}

void frmSect::DokuHandOver()
{
    // The records go over before the refill, so that the window fills from the new ones. With no
    // specification window the change stays in arrDoku and the counter is still updated.
    if (frmSpec* spec = SpecWindow())
        spec->SetArrDoku(arrDoku);
    SpecRefill();
}

void frmSect::SpecRefill()
{
    if (frmSpec* spec = SpecWindow())
        spec->FillingSpecAndOccu(true, QString(), false, false, 0);
    lblCount->setText(SelCountText());
}
