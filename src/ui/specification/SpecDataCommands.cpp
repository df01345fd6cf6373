// The specification window's database-list commands: a record added or
// changed from the name box or an input box, the chosen record deleted, and
// names and standard documents written from the database menu.
#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/StartTovrinAdmins.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "app/widgets/WindowGuards.h"
#include "database/clsHalvin.h"
#include "specification/ValueLists.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"

using ValueLists::Kind;

namespace {

// Adds, changes and deletes rows of the value lists kept in the database, and writes names and
// standard documents there. Record commands meet in DataOkOrAdd, which tidies the text, checks it
// against the chosen list, stores it through DataRecordWrite and selects the row again. Deletion
// goes its own way through cmdDataDel_Click, guarded by mbDataDelete. The list shown and the array
// from DataListArray must stay in the same order, since a row's position gives the identifier of
// its record.
const QString kNameTitle = QStringLiteral("Название изделия");
const QString kDocumTitle = QStringLiteral("Обозначение документа");

void Warn(const QString& sPrompt)
{
    MsgBox(sPrompt, vbOKOnly + vbExclamation, Commun::ProgramTitle());
}

// Uses the shared oFunc when there is one and a temporary clsFunc otherwise, so the test works
// before the shared object exists. The third argument is required by the call, but its value is
// not used here.
bool IsStandard(const QString& sText)
{
    QString sStan;
    if (oFunc)
        return oFunc->StandardProduct(sText, arrStandards, sStan);
    return clsFunc().StandardProduct(sText, arrStandards, sStan);
}

} // namespace

void frmSpec::ConnectDataCommands()
{
    Events::Connect(cmdDataChange, &QPushButton::clicked, this, [this] { DataOkOrAdd(true, QString()); });
    Events::Connect(cmdDataAdd, &QPushButton::clicked, this, [this] { DataOkOrAdd(false, QString()); });
    Events::Connect(cmdDataDel, &QPushButton::clicked, this, &frmSpec::cmdDataDel_Click);
    Events::Connect(mnuDataRecordDel, &QAction::triggered, this, &frmSpec::cmdDataDel_Click);
    Events::Connect(mnuDataRecordChange, &QAction::triggered, this, &frmSpec::mnuDataRecordChange_Click);
    Events::Connect(mnuDataNameAdd, &QAction::triggered, this, &frmSpec::mnuDataNameAdd_Click);
    Events::Connect(mnuDataNameChange, &QAction::triggered, this, &frmSpec::mnuDataNameChange_Click);
    Events::Connect(mnuDataDocumAdd, &QAction::triggered, this, &frmSpec::mnuDataDocumAdd_Click);
    Events::Connect(mnuDataDocumChange, &QAction::triggered, this, &frmSpec::mnuDataDocumChange_Click);
}

// Stores one text in the table and field of the list k and returns the count the database call
// gives, 0 if there is no connection. DataOkOrAdd passes rid 0 for a new record and the identifier
// of the existing one for a change.
int frmSpec::DataRecordWrite(Kind k, const QString& sText, int rid)
{
    if (!oHalvin)
        return 0;
    const clsHalvin::Connection conn(*oHalvin);
    if (!conn)
        return 0;
    const ValueLists::Storage where = ValueLists::StorageOf(k);
    const int n = oHalvin->RecordInToDB(where.sTable, where.sField, QStringLiteral("SP"), sText, rid);
    // Reloads the array whatever the result, but not the list view; the caller redraws that with
    // DataListClick.
    DataListReload(k);
    return n;
}

// Common end of the change and add commands. An empty sVal means the text comes from the name box;
// otherwise it is the answer of an input box. The position and the first visible row are noted
// before the list is rebuilt, so that a changed row can be shown where it was.
void frmSpec::DataOkOrAdd(bool bChange, const QString& sVal)
{
    const Kind k = DataListChosen();
    const ListItem* selected = lvOccu->SelectedItem();
    // Adding needs no item: an empty list takes its first record.
    if (bChange && !selected)
        return;
    const int p = selected ? selected->Index() : 0;
    const int nTop = lvOccu->TopIndex() + 1;
    const QString t = ValueLists::TidyRecordText(Text::Trim(sVal.isEmpty() ? FieldText(txtNaim) : sVal));
    if (t.isEmpty())
        return;

    const WindowUpdateLock lock(lvOccu);
    // List rows count from 1 and array rows from 0, so row 3 takes its identifier from array row
    // 2. When adding, rid stays 0.
    const int rid = bChange && ValueLists::IsItemList(k) ? DataListArray(k).Value(0, p - 1).toInt() : 0;
    // Stays 0 unless a case below stores something, and 0 leads to the warning after the switch.
    // For Sbor and Deta the list is just shown again.
    int n = 0;
    switch (k) {
    case ValueLists::Sbor:
    case ValueLists::Deta: DataListClick(k); break;
    case ValueLists::Stan:
        // Tested as a single line, though t is stored with its line breaks.
        if (!IsStandard(ValueLists::OneLine(t))) {
            Warn(QStringLiteral("Эта запись не для раздела \"Стандартные изделия\""));
            return;
        }
        n = DataRecordWrite(k, t, rid);
        DataListClick(k);
        break;
    case ValueLists::Prch:
        if (ValueLists::NamesGost(t)) {
            // Written all the same; it shows among the standard items.
            Warn(QStringLiteral("Эта запись для раздела \"Стандартные изделия\""));
            if (!oHalvin)
                return;
            // DataRecordWrite opens a connection of its own inside this one; this outer one still
            // serves the reload of the standard items that follows.
            const clsHalvin::Connection conn(*oHalvin);
            if (conn) {
                DataRecordWrite(k, t, rid);
                DataListReload(ValueLists::Stan);
            }
            // Leaves before the selection step: the new record belongs to another list, so there
            // is no row for it in the one shown.
            return;
        }
        n = DataRecordWrite(k, t, rid);
        DataListClick(k);
        break;
    case ValueLists::Mate:
        n = DataRecordWrite(k, t, rid);
        DataListClick(k);
        break;
    default: Warn(QStringLiteral("Не выбран раздел спецификации")); break;
    }

    if (n < 1) {
        Warn(bChange ? QStringLiteral("Запись не изменена") : QStringLiteral("Запись не добавлена"));
        return;
    }
    if (bChange) {
        DataListSelect(lvOccu->Item(ValueLists::ClampedPosition(p, lvOccu->ItemCount())), nTop);
        return;
    }
    // List items show the text on one line, so t is flattened before the comparison. The first
    // match is selected, or row 1 if none is found.
    const QString sOneLine = ValueLists::OneLine(t);
    ListItem* added = lvOccu->Item(1);
    for (int i = 1; i <= lvOccu->ItemCount(); ++i)
        if (lvOccu->Item(i)->Text() == sOneLine) {
            added = lvOccu->Item(i);
            break;
        }
    DataListSelect(added, 0);
}

// Deletes the selected record for an administrator, then selects the row that has moved into its
// place. It does nothing during an item click or while another deletion is running.
void frmSpec::cmdDataDel_Click()
{
    if (!Commun::IsAdmin() || mbItemClick || mbDataDelete || !lvOccu->SelectedItem())
        return;
    sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Удаление записи из БД..."));
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    mbDataDelete = true;
    // The guards run in reverse order on every return: the status text is put back first, then the
    // window lock ends, then the flag is cleared. A new early return needs no cleanup of its own.
    const auto done = qScopeGuard([this] { mbDataDelete = false; });
    const WindowUpdateLock lock(this);
    const auto stateBack = qScopeGuard(
        [this] { sbOccu->SetPanelText(QStringLiteral("state"), QStringLiteral("Редактирование выпадающего списка")); });

    // Read again because processEvents may have changed the selection or emptied the list since
    // the test at the top.
    const ListItem* selected = lvOccu->SelectedItem();
    if (!selected || !oHalvin)
        return;
    const int p = selected->Index();
    const int nTop = lvOccu->TopIndex() + 1;
    const Kind k = DataListChosen();
    // Declared outside the block so that the result outlives the connection, which is closed
    // before a warning box can wait for the user.
    int n = 0;
    {
        const clsHalvin::Connection conn(*oHalvin);
        if (!conn)
            return;
        if (k != ValueLists::None) {
            n = oHalvin->RecordIsDelete(ValueLists::StorageOf(k).sTable, ValueLists::StorageOf(k).sIdField,
                                        DataListArray(k).Value(0, p - 1).toInt());
            // The list is reloaded and redrawn after a real deletion; otherwise array and view
            // still match and stay as they are.
            if (n > 0) {
                DataListReload(k);
                DataListClick(k);
            }
        }
    }
    if (k == ValueLists::None) {
        Warn(QStringLiteral("Не выбран раздел спецификации"));
        return;
    }
    DataListCount();
    if (n < 1) {
        Warn(QStringLiteral("Запись не удалена из базы данных. Возможно, ее там нет"));
        return;
    }
    // Deleting the last row leaves p one past the end, for example 5 with 4 rows left, so the
    // position is clamped before the item is fetched.
    DataListSelect(lvOccu->Item(ValueLists::ClampedPosition(p, lvOccu->ItemCount())), nTop);
}

// Asks for the new text with the old one as the default and hands the answer to DataOkOrAdd, which
// takes the record from the selection at that time.
void frmSpec::mnuDataRecordChange_Click()
{
    const ListItem* item = lvOccu->SelectedItem();
    if (!item)
        return;
    const QString sText = item->Text();
    const QString sAnswer =
        InputBox(QStringLiteral("Наименование изделия"), QStringLiteral("Введите новое наименование"), sText);
    if (ValueLists::IsNewAnswer(sAnswer, sText))
        DataOkOrAdd(true, sAnswer);
}

// Asks for the singular and then the plural form, and writes both in one call. Leaving either
// question without a usable answer ends the command before the database is touched.
void frmSpec::DataNameToDB(bool bChange)
{
    const ListItem* item = lvOccu->SelectedItem();
    if (!item || !oHalvin)
        return;
    // An empty old name goes to NameToDB when adding; for a change it is the name from the item's
    // column 1.
    const QString sOld = bChange ? item->SubItem(1) : QString();
    const QString sAsk = bChange ? QStringLiteral("Введите новое название")
                                 : QStringLiteral("Введите название для добавления в базу данных");
    const QString sDefault = bChange ? sOld : item->Text();
    const QString sSingular = InputBox(kNameTitle, sAsk + QStringLiteral("\r\n\r\nв единственном числе"), sDefault);
    if (!ValueLists::IsNewAnswer(sSingular, sDefault))
        return;
    // The singular just entered is the default, so a name with the same plural needs no second
    // typing.
    const QString sPlural = InputBox(kNameTitle, sAsk + QStringLiteral("\r\n\r\nво множественном числе"), sSingular);
    if (ValueLists::IsBlankAnswer(sPlural))
        return;
    sbOccu->SetPanelText(QStringLiteral("state"), bChange ? QStringLiteral("Изменение названия в БД...")
                                                          : QStringLiteral("Запись названия в БД..."));
    oHalvin->NameToDB(sSingular, sPlural, sOld);
    DataListRefresh();
}

// Works like DataNameToDB but with one question, as a document has a single designation. The old
// value comes from column 2 of the item, or is empty when adding.
void frmSpec::DataDocumToDB(bool bChange)
{
    const ListItem* item = lvOccu->SelectedItem();
    if (!item || !oHalvin)
        return;
    const QString sOld = bChange ? item->SubItem(2) : QString();
    // Copied from the item before the input box opens; the item itself is not used after that.
    const QString sDefault = bChange ? sOld : item->Text();
    const QString sAnswer =
        InputBox(kDocumTitle,
                 bChange ? QStringLiteral("Введите новое обозначение документа")
                         : QStringLiteral("Введите обозначение документа для добавления в базу данных"),
                 sDefault);
    if (!ValueLists::IsNewAnswer(sAnswer, sDefault))
        return;
    sbOccu->SetPanelText(QStringLiteral("state"), bChange ? QStringLiteral("Изменение документа в БД...")
                                                          : QStringLiteral("Запись документа в БД..."));
    oHalvin->DocumToDB(sAnswer, sOld);
    DataListRefresh();
}

void frmSpec::mnuDataNameAdd_Click()
{
    DataNameToDB(false);
}

void frmSpec::mnuDataNameChange_Click()
{
    DataNameToDB(true);
}

void frmSpec::mnuDataDocumAdd_Click()
{
    DataDocumToDB(false);
}

void frmSpec::mnuDataDocumChange_Click()
{
    DataDocumToDB(true);
}
