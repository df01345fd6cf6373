// The technical-requirements window's BOM items: the items of the active
// drawing's BOM with the marks of the points that refer to them, and the
// click that selects those points.
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/tt/ItemPositions.h"
#include "app/tt/TTListTexts.h"
#include "cad/clsTovrin.h"
#include "specification/CompareExcelSide.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/VbColor.h"

namespace {

// Also serves as a state: lvItems_ItemClick finds the items of the edited point by comparing a
// row's icon with this name.
const QString kTtItemMarkedIcon = QStringLiteral("spec");
const QString kTtItemReferredIcon = QStringLiteral("point");
const QString kTtItemsPosCaption = QStringLiteral("Поз.");

// Column captions without the count of the edited point's items.
void ItemsCaptionsRestore(ListView* items)
{
    items->SetColumnCaption(0, kTtItemsPosCaption);
    items->SetColumnIcon(0, QString());
    // The tag holds the caption without a count, so restoring from it never piles one count onto
    // another.
    items->SetColumnCaption(1, items->ColumnTag(1));
    items->SetColumnIcon(1, QString());
}

} // namespace

void frmTT::ConnectItemsHandlers()
{
    Events::Connect(lvItems, &ListView::ItemClick, this, &frmTT::lvItems_ItemClick);
}

// Has two modes. Normally the list is emptied and refilled; while bItemsListClick is set the rows
// stay and only their marks change, so the clicked item survives.
void frmTT::BomItemsListFill()
{
    // The BOM is asked from the drawing only on load or refresh; other calls mark the rows of the
    // arrBOM already held.
    if (mbLoad || bRefreshing) {
        QString fn;
        QString sBomFeatName;
        arrBOM = oTovrin ? oTovrin->GetArrayBOM(fn, sBomFeatName) : Table2D(1, 1);
    }
    QStringList texts;
    for (int i = 1; i <= lvPointsTT->ItemCount(); ++i)
        texts.append(Text::Trim(lvPointsTT->Item(i)->SubItem(2).remove(TTPoints::LineMarker())));
    // The space keeps numbers of neighbouring points apart: a point ending in 5 before one
    // starting with 6 would otherwise read 56.
    const QStringList ttRefs = TTPoints::ItemPositionsFromText(texts.join(u' '));
    const QStringList editorRefs = TTPoints::ItemPositionsFromText(FieldText(txtPoint));

    lvItems->SetBackColor(Colors::Color(Colors::vbWindowBackground));
    ItemsCaptionsRestore(lvItems);
    ListItem* kept = nullptr;
    if (bItemsListClick)
        kept = lvItems->SelectedItem();
    else
        lvItems->ClearItems();

    const int nObna = lvItems->ColumnIndex(QStringLiteral("obna"));
    const int nKoli = lvItems->ColumnIndex(QStringLiteral("koli"));
    const int nSort = lvItems->ColumnIndex(QStringLiteral("sort"));
    const QColor windowText = Colors::Color(Colors::vbWindowText);
    int nMarked = 0;
    const qsizetype nBomRows = arrBOM.FieldCount() > Spec::CompareKoli ? arrBOM.RowCount() : 0;
    // Row 0 is skipped, so the one-row table used without oTovrin yields no items.
    for (qsizetype r = 1; r < nBomRows; ++r) {
        const QString sItem = arrBOM(Spec::ComparePozi, r);
        if (sItem.isEmpty())
            continue;
        // The key is the position with an underscore, "12" giving "12_". A position repeated in
        // the BOM finds its first row and adds no second one.
        ListItem* row = lvItems->ItemByKey(sItem + u'_');
        if (!row) {
            row = lvItems->Add(sItem + u'_', sItem);
            row->SetSubItem(nObna, arrBOM(Spec::CompareObna, r));
            row->SetSubItem(nKoli, arrBOM(Spec::CompareKoli, r));
            bool bNumber = false;
            const int nItem = sItem.toInt(&bNumber);
            // Padding makes text order follow number order: 7 becomes 00007 and sorts before
            // 00012, while plain "12" would come before "7". A position that is no number sorts as
            // it stands.
            row->SetSubItem(nSort, bNumber ? QStringLiteral("%1").arg(nItem, 5, 10, QChar(u'0')) : sItem);
        }
        if (editorRefs.contains(sItem)) {
            row->SetBold(true);
            // During a click the list must not scroll to other rows; the clicked one is brought
            // into view after the loop.
            if (!bItemsListClick)
                lvItems->EnsureVisible(row);
            row->SetSelected(true);
            row->SetSmallIcon(kTtItemMarkedIcon);
            row->SetForeColor(windowText);
            ++nMarked;
        } else {
            row->SetBold(false);
            row->SetSelected(false);
            // Items outside the editor still differ: one that some point of the list refers to
            // gets an icon and normal text, the rest turn grey.
            const bool bReferred = ttRefs.contains(sItem);
            row->SetSmallIcon(bReferred ? kTtItemReferredIcon : QString());
            row->SetForeColor(bReferred ? windowText : Colors::Color(Colors::vbGrayText));
        }
    }
    if (kept) {
        lvItems->EnsureVisible(kept);
        lvItems->setFocus();
    }
    if (nMarked > 0) {
        lvItems->SetColumnCaption(0, QString());
        lvItems->SetColumnIcon(0, kTtItemMarkedIcon);
        lvItems->SetColumnCaption(1,
                                  lvItems->ColumnTag(1) + QStringLiteral("     (") + QString::number(nMarked) + u')');
        lvItems->SetColumnIcon(1, kTtItemMarkedIcon);
    }
}

// Selects the points that refer to the clicked item and runs the click of the last one, so the
// window follows that point.
void frmTT::lvItems_ItemClick(ListItem* Item)
{
    if (!Item)
        return;
    // Kept up through the nested point click, so a BomItemsListFill run from there would not clear
    // the rows.
    const FlagGuard clicking(bItemsListClick);
    lvPointsTT->SetMultiSelect(true);
    QList<ListItem*> referring;
    for (int i = 1; i <= lvPointsTT->ItemCount(); ++i) {
        ListItem* row = lvPointsTT->Item(i);
        // Whole positions are compared, so item 1 is not found in a point that names only 12.
        const bool bRefers = TTPoints::ItemPositionsFromText(row->SubItem(2)).contains(Item->Text());
        row->SetSelected(bRefers);
        if (bRefers) {
            referring.append(row);
            lvPointsTT->EnsureVisible(row);
        }
    }
    if (referring.isEmpty()) {
        // No point refers to the item, so the marks of the edited point are taken down: bold goes
        // and the marked icon falls back to the referred one.
        for (int i = 1; i <= lvItems->ItemCount(); ++i) {
            ListItem* row = lvItems->Item(i);
            row->SetBold(false);
            if (row->SmallIcon() == kTtItemMarkedIcon)
                row->SetSmallIcon(kTtItemReferredIcon);
        }
        ItemsCaptionsRestore(lvItems);
        return;
    }
    // The point's click makes its side active, which ends a multiple
    // selection: the referring points are selected again after it.
    ListItem* last = referring.last();
    lvPointsTT->SetSelectedItem(last);
    lvPointsTT_ItemClick(last);
    lvPointsTT->SetMultiSelect(true);
    for (ListItem* row : std::as_const(referring))
        row->SetSelected(true);
}
