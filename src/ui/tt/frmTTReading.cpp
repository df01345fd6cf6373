// The technical-requirements window's reading of the drawing's TT into the
// current list, the drawing state it keeps, and the marks of what the list,
// its rows and its offsets now change against the drawing.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/CrLf.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/QuickSort.h"
#include "app/tt/GroupIcons.h"
#include "app/tt/TTDrawingPoints.h"
#include "app/tt/TTRowsOffsets.h"
#include "cad/clsTovrin.h"
#include "database/tt/HalvinTT.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbColor.h"

namespace {

const QColor kTtChangedBack(255, 192, 192);
const QColor kTtChangedText(255, 0, 0);
// Background of the two insert buttons while the list, a row count or an offset differs from the
// drawing.
const QColor kTtInputDue(128, 255, 128);
// Icon a row starts with; it stays when no group pattern of the database fits the point.
const QString kTtNoGroupIcon = QStringLiteral("empty");

} // namespace

// The order is X and Y of part 1, then of part 2, then of part 3. OffsetBoxes lists its boxes in
// the same order, and the two are paired by index, so a change in one needs the same change in the
// other.
std::array<double, 6> frmTT::DrawOffsets() const
{
    return {dDrawXoffset1_mm, dDrawYoffset1_mm, dDrawXoffset2_mm, dDrawYoffset2_mm, dDrawXoffset3_mm, dDrawYoffset3_mm};
}

void frmTT::SetDrawOffsets(const std::array<double, 6>& offsets)
{
    dDrawXoffset1_mm = offsets[0];
    dDrawYoffset1_mm = offsets[1];
    dDrawXoffset2_mm = offsets[2];
    dDrawYoffset2_mm = offsets[3];
    dDrawXoffset3_mm = offsets[4];
    dDrawYoffset3_mm = offsets[5];
}

// Reads the drawing into arrDrawDispTT and arrDrawLinkTT, turns their entries into list rows, and
// only then sets the row counts and offsets whose boxes have handlers of their own. arrRefPoints
// comes back as a single 0 when references are not searched for.
void frmTT::TTReadFromDrawing(QList<int>& arrRefPoints, bool bCheckDimAster, QString& sTitle)
{
    const FlagGuard reading(bTTReading);
    nDrawRowsCount1 = 0;
    nDrawRowsCount2 = 0;
    nDrawRowsCount3 = 0;
    arrRefPoints = {0};
    // One empty string stands for no points: the loop that fills the list skips empty entries.
    arrDrawDispTT = QStringList{QString()};
    arrDrawLinkTT = QStringList{QString()};
    StatusPanel* panel = sbStatus->Panel(1);
    if (cfgFindReferencesTT && oTovrin) {
        panel->SetText(QStringLiteral("Ссылки..."));
        arrRefPoints = oTovrin->TT_FindReferences(panel);
    }
    // Without a drawing the offsets stay as the last reading left them.
    std::array<double, 6> offsets = DrawOffsets();
    QString sPlace;
    const bool bFound = oTovrin
                        && oTovrin->TT_Read(arrDrawDispTT, arrDrawLinkTT, bCheckDimAster, nDrawRowsCount1,
                                            nDrawRowsCount2, nDrawRowsCount3, offsets, panel, sPlace, sTitle);
    SetDrawOffsets(offsets);
    // Also true without oTovrin, when TT_Read is not called at all.
    bTTNotInDrawing = !bFound;
    ReadDrawingTaken();

    lvPointsTT->setToolTip(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{lblTT, cmdInsert, cmdInsertAndPDF})
        SetBackColor(w, Colors::Color(Colors::vbButtonFace));
    // Let go before the rows are removed, so that it cannot point to a row that is gone.
    oCtrlItem = nullptr;
    lvPointsTT->ClearItems();
    for (qsizetype i = 0; i < arrDrawDispTT.size(); ++i) {
        if (arrDrawDispTT.at(i).isEmpty())
            continue;
        ListItem* item = lvPointsTT->Add(QString(), QString(), kTtNoGroupIcon);
        QString sDisp = arrDrawDispTT.at(i);
        // value gives an empty string when the link list is shorter than the display list; at
        // would fail there.
        QString sLink = arrDrawLinkTT.value(i);
        PointTextsFromNote(sLink, sDisp);
        // The row carries both texts: the shown one in sub-item 2 and the link text in the tool
        // tip.
        item->SetSubItem(2, sDisp);
        item->SetToolTipText(sLink);
        PointGroupFromDB(item, sDisp);
    }
    CurrTTNodeFill();
    CurrChildrenFill(tvDrawing);
    if (ListItem* first = lvPointsTT->Item(1)) {
        lvPointsTT->SetSelectedItem(first);
        lvPointsTT_ItemClick(first);
    }
    PreviewFill();
    RefPointsUpdate();
    // The boxes may still show the values from before the reading. The handlers of the row-count
    // boxes compare again as their texts change.
    TTCompareWithDrawing(false);

    // The boxes' own handlers spread the rows over the parts.
    nRowsTotal = nDrawRowsCount1 + nDrawRowsCount2 + nDrawRowsCount3;
    // The spinner's Min holds its upper limit, and it is set before the value. With 30 rows split
    // 12, 10 and 8, spinner 1 gets the limit 30 and spinner 2 the limit 18.
    scrRowsCount1->SetMin(nRowsTotal);
    scrRowsCount1->SetValue(nDrawRowsCount1);
    txtRowsCount1->setText(QString::number(nDrawRowsCount1));
    scrRowsCount2->SetMin(nRowsTotal - nDrawRowsCount1);
    scrRowsCount2->SetValue(nDrawRowsCount2);
    txtRowsCount2->setText(QString::number(nDrawRowsCount2));
    lblRowsCount->setText(QStringLiteral("Всего строк: ") + QString::number(nRowsTotal));
    // Each box shows its offset whole, so a drawing just read shows no mark.
    const std::array<double, 6> drawn = DrawOffsets();
    const auto boxes = OffsetBoxes();
    for (size_t k = 0; k < boxes.size(); ++k)
        boxes[k].first->setText(TTRows::OffsetShown(drawn[k]));

    bool bNumber = false;
    // A place that is empty or not a number, or one outside the buttons, leaves the present choice
    // of sheet view.
    const int nPlace = sPlace.toInt(&bNumber);
    if (bNumber && nPlace >= 0 && nPlace < int(optSheetView.size()))
        optSheetView[size_t(nPlace)]->setChecked(true);
}

// Replaces both texts by the joined parts that ArrayTexts makes of them. The reading and the
// comparison both go through here, so the drawing's texts have the same form in each. Only the
// shown text has its line breaks turned into the marker.
void frmTT::PointTextsFromNote(QString& sLink, QString& sDisp)
{
    if (oTovrin) {
        const Table2D parts = oTovrin->ArrayTexts(sLink, sDisp, false);
        QString sLinkJoined;
        QString sDispJoined;
        for (qsizetype k = 0; k < parts.RowCount(); ++k) {
            sLinkJoined += parts(Sort::NotePartText, k);
            sDispJoined += parts(Sort::NotePartShown, k);
        }
        sLink = sLinkJoined;
        sDisp = sDispJoined;
    }
    sDisp.replace(kCrLf, TTPoints::LineMarker());
}

// Builds the patterns when arrPointsDB differs from the table they were made of, and otherwise
// returns the stored ones. The reference shows new content after a rebuild, so it should not be
// held across a change of the table.
const QStringList& frmTT::GroupPatterns()
{
    // Copies share their rows until one of them changes.
    if (!(m_groupPatternsOf == arrPointsDB)) {
        m_groupPatterns = TTPoints::GroupPatterns(arrPointsDB);
        m_groupPatternsOf = arrPointsDB;
    }
    return m_groupPatterns;
}

// Sets the row's tag to the group code and its icon to that group's icon. When no pattern fits,
// the row is left as it is and only the name of the empty icon is returned.
QString frmTT::PointGroupFromDB(ListItem* item, const QString& sDisp)
{
    const int r = TTPoints::PointGroupRow(sDisp, GroupPatterns());
    if (r < 0)
        return kTtNoGroupIcon;
    const QString sCode = arrPointsDB.Value(HalvinTT::PointGroup, r);
    const QString sIcon = TTPoints::IconByGroup(sCode);
    item->SetTag(sCode);
    item->SetSmallIcon(sIcon);
    return sIcon;
}

// Marks each row that differs from the drawing, then each count or offset box, and colours the
// insert buttons if anything differs. It changes no texts of the points, so it can run after each
// edit.
void frmTT::TTCompareWithDrawing(bool bAfterInsert)
{
    SetForeColor(txtPoint, Colors::Color(Colors::vbWindowText));
    const int nItems = lvPointsTT->ItemCount();
    QStringList disp;
    QStringList link;
    for (int i = 0; i < nItems && i < arrDrawLinkTT.size(); ++i) {
        QString sDisp = arrDrawDispTT.value(i);
        QString sLink = arrDrawLinkTT.at(i);
        PointTextsFromNote(sLink, sDisp);
        disp.append(sDisp);
        link.append(sLink);
    }
    QList<bool> changed = TTPoints::PointsChanged(disp, link, ListRows());
    // After an insertion no row counts as changed, but the count and offset boxes below are still
    // compared.
    if (bAfterInsert)
        changed.fill(false);
    const bool bChanged = changed.contains(true);
    for (int i = 1; i <= nItems; ++i) {
        ListItem* item = lvPointsTT->Item(i);
        // Rows count from 1 and the marks from 0: row 3 reads entry 2. There must be a mark for
        // each row.
        const bool bMark = changed.at(i - 1);
        item->SetText(bMark ? QStringLiteral("!") : QString());
        item->SetForeColor(bMark ? kTtChangedText : QColor(0, 0, 0));
        item->SetBold(bMark);
    }
    SetBackColor(lblTT, bChanged ? kTtChangedBack : Colors::Color(Colors::vbButtonFace));
    SetForeColor(lblTT, bChanged ? kTtChangedText : Colors::Color(Colors::vbWindowText));

    const std::pair<QLineEdit*, QString> fields[] = {
        {txtRowsCount1, QString::number(nDrawRowsCount1)},
        {txtRowsCount2, QString::number(nDrawRowsCount2)},
        {txtRowsCount3, QString::number(nDrawRowsCount3)},
    };
    bool bAny = bChanged;
    const auto fieldMarked = [&bAny](QLineEdit* box, const QString& sDrawn) {
        // Compared as text, not as numbers: "05" against "5" is a difference.
        const bool bDiffers = box->text() != sDrawn;
        SetBackColor(box, bDiffers ? kTtChangedBack : Colors::Color(Colors::vbWindowBackground));
        bAny = bAny || bDiffers;
    };
    for (const auto& [box, sDrawn] : fields)
        fieldMarked(box, sDrawn);
    const std::array<double, 6> drawn = DrawOffsets();
    const auto boxes = OffsetBoxes();
    for (size_t k = 0; k < boxes.size(); ++k)
        fieldMarked(boxes[k].first, TTRows::OffsetShown(drawn[k]));
    for (QPushButton* button : {cmdInsert, cmdInsertAndPDF})
        SetBackColor(button, bAny ? kTtInputDue : Colors::Color(Colors::vbButtonFace));
}
