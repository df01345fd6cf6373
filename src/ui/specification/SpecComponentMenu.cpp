// The specification window's component menu: the section items, the item
// number taken from the previous record, the part of a bought article and
// the quantity of a virtual component or leader note; and the virtual
// component added to the assembly of the chosen execution.
#include <QAction>
#include <QCoreApplication>
#include <QRadioButton>

#include <optional>
#include <utility>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "cad/clsTovrin.h"
#include "specification/ComponentMenu.h"
#include "specification/OccuArray.h"
#include "specification/VirtualComponentRecord.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

using ComponentMenu::QuantityKind;

// Wires the component menu and runs its commands on the record selected in the list. The handlers
// work on the shared arrOccu: they find the record through the list item, change it or the CAD
// assembly, then have the lists filled again from the records. Values needed after processEvents
// are copied or held beforehand, since the events may replace the items and the records. For the
// quantity and the virtual component the assembly is written first, and the records follow when
// that succeeded.
void frmSpec::ConnectComponentMenu()
{
    const std::pair<QAction*, QRadioButton*> sections[] = {
        {mnuOccuSbor, optSbor}, {mnuOccuDeta, optDeta}, {mnuOccuPrch, optPrch}, {mnuOccuOthe, optOthe}};
    for (const auto& [item, opt] : sections)
        Events::Connect(item, &QAction::triggered, this, [opt] { opt->setChecked(true); });
    Events::Connect(mnuOccuStan, &QAction::triggered, this, [this] {
        // Selecting a selected option raises no Click; the move to standard
        // items runs all the same, and once.
        const bool bSelected = optStan->isChecked();
        optStan->setChecked(true);
        if (bSelected)
            optStan_Click();
    });
    Events::Connect(mnuPoziAsPrev, &QAction::triggered, this, &frmSpec::OnPoziAsPrev);
    Events::Connect(mnuOccuPartOfBoughtArticle, &QAction::triggered, this, &frmSpec::OnPartOfBoughtArticle);
    Events::Connect(mnuOccuChangeKoli, &QAction::triggered, this, &frmSpec::mnuOccuChangeKoli_Click);
    Events::Connect(mnuAsseAddVirt, &QAction::triggered, this, &frmSpec::mnuAsseAddVirt_Click);
}

// Goes through trigger() so that the checkable action flips its check and then raises triggered.
// OnPoziAsPrev expects the new state; called directly, it would read the old one.
void frmSpec::mnuPoziAsPrev_Click()
{
    mnuPoziAsPrev->trigger();
}

// Uses trigger() for the same reason: the handler reads the check after it has flipped.
void frmSpec::mnuOccuPartOfBoughtArticle_Click()
{
    mnuOccuPartOfBoughtArticle->trigger();
}

// Runs after the check has changed, so bAsPrev is the state the user wants. If the command cannot
// apply to the selected item, the check is put back.
void frmSpec::OnPoziAsPrev()
{
    const bool bAsPrev = mnuPoziAsPrev->isChecked();
    ListItem* item = lvOccu->SelectedItem();
    // The tag must hold a digit from 1 to 9: "10" matches, while "0" or an empty tag does not.
    const clsOccu* occu =
        item && !mbItemClick && Text::Like(item->Tag(), QStringLiteral("*[1-9]*")) ? RecordOfItem(item) : nullptr;
    if (!occu) {
        // setChecked raises toggled but not triggered, so putting the check back does not start
        // this handler again.
        mnuPoziAsPrev->setChecked(!bAsPrev);
        return;
    }
    // Copied while occu is still known to be valid. The pointer is not used after processEvents,
    // which may replace the records.
    const QString sLine = occu->LineNew;
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    QString sOut;
    const QString sNaimForSel = NaimFromLine(sLine, sOut);
    ComponentMenu::SetPoziAsPrev(arrOccu, sLine, bAsPrev);
    FillingSpecAndOccu(true, sNaimForSel, false, true, 0);
}

// Sets the mark on the record and leaves the rest to the ordinary apply with index 0, which also
// takes over whatever the editor fields hold at that moment.
void frmSpec::OnPartOfBoughtArticle()
{
    const bool bPart = mnuOccuPartOfBoughtArticle->isChecked();
    ListItem* item = lvOccu->ItemCount() > 0 ? lvOccu->SelectedItem() : nullptr;
    const clsOccu* occu = item && !mbItemClick ? RecordOfItem(item) : nullptr;
    if (!occu) {
        mnuOccuPartOfBoughtArticle->setChecked(!bPart);
        return;
    }
    // The check follows the record at its next selection.
    arrOccu[item->ToolTipText().toLongLong()]->PartOfBoughtArticle = bPart;
    cmdApply_Click(0);
}

// Asks for a quantity until the answer is accepted or the user gives up, writes it to the
// component in the assembly, then copies it to the records. The item's texts are read before the
// first processEvents and not afterwards, since the refilled list may have dropped the item.
void frmSpec::mnuOccuChangeKoli_Click()
{
    ListItem* item = lvOccu->ItemCount() > 0 ? lvOccu->SelectedItem() : nullptr;
    if (!item || !RecordOfItem(item))
        return;
    // Held: the events let through below may reorder the records.
    const std::shared_ptr<clsOccu> record = arrOccu[item->ToolTipText().toLongLong()];
    const QuantityKind kind = ComponentMenu::QuantityKindOf(item->SmallIcon());
    if (kind == QuantityKind::None) {
        MsgBox(ComponentMenu::NoSectionMessage(), vbInformation, Commun::ProgramTitle());
        return;
    }
    QString sQuantity;
    // The first filled column wins and becomes the suggested value. With column 5 blank, "2" in
    // column 7 and "4" in column 8, the question offers "2".
    for (const int c : {5, 7, 8, 9}) {
        sQuantity = Text::Trim(item->SubItem(c));
        if (!sQuantity.isEmpty())
            break;
    }
    const ComponentMenu::QuantityQuestion question = ComponentMenu::QuestionOf(kind, item->SubItem(4), sQuantity);
    const QString sNaimForSel = item->SubItem(2);

    QString sNew;
    // An empty sNew means the answer was refused. The loop ends with a usable quantity, while an
    // empty answer or a declined repeat leaves the method with nothing written.
    while (sNew.isEmpty()) {
        const QString sAnswer =
            Text::Trim(InputBox(QStringLiteral("Изменение количества"), question.sPrompt, question.sDefault));
        if (sAnswer.isEmpty())
            return;
        // Optional, so that the busy cursor can be taken away before the message box opens and set
        // again for the next answer.
        std::optional<Commun::BusyCursor> busy;
        busy.emplace();
        QCoreApplication::processEvents();
        const ComponentMenu::QuantityReply reply =
            kind == QuantityKind::Pieces ? ComponentMenu::PiecesReply(sAnswer) : ComponentMenu::MaterialReply(sAnswer);
        sNew = reply.sQuantity;
        if (!sNew.isEmpty())
            break;
        busy.reset();
        const int nButton = reply.bWarnBox ? Commun::MsgWarn2(reply.sMessage, reply.nStyle)
                                           : MsgBox(reply.sMessage, reply.nStyle, Commun::ProgramTitle());
        if (!ComponentMenu::AsksAgain(reply, nButton))
            return;
    }

    const Commun::BusyCursor busy;
    // The component is in the assembly of the execution the list shows,
    // whether that assembly or its drawing is active.
    const QString sAsseFullPath = arrVar.Value(VarAssePath, tsVars->SelectedItem() - 1);
    // Stays false without a CAD object, on a refusal and on an exception. The records then keep
    // their old quantity, though the lists are refilled in each case.
    bool bWritten = false;
    try {
        bWritten = oTovrin
                   && oTovrin->SP_UpdateVirtualComponentQty(sAsseFullPath, record->CompName, sNew,
                                                            sbOccu->Panel(QStringLiteral("state")));
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("mnuOccuChangeKoli_Click:") + kCrLf + kCrLf + Commun::ErrorReason(e));
    }
    // A piece count goes to this one record and empties its Quantity. Other kinds pass through
    // CopyMaterialQuantity, which gets the whole array besides the record.
    if (bWritten && kind == QuantityKind::Pieces) {
        record->Pieces = sNew;
        record->set_Quantity(QString());
    } else if (bWritten) {
        ComponentMenu::CopyMaterialQuantity(arrOccu, *record, sNew);
    }
    FillingSpecAndOccu(true, sNaimForSel, false, true, 0);
}

QString frmSpec::NextIdentifierVC(const QString& sVarNumb)
{
    return VirtualComponentRecord::NextIdentifier(arrOccu, sVarNumb);
}

// Adds the component to the assembly first and appends a record when that succeeded, so a refusal
// or an exception leaves arrOccu unchanged.
void frmSpec::mnuAsseAddVirt_Click()
{
    // The database-list view lists value-list rows, not components.
    if (lvOccu->ItemCount() == 0 || mbDataEdit)
        return;
    std::optional<Commun::BusyCursor> busy;
    busy.emplace();
    QCoreApplication::processEvents();
    // Tabs count from 1 and the rows of arrVar from 0: tab 1 is row 0, and no selected tab gives
    // -1, which the next test stops.
    const qsizetype v = tsVars->SelectedItem() - 1;
    if (v < 0 || v >= arrVar.RowCount())
        return;
    const QString sIdentifier = NextIdentifierVC(arrVar(VarIsp, v));
    const QString sName = VirtualComponentRecord::NameOf(sIdentifier);
    // A separate variable from sName: the new record gets sCompName as it stands after the call to
    // AddVirtualComponent, while the list is searched with sName.
    QString sCompName = sName;
    bool bAdded = false;
    try {
        bAdded = oTovrin && oTovrin->AddVirtualComponent(sCompName, arrVar(VarAssePath, v));
    } catch (const std::exception& e) {
        busy.reset();
        Commun::MsgWarn(QStringLiteral("mnuAsseAddVirt_Click:") + kCrLf + kCrLf + Commun::ErrorReason(e));
        return;
    }
    if (!bAdded) {
        busy.reset();
        MsgBox(QStringLiteral("Виртуальный компонент не добавлен"), vbExclamation, Commun::ProgramTitle());
        return;
    }
    // Taken before the append, so it equals the position the new record will have: with 5 entries
    // at 0 to 4 the index is 5.
    const qsizetype index = arrOccu.size();
    arrOccu.append(VirtualComponentRecord::NewRecord(
        sIdentifier, {index, arrVar(VarCode, v), arrVar(VarIsp, v), arrVar(VarLite, v), sCompName}));
    // Outside the specification: the grids stay as they are.
    FillingOccu(sName.mid(1), 0);
    if (ListItem* selected = lvOccu->SelectedItem())
        lvOccu->EnsureVisible(selected);
    lvOccu->setFocus();
}
