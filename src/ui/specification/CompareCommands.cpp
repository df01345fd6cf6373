// The comparison window's list: its filling from both sides, difference
// steps, pop-up, copies, the quantity write and the balloon check.
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "app/Globals.h"
#include "app/Status.h"
#include "app/widgets/Clipboard.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "specification/CompareExcelSide.h"
#include "ui/specification/frmCompare.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/StatusBar.h"

namespace {

// Painting and testing share this one colour: FillList gives it to a differing row and
// CompareItemRed reads it back, so the list itself stores the mark.
const QColor kCompareRed(255, 0, 0);

bool CompareItemRed(const ListItem* item)
{
    return item->foreground(0).color() == kCompareRed;
}

} // namespace

// With bReadSW false only the specification is read again and met with the arrBomSW of the last
// reading; its document name and column caption on that side stay as they are.
void frmCompare::CompareBomWithSpec(bool bReadSW)
{
    const Commun::BusyCursor busy;
    Commun::DoEventsCancel();
    QString sDocName;
    const std::optional<Table2D> spec = Spec::CompareReadSpec(sDocName);
    // Assigned before the test, so after a failed reading arrSpecEx is empty instead of holding
    // the rows of the previous comparison.
    arrSpecEx = spec.value_or(Table2D());
    if (!spec) {
        ShowNothingCompared();
        return;
    }
    QString sSwName;
    if (!bReadSW) {
        Panel()->SetText(QStringLiteral("Обновление..."));
    } else {
        Panel()->SetText(QStringLiteral("Читаю спецификацию SOLIDWORKS..."));
        QString fn, sBomFeatName;
        arrBomSW = oTovrin ? oTovrin->GetArrayBOM(fn, sBomFeatName) : Table2D();
        sSwName = fn + QStringLiteral("  ") + sBomFeatName;
    }
    LabelsMarked(false);
    lblDocName[0]->clear();
    lblDiffCount->clear();
    if (bReadSW)
        lblDocName[1]->clear();
    {
        // The inner scope ends the lock before the focus is set below; the list is hidden while it
        // is emptied, filled and its columns recaptioned.
        const WindowUpdateLock lock(lvCompare);
        lvCompare->hide();
        lvCompare->ClearItems();
        lblDocName[0]->setText(sDocName);
        lvCompare->SetColumnCaption(lvCompare->ColumnIndex(QStringLiteral("obnaex")), sDocName);
        if (bReadSW) {
            lblDocName[1]->setText(sSwName);
            lvCompare->SetColumnCaption(lvCompare->ColumnIndex(QStringLiteral("obnasw")), sSwName);
        }
        // Order matters here: DiffMark sets the colours in rows and returns their count, and
        // FillList can only paint what is already marked.
        QList<ListRow> rows = Compare::MeetSides(arrSpecEx, arrBomSW);
        const int nDiff = Compare::DiffMark(rows);
        FillList(rows);
        LabelsMarked(nDiff > 0);
        lblDiffCount->setText(QStringLiteral("Различающихся записей — ") + QString::number(nDiff));
        Panel()->SetText(QString());
        lvCompare->show();
    }
    // Nothing is selected after a fill: nothing to write.
    cmdCount->setEnabled(false);
    mnuCount[1]->setEnabled(false);
    lvCompare->setFocus();
}

void frmCompare::ShowNothingCompared()
{
    LabelsMarked(false);
    for (QLabel* label : {lblDocName[0], lblDocName[1], lblDiffCount})
        label->clear();
    lvCompare->ClearItems();
    Panel()->SetText(QString());
    cmdCount->setEnabled(false);
    mnuCount[1]->setEnabled(false);
}

// Sorting is switched back on at the end, so the positions of the items may differ from those in
// rows; later code must go by the list's order or by an item's text.
void frmCompare::FillList(const QList<ListRow>& rows)
{
    // The rows come in their order; sorting them one by one would cost more.
    lvCompare->SetSorted(false);
    QFont bold = lvCompare->font();
    bold.setBold(true);
    for (const ListRow& row : rows) {
        // A row for which Add gives no item is passed over, and the filling goes on with the next
        // one.
        ListItem* item = lvCompare->Add(row.key, row.text);
        if (!item)
            continue;
        // m_col turns a Compare sub-item number into this list's column; value(i) gives an empty
        // text where a row carries fewer sub-items.
        for (int i = 0; i < Compare::SubCount; ++i)
            item->SetSubItem(m_col[i], row.subItems.value(i));
        if (row.color == RowColor::Red) {
            item->setForeground(0, kCompareRed);
            item->setFont(0, bold);
        }
    }
    lvCompare->SetSorted(true);
}

void frmCompare::LabelsMarked(bool bRed)
{
    for (QLabel* label : {lblDocName[0], lblDocName[1], lblDiffCount}) {
        QPalette p = label->palette();
        // The plain colour comes from the window's palette, since the label's own may still be red
        // from the last comparison.
        p.setColor(QPalette::WindowText, bRed ? kCompareRed : palette().color(QPalette::WindowText));
        label->setPalette(p);
        QFont font = label->font();
        font.setBold(bRed);
        label->setFont(font);
    }
}

// The reverse of FillList: texts come back through m_col and the colour from the item's
// foreground. The item must not be null.
ListRow frmCompare::RowOf(const ListItem* item) const
{
    ListRow row{item->Key(), item->Text(), item->SmallIcon()};
    row.subItems.resize(Compare::SubCount);
    for (int i = 0; i < Compare::SubCount; ++i)
        row.subItems[i] = item->SubItem(m_col[i]);
    row.color = CompareItemRed(item) ? RowColor::Red : RowColor::Black;
    return row;
}

// Items count from 1 and rows from 0, so rows[i] is Item(i + 1) as long as the list is neither
// refilled nor sorted again.
QList<ListRow> frmCompare::Rows() const
{
    QList<ListRow> rows;
    rows.reserve(lvCompare->ItemCount());
    for (int i = 1; i <= lvCompare->ItemCount(); ++i)
        rows.append(RowOf(lvCompare->Item(i)));
    return rows;
}

void frmCompare::DiffGoTo(int nStep)
{
    const int nCount = lvCompare->ItemCount();
    if (nCount == 0)
        return;
    QList<bool> red(nCount);
    for (int i = 0; i < nCount; ++i)
        red[i] = CompareItemRed(lvCompare->Item(i + 1));
    const ListItem* selected = lvCompare->SelectedItem();
    // Compare works with positions from 0. A selected fourth item goes in as 3, and an answer of 6
    // selects Item(7). With nothing selected the search starts from position 0, and a negative
    // answer leaves the selection alone.
    const int nFound = Compare::DiffGoTo(red, selected ? selected->Index() - 1 : 0, nStep);
    if (nFound < 0)
        return;
    ListItem* item = lvCompare->Item(nFound + 1);
    lvCompare->SetSelectedItem(item);
    lvCompare->EnsureVisible(item);
    lvCompare->setFocus();
}

// The result tells the caller whether there is a menu to show. It also sets the quantity button,
// so cmdCount_Click calls it just for that.
bool frmCompare::PopUpPrepare()
{
    // Both quantity commands go off first, so that either early return leaves them disabled.
    mnuCount[1]->setEnabled(false);
    cmdCount->setEnabled(false);
    const ListItem* item = lvCompare->SelectedItem();
    if (!item)
        return false;
    const Compare::PopUp p = Compare::PopUpPrepare(RowOf(item));
    if (!p.bShow)
        return false;
    for (int i = 0; i < 3; ++i) {
        mnuCopy[i]->setVisible(p.visible[i]);
        // A text's own "&" is no mnemonic.
        mnuCopy[i]->setText(QString(p.captions[i]).replace(u'&', QStringLiteral("&&")));
    }
    mnuCount[1]->setEnabled(p.bCountEnabled);
    cmdCount->setEnabled(p.bCountEnabled);
    return true;
}

void frmCompare::mnuCopy_Click(int Index)
{
    // The row is rebuilt at the click, so the copied text follows the present selection, and
    // nothing is copied without one.
    if (const ListItem* item = lvCompare->SelectedItem())
        Commun::ClipboardSetText(Compare::CopyText(RowOf(item), Index));
}

void frmCompare::cmdCount_Click()
{
    const ListItem* selected = lvCompare->SelectedItem();
    if (lvCompare->ItemCount() == 0 || !selected)
        return;
    const ListItem* top = lvCompare->GetFirstVisible();
    // The texts are copied now because the refill clears the list, after which the top and
    // selected pointers must not be used.
    const QString sTop = top ? top->Text() : QString();
    const QString sSelected = selected->Text();
    // The quantity is that of the SOLIDWORKS side, with its mark taken off. If the write reports
    // failure, the list and selection stay untouched.
    if (!Spec::CompareKoliToSpec(lblDocName[0]->text(), sSelected,
                                 Compare::Unmarked(selected->SubItem(m_col[Compare::SubKoliSw]))))
        return;
    // Only the specification has changed, so the SOLIDWORKS table is not read again.
    CompareBomWithSpec(false);
    // Scrolling to the last item first makes the next step scroll upwards, which brings the former
    // top row back to the upper edge and not just somewhere into view.
    lvCompare->EnsureVisible(lvCompare->Item(lvCompare->ItemCount()));
    if (ListItem* item = lvCompare->FindItem(sTop))
        lvCompare->EnsureVisible(item);
    if (ListItem* item = lvCompare->FindItem(sSelected)) {
        lvCompare->SetSelectedItem(item);
        lvCompare->EnsureVisible(item);
        // The refill has disabled the quantity commands; with the row selected again their state
        // is worked out anew.
        PopUpPrepare();
    }
}

// GetArrayItems works on a copy of the rows, and only the icons are carried back to the list.
// Without oTovrin the rows all end with the "empty" icon.
void frmCompare::cmdFindBalloons_Click()
{
    const Commun::BusyCursor busy;
    Panel()->SetPicture(ilCompare.Picture(QStringLiteral("balloon")));
    QList<ListRow> rows = Rows();
    for (ListRow& row : rows)
        row.smallIcon = QStringLiteral("empty");
    if (oTovrin)
        oTovrin->GetArrayItems(rows, Panel());
    // Relies on rows still having the order and number that Rows() gave them.
    for (int i = 0; i < rows.size(); ++i)
        lvCompare->Item(i + 1)->SetSmallIcon(rows[i].smallIcon);
    Panel()->ClearPicture();
    Panel()->SetText(QStringLiteral("Проверка закончена"));
}
