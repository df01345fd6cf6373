// The virtual-component frame's pick list: the standard items, purchased
// items and materials of the database, one kind at a time, the search of
// the typed record over them and the database rows changed, added and
// deleted from it.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/misc/VirtualComponentRules.h"
#include "database/clsHalvin.h"
#include "ui/tools/MiscControls.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

// The kinds in the order the list and the search take them.
const char* const kPickKindIcons[] = {"stan", "prch", "mate"};

// A table read from an empty result holds one entry without an id.
bool PickTableEmpty(const Table2D& t)
{
    // The count is tested first, so row 0 is read when it exists. Without the second test such a
    // table would add a blank row to the list.
    return t.RowCount() == 0 || (t.RowCount() == 1 && t.Value(clsHalvin::ItemId, 0).isEmpty());
}

} // namespace

// Translates a row's icon key into the database table, its column and the member table that
// mirrors it. Standard and purchased items share PRCHS and PRCH and differ by bStan and the target
// alone. For an unknown key it returns false and leaves the outputs untouched.
bool frmMiscSW::PickKind(const QString& sIcon, QString& sTable, QString& sColumn, Table2D*& target, bool& bStan)
{
    const bool bMate = sIcon == u"mate";
    if (!bMate && sIcon != u"stan" && sIcon != u"prch")
        return false;
    sTable = bMate ? QStringLiteral("MATES") : QStringLiteral("PRCHS");
    sColumn = bMate ? QStringLiteral("MATE") : QStringLiteral("PRCH");
    bStan = sIcon == u"stan";
    target = bMate ? &marrMate : bStan ? &marrStan : &marrPrch;
    return true;
}

// Refills the three member tables but not the list, which FillStanPrchMateDB builds from them. If
// no connection can be had, the tables keep what they held.
void frmMiscSW::LoadStanPrchMate()
{
    bool bConn = false;
    if (!oHalvin || !oHalvin->ConnIsExist(bConn))
        return;
    const QString sp = QStringLiteral("SP");
    // This read and the next use the same table and column; the true or false after arrStandards
    // separates standard items from purchased ones.
    oHalvin->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), sp, marrStan, arrStandards, true, {});
    oHalvin->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), sp, marrPrch, arrStandards, false, {});
    oHalvin->StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), sp, marrMate, arrStandards, false, {});
    oHalvin->ConnEnd(bConn);
}

// Rebuilds the list from the checked kinds. nSelect and nTop are positions counted from 1, with 0
// for none, and they count only when sSearch is empty; otherwise the first row beginning with
// sSearch is selected.
void frmMiscSW::FillStanPrchMateDB(int nSelect, int nTop, const QString& sSearch)
{
    ListView* lv = lvStanPrchMateDB;
    lv->setUpdatesEnabled(false);
    // The guard turns repainting on again at each of the returns below.
    const auto shown = qScopeGuard([lv] { lv->setUpdatesEnabled(true); });
    lv->SetColumnWidth(0, Twips::Width(lv) - 500);
    lv->ClearItems();
    const Table2D* tables[] = {&marrStan, &marrPrch, &marrMate};
    // k indexes the tables, the option buttons and kPickKindIcons together, so all three must keep
    // the same order.
    for (int k = 0; k < 3; ++k) {
        if (!optSMP[k]->isChecked() || PickTableEmpty(*tables[k]))
            continue;
        const QString sIcon = QString::fromLatin1(kPickKindIcons[k]);
        // Each row carries its id as tag and its kind as icon, which cmdMiscDB_Click needs to find
        // the database record again.
        for (qsizetype r = 0; r < tables[k]->RowCount(); ++r)
            lv->AddItem(tables[k]->Value(clsHalvin::ItemNaim, r), sIcon)
                ->SetTag(tables[k]->Value(clsHalvin::ItemId, r));
    }
    const int nCount = lv->ItemCount();
    if (!chkWorkWithDB->isChecked() || nCount == 0)
        return;
    if (sSearch.isEmpty()) {
        lv->scrollToItem(lv->Item(nCount), QAbstractItemView::PositionAtTop);
        // The clamp takes a top position of 0 to row 1, and 12 in a list of 10 to row 10.
        lv->scrollToItem(lv->Item(std::clamp(nTop, 1, nCount)), QAbstractItemView::PositionAtTop);
        if (nSelect > 0) {
            // After the last of 8 rows is deleted, nSelect is still 8 and the minimum picks row 7,
            // the new last one.
            ListItem* item = lv->Item(std::min(nSelect, nCount));
            SelectListItem(item);
            lvStanPrchMateDB_ItemClick(item);
        } else {
            // The row is selected without the click handler being called here, so this step does
            // not copy its name over the typed text.
            lv->SetSelectedItem(lv->Item(1));
        }
        return;
    }
    // Case is ignored and the first hit wins. If no row begins with the text, nothing is selected
    // here.
    for (int i = 1; i <= nCount; ++i) {
        ListItem* item = lv->Item(i);
        if (item->Text().startsWith(sSearch, Qt::CaseInsensitive)) {
            SelectListItem(item);
            lvStanPrchMateDB_ItemClick(item);
            return;
        }
    }
}

void frmMiscSW::SelectListItem(ListItem* item)
{
    lvStanPrchMateDB->EnsureVisible(item);
    lvStanPrchMateDB->SetSelectedItem(item);
}

// Copies the row's name into the text box in normal colours. FillStanPrchMateDB calls
// SelectListItem first, so that txtVirtPartNameInBOM_Change compares the new text with the new
// selection and starts no search.
void frmMiscSW::lvStanPrchMateDB_ItemClick(ListItem* item)
{
    if (!item)
        return;
    SetForeColor(txtVirtPartNameInBOM, Colors::Color(Colors::vbWindowText));
    SetBackColor(txtVirtPartNameInBOM, Colors::Color(Colors::vbWindowBackground));
    txtVirtPartNameInBOM->setText(item->Text());
}

void frmMiscSW::txtVirtPartNameInBOM_Change()
{
    if (mbFormLoad)
        return;
    // Each change drops the pending search, so it runs once typing has paused for 800 ms.
    tmrFind->stop();
    txtVirtPartNameInBOM->setToolTip(txtVirtPartNameInBOM->text());
    if (chkNameAsInBOM->isChecked())
        UpdateVirtQty();
    const ListItem* selected = lvStanPrchMateDB->SelectedItem();
    if (lvStanPrchMateDB->ItemCount() == 0 || !selected)
        return;
    if (!chkWorkWithDB->isChecked()) {
        SetForeColor(txtVirtPartNameInBOM, Colors::Color(Colors::vbWindowText));
    } else if (Text::Trim(txtVirtPartNameInBOM->text()).compare(selected->Text(), Qt::CaseInsensitive) != 0) {
        tmrFind->start(800);
    } else {
        SetForeColor(txtVirtPartNameInBOM, Colors::Color(Colors::vbWindowText));
        SetBackColor(txtVirtPartNameInBOM, Colors::Color(Colors::vbWindowBackground));
    }
}

void frmMiscSW::tmrFind_Timer()
{
    // A QTimer repeats unless it is single-shot, so it is stopped before the search.
    tmrFind->stop();
    ListView* lv = lvStanPrchMateDB;
    // Emptied meanwhile (the database box cleared): nothing to search.
    if (lv->ItemCount() == 0)
        return;
    const Commun::BusyCursor busy;
    const QString sSearch = Text::Trim(txtVirtPartNameInBOM->text());
    lv->scrollToTop();
    int nShown = -1;
    if (!sSearch.isEmpty()) {
        for (int k = 0; k < 3; ++k) {
            // A tag of "1" marks a kind as searched, and nShown remembers the kind to return to if
            // none has a match.
            MiscControls::SetTag(optSMP[k], optSMP[k]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            if (optSMP[k]->isChecked())
                nShown = k;
        }
    }
    VirtRules::SearchMarks marks;
    // Each pass searches the list as it now stands, and a pass without a match moves on to an
    // untried kind. With purchased items shown first, the order is purchased, standard, materials,
    // then back to purchased. Every such pass tags one more kind, so there are three at most.
    for (;;) {
        QStringList texts;
        texts.reserve(lv->ItemCount());
        for (int i = 1; i <= lv->ItemCount(); ++i)
            texts << lv->Item(i)->Text();
        marks = VirtRules::MarkMatches(texts, sSearch);
        for (int i = 1; i <= lv->ItemCount(); ++i) {
            ListItem* item = lv->Item(i);
            QFont font = item->font(0);
            // List items count from 1 and the marks from 0: item 1 takes bold[0], and nFirst 4
            // means item 5. Rows that no longer match lose their bold here as well.
            font.setBold(marks.bold[size_t(i - 1)]);
            item->setFont(0, font);
        }
        if (marks.nFirst >= 0) {
            lv->scrollToItem(lv->Item(lv->ItemCount()), QAbstractItemView::PositionAtTop);
            lv->scrollToItem(lv->Item(marks.nFirst + 1), QAbstractItemView::PositionAtTop);
        }
        // An empty search ends after one pass, which has served to set the fonts anew.
        if (sSearch.isEmpty() || marks.nCount > 0)
            break;
        int nUntried = -1;
        for (int k = 0; k < 3 && nUntried < 0; ++k)
            if (TagOf(optSMP[k]) != u"1")
                nUntried = k;
        if (nUntried < 0) {
            if (nShown >= 0)
                optSMP[nShown]->setChecked(true);
            break;
        }
        MiscControls::SetTag(optSMP[nUntried], QStringLiteral("1"));
        optSMP[nUntried]->setChecked(true);
    }
    if (sSearch.isEmpty()) {
        txtVirtPartNameInBOM->setToolTip(QString());
        return;
    }
    // The count belongs to the kind where the search stopped; it is 0 when every kind failed, and
    // the box then turns red.
    txtVirtPartNameInBOM->setToolTip(QStringLiteral("Найдено  ") + QString::number(marks.nCount));
    const bool bFound = marks.nCount > 0;
    SetForeColor(txtVirtPartNameInBOM, Colors::Color(bFound ? Colors::vbWindowText : Colors::vbRed));
    SetBackColor(txtVirtPartNameInBOM, Colors::Color(bFound ? Colors::vbWindowBackground : Colors::RGB(255, 240, 240)));
}

// Button 0 renames the selected record, 1 adds the typed text as a new one and 2 deletes the
// selected one. The kind comes from the selected row's icon, not from the option buttons.
void frmMiscSW::cmdMiscDB_Click(int index)
{
    ListItem* selected = lvStanPrchMateDB->SelectedItem();
    if (lvStanPrchMateDB->ItemCount() == 0 || !selected)
        return;
    const QString sText = Text::Trim(txtVirtPartNameInBOM->text());
    // Renaming or adding needs text that differs from the selected row. Case counts here, so
    // correcting "bolt" to "Bolt" goes through.
    if ((index == 0 && (sText.isEmpty() || sText == selected->Text())) || (index == 1 && sText == selected->Text()))
        return;
    QString sTable, sColumn;
    Table2D* target = nullptr;
    bool bStan = false;
    if (!PickKind(selected->SmallIcon(), sTable, sColumn, target, bStan))
        return;
    bool bConn = false;
    if (!oHalvin || !oHalvin->ConnIsExist(bConn))
        return;
    // Set up once the connection is obtained, so that every later return ends it.
    const auto end = qScopeGuard([&bConn] { oHalvin->ConnEnd(bConn); });
    const Commun::BusyCursor busy;
    const QString sp = QStringLiteral("SP");
    if (index == 0) {
        if (oHalvin->RecordInToDB(sTable, sColumn, sp, sText, selected->Tag().toInt()) > 0) {
            // The table and the row are both updated in place, with no reload. Row position less
            // one is the table row because the list is filled from one checked kind in table
            // order.
            const qsizetype row = selected->Index() - 1;
            if (target->Contains(clsHalvin::ItemNaim, row))
                (*target)(clsHalvin::ItemNaim, row) = sText;
            selected->SetText(sText);
            SetForeColor(txtVirtPartNameInBOM, QColor(Qt::black));
        }
    } else if (index == 1) {
        if (oHalvin->RecordInToDB(sTable, sColumn, sp, sText, 0) > 0)
            oHalvin->StanPrchMateFromDB(sTable, sColumn, sp, *target, arrStandards, bStan, QString());
        // The refill searches for the typed text, which selects the added record by its beginning.
        FillStanPrchMateDB(0, 0, sText);
    } else if (index == 2) {
        // Both positions are read before the refill, which clears the list and with it the
        // selected item. TopIndex is raised by one because FillStanPrchMateDB counts from 1.
        const int nPosition = selected->Index();
        const int nTop = lvStanPrchMateDB->TopIndex() + 1;
        if (oHalvin->RecordDeleteByVal(sTable, sColumn, selected->Text()) == 0) {
            Commun::MsgWarn(QStringLiteral("Запись не удалена"));
        } else {
            oHalvin->StanPrchMateFromDB(sTable, sColumn, sp, *target, arrStandards, bStan, QString());
            FillStanPrchMateDB(nPosition, nTop, QString());
        }
    }
}

void frmMiscSW::chkWorkWithDB_Click()
{
    const bool bDB = chkWorkWithDB->isChecked();
    if (!bDB)
        txtVirtPartNameInBOM->clear();
    for (int k = 0; k < 3; ++k) {
        cmdMiscDB[k]->setVisible(bDB);
        optSMP[k]->setVisible(bDB);
        if (!bDB && optSMP[k]->isChecked()) {
            // Qt will not uncheck the checked button of an exclusive group, so exclusiveness is
            // lifted for the moment and then put back.
            optSMP[k]->setAutoExclusive(false);
            optSMP[k]->setChecked(false);
            optSMP[k]->setAutoExclusive(true);
        }
    }
    // Worked out after the loop, which may just have unchecked the kind. While the form loads, the
    // controls are set but the list is not filled and nothing is saved.
    const bool bKind = optSMP[0]->isChecked() || optSMP[1]->isChecked() || optSMP[2]->isChecked();
    lvStanPrchMateDB->setEnabled(bKind);
    if (mbFormLoad)
        return;
    // With the box off no kind is checked any more, so this call just empties the list.
    FillStanPrchMateDB(0, 0, QString());
    Settings::SaveSetting(QStringLiteral("WorkWithDB"), bDB ? QStringLiteral("1") : QStringLiteral("0"));
}
