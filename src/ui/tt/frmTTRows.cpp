// The technical-requirements window's rows and offsets of the TT text:
// the total of rows kept with the list, the three parts' row counts, and
// each number box tied to its spinner.
#include <QLabel>
#include <QLineEdit>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTRowsOffsets.h"
#include "app/tt/TTText.h"
#include "cad/clsTovrin.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/VScrollBar.h"

namespace {

// A row-count box read as a whole number, 0 for any other text.
int RowsOfBox(const QLineEdit* box)
{
    qint32 n = 0;
    return Numbers::TextToLong(box->text(), &n) ? n : 0;
}

} // namespace

std::array<std::pair<QLineEdit*, VScrollBar*>, 6> frmTT::OffsetBoxes() const
{
    return {{{txtHor1, scrHor1},
             {txtVer1, scrVer1},
             {txtHor2, scrHor2},
             {txtVer2, scrVer2},
             {txtHor3, scrHor3},
             {txtVer3, scrVer3}}};
}

void frmTT::ConnectRowsHandlers()
{
    Events::Connect(scrRowsCount1, &VScrollBar::Change, this, &frmTT::scrRowsCount1_Change);
    Events::Connect(scrRowsCount2, &VScrollBar::Change, this, &frmTT::scrRowsCount2_Change);
    Events::Connect(txtRowsCount1, &QLineEdit::textChanged, this, &frmTT::txtRowsCount1_Change);
    Events::Connect(txtRowsCount2, &QLineEdit::textChanged, this, &frmTT::txtRowsCount2_Change);
    Events::Connect(txtRowsCount3, &QLineEdit::textChanged, this, &frmTT::txtRowsCount3_Change);
    // A spinner writes its whole value into its box; the box's check sets
    // the spinner to the same value, which changes nothing further.
    for (const auto& [box, spinner] : OffsetBoxes()) {
        // The init captures copy the two pointers. A structured binding cannot be captured by its
        // bare name in C++17, and the copies outlive the loop.
        Events::Connect(spinner, &VScrollBar::Change, this,
                        [box = box, spinner = spinner] { box->setText(QString::number(spinner->Value())); });
        Events::Connect(box, &QLineEdit::textChanged, this,
                        [this, box = box, spinner = spinner] { OffsetBoxCheck(box, spinner); });
    }
    // Part 1's place sets the room the TT's rows have.
    Events::Connect(txtHor1, &QLineEdit::textChanged, this, &frmTT::UpdateRowsCount);
}

// Counts the rows the list takes on the paper at part 1's offset, then fits the three parts to the
// new total. The old total is read from the limit of spinner 1. An empty list keeps the last
// total, and an equal total moves nothing.
void frmTT::UpdateRowsCount()
{
    if (lvPointsTT->ItemCount() > 0) {
        double dOffset = 0;
        OffsetFromField(txtHor1, dOffset);
        dOffset = FirstXOffsetPassed(TTRows::OffsetPassed(txtHor1->text(), dOffset, DrawOffsets()[0]));
        // The offset decides the paper the text is laid out on, so a change of txtHor1 can change
        // the number of rows. Without oTovrin a default paper is used.
        const CommonMCAD::TTPaper paper = oTovrin ? oTovrin->TT_Paper(dOffset) : CommonMCAD::TTPaper{};
        const QString text = CommonMCAD::TTTextFromItems(TTPoints::TTArraysFromList(PointRows()).link);
        nRowsTotal = CommonMCAD::TTItemsCount(CommonMCAD::TTRowsOnPaper(text, paper));
    }
    lblRowsCount->setText(QStringLiteral("Всего строк: ") + QString::number(nRowsTotal));
    const int nOld = scrRowsCount1->Min();
    if (nRowsTotal == nOld)
        return;
    if (nRowsTotal > nOld) {
        // New rows go to part 1.
        const int nValue = scrRowsCount1->Value();
        // The limit is raised first, or the larger value would be cut to the old one. From 20 rows
        // to 23 with 12 in part 1, the limit becomes 23 and part 1 gets 12 + 3 = 15.
        scrRowsCount1->SetMin(nRowsTotal);
        scrRowsCount1->SetValue(nValue + nRowsTotal - nOld);
        return;
    }
    const TTRows::RowsTaken taken =
        TTRows::AfterShrink(nOld, nRowsTotal, RowsOfBox(txtRowsCount1), RowsOfBox(txtRowsCount2),
                            RowsOfBox(txtRowsCount3), scrRowsCount2->Min());
    // Part 3 has no spinner to cut it down, so its new count is written directly.
    txtRowsCount3->setText(QString::number(taken.nRows3));
    // A spinner beyond its new limit takes the limit: so parts 1 and 2 shrink.
    if (taken.bHold) {
        // A lower limit can change part 2, whose handler would then write the remainder into part
        // 3. The flag keeps the count just written.
        const FlagGuard hold(bRowsCount3Hold);
        scrRowsCount2->SetMin(taken.nUpper2);
    } else {
        scrRowsCount2->SetMin(taken.nUpper2);
    }
    scrRowsCount1->SetMin(taken.nUpper1);
}

void frmTT::scrRowsCount1_Change()
{
    // Only the box is written here; the rest of the work follows from the box's own textChanged
    // handler.
    txtRowsCount1->setText(QString::number(scrRowsCount1->Value()));
}

void frmTT::scrRowsCount2_Change()
{
    txtRowsCount2->setText(QString::number(scrRowsCount2->Value()));
}

// The count and the offsets show separately: with part 2 at 0 and rows in part 3, the count box
// stays while the offset boxes are hidden.
void frmTT::PartTwoShown(bool bCount, bool bOffsets)
{
    txtRowsCount2->setVisible(bCount);
    scrRowsCount2->setVisible(bCount);
    for (QWidget* w : std::initializer_list<QWidget*>{picVer2, txtVer2, scrVer2, picHor2, txtHor2, scrHor2})
        w->setVisible(bOffsets);
}

void frmTT::PartThreeShown(bool bShown)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtRowsCount3, picVer3, txtVer3, scrVer3, picHor3, txtHor3, scrHor3})
        w->setVisible(bShown);
}

// Splits the rows left over by part 1 between parts 2 and 3. The flag is held throughout, so that
// the change of part 2 does not write part 3, which is set here at the end.
void frmTT::txtRowsCount1_Change()
{
    const FlagGuard hold(bRowsCount3Hold);
    // Brings the spinner to the box's number first, since the split below reads the spinner's
    // value.
    OffsetBoxCheck(txtRowsCount1, scrRowsCount1);
    TTCompareWithDrawing(false);
    const QString t1 = txtRowsCount1->text();
    const TTRows::PartOneChange change =
        TTRows::AfterPartOne(nRowsTotal, scrRowsCount1->Value(), scrRowsCount2->Value(), RowsOfBox(txtRowsCount3));
    // Tested against the text "0", so a box emptied during typing does not hide part 1.
    const bool bPart1 = t1 != QLatin1String("0");
    for (QWidget* w : std::initializer_list<QWidget*>{picVer1, txtVer1, scrVer1, picHor1, txtHor1, scrHor1})
        w->setVisible(bPart1);
    // The limit comes before the value, so that the old limit does not cut the new count.
    scrRowsCount2->SetMin(change.nUpper2);
    scrRowsCount2->SetValue(change.nRows2);
    PartTwoShown(change.nRows2 > 0 || change.nRows3 > 0, change.nRows2 > 0);
    txtRowsCount3->setText(QString::number(change.nRows3));
    PartThreeShown(change.nRows3 > 0);
}

// Part 3 gets what parts 1 and 2 leave: of 25 rows with 10 and 9 taken it gets 6. While
// bRowsCount3Hold is up the count of part 3 is left to the caller that raised it.
void frmTT::txtRowsCount2_Change()
{
    OffsetBoxCheck(txtRowsCount2, scrRowsCount2);
    TTCompareWithDrawing(false);
    const QString t2 = txtRowsCount2->text();
    const QString t3 = QString::number(nRowsTotal - scrRowsCount1->Value() - scrRowsCount2->Value());
    const QString sZero = QStringLiteral("0");
    PartTwoShown(t2 != sZero || t3 != sZero, t2 != sZero);
    PartThreeShown(t3 != sZero && txtRowsCount3->text() != sZero);
    // Writing a different text runs txtRowsCount3_Change, which shows or hides part 3 by its new
    // count.
    if (!bRowsCount3Hold)
        txtRowsCount3->setText(t3);
}

void frmTT::txtRowsCount3_Change()
{
    // There is no spinner to pass: part 3 is the remainder of the other two. This handler sets
    // neither of their counts.
    OffsetBoxCheck(txtRowsCount3, nullptr);
    TTCompareWithDrawing(false);
    const QString sZero = QStringLiteral("0");
    const QString t2 = txtRowsCount2->text();
    const QString t3 = txtRowsCount3->text();
    PartTwoShown(t2 != sZero || t3 != sZero, t2 != sZero);
    PartThreeShown(t3 != sZero);
}
