// The specification window's production variants and blanks: a component's
// production variant added from a model file or taken away again, and the
// details a virtual component is the blank of.
#include <QAction>
#include <QCoreApplication>
#include <QDir>

#include <optional>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "cad/clsTovrin.h"
#include "specification/BlankDetails.h"
#include "specification/OccuArray.h"
#include "specification/ProductionVariants.h"
#include "specification/SpecLine.h"
#include "specification/SpecRecordTexts.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CommonDialog.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

void frmSpec::ConnectVariants()
{
    // The Add handler uses this dialog without a check, so it has to exist before the menu item
    // can be triggered.
    cdCommonDialog = std::make_unique<CommonDialog>(this);
    Events::Connect(mnuSubstituteAdd, &QAction::triggered, this, &frmSpec::mnuSubstituteAdd_Click);
    Events::Connect(mnuSubstituteDel, &QAction::triggered, this, &frmSpec::mnuSubstituteDel_Click);
    Events::Connect(mnuOccuZagotDlya, &QAction::triggered, this, &frmSpec::mnuOccuZagotDlya_Click);
}

// Adds a model file as a production variant of the selected component. The CAD object appends the
// records to arrOccu; this method then gives them their sections, links them to the component and
// refills the window. Nothing is added if the file dialog returns no path or the file is refused.
void frmSpec::mnuSubstituteAdd_Click()
{
    ListItem* item = lvOccu->SelectedItem();
    const clsOccu* selected = item ? RecordOfItem(item) : nullptr;
    if (!selected)
        return;
    // The row's tool tip holds the record's index in arrOccu. Index, name and path are taken as
    // values here, so nothing after the file dialog and the event processing has to read the list
    // item again.
    const qsizetype i = item->ToolTipText().toLongLong();
    const QString sNaimShown = item->SubItem(2);
    const QString ffnDetachable = selected->FullFileName;

    const QString sFolder = !dirPj().isEmpty() && QDir(dirPj()).exists() ? dirPj() : QString();
    const QString ffnSubstitute =
        cdCommonDialog->ChooseFile(QStringLiteral("Выбор производственно-технологического варианта изделия"),
                                   QStringLiteral("Сборки и детали SOLIDWORKS|*.SLDASM;*.SLDPRT"), sFolder);
    if (ffnSubstitute.isEmpty())
        return;
    // Compared without regard to case, since Windows paths that differ only in case name the same
    // file.
    if (ffnSubstitute.compare(ffnDetachable, Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("Производственно-технологический вариант изделия должен иметь отличное имя файла"),
               vbCritical, Commun::ProgramTitle());
        return;
    }

    // Held in an optional so that the busy cursor can be dropped before a message box; otherwise
    // it lasts until the method ends.
    std::optional<Commun::BusyCursor> busy(std::in_place);
    QCoreApplication::processEvents();
    // Tabs count from 1 and the executions in arrVar from 0, so the first tab gives v = 0.
    const qsizetype v = tsVars->SelectedItem() - 1;
    const QString sVar = arrVar.Value(VarIsp, v);
    for (qsizetype k = 1; k < arrOccu.size(); ++k) {
        // Empty slots are skipped, and only the chosen execution is searched: the same file in
        // another execution does not stop the addition.
        if (arrOccu[k] && arrOccu[k]->VarNumb == sVar && arrOccu[k]->FullFileName == ffnSubstitute) {
            busy.reset();
            MsgBox(QStringLiteral("Выбранный производственно-технологический вариант изделия") + kCrLf
                       + QStringLiteral("уже присутствует в текущем исполнении"),
                   vbInformation, Commun::ProgramTitle());
            return;
        }
    }

    // Taken before the call because appended records start at this index; it is what tells one new
    // record from several afterwards.
    const qsizetype nBefore = arrOccu.size();
    oTovrin->SP_SubstituteAdd(ffnSubstitute, ffnDetachable, arrVar.Value(VarCode, v), sVar, arrVar.Value(VarLite, v),
                              cfgFindPartDraw, sbOccu, true);
    if (bCancel) {
        // Later commands are not stopped by this stop.
        bCancel = false;
        busy.reset();
        MsgBox(QStringLiteral("Остановлено пользователем"), vbCritical, Commun::ProgramTitle());
        return;
    }

    const auto sectByNaim = [this](const QString& s) { return Spec::SectByNaim(s, arrMate, arrPrch); };
    qsizetype iVariant = arrOccu.size() - 1;
    // The variant may come with a blank appended after it. With nBefore = 10 and two new records
    // the last index is 11, so a blank there puts the variant at 10. With one new record the last
    // index is 10, which is not above nBefore, and that record is the variant itself.
    if (iVariant > nBefore && arrOccu[iVariant]->ThisZagot) {
        clsOccu& blank = *arrOccu[iVariant];
        blank.set_Sect(sectByNaim(OccuSpecName(blank)));
        --iVariant;
    }
    arrOccu[iVariant]->set_Sect(sectByNaim(arrOccu[iVariant]->LineNew));

    qsizetype iZagot = 0;
    qsizetype iSubstitute = 0;
    qsizetype iSubstZagot = 0;
    const clsOccu& detachable = *arrOccu[i];
    ZagotOrSubstituteChange(i, sVar, detachable.Sect(), Spec::NaimFromLine(detachable.LineNew), iZagot, iSubstitute,
                            iSubstZagot);
    FillingSpecAndOccu(true, sNaimShown, false, true, 0);
    sbOccu->SetPanelText(QStringLiteral("rec"),
                         QStringLiteral("%1 / %2").arg(CheckedOccuCount()).arg(lvOccu->ItemCount()));
}

// Takes the selected production variant away from the chosen execution, then refills the window.
// An exception from the removal or the refill ends in a message box.
void frmSpec::mnuSubstituteDel_Click()
{
    ListItem* item = lvOccu->SelectedItem();
    if (!item || !RecordOfItem(item))
        return;
    try {
        // Position and row count are read before the removal and the refill, as the row to select
        // is worked out from the list as it was shown.
        const int nPosition = item->Index();
        const int nItems = lvOccu->ItemCount();
        const qsizetype i = item->ToolTipText().toLongLong();
        const QString sVar = arrVar.Value(VarIsp, tsVars->SelectedItem() - 1);
        qsizetype nRemoved = 0;
        // When nothing was removed the window is left as it is, without a refill.
        if (!Spec::SubstituteRemove(arrOccu, i, sVar, nRemoved))
            return;
        // If the last row was selected, the selection moves up by the number of records removed:
        // row 12 of 12 with two removed gives row 10, and never less than 1. Row 5 of 12 stays 5.
        const int nSelect = nPosition == nItems ? std::max<int>(1, nPosition - int(nRemoved)) : nPosition;
        const ListItem* again = lvOccu->Item(nSelect);
        FillingSpecAndOccu(true, again ? again->SubItem(2) : QString(), false, true, 0);
        sbOccu->SetPanelText(QStringLiteral("rec"),
                             QStringLiteral("%1 / %2").arg(CheckedOccuCount()).arg(lvOccu->ItemCount()));
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("mnuSubstituteDel_Click: ") + Commun::ErrorReason(e), vbOKOnly, Commun::ProgramTitle());
    }
}

// Lets the user name, by position numbers, the details for which a virtual component is the blank.
// Other components are ignored.
void frmSpec::mnuOccuZagotDlya_Click()
{
    ListItem* item = lvOccu->SelectedItem();
    const clsOccu* zagot = item ? RecordOfItem(item) : nullptr;
    if (!zagot || !zagot->ThisVirtComp)
        return;
    const qsizetype i = item->ToolTipText().toLongLong();
    const QString sAnswer =
        InputBox(QStringLiteral("Ввод номеров позиций деталей"),
                 QStringLiteral("Введите через запятую") + kCrLf + QStringLiteral("номера позиций деталей, для которых")
                     + kCrLf + u'"' + OccuSpecName(*zagot) + u'"' + kCrLf + QStringLiteral("является заготовкой"),
                 Spec::ZagotDetailsAnswer(arrOccu, i));
    if (!Spec::ZagotDetailsApply(arrOccu, i, sAnswer)) {
        // The item's check was turned by its click.
        mnuOccuZagotDlya->setChecked(zagot->ThisZagot);
        return;
    }
    QString sOut;
    // The name is built again from LineNew after the answer has been applied, so the row and the
    // refill both get the current text.
    const QString sNaim = NaimFromLine(arrOccu[i]->LineNew, sOut);
    item->SetSubItem(2, sNaim);
    FillingSpecAndOccu(true, sNaim, false, true, 0);
}
