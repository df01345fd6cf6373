// The specification window's section buttons in the component view: the
// chosen component, with every record of its name in every execution, moved
// into the button's section or out of all of them; the pick lists of other
// items and materials kept in step with the database.
#include <QCoreApplication>
#include <QRadioButton>

#include <optional>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/Status.h"
#include "database/clsHalvin.h"
#include "specification/OccuChoice.h"
#include "specification/SectionAssignment.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"

using OccuChoice::SectionButton;
using SectionAssignment::OtherStep;

namespace {

// Carries a press of a section button through to the records, the database and the lists.
// SectionMove drives it: the guard may stop it, SectionQuantity may ask for a number,
// SectionDatabaseStep updates the pick lists and can also stop it, and only then does
// AssignSection change arrOccu and the window refill. The order lets a cancelled question leave
// the database and the sections untouched. The pick lists arrPrch and arrMate are reloaded after
// changes to their tables.
const QString kSectPrchTable = QStringLiteral("PRCHS");
const QString kSectPrchField = QStringLiteral("PRCH");
const QString kSectMateTable = QStringLiteral("MATES");
const QString kSectMateField = QStringLiteral("MATE");

// Stops the move before anything is asked or changed.
bool SectionGuardStops(const frmSpec& form, SectionButton b)
{
    // The first two buttons need their own radio button checked and cfgObozRecognition off. Stan
    // and Prch pass if either of their two is checked, and the default case is never stopped here.
    switch (b) {
    case OccuChoice::Sbor: return cfgObozRecognition || !form.optSbor->isChecked();
    case OccuChoice::Deta: return cfgObozRecognition || !form.optDeta->isChecked();
    case OccuChoice::Stan:
    case OccuChoice::Prch: return !form.optStan->isChecked() && !form.optPrch->isChecked();
    case OccuChoice::Mate: return !form.optMate->isChecked();
    default: return false;
    }
}

QString NewSectionOf(const frmSpec& form, SectionButton b)
{
    switch (b) {
    case OccuChoice::Sbor: return QStringLiteral("2");
    case OccuChoice::Deta: return QStringLiteral("3");
    case OccuChoice::Stan:
    // The radio button that is checked decides between "4" and "5", not the button passed in b.
    case OccuChoice::Prch: return form.optStan->isChecked() ? QStringLiteral("4") : QStringLiteral("5");
    case OccuChoice::Mate: return QStringLiteral("6");
    default: return QStringLiteral("9");
    }
}

} // namespace

// bMate switches table, field and target array together, so a reload cannot mix the two lists.
void frmSpec::SectionPickListReload(bool bMate)
{
    oHalvin->StanPrchMateFromDB(bMate ? kSectMateTable : kSectPrchTable, bMate ? kSectMateField : kSectPrchField,
                                QStringLiteral("SP"), bMate ? arrMate : arrPrch, arrStandards, false, QString());
}

void frmSpec::SectionPickListDelete(bool bMate, const QString& sKeyName)
{
    oHalvin->RecordDeleteByVal(bMate ? kSectMateTable : kSectPrchTable, bMate ? kSectMateField : kSectPrchField,
                               sKeyName);
    // Reloads at once, so the array in memory does not keep the deleted name.
    SectionPickListReload(bMate);
}

// Returns whether SectionMove may go on. Sbor and Deta go on even without a connection; Stan, Prch
// and Mate need a connection and a stored name.
bool frmSpec::SectionDatabaseStep(SectionButton b, const QString& sKeyName, const QString& sKey)
{
    // Optional because oHalvin may be null. The connection object stays alive to the end of the
    // method, over all the calls below.
    std::optional<clsHalvin::Connection> conn;
    if (oHalvin)
        conn.emplace(*oHalvin);
    const bool bConn = conn && *conn;
    switch (b) {
    case OccuChoice::Sbor:
    case OccuChoice::Deta:
        // A name starting with the other button's prefix is not deleted: "ДЕ " under Sbor, "СБ "
        // under Deta.
        if (bConn && !sKeyName.startsWith(b == OccuChoice::Sbor ? u"ДЕ " : u"СБ ")) {
            SectionPickListDelete(false, sKeyName);
            SectionPickListDelete(true, sKeyName);
        }
        return true;
    case OccuChoice::Stan:
    case OccuChoice::Prch:
    case OccuChoice::Mate: {
        if (!bConn)
            return false;
        const bool bMate = b == OccuChoice::Mate;
        // The name leaves the opposite list before it is stored in its own, so it does not stay in
        // both.
        SectionPickListDelete(!bMate, sKeyName);
        const QStringList arrKey{sKeyName};
        // A list of one empty string fills the argument for the table that gets nothing.
        const QStringList arrNone{QString()};
        const int nStored = oHalvin->PrchMateToDB(bMate ? arrNone : arrKey, bMate ? arrKey : arrNone);
        if (nStored > 0)
            SectionPickListReload(bMate);
        return nStored > 0;
    }
    default: break;
    }
    const OtherStep step = SectionAssignment::OtherStepOf(sKey, cfgObozRecognition);
    // Deleting needs a connection, but the result below depends on the step alone, so this move
    // can go on without a database.
    if (bConn && (step == OtherStep::Prch || step == OtherStep::Mate))
        SectionPickListDelete(step == OtherStep::Mate, sKeyName);
    return step != OtherStep::Nothing;
}

// Asks until the answer is usable or the user gives up. True means the new quantity is already in
// the record; false means the record is unchanged and the move must stop.
bool frmSpec::SectionQuantity(clsOccu& occu, bool bMaterial)
{
    const QString sTitle = bMaterial ? QStringLiteral("Изменение количества") : QStringLiteral("Изменеие количества");
    QString sDefault = occu.Quantity();
    for (;;) {
        const QString sAnswer =
            InputBox(sTitle, QStringLiteral("Пожалуйста, введите новое значение количества"), sDefault);
        // An empty answer counts as giving up, without a message.
        if (sAnswer.isEmpty())
            break;
        const SectionAssignment::QuantityAnswer answer =
            bMaterial ? SectionAssignment::MaterialAnswer(sAnswer) : SectionAssignment::PiecesAnswer(sAnswer);
        if (!answer.sQuantity.isEmpty()) {
            occu.set_Quantity(answer.sQuantity);
            return true;
        }
        if (MsgBox(answer.sMessage, vbRetryCancel + vbInformation, Commun::ProgramTitleVersion()) != vbRetry)
            break;
        // The next question opens with the default that the rejected answer produced.
        sDefault = answer.sNextDefault;
    }
    // The buttons show the record's own section again.
    lvOccu_ItemClick(lvOccu->SelectedItem());
    return false;
}

void frmSpec::SectionMove(SectionButton b)
{
    lvOccu->setFocus();
    ListItem* item = lvOccu->SelectedItem();
    if (lvOccu->ItemCount() == 0 || !item || SectionGuardStops(*this, b))
        return;
    const bool bOthe = b == OccuChoice::Othe;
    const bool bSborDeta = b == OccuChoice::Sbor || b == OccuChoice::Deta;
    // Left empty at first, so that each branch sets the busy cursor at its own moment: at once for
    // Sbor and Deta, after the quantity question for Stan, Prch and Mate.
    std::optional<Commun::BusyCursor> busy;
    if (bSborDeta) {
        busy.emplace();
        QCoreApplication::processEvents();
        const QString sNaim = FieldText(txtNaim);
        if (!sNaim.contains(u' ') && !sNaim.contains(u'\r') && !sNaim.contains(u'\n'))
            MsgBox(
                b == OccuChoice::Sbor
                    ? QStringLiteral("Обозначение и наименование сборочной единицы не могут состоять из одного слова.")
                    : QStringLiteral("Обозначение и наименование детали не могут состоять из одного слова."),
                vbInformation, Commun::ProgramTitleVersion());
    }

    const QString sKey = item->SmallIcon();
    const qsizetype iOccu = item->ToolTipText().toLongLong();
    const clsOccu* selected = RecordOfItem(item);
    if (!selected)
        return;
    // Othe selects the moved record's own name again; the other buttons take the row that
    // RowToSelectAgain picks from the old key and position.
    const clsOccu* forSel =
        bOthe
            ? selected
            : RecordOfItem(lvOccu->Item(SectionAssignment::RowToSelectAgain(sKey, item->Index(), lvOccu->ItemCount())));
    QString sOut;
    const QString sNaimForSel = forSel ? NaimFromLine(forSel->LineNew, sOut) : QString();
    // This flag and the file name are copied before AssignSection works on the records.
    const bool bSubstitute = selected->ThisSubstitute;
    const QString sFullFileName = selected->FullFileName;

    // Only a record without a file name is asked for a quantity. The && order matters: the
    // question appears only once the other conditions hold.
    if ((b == OccuChoice::Stan || b == OccuChoice::Prch || b == OccuChoice::Mate) && selected->Filename.isEmpty()
        && !SectionQuantity(*arrOccu[iOccu], b == OccuChoice::Mate))
        return;
    if (!bSborDeta && !bOthe) {
        busy.emplace();
        if (b == OccuChoice::Mate)
            QCoreApplication::processEvents();
        else
            repaint();
    }

    // Othe takes the name from the stored record, the other buttons from the name box, so text
    // edited there counts.
    const QString sKeyName = SectionAssignment::KeyName(bOthe ? selected->LineNew : FieldText(txtNaim));
    if (!SectionDatabaseStep(b, sKeyName, sKey))
        return;

    const SectionAssignment::Assignment moved =
        SectionAssignment::AssignSection(arrOccu, sKeyName, NewSectionOf(*this, b), iOccu, bSubstitute, sFullFileName);
    // From here on moved.iOccu is used, not iOccu, as the index comes back from AssignSection.
    // Outside Sbor and Deta the section is read from that record after the change.
    const QString sDetachSect = b == OccuChoice::Sbor   ? QStringLiteral("2")
                                : b == OccuChoice::Deta ? QStringLiteral("3")
                                                        : arrOccu[moved.iOccu]->Sect();
    // Runs once for each row of arrVar, with fresh counters, so that nothing carries over from one
    // row to the next.
    for (qsizetype k = 0; k < arrVar.RowCount(); ++k) {
        qsizetype iZagot = 0;
        qsizetype iSubstitute = 0;
        qsizetype iSubstZagot = 0;
        ZagotOrSubstituteChange(moved.iOccu, arrVar(VarIsp, k), sDetachSect, moved.sNaimForSpec, iZagot, iSubstitute,
                                iSubstZagot);
    }
    FillingSpecAndOccu(true, sNaimForSel, false, true, 0);
}
