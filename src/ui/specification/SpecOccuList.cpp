// The component list of the specification window: its fill from the
// occurrence records of the chosen execution, the row of a grid row, the
// names and icons of its rows, and the previews of its records.
#include <QBrush>
#include <QFont>
#include <QPixmap>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"
#include "specification/OccuList.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

namespace {

// Widths in twips of the list's first column and its item-number column.
constexpr double kMarkColumn = 600;
constexpr double kWiringMarkColumn = 700;
constexpr double kPoziColumnShort = 550;
constexpr double kPoziColumnLong = 700;
// Size in pixels of a preview.
constexpr int kPreviewWidth = 190;
constexpr int kPreviewHeight = 145;

// The fonts and colour of the list's rows, made once for a filling and
// shared by its rows rather than made again for each of thousands of rows.
struct RowLooks {
    RowLooks()
    {
        bold.setBold(true);
        plain.setBold(false);
    }
    QFont bold;
    QFont plain;
    QBrush black{Qt::black};
};

void AddRow(ListView* list, const ListRow& row, const RowLooks& looks)
{
    ListItem* item = list->AddItem(row.text, row.smallIcon);
    item->SetTag(row.tag);
    item->SetToolTipText(row.toolTip);
    for (qsizetype c = 0; c < row.subItems.size(); ++c)
        item->SetSubItem(int(c + 1), row.subItems[c]);
    item->SetChecked(row.checked);
    // A new row has no font of its own: these are what SetBold gives it.
    item->setFont(0, row.text.isEmpty() ? looks.plain : looks.bold);
    if (row.text.isEmpty())
        item->setForeground(0, looks.black);
}

} // namespace

QString frmSpec::NaimFromLine(const QString& sLine, QString& sOut)
{
    return OccuList::NaimFromLine(sLine, sOut);
}

QString frmSpec::OccuIconKey(const QString& sSect, const QString& sFilename, const QString& sFullFileName) const
{
    return OccuList::IconKey(sSect, sFilename, sFullFileName, m_sDirPj);
}

void frmSpec::FillingOccu(const QString& sNaimForSel, int lastIndex)
{
    if (mbLoad)
        return;
    WindowUpdateLock lock(lvOccu);
    lvOccu->SetColumnWidth(0, kMarkColumn);
    lvOccu->ClearItems();
    if (arrOccu.size() <= 1)
        return;
    const int nTab = tsVars->SelectedItem();
    if (nTab < 1 || nTab > arrVar.RowCount()) {
        MsgBox(QStringLiteral("FillingOccu:\n") + Commun::kErrSubscript, vbOKOnly, Commun::ProgramTitle());
        return;
    }

    const auto keyIn = [this](const clsOccu& occu) {
        return OccuList::KeyInImages(OccuList::RowIconKey(occu, m_sDirPj), occu.Sect(),
                                     [this](const QString& sKey) { return ilOccu.Exists(sKey); });
    };
    OccuList::ExecutionRows fill =
        OccuList::RowsOfExecution(arrOccu, arrVar(VarIsp, nTab - 1), mbForWiring, sNaimForSel, keyIn);

    // The item-number column widens for long numbers and never narrows.
    double dPozi = lvOccu->ColumnWidth(1);
    const double dPoziBefore = dPozi;
    for (const ListRow& row : fill.rows) {
        const qsizetype nLen = row.subItems.constFirst().size();
        if (nLen >= 3 && nLen <= 4 && dPozi < kPoziColumnShort)
            dPozi = kPoziColumnShort;
        else if (nLen > 4 && dPozi < kPoziColumnLong)
            dPozi = kPoziColumnLong;
    }
    if (dPozi != dPoziBefore)
        lvOccu->SetColumnWidth(1, dPozi);
    if (fill.bWiring)
        lvOccu->SetColumnWidth(0, kWiringMarkColumn);

    // Counted before the compact view merges rows.
    const qsizetype nRows = fill.rows.size();
    qsizetype nSelected = fill.nSelected;
    if (!mbOccuDetail && nRows > 0)
        nSelected = OccuList::MergeNeighbours(fill.rows)[nSelected];
    const RowLooks looks;
    for (const ListRow& row : fill.rows)
        AddRow(lvOccu, row, looks);

    if (lvOccu->ItemCount() > 0) {
        ListItem* selected = lvOccu->Item(int(nSelected + 1));
        lvOccu->SetSelectedItem(selected);
        // The row-click handling of the window, whichever is connected.
        emit lvOccu->ItemClick(selected);
        lvOccu->EnsureVisible(lvOccu->Item(lvOccu->ItemCount()));
        lvOccu->EnsureVisible(selected);
    }
    StatusPanel* rec = sbOccu->Panel(QStringLiteral("rec"));
    rec->SetPicture(ilOccu.Picture(QStringLiteral("rec")));
    rec->SetText(QStringLiteral("%1 / %2").arg(fill.nTicked).arg(nRows));
    tsVars->SetTabImage(nTab, fill.bWiring ? QStringLiteral("headsborwire") : QStringLiteral("headsbor"));

    if (lastIndex > 0 && lvOccu->ItemCount() >= lastIndex)
        lvOccu->EnsureVisible(lvOccu->Item(lastIndex));
}

ListItem* frmSpec::FindOccuListItem(const QString& sPozi, const QString& sOboz, const QString& sNaim)
{
    if (sPozi.isEmpty())
        return nullptr;
    WindowUpdateLock lock(this);
    for (int i = 1; i <= lvOccu->ItemCount(); ++i) {
        ListItem* item = lvOccu->Item(i);
        const QString sName = item->SubItem(2);
        if (sName.contains(sOboz, Qt::CaseInsensitive) && sName.contains(sNaim, Qt::CaseInsensitive)
            && item->SubItem(1) == sPozi) {
            lvOccu->EnsureVisible(item);
            return item;
        }
    }
    return nullptr;
}

void frmSpec::ModelPictureShow(PictureBox* pic, const QString& sFullFileName)
{
    if (sFullFileName.isEmpty()) {
        pic->SetPicture(QPixmap());
        pic->setToolTip(QString());
        return;
    }
    // The tool tip records which file the box shows.
    if (pic->toolTip().compare(sFullFileName, Qt::CaseInsensitive) == 0)
        return;
    QPixmap picture;
    if (oTovrin)
        picture = QPixmap::fromImage(oTovrin->GetModelPicture(sFullFileName, kPreviewWidth, kPreviewHeight, nullptr));
    pic->SetPicture(picture);
    pic->setToolTip(sFullFileName);
}
