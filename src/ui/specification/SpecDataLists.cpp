// The specification window's database-list view: the list a section button
// shows, filled from the window's pick lists, and its refill after a name or
// document changed in the database.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <optional>

#include "app/Globals.h"
#include "app/Status.h"
#include "app/widgets/WindowGuards.h"
#include "database/clsHalvin.h"
#include "specification/ValueLists.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"

using ValueLists::Kind;

namespace {

const QString kStateFilling = QStringLiteral("Заполнение списка...");
const QString kStateEditing = QStringLiteral("Редактирование выпадающего списка");

// The first row without an id (first in both list kinds): a pick list
// without records.
bool HoldsRecords(const Table2D& arr)
{
    return !arr.Value(clsHalvin::ObozNaimId, 0).isEmpty();
}

} // namespace

// The loop index is cast straight to Kind, so the buttons must stand in the numeric order of the
// Kind values: optStan checked stops at k = 2 and gives Kind(2). With no button checked the result
// is None.
ValueLists::Kind frmSpec::DataListChosen() const
{
    const std::array<QRadioButton*, 5> opts{optSbor, optDeta, optStan, optPrch, optMate};
    for (size_t k = 0; k < opts.size(); ++k)
        if (opts[k]->isChecked())
            return Kind(k);
    return ValueLists::None;
}

// Hands out the window's own array, so a reload through this reference changes what the next
// filling shows. Any kind without a case, None included, yields arrMate, so a caller must rule out
// None itself.
Table2D& frmSpec::DataListArray(Kind k)
{
    switch (k) {
    case ValueLists::Sbor: return arrSbor;
    case ValueLists::Deta: return arrDeta;
    case ValueLists::Stan: return arrStan;
    case ValueLists::Prch: return arrPrch;
    default: return arrMate;
    }
}

// Refills the array only; the rows on screen stay as they are until DataListShow or
// DataListRefresh runs. Without oHalvin the array keeps its old content.
void frmSpec::DataListReload(Kind k)
{
    if (!oHalvin)
        return;
    const ValueLists::Storage where = ValueLists::StorageOf(k);
    if (ValueLists::IsItemList(k))
        oHalvin->StanPrchMateFromDB(where.sTable, where.sField, QStringLiteral("SP"), DataListArray(k), arrStandards,
                                    k == ValueLists::Stan, QString());
    else if (k != ValueLists::None)
        oHalvin->ExtractObozNaimFromDocus(DataListArray(k), ValueLists::LookOf(k).sCaption);
}

void frmSpec::DataListClick(Kind k)
{
    switch (k) {
    case ValueLists::Sbor: optSbor_Click(); break;
    case ValueLists::Deta: optDeta_Click(); break;
    case ValueLists::Stan: optStan_Click(); break;
    case ValueLists::Prch: optPrch_Click(); break;
    case ValueLists::Mate: optMate_Click(); break;
    default: break;
    }
}

void frmSpec::DataListCount()
{
    sbOccu->SetPanelText(QStringLiteral("rec"), QString::number(lvOccu->ItemCount()));
    // The platform's fonts run wider than the column's set width: it widens
    // to show the texts whole and never narrows.
    const double dWidth = lvOccu->ColumnWidth(0);
    // Fitting to the contents can also shrink the column, which is why the width is read
    // beforehand: 1500 before and 1200 after ends at 1500 again.
    lvOccu->resizeColumnToContents(0);
    if (lvOccu->ColumnWidth(0) < dWidth)
        lvOccu->SetColumnWidth(0, dWidth);
}

// Item lists go through FillingDataList, which selects a row and emits ItemClick. Document lists
// are filled here, get no sub-items and end with no row selected.
void frmSpec::DataListShow(Kind k)
{
    const ValueLists::Look look = ValueLists::LookOf(k);
    const bool bItems = ValueLists::IsItemList(k);
    cmdDataChange->setEnabled(bItems);
    cmdDataAdd->setEnabled(bItems);
    txtNaim->clear();
    if (bItems) {
        FillingDataList(DataListArray(k), look.sCaption, look.sColumnIcon, look.sItemIcon, false);
        return;
    }
    // Optional so that the lock can last to the end of the method, yet be left out while
    // mbDataDelete is set.
    std::optional<WindowUpdateLock> lock;
    if (!mbDataDelete)
        lock.emplace(this);
    lvOccu->SetColumnCaption(0, look.sCaption);
    lvOccu->SetColumnIcon(0, look.sColumnIcon);
    lvOccu->ClearItems();
    const Table2D& arr = DataListArray(k);
    const QString sSect = k == ValueLists::Sbor ? QStringLiteral("2") : QStringLiteral("3");
    if (HoldsRecords(arr))
        for (qsizetype r = 0; r < arr.RowCount(); ++r) {
            const ValueLists::DocumentItem item = ValueLists::DocumentItemOf(
                arr(clsHalvin::ObozNaimOboz, r), arr(clsHalvin::ObozNaimNaim, r), sSect, look.sItemIcon);
            lvOccu->AddItem(item.sText, item.sIcon);
        }
    DataListCount();
    lvOccu->SetSelectedItem(nullptr);
}

void frmSpec::FillingDataList(const Table2D& arrList, const QString& sCaption, const QString& sColumnIcon,
                              const QString& sItemIcon, bool bKeepPosition)
{
    sbOccu->SetPanelText(QStringLiteral("state"), kStateFilling);
    sbOccu->repaint();
    std::optional<Commun::BusyCursor> busy;
    std::optional<WindowUpdateLock> lock;
    if (!mbDataDelete) {
        busy.emplace();
        lock.emplace(this);
        // Pending events run before the position is read and the list cleared, so whatever their
        // handlers do to the list is already counted in.
        QCoreApplication::processEvents();
    }
    lvOccu->SetColumnCaption(0, sCaption);
    lvOccu->SetColumnIcon(0, sColumnIcon);
    int nTop = 0;
    int nSelected = 0;
    if (bKeepPosition) {
        // List positions count from 1 while TopIndex counts from 0: a top index of 4 is kept as
        // position 5.
        nTop = lvOccu->TopIndex() + 1;
        if (const ListItem* selected = lvOccu->SelectedItem())
            nSelected = selected->Index();
    }
    // The old position has to be read before this point and is kept as numbers, because the rows
    // are created anew.
    lvOccu->ClearItems();
    if (HoldsRecords(arrList)) {
        for (qsizetype r = 0; r < arrList.RowCount(); ++r) {
            const QString& sText = arrList(clsHalvin::ItemNaim, r);
            ListItem* item = lvOccu->AddItem(sText, sItemIcon);
            // Without the database object a row still appears, with its text but without the two
            // looked-up sub-items.
            if (!oHalvin)
                continue;
            QString sSectVP;
            item->SetSubItem(1, oHalvin->NameFromNaim(sText, sSectVP));
            // The look-up may rewrite the text it is given.
            QString sNaim = sText;
            QString sSubtitle;
            QString sZagotDlya;
            item->SetSubItem(2, oHalvin->DocumFromNaim(sNaim, sSubtitle, sZagotDlya));
        }
    }
    DataListCount();
    if (lvOccu->ItemCount() > 0) {
        // A refilled list may be shorter than the old position, so that position is passed on
        // together with the new count. A fresh filling asks for row 1.
        ListItem* item = lvOccu->Item(ValueLists::ClampedPosition(bKeepPosition ? nSelected : 1, lvOccu->ItemCount()));
        lvOccu->SetSelectedItem(item);
        lvOccu->EnsureVisible(item);
        if (bKeepPosition) {
            // Going to the last row first makes the next call scroll upwards, which brings row
            // nTop to the upper edge rather than the lower one. This relies on EnsureVisible
            // scrolling no further than needed. If the list now ends before nTop, Item must give
            // null and the view stays where it is.
            if (lvOccu->TopIndex() + 1 < nTop)
                lvOccu->EnsureVisible(lvOccu->Item(lvOccu->ItemCount()));
            if (ListItem* top = lvOccu->Item(nTop))
                lvOccu->EnsureVisible(top);
        }
        // The window's choice of a row, whichever is connected.
        emit lvOccu->ItemClick(item);
        lvOccu->setFocus();
    }
    // Released by hand, so the closing state text is set after the window updates again.
    lock.reset();
    busy.reset();
    sbOccu->SetPanelText(QStringLiteral("state"), kStateEditing);
}

// The kind comes from the column caption, not from the buttons, so the list actually on display is
// refilled. The array is not read again from the database here; that takes a DataListReload
// beforehand.
void frmSpec::DataListRefresh()
{
    {
        const Commun::BusyCursor busy;
        QCoreApplication::processEvents();
        const Kind k = ValueLists::KindOfCaption(lvOccu->ColumnCaption(0));
        if (ValueLists::IsItemList(k)) {
            const ValueLists::Look look = ValueLists::LookOf(k);
            FillingDataList(DataListArray(k), look.sCaption, look.sColumnIcon, look.sItemIcon, true);
        }
    }
    sbOccu->SetPanelText(QStringLiteral("state"), kStateEditing);
}

// nTop counts from 1, and zero or less means that the row only has to be in view. ItemClick comes
// last, once selection and scrolling are settled.
void frmSpec::DataListSelect(ListItem* item, int nTop)
{
    if (!item)
        return;
    lvOccu->SetSelectedItem(item);
    if (nTop > 0) {
        lvOccu->EnsureVisible(lvOccu->Item(lvOccu->ItemCount()));
        if (ListItem* top = lvOccu->Item(nTop))
            lvOccu->EnsureVisible(top);
    } else {
        lvOccu->EnsureVisible(item);
    }
    emit lvOccu->ItemClick(item);
}
