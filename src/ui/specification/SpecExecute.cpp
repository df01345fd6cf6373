// The specification carried out on the document active when it starts: the
// assemblies' section folders, the item numbers in the assembly drawings,
// the grids and tab brought up to date, and the specification written into
// a workbook.
#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <exception>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "cad/clsTovrin.h"
#include "specification/SpecExcelOutput.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CommonDialog.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

namespace {

// Controls unlocked and the pointer back to default on every way out.
class ExecuteEnd {
public:
    explicit ExecuteEnd(frmSpec& form) : m_form(form) {}
    ~ExecuteEnd()
    {
        m_form.ControlsEnabled(true);
        m_form.mnMousePointer = 0;
    }
    ExecuteEnd(const ExecuteEnd&) = delete;
    ExecuteEnd& operator=(const ExecuteEnd&) = delete;

private:
    frmSpec& m_form;
};

// The table handed to the output: table A without its hidden eighth column,
// or table B as it stands.
SpecTable TableForOutput(const frmSpec& form)
{
    if (cfgVariantSpec != QLatin1String("0"))
        return form.arrSpB;
    const SpecTable& a = form.arrSpA;
    const qsizetype nColumns = std::min<qsizetype>(a.ColumnCount(), SpecCol::PrimA + 1);
    SpecTable t(nColumns, a.RowCount());
    for (qsizetype r = 0; r < a.RowCount(); ++r)
        for (qsizetype c = 0; c < nColumns; ++c)
            t.Set(r, c, a(r, c));
    return t;
}

// The update stage: the assemblies' section folders, the drawings' item
// numbers, the grids and the chosen tab brought up to date. False after a
// stop, the stop flag cleared.
bool UpdateModels(frmSpec& form)
{
    const int nTab = form.tsVars->SelectedItem();
    bCancel = false;
    const bool bStopButton = bRenameOccurences || bPoziUpdate;
    form.cmdStop->setVisible(bStopButton);
    if (bStopButton)
        form.sbOccu->Panel(QStringLiteral("rec"))->SetPicture(form.ilOccu.Picture(QStringLiteral("nothing")));
    if (bRenameOccurences && form.tsVars->TabCount() > 1)
        form.lvOccu->ClearItems();
    QCoreApplication::processEvents();
    if (bPlaceAsInSpec || bRenameOccurences || bCompUpdate || bNaimToPartNumber) {
        oTovrin->SP_OccurrencesUpdate(arrVar, form.msFfnAsseDoc, form.mnVarIndex, bPlaceAsInSpec, form.sbOccu,
                                      form.ExecutionHandOff());
        if (bAsseSaveAfterUpdate)
            oTovrin->SP_AssembliesSave(arrVar);
    }
    if ((bPoziUpdate || bTableUpdate) && !bCancel)
        oTovrin->SP_DrawingUpdate(arrVar, bPoziUpdate, form.sbOccu, cfgTovrinBomTableHidden);
    if (bPoziUpdate) {
        const ListItem* selected = form.lvOccu->SelectedItem();
        form.FillingSpecAndOccu(true, selected ? selected->SubItem(2) : QString(), false, false, 0);
    }
    if (form.tsVars->TabCount() > 1) {
        if (form.tsVars->SelectedItem() != nTab)
            form.tsVars->SetSelectedItem(nTab);
        else
            form.tsVars_Click();
    }
    form.cmdStop->hide();
    if (!bCancel)
        return true;
    bCancel = false;
    return false;
}

} // namespace

void frmSpec::Execute(qint32 nFirstPageNumber)
{
    // The document active now is the one whose drawing is updated first
    // and whose folder takes the workbook, whatever is made active
    // meanwhile.
    RunWindowCommand(oTovrin, [&] {
        QString ffnActive;
        if (mnuViewEditData->isChecked() || lvOccu->ItemCount() == 0 || !oTovrin
            || !oTovrin->ActiveDrawOrAsseDoc(ffnActive, nullptr))
            return;

        StatusPanel* rec = sbOccu->Panel(QStringLiteral("rec"));
        StatusPanel* state = sbOccu->Panel(QStringLiteral("state"));
        const QString sRecText = rec->Text();
        const QPixmap recPicture = rec->Picture();
        const QString sStateText = state->Text();
        const auto restorePanels = [&] {
            rec->SetText(sRecText);
            rec->SetPicture(recPicture);
            state->SetText(sStateText);
        };

        ControlsEnabled(false);
        const ExecuteEnd end(*this);
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        try {
            const SpecTable arrSp = TableForOutput(*this);
            if (arrSp.LastColumn() < 1) {
                restorePanels();
                return;
            }
            if ((bCompUpdate || bNaimToPartNumber || bPoziUpdate || bTableUpdate || bRenameOccurences || bPlaceAsInSpec)
                && !UpdateModels(*this)) {
                restorePanels();
                QApplication::beep();
                Commun::MsgPlain(QStringLiteral("Остановлено пользователем"));
                return;
            }
            if (bGetSpecification) {
                const bool bPrint = sSpecificationFor == QLatin1String("Print");
                bool bDone = false;
                if (OutputSpec) {
                    bDone = OutputSpec(arrSp, nFirstPageNumber, bPrint, bPrint, pj(), dirPj());
                } else {
                    CommonDialog dialog(this);
                    const SpecOutputHost host{sbOccu, &dialog, state, oTovrin};
                    bDone = Spec::OutputSpecToExcel(arrSp, nFirstPageNumber, bPrint, bPrint, pj(), dirPj(), host);
                }
                Spec::StateMessage(sbOccu, bDone ? QStringLiteral("Спецификация выведена")
                                                 : QStringLiteral("Спецификация не выведена"));
            } else {
                state->SetText(sStateText);
            }
            rec->SetText(sRecText);
            rec->SetPicture(recPicture);
        } catch (const std::exception& e) {
            Commun::MsgWarn(QStringLiteral("Execute: ") + Commun::ErrorReason(e));
            restorePanels();
            cmdStop->hide();
        }
    });
}
