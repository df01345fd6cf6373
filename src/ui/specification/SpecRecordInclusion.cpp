// The specification window's check boxes of the component list: a record
// included in the specification or left out, or marked as installed at
// wiring, and the count of the checked rows.
#include <QCoreApplication>

#include <algorithm>

#include "app/Globals.h"
#include "app/Status.h"
#include "specification/RecordInclusion.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

// Turns a tick in the component list into a change of arrOccu. ConnectRecordInclusion binds the
// signal to lvOccu_ItemCheck, which reads the record's index from the row's tooltip text and lets
// Spec::RecordCheck decide. A refused tick is put back on the row; an accepted one refills the
// lists through FillingSpecAndOccu, and CheckedOccuCount then supplies the status panel.
void frmSpec::ConnectRecordInclusion()
{
    Events::Connect(lvOccu, &ListView::ItemCheck, this, &frmSpec::lvOccu_ItemCheck);
}

// Supplies the window's own arrOccu. The three counters go by reference; SectionMove starts them
// at 0 for each row of arrVar.
void frmSpec::ZagotOrSubstituteChange(qsizetype i, const QString& sVar, const QString& sDetachSect,
                                      const QString& sNaimForSpec, qsizetype& iZagot, qsizetype& iSubstitute,
                                      qsizetype& iSubstZagot)
{
    Spec::ZagotOrSubstituteChange(arrOccu, i, sVar, sDetachSect, sNaimForSpec, iZagot, iSubstitute, iSubstZagot);
}

// More than a count: it also rewrites cell 1 of each row that has a record from CompPozi. Rows are
// numbered from 1, and a checked row without a record still counts.
qsizetype frmSpec::CheckedOccuCount()
{
    qsizetype nChecked = 0;
    for (int n = 1; n <= lvOccu->ItemCount(); ++n) {
        ListItem* item = lvOccu->Item(n);
        if (const clsOccu* occu = RecordOfItem(item))
            item->SetSubItem(1, occu->CompPozi);
        if (item->Checked())
            ++nChecked;
    }
    return nChecked;
}

void frmSpec::lvOccu_ItemCheck(ListItem* Item)
{
    if (mbDataEdit || !Item || !RecordOfItem(Item))
        return;
    const qsizetype i = Item->ToolTipText().toLongLong();
    const bool bChecked = Item->Checked();
    const QString sNaimShown = Item->SubItem(2);
    // The designation comes from the selected tab's tag, and only in wiring mode; otherwise it is
    // empty.
    const QString sWiringOboz =
        mbForWiring ? Spec::WiringDesignationOfTag(tsVars->TabTag(tsVars->SelectedItem())) : QString();

    // Unchecked clears the mark, Restored turns it back to what it was before the click. Both
    // leave before the refill.
    switch (Spec::RecordCheck(arrOccu, i, bChecked, mbForWiring, sWiringOboz, !mbOccuDetail)) {
    case Spec::CheckResult::Unchecked: Item->SetChecked(false); return;
    case Spec::CheckResult::Restored: Item->SetChecked(!bChecked); return;
    case Spec::CheckResult::Changed: break;
    }

    // The rows shown stay in view over the refill.
    int lastIndex = 0;
    if (const ListItem* first = lvOccu->GetFirstVisible(); first && first->Index() > 0) {
        // The lower bound of 1 keeps a zero row height from dividing by zero.
        const int nShown = lvOccu->height() / std::max(1, lvOccu->ItemHeight());
        // With a height of 400, rows of 20 and first row 5, this gives 5 + 20 - 3 = 22, or the
        // last row if the list is shorter.
        lastIndex = std::min(first->Index() + nShown - 3, lvOccu->ItemCount());
    }

    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    FillingSpecAndOccu(true, sNaimShown, false, true, lastIndex);
    // Counted after the refill, so both numbers describe the rows now shown, as in "5 / 12".
    sbOccu->SetPanelText(QStringLiteral("rec"),
                         QStringLiteral("%1 / %2").arg(CheckedOccuCount()).arg(lvOccu->ItemCount()));
    QCoreApplication::processEvents();
}
