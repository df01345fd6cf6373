// The specification window's record editor applied: to the chosen record,
// the component in its execution or in every execution; the name copied
// into the Part Number.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "database/clsHalvin.h"
#include "specification/OccuApply.h"
#include "specification/OccuArray.h"
#include "specification/SpecLine.h"
#include "specification/SpecRecordTexts.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"

// Carries the editor's name, note, section and reference designator into the records and the
// database. A button or menu item hands an index to cmdApply_Click, which copies the editor's
// state, lets pending events run, finds the record again and builds the new line. AppliedToDB then
// stores that line's texts, after which the shared arrOccu is changed and the grids and the list
// are refilled. The flag kept by chkNaimToPnum_Click goes into later applies, which hand it on
// with the new line.
void frmSpec::ConnectApplyMove()
{
    for (int i = 0; i < int(cmdApply.size()); ++i)
        Events::Connect(cmdApply[i], &QPushButton::clicked, this, [this, i] { cmdApply_Click(i); });
    // These items send the same indices as buttons 0 to 2. cmdApply_Click casts the index straight
    // to OccuApply::Scope, so the button order, these numbers and the enum values have to change
    // together.
    Events::Connect(mnuOccuApplyOne, &QAction::triggered, this, [this] { cmdApply_Click(0); });
    Events::Connect(mnuOccuApplyCur, &QAction::triggered, this, [this] { cmdApply_Click(1); });
    Events::Connect(mnuOccuApplyIsp, &QAction::triggered, this, [this] { cmdApply_Click(2); });
    for (int i = 0; i < int(cmdMove.size()); ++i)
        Events::Connect(cmdMove[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    Events::Connect(mnuOccuUp, &QAction::triggered, this, [this] { cmdMove_Click(0); });
    Events::Connect(mnuOccuDown, &QAction::triggered, this, [this] { cmdMove_Click(1); });
    Events::OnClick(chkNaimToPnum, [this] { chkNaimToPnum_Click(); });
}

void frmSpec::cmdApply_Click(int Index)
{
    ListItem* item = lvOccu->ItemCount() > 0 ? lvOccu->SelectedItem() : nullptr;
    if (!item)
        return;
    // The item's tooltip text holds the record's position in arrOccu as a number; this check comes
    // before that number is used as an index.
    if (!RecordOfItem(item))
        return;
    // Held: the events let through below may refill the list and reorder
    // the records.
    const std::shared_ptr<clsOccu> record = arrOccu[item->ToolTipText().toLongLong()];
    // Read before processEvents, like the editor texts below: once the list is refilled, neither
    // the item nor the fields need belong to this record.
    const bool bInclude = item->Checked();
    QString sOut;
    OccuApply::EditorTexts editor;
    editor.sOldLine = NaimFromLine(record->LineNew, sOut);
    editor.sNaimBox = Text::Trim(FieldText(txtNaim));
    editor.sPrimBox = Text::Trim(FieldText(txtPrim));
    editor.bZagot = record->ThisZagot;
    editor.bSbor = optSbor->isChecked();
    editor.bDeta = optDeta->isChecked();
    const QString sRefDes = Text::Trim(txtRefDes->text());

    // Tested before the first write, so a blank name leaves the records and the database as they
    // were.
    if (Spec::IsBlankText(editor.sNaimBox)) {
        MsgBox(QStringLiteral("Наименование не может отсутствовать.\r\nПожалуйста, введите наименование"),
               vbInformation, Commun::ProgramTitle());
        txtNaim->clear();
        txtNaim->setFocus();
        return;
    }
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    // Looked up by pointer, because the position read from the tooltip may be stale after the
    // events. A record that has left the array gives -1, and position 0 is not accepted as a
    // record either.
    const qsizetype i = arrOccu.indexOf(record);
    if (i < 1)
        return;
    if (Spec::IsBlankText(editor.sPrimBox))
        txtPrim->clear();

    const auto sectByNaim = [this](const QString& s) { return Spec::SectByNaim(s, arrMate, arrPrch); };
    const OccuApply::AppliedLine applied = OccuApply::NewLine(editor, cfgObozRecognition, sectByNaim);
    AppliedToDB(applied, sectByNaim(applied.sLineName));

    OccuApply::ApplyToRecord(*record, applied, bInclude, sRefDes);
    // Taken from the line after the apply, so that the refill at the end looks for the name as it
    // now reads.
    const QString sNaimForSel = NaimFromLine(record->LineNew, sOut);
    OccuApply::ApplyToOthers(arrOccu, i, OccuApply::Scope(Index), applied, bNaimToPartNumber, m_sDirPj);
    OccuApply::DesignationNamed(arrOccu, i, applied);

    QString sCode, sPrim, sZagot;
    qsizetype iZagot = 0, iSubstitute = 0, iSubstZagot = 0;
    ZagotOrSubstituteChange(i, record->VarNumb, applied.sSect,
                            Spec::NaimFromLine(record->LineNew, sCode, sPrim, sZagot), iZagot, iSubstitute,
                            iSubstZagot);
    // Has to follow the call above, which is handed iZagot; before it the variable is still 0.
    OccuApply::BlankNamesApplied(arrOccu, iZagot, applied);
    FillingSpecAndOccu(true, sNaimForSel, false, true, 0);
}

// Stores how the name and the note are split into lines, then adds the name to the list of its
// section. A failed store brings a warning and no result, so the caller changes the records all
// the same; without a database object the method does nothing.
void frmSpec::AppliedToDB(const OccuApply::AppliedLine& applied, const QString& sLineSect)
{
    if (!oHalvin)
        return;
    const clsHalvin::Connection connection(*oHalvin);
    if (oHalvin->MaskToDB(applied.sNaim, QStringLiteral("SP")) != 1)
        Commun::MsgWarn(QStringLiteral("Распределение наименованя по строкам не сохранено"));
    // A note without a line break has no split to store, so it is skipped without a warning.
    if (applied.sPrim.contains(kCrLf)) {
        // The note's lines belong to the note column of the grid shown.
        int nStored = 0;
        // isHidden tells whether this grid itself was hidden, whatever the state of its parents.
        // With both grids hidden nStored stays 0 and the warning follows.
        if (!fgSpec[0]->isHidden())
            nStored = oHalvin->MaskToDB(applied.sPrim, QStringLiteral("SP_PRMA"));
        else if (!fgSpec[1]->isHidden())
            nStored = oHalvin->MaskToDB(applied.sPrim, QStringLiteral("SP_PRMB"));
        if (nStored < 1)
            Commun::MsgWarn(QStringLiteral("Распределение примечания по строкам не сохранено"));
    }
    // Writes one designation and name pair as a table of one row, then reads the section's pick
    // list back so that it includes what the database now holds.
    const auto docsToDB = [&applied](Table2D& arrPicks, const QString& sGroup) {
        Table2D pair(clsHalvin::DocPairFieldCount, 1);
        pair(clsHalvin::DocPairOboz, 0) = applied.sOboz;
        pair(clsHalvin::DocPairNaim, 0) = applied.sLineName;
        oHalvin->DocsToDB(pair, sComputerName, sUserName);
        oHalvin->ExtractObozNaimFromDocus(arrPicks, sGroup);
    };
    // At most one branch runs. The section found from the designation decides first; the section
    // of the line name counts when that one is neither 2 nor 3.
    if (applied.sObozSect == u"2") {
        docsToDB(arrSbor, QStringLiteral("Сборочные единицы"));
    } else if (applied.sObozSect == u"3") {
        docsToDB(arrDeta, QStringLiteral("Детали"));
    } else if (sLineSect == u"4") {
        oHalvin->PrchMateToDB({applied.sLineName}, {});
        oHalvin->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), arrStan,
                                    arrStandards, true, QString());
    }
}

void frmSpec::NaimsToPartsNumbers(qsizetype i)
{
    OccuApply::NaimsToPartsNumbers(arrOccu, i, m_sDirPj);
}

void frmSpec::chkNaimToPnum_Click()
{
    // While the window loads, a change of the box must neither save the setting nor ask the
    // question.
    if (mbLoad)
        return;
    // Saved before the question, so the choice is kept even when no record is selected and nothing
    // can be updated now.
    bNaimToPartNumber = chkNaimToPnum->isChecked();
    Settings::SaveFlag(QStringLiteral("NaimToPartNumber"), bNaimToPartNumber);
    ListItem* item = lvOccu->SelectedItem();
    if (!bNaimToPartNumber || !item || !RecordOfItem(item))
        return;
    // Yes passes -1 in place of a position, No passes the position of the selected record, and
    // Cancel takes the check off again.
    switch (MsgBox(QStringLiteral("Обновить все Part Number наименованием?"), vbYesNoCancel + vbQuestion,
                   Commun::ProgramTitle())) {
    case vbYes: NaimsToPartsNumbers(-1); break;
    case vbNo: NaimsToPartsNumbers(item->ToolTipText().toLongLong()); break;
    default: chkNaimToPnum->setChecked(false); break;
    }
}
