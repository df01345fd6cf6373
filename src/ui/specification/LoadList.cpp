// The load window's list of executions: rows added from an executions
// table, the fields that edit the selected row, deleting, re-reading the
// assembly drawing, the load button's rule and the load itself.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <exception>
#include <utility>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "specification/ExecutionsList.h"
#include "specification/ExecutionsTable.h"
#include "specification/OccuList.h"
#include "ui/LabelStatusSink.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/VbColor.h"

using namespace ExecutionsList;

namespace {

// Offers a text to a field's drop-down list: added when not empty and not
// listed yet (letter case ignored); the field's text stays.
void OfferToList(QComboBox* combo, const QString& sText)
{
    if (sText.isEmpty() || combo->findText(sText, Qt::MatchFixedString) >= 0)
        return;
    // Adding the first entry to an empty combo box makes it the current one and changes the shown
    // text. The text is therefore put back, with signals blocked so that the field does not count
    // as edited.
    const QSignalBlocker quiet(combo);
    const QString sShown = combo->currentText();
    combo->addItem(sText);
    combo->setEditText(sShown);
}

// The base part of a "Part Number" value's first word.
QString PartNumberBase(const QString& sPartNumber)
{
    // A blank at the very start does not count as the end of the first word; such a value goes on
    // whole.
    const qsizetype blank = sPartNumber.indexOf(u' ');
    return Commun::ObozSplit(blank > 0 ? sPartNumber.left(blank) : sPartNumber);
}

// The base designation of a drawing's file name: its designation part (up
// to the first blank, or without the extension) less an execution suffix.
QString DrawingBase(const QString& sPath)
{
    const QString fn = Commun::FileNameOfPath(sPath);
    const qsizetype blank = fn.indexOf(u' ');
    const qsizetype dot = fn.lastIndexOf(u'.');
    QString sOboz = blank >= 0 ? fn.left(blank) : dot >= 0 ? fn.left(dot) : fn;
    // The dash position counts from 1, with 0 for none. "AB.100-01 Frame.slddrw" is first cut to
    // "AB.100-01"; its dash is at 7, so six characters stay: "AB.100".
    if (const qsizetype dash = Commun::ObozIspDash(sOboz))
        sOboz.truncate(dash - 1);
    return sOboz;
}

void CountLabelPlain(QLabel* label)
{
    SetForeColor(label, Colors::Color(Colors::vbButtonText));
    SetBold(label, false);
}

} // namespace

// A snapshot for the rules in ExecutionsList, which work on rows and not on the widget. Column 0
// goes to text, column c to subItems[c - 1], and the file's path travels in the tag.
QList<ListRow> frmLoad::Rows() const
{
    QList<ListRow> rows;
    for (int i = 1; i <= lvVars->ItemCount(); ++i) {
        const ListItem* item = lvVars->Item(i);
        ListRow row;
        row.text = item->Text();
        for (int c = 1; c < ColumnCount; ++c)
            row.subItems.append(item->SubItem(c));
        row.tag = item->Tag();
        rows.append(row);
    }
    return rows;
}

// Adds the row and returns its item, which callers should keep instead of a position, since the
// sorting may move it.
ListItem* frmLoad::RowItem(const ListRow& row)
{
    ListItem* item = lvVars->AddItem(row.text, row.smallIcon);
    for (int c = 1; c < ColumnCount; ++c)
        item->SetSubItem(c, Cell(row, c));
    item->SetTag(row.tag);
    // Sorted at once, so the next scan sees the rows in their order.
    lvVars->SetSorted(true);
    return item;
}

// The position counts from 0, to match Rows(); -1 means that nothing is selected.
int frmLoad::SelectedRow() const
{
    const ListItem* item = lvVars->SelectedItem();
    return item ? item->Index() - 1 : -1;
}

void frmLoad::ShowCount()
{
    lblVarCount->setText(QString::number(lvVars->ItemCount()));
}

// The signal is blocked and the handler called by hand, so it runs once even if the text is the
// same as before and no signal would come. The handler also writes the text to the selected row,
// so the right row must be selected first.
void frmLoad::SetFieldText(int Index, const QString& sText)
{
    {
        const QSignalBlocker quiet(cboVar[Index]);
        cboVar[Index]->setEditText(sText);
    }
    cboVar_Change(Index);
}

void frmLoad::AddListItem(const Table2D& arrVarAdd)
{
    // Only the base of the first record decides whether the table is taken at all; later records
    // are tested for their path alone.
    if (arrVarAdd.RowCount() == 0 || arrVarAdd(VarBase, 0).isEmpty())
        return;
    try {
        NextValues next;
        for (qsizetype v = 0; v < arrVarAdd.RowCount(); ++v) {
            // The drop-down lists are fed before the path is tested, so a record without a file
            // still offers its values.
            OfferToList(cboVar[0], arrVarAdd(VarCode, v));
            OfferToList(cboVar[1], arrVarAdd(VarBase, v));
            OfferToList(cboVar[1], PartNumberBase(arrVarAdd(VarPartNumber, v)));
            const QString sPath = arrVarAdd(VarAssePath, v);
            if (sPath.isEmpty())
                continue;
            // Read afresh for each record, so that the search for the same path and the scan for
            // next values also see the rows added earlier in this loop.
            const QList<ListRow> rows = Rows();
            const qsizetype same = RowWithPath(rows, sPath);
            // The message only informs: the row is added whether or not it is shown.
            if (cfgShowMessage && same >= 0) {
                const QString sShown = PathFromProject(sPath, rows[same].text);
                MsgBox(QStringLiteral("Файл") + kCrLf + (sShown.isEmpty() ? sPath : sShown) + kCrLf
                           + QStringLiteral("уже добавлен!"),
                       vbInformation, Commun::ProgramTitleVersion());
            }
            ScanNextValues(rows, next);
            ListItem* item = RowItem(RowOfExecution(arrVarAdd, v, next));
            if (bActiveAsseDoc)
                lvVars->SetSelectedItem(item);
        }
        if (bActiveDrawDoc && lvVars->ItemCount() > 0) {
            // SetFieldText writes through the selected row, so a row has to be selected before the
            // number is set. A drawing that gives just one row gets "00" as its number.
            lvVars->SetSelectedItem(lvVars->Item(1));
            if (lvVars->ItemCount() == 1)
                SetFieldText(2, QStringLiteral("00"));
        }
        // Filling the fields from the first row also checks them and sets the load button; on an
        // empty list there is no item and this is left out.
        if (ListItem* first = lvVars->Item(1))
            lvVars_ItemClick(first);
        lvVars->setFocus();
        ShowCount();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("AddListItem: ") + Commun::ErrorReason(e), vbOKOnly, Commun::ProgramTitleVersion());
    }
}

// Takes an edited field into the list. Field 1 goes to all rows, the others to the selected one.
// The colour carries the verdict: it starts as red for fields 0 to 2 and changes only when the
// value is accepted, so an empty or refused text leaves the row's old value in place and blocks
// loading.
void frmLoad::cboVar_Change(int Index)
{
    ListItem* item = lvVars->SelectedItem();
    if (lvVars->ItemCount() == 0 || !item)
        return;
    const QString t = cboVar[Index]->currentText().trimmed();
    qint64 nColor = Index == 3 ? 0 : Colors::vbRed;
    // Field 3 may be empty, and its empty text is written to the row too.
    if (!t.isEmpty() || Index == 3) {
        switch (Index) {
        case 1:
            nColor = 0;
            for (int i = 1; i <= lvVars->ItemCount(); ++i)
                lvVars->Item(i)->SetSubItem(ColBase, t);
            break;
        case 2:
            // The whole list and the row's own position are handed over, so the rule can judge the
            // number against the other rows.
            if (NumberAccepted(Rows(), SelectedRow(), t)) {
                nColor = Colors::vbWindowText;
                SetForeColor(cboVar[1], Colors::Color(Colors::vbWindowText));
                item->SetSubItem(ColVar, t);
            }
            // The number may have changed the row's place in the order; EnsureVisible below then
            // follows the item itself.
            lvVars->SetSorted(true);
            break;
        case 0:
            if (IndexAccepted(Rows(), SelectedRow(), t)) {
                nColor = Colors::vbWindowText;
                item->SetSubItem(ColCode, t);
            }
            break;
        default:
            nColor = 0;
            item->SetSubItem(ColPict, t);
            break;
        }
        lvVars->EnsureVisible(item);
    }
    SetForeColor(cboVar[Index], Colors::Color(nColor));
    // Red switches loading off at once; any other colour leads to the check of the whole list.
    LoadEnabled(nColor);
}

// With no row selected there is nothing to write, and only the load button's state is worked out
// again.
void frmLoad::cboLite_Change()
{
    if (ListItem* item = lvVars->SelectedItem())
        item->SetSubItem(ColLite, cboLite->currentText());
    else
        LoadEnabled(0);
}

void frmLoad::cboLite_GotFocus()
{
    cboLite->lineEdit()->selectAll();
}

// nColor is the verdict on the field just edited. Red settles it without looking at the rows,
// because a refused value is not in the list and the rows alone could still look consistent.
void frmLoad::LoadEnabled(qint64 nColor)
{
    if (nColor == Colors::vbRed) {
        cmdLoad->setEnabled(false);
        SetBold(cmdLoad, false);
        chkTableProdsUpdate->setEnabled(false);
        return;
    }
    const bool bConsistent = IsConsistent(Rows());
    cmdLoad->setEnabled(bConsistent);
    SetBold(cmdLoad, bConsistent);
    // Updating the table is offered from two executions up, and only for a consistent list.
    chkTableProdsUpdate->setEnabled(bConsistent && lvVars->ItemCount() >= 2);
}

// Shows a row in the fields. SetFieldText runs the change handler, which writes to the selected
// row, so Item should be the selected one.
void frmLoad::lvVars_ItemClick(ListItem* Item)
{
    if (!Item)
        return;
    const QString sPath = Item->Tag();
    const QString sProj = Item->Text();
    const QString sLite = Item->SubItem(ColLite);
    SetFieldText(1, Item->SubItem(ColBase));
    // Goes after field 1, since an accepted number also sets the colour of field 1.
    SetFieldText(2, Item->SubItem(ColVar));
    SetFieldText(0, Item->SubItem(ColCode));
    SetFieldText(3, Item->SubItem(ColPict));
    cboLite->setEditText(sLite);

    lblFilePath->clear();
    lblFilePath->setToolTip(QString());
    // A row without a project shows its full path. Otherwise the path is shown from the project
    // on, and an empty result means that the file does not lie in that project.
    if (sProj.isEmpty()) {
        lblFilePath->setText(sPath);
        lblFilePath->setToolTip(sPath);
    } else if (const QString sShown = PathFromProject(sPath, sProj); !sShown.isEmpty()) {
        lblFilePath->setText(sShown);
        lblFilePath->setToolTip(sShown);
    } else {
        Commun::MsgWarn(QStringLiteral("Файл:") + kCrLf + sPath + kCrLf + QStringLiteral("в проекте \"") + sProj
                            + QStringLiteral("\" отсутствует.") + kCrLf
                            + QStringLiteral("Возможно, надо заменить таблицу исполнений."),
                        vbOKOnly);
    }
    LoadEnabled(0);
}

void frmLoad::lvVars_KeyUp(int KeyCode, int)
{
    if (KeyCode == 46)
        cmdDel_Click();
}

void frmLoad::cmdDel_Click()
{
    ListItem* item = lvVars->SelectedItem();
    if (lvVars->ItemCount() == 0 || !item)
        return;
    // The position is read before the removal, after which item must not be used.
    const int k = item->Index();
    lvVars->RemoveItem(k);
    if (lvVars->ItemCount() > 0) {
        // The row that moved up into the gap is selected, or the new last one. Deleting row 3 of 5
        // selects row 3; deleting row 5 of 5 gives min(5, 4) = 4.
        ListItem* next = lvVars->Item(std::min(k, lvVars->ItemCount()));
        lvVars->SetSelectedItem(next);
        lvVars_ItemClick(next);
    } else {
        // The list is already empty here, so any change handler that runs returns without writing.
        for (QComboBox* field : cboVar)
            field->setEditText(QString());
        cboLite->setEditText(QString());
        lblFilePath->clear();
        lblFilePath->setToolTip(QString());
    }
    ShowCount();
    lvVars->setFocus();
    LoadEnabled(0);
}

// Builds the list anew from the active drawing. The old rows and fields are cleared before
// reading, so a failure on the way leaves an emptied list and not a mix of two drawings.
void frmLoad::cmdUpd_Click()
{
    try {
        Commun::BusyCursor busy;
        QApplication::processEvents();
        const std::optional<clsTovrin::ActiveDrawing> drawing = oTovrin ? oTovrin->IsDrawDoc(nullptr) : std::nullopt;
        // Set anew because AddListItem uses this flag to decide about selecting the first row and
        // giving it "00".
        bActiveDrawDoc = drawing.has_value();
        // An empty path stands both for no drawing and for one that was never saved; either way
        // the user is warned and the base stays empty.
        const QString ffn = drawing ? drawing->ffnDrawDoc : QString();
        QString sBase;
        if (!ffn.isEmpty())
            sBase = DrawingBase(ffn);
        else
            Commun::MsgWarn(QStringLiteral("Путь текущего документа не определен.") + kCrLf
                                + QStringLiteral("Если документ ни разу не сохранен, сначала сохраните его."),
                            vbOKOnly);

        lblVarCount->setText(QStringLiteral("0"));
        CountLabelPlain(lblVarCount);
        lvVars->ClearItems();
        for (QComboBox* field : {cboVar[1], cboVar[0]}) {
            field->clear();
            field->setEditText(QString());
        }
        cboVar[2]->setCurrentIndex(0);
        cboVar[3]->setCurrentIndex(0);
        cboLite->setEditText(QString());
        lblFilePath->clear();
        QApplication::processEvents();

        // Let go first: a file changed since the last listing is read again.
        m_heldModels.clear();
        Table2D arrOne(VarFieldCount, 1);
        if (oTovrin) {
            // The count label shows the progress of the reading, hence its plain look is restored
            // afterwards and ShowCount writes the real number once rows are added.
            LabelStatusSink count(lblVarCount);
            oTovrin->SP_VarDataFromAsseDraw(msDirProj, arrOne, &count, 0, &m_heldModels);
        }
        CountLabelPlain(lblVarCount);
        // Set before the rows are added: OfferToList keeps a field's shown text, so offering other
        // bases does not replace it.
        cboVar[1]->setEditText(sBase);
        AddListItem(arrOne);
        LoadEnabled(0);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("cmdUpd:") + kCrLf + Commun::ErrorReason(e), vbOKOnly);
    }
}

Table2D frmLoad::GetArrayVar() const
{
    return ExecutionsList::GetArrayVar(Rows());
}

void frmLoad::cmdLoad_Click()
{
    if (lvVars->ItemCount() == 0)
        return;
    arrVar = GetArrayVar();
    // The record is matched to the document first, so the two values set below land in the record
    // that the load will use.
    if (oAttDoc) {
        // A record read for another document, a drawing's title block, goes.
        oAttDoc->ForDocument(Spec::LoadOboz(arrVar));
        oAttDoc->set_aLite(CommonValue(arrVar, VarLite, QStringLiteral("—")));
        oAttDoc->set_aMass(CommonValue(arrVar, VarMass, QStringLiteral("См. табл.")));
    }
    auto* spec = qobject_cast<frmSpec*>(Forms::Load(QStringLiteral("frmSpec")));
    // The specification window comes up before this one goes, with no event
    // run in between: with no window on the screen the end watchdog would
    // end the program under the load. (A specification window made just now
    // has shown this window again.)
    if (spec)
        spec->show();
    hide();
    if (spec) {
        spec->SetPROJ(arrVar(VarProj, 0));
        spec->SetProjDir(msDirProj);
        // A negative index means that the list has no such column, and the caption is then left
        // alone.
        const int naim = spec->lvOccu->ColumnIndex(QStringLiteral("naim"));
        if (naim >= 0)
            spec->lvOccu->headerItem()->setText(naim, OccuList::NameColumnCaption(cfgOccuNameSpecFrom));
        QApplication::processEvents();
        // Hands the held models over to the specification window and leaves the member empty, so
        // they are not let go when this window is unloaded.
        spec->LoadData(false, std::exchange(m_heldModels, {}));
    }
    // Last, since the steps above still use this window's members. It is unloaded even when no
    // specification window could be had.
    Forms::Unload(this);
}
