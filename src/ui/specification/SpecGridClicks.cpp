// The specification window's grids: a row clicked makes its record the
// current one (heading boxes, tab, list row, top assembly's box), the right
// button opens the component menu for the row's record, and a list row
// chosen puts both grids on its record.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <stdexcept>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/VbText.h"
#include "app/widgets/WindowGuards.h"
#include "specification/OccuArray.h"
#include "specification/SpecGridBRows.h"
#include "specification/SpecRowLookups.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/TabStrip.h"

namespace {

constexpr int kGridRightButton = 2;

const SpecTable& TableOfGrid(const frmSpec& form, int index)
{
    return index == 0 ? form.arrSpA : form.arrSpB;
}

} // namespace

// A click and a move by keyboard or code end in the same handling; the grid's index is captured by
// value because the handlers outlive the loop.
void frmSpec::ConnectGridClicks()
{
    for (int g = 0; g < int(fgSpec.size()); ++g) {
        Events::Connect(fgSpec[g], &FlexGrid::Click, this, [this, g] { fgSpec_Click(g); });
        Events::Connect(fgSpec[g], &FlexGrid::RowColChange, this, [this, g] { fgSpec_RowColChange(g); });
        Events::Connect(fgSpec[g], &FlexGrid::MouseDown, this, [this, g](int button, int shift, double x, double y) {
            fgSpec_MouseDown(g, button, shift, x, y);
        });
    }
}

// A filling moves the current cell for each cell it formats, and without this test each move would
// be treated as a choice of record.
void frmSpec::fgSpec_RowColChange(int index)
{
    if (!mbGridFilling)
        fgSpec_Click(index);
}

// Nothing happens while arrOccu holds no more than its first entry, the top assembly. Failures are
// caught here so that mbGridClick and the painting lock are given back in any case.
void frmSpec::fgSpec_Click(int index)
{
    if (arrOccu.size() <= 1)
        return;
    mbGridClick = true;
    const int r = fgSpec[index]->Row();
    if (r <= 0) {
        mbGridClick = false;
        return;
    }
    // Painting is switched on again only if it was on at entry, so a caller that had locked it
    // keeps its lock.
    const bool bWasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    QString sFailure;
    try {
        GridClickRecord(index, r);
    } catch (const std::exception& e) {
        sFailure = Commun::ErrorReason(e);
    }
    // A list row's choice that positioned the grid gives the lock back itself.
    if (bWasEnabled && !mbItemClick)
        UpdatesBack(this);
    mbGridClick = false;
    // The message waits until painting is back and the flag is down, as the window must be able to
    // repaint behind it.
    if (!sFailure.isNull())
        MsgBox(QStringLiteral("fgSpec_Click: ") + sFailure, vbOKOnly, Commun::ProgramTitle());
}

void frmSpec::GridClickRecord(int index, int r)
{
    const SpecTable& arrSp = TableOfGrid(*this, index);
    // Grid B shows later executions in blocks of their own under the first.
    const qsizetype i = index == 0 ? r : Spec::GridBRows(arrSp, arrVar.RowCount() - 1).TableRow(r);
    // A row that belongs to no record, such as a block's head, has no table row.
    if (i <= 0)
        return;
    Spec::RowRecord rec;
    qsizetype nIsp = 0;
    const qsizetype f = Spec::FisrtRowRecFromSp(arrSp, i, Spec::NoteMarksOfSettings(), arrVar, rec, nIsp);
    // A variant-A record completes its suffix from table A, as B's from B.
    if (Spec::IsBareIspSuffix(rec.sOboz))
        rec.sOboz = Spec::FindFullOboz(arrSp, f, rec.sOboz);
    if (!rec.sPozi.isEmpty())
        HeadingBoxesFill(rec);
    // The tab is touched only when it differs, and not when the list started the choice.
    if (nIsp > 0 && !mbItemClick && tsVars->SelectedItem() != nIsp)
        tsVars->SetSelectedItem(int(nIsp));

    ListItem* item = FindOccuListItem(rec.sPozi, rec.sOboz, rec.sNaim);
    if (!item) {
        for (PictureBox* pic : {picOccuModel, picOccuDraw})
            ModelPictureShow(pic, QString());
        for (QLabel* label : {lblOccuMate, lblOccuMass})
            label->clear();
        txtOccuFileName->clear();
        txtOccuDrawFileName->clear();
        // The assembly drawing's own document row shows that drawing.
        const QString sDraw = arrOccu[0]->DrawPath;
        const QString sOboz = fgSpec[index]->TextMatrix(r, SpecCol::Oboz);
        // InStr counts from 1 and gives 0 for no match, so the designation must stand inside the
        // path with at least one character before it.
        if (!sOboz.isEmpty() && Text::InStr(sDraw, sOboz) >= 2) {
            TopAsseBoxShow(sDraw, QString(), QString());
            // The tooltip tells which file the box shows, so the assembly is drawn again only
            // after something else took its place.
            picTopAsse->SetBorder3D(false);
        } else if (!msTopAsseFfn.isEmpty() && picTopAsse->toolTip() != msTopAsseFfn) {
            TopAsseBoxShow(msTopAsseFfn, msTopAsseConfig, msTopAsseMass);
            picTopAsse->SetBorder3D(true);
        }
        return;
    }
    const clsOccu* occu = RecordOfItem(item);
    if (!occu)
        throw DescribedError(Commun::kErrSubscript);
    if (occu->DrawPath.isEmpty() && picTopAsse->toolTip().compare(msTopAsseFfn, Qt::CaseInsensitive) != 0) {
        TopAsseBoxShow(msTopAsseFfn, msTopAsseConfig, msTopAsseMass);
        picTopAsse->SetBorder3D(true);
    }
    // The signal is emitted so that the record is handled as if picked in the list. The list's
    // handling positions the grids and so comes back here; mbItemClick ends that circle.
    if (!mbItemClick) {
        lvOccu->SetSelectedItem(item);
        emit lvOccu->ItemClick(item);
    }
}

void frmSpec::HeadingBoxesFill(const Spec::RowRecord& rec)
{
    qsizetype e = 0;
    {
        const FlagGuard filling(mbGridFilling);
        e = Spec::FindFlexGridRow(arrSpB, rec, QString(), Spec::NoteMarksOfSettings());
    }
    msHeadGroup.clear();
    msHeadSize.clear();
    // An empty box stays as it is: emptying it again would raise its Change.
    for (MultiLineTextBox* head : txtHead)
        if (!FieldText(head).isEmpty())
            SetFieldText(head, QString());
    // A record table B does not hold has no heading.
    if (e > 0) {
        const auto naim = [this](qsizetype i) { return arrSpB(i, SpecCol::Naim); };
        const auto noPozi = [this](qsizetype i) { return Text::Trim(arrSpB(i, SpecCol::Pozi)).isEmpty(); };
        // Climbs to the top of the unbroken run of names, then collects item-less rows without a
        // note downwards. With rows 10 and 11 as heading, item 5 in row 12 and item 6 in row 13, a
        // search for item 6 climbs to 10, collects 10 and 11 and stops at 12. The heading is thus
        // found for each size below it.
        qsizetype r = e;
        while (r > 1 && !naim(r - 1).isEmpty())
            --r;
        QStringList group;
        for (; r < e && noPozi(r) && !naim(r).isEmpty() && arrSpB(r, SpecCol::PrimB).isEmpty(); ++r)
            group << naim(r);
        if (!group.isEmpty()) {
            // The size is the record's own name with the item-less names that continue it below.
            QStringList size{naim(e)};
            for (r = e + 1; r <= arrSpB.LastRow() && noPozi(r) && !naim(r).isEmpty(); ++r)
                size << naim(r);
            msHeadGroup = group.join(QStringLiteral("\r\n"));
            msHeadSize = size.join(QStringLiteral("\r\n"));
            SetFieldText(txtHead[0], msHeadGroup);
            SetFieldText(txtHead[1], msHeadSize);
        }
    }
    chkHead->setVisible(!msHeadGroup.isEmpty() && !msHeadSize.isEmpty());
    // isHidden reports what setVisible asked for, even while the window itself is not shown;
    // isVisible would be false then.
    const bool bHeads = chkHead->isChecked() && !chkHead->isHidden();
    for (MultiLineTextBox* head : txtHead)
        head->setVisible(bHeads);
    txtNaim->setVisible(!bHeads);
}

// The menu works on the grid's current row, not on the mouse position.
void frmSpec::fgSpec_MouseDown(int index, int button, int /*shift*/, double /*x*/, double /*y*/)
{
    if (button != kGridRightButton)
        return;
    const FlexGrid* grid = fgSpec[index];
    int r = grid->Row();
    QString sPozi = grid->TextMatrix(r, SpecCol::Pozi);
    QString sNaim = grid->TextMatrix(r, SpecCol::Naim);
    // A name may run over several rows with the item in the first. With the item in row 20 and the
    // cursor in row 21, the walk goes up once and joins both names in reading order. An empty name
    // ends it without an item, and no menu opens.
    while (sPozi.isEmpty() && !grid->TextMatrix(r, SpecCol::Naim).isEmpty()) {
        --r;
        sPozi = grid->TextMatrix(r, SpecCol::Pozi);
        sNaim = grid->TextMatrix(r, SpecCol::Naim) + u' ' + sNaim;
    }
    if (sPozi.isEmpty())
        return;
    MenuKoliVisible(FindOccuListItem(sPozi, grid->TextMatrix(r, SpecCol::Oboz), sNaim));
    PopupMenu(mnuOccu);
}

void frmSpec::GridsPosition(const Spec::RowRecord& rec, const QString& sVarOboz)
{
    const Spec::NoteMarks marks = Spec::NoteMarksOfSettings();
    for (int g = 0; g < int(fgSpec.size()); ++g) {
        FlexGrid* grid = fgSpec[g];
        // The execution's designation narrows the search in table A alone.
        const qsizetype row = Spec::FindFlexGridRow(TableOfGrid(*this, g), rec, g == 0 ? sVarOboz : QString(), marks);
        if (row <= 0 || row >= grid->Rows())
            continue;
        // A row already current raises no change: the click handling runs here.
        if (grid->Row() == row)
            fgSpec_Click(g);
        else
            grid->SetRow(int(row));
        grid->ShowCell(int(row), int(SpecCol::Pozi));
    }
}
