// The scale window's ratio: the standard scales, the two bars, the ratio
// boxes and label, and the colours of the mode and of a pending ratio.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/Numbers.h"
#include "app/scale/ScaleChoice.h"
#include "app/scale/ScaleTexts.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// Keeps the standard list, the two bars, the two boxes and the label showing one ratio. A bar
// writes its box, a standard row goes through ShowRatio, and a changed box leads to RatioShown,
// which sets the label, the standard row and the pending mark. bViewMode picks the brackets, the
// colours and the list compared against. The Tag of lstBaseScale is "1" while the code selects a
// row, so that this selection does not come back as a click.
constexpr qint64 kViewPendingColor = 0x000040C0;
constexpr qint64 kSheetPendingColor = 0x00808000;

} // namespace

void frmScaleSW::lstBaseScale_Click()
{
    const QList<QListWidgetItem*> rows = lstBaseScale->selectedItems();
    if (rows.isEmpty() || TagOf(lstBaseScale) == QLatin1String("1"))
        return;
    double dNum = 0, dDen = 0;
    ScaleChoice::RowRatio(rows.first()->text(), dNum, dDen);
    CommonMCAD::ScaleNormalize(dNum, dDen);
    ShowRatio(dNum, dDen);
}

void frmScaleSW::lstBaseScale_DblClick()
{
    // The selection made by the first click has already put the row's ratio into the boxes, where
    // the apply reads it.
    cmdAplay_Click();
}

void frmScaleSW::scrNum_Change()
{
    BarChange(scrNum, txtNum, scrDen);
}

void frmScaleSW::scrDen_Change()
{
    BarChange(scrDen, txtDen, scrNum);
}

void frmScaleSW::BarChange(VScrollBar* bar, QLineEdit* box, VScrollBar* other)
{
    const int nValue = bar->Value();
    // At most one bar stands off 1; the other's own handler writes its "1".
    if (nValue != 1)
        other->SetValue(1);
    // Setting the other bar runs this method again for that bar with the value 1, which moves no
    // bar, so the exchange ends after one step.
    box->setText(Numbers::NumberText(ScaleChoice::TermOfBar(nValue)));
}

void frmScaleSW::txtNum_Change()
{
    RatioTextChanged();
}

void frmScaleSW::txtDen_Change()
{
    RatioTextChanged();
}

QString frmScaleSW::OpenBracket() const
{
    return bViewMode ? QStringLiteral("(") : QStringLiteral("<");
}

QString frmScaleSW::CloseBracket() const
{
    return bViewMode ? QStringLiteral(")") : QStringLiteral(">");
}

void frmScaleSW::ShowRatio(double dNum, double dDen)
{
    // Only the bar of the greater term is set here; if it moves off 1, BarChange sends the other
    // to 1. Equal terms such as 2 : 2 put both at 1.
    if (dNum > dDen) {
        scrNum->SetValue(ScaleChoice::BarOfTerm(dNum));
    } else if (dNum == dDen) {
        scrNum->SetValue(1);
        scrDen->SetValue(1);
    } else {
        scrDen->SetValue(ScaleChoice::BarOfTerm(dDen));
    }
    // Written after the bars, whose handlers overwrite the boxes. For 2 : 4 the bars alone would
    // leave 1 and 4; these lines restore 2 and 4.
    txtNum->setText(Numbers::NumberText(dNum));
    txtDen->setText(Numbers::NumberText(dDen));
    // Shown whether the boxes' texts changed or not: the brackets may have.
    RatioShown(dNum, dDen);
}

void frmScaleSW::RatioTextChanged()
{
    // Also runs between the two writes of ShowRatio, with one new term and one old; the closing
    // RatioShown there settles the label.
    double dNum = 0, dDen = 0;
    if (ReadRatio(dNum, dDen))
        RatioShown(dNum, dDen);
}

void frmScaleSW::RatioShown(double dNum, double dDen)
{
    // The label as the lists write scales, the smaller term made 1, so that
    // a sheet at 2 : 4 is not pending against its own "<1 : 2>".
    QString sBare;
    lblScale->setText(CommonMCAD::ScaleText(dNum, dDen, OpenBracket(), CloseBracket(), sBare));
    // ScaleText fills sBare, so the label has to be made before the row is looked up.
    const int nRow = ScaleChoice::StandardRow(sBare);
    lstBaseScale->setProperty("Tag", QStringLiteral("1"));
    lstBaseScale->setCurrentRow(nRow);
    // A ratio outside the standard scales has no row; the old highlight goes while the tag still
    // keeps the click handler out.
    if (nRow < 0)
        lstBaseScale->clearSelection();
    lstBaseScale->setProperty("Tag", QString());
    MarkPendingRatio();
}

bool frmScaleSW::ReadRatio(double& dNum, double& dDen) const
{
    // When the numerator cannot be read, the denominator is not tried and dDen keeps its value, so
    // callers must use neither term after false.
    return ScaleChoice::ReadTerm(txtNum->text(), dNum) && ScaleChoice::ReadTerm(txtDen->text(), dDen);
}

void frmScaleSW::MarkPendingRatio()
{
    ListView* list = bViewMode ? lvViews : lvSheets;
    const int nScale = list->SubItemIndex(bViewMode ? QStringLiteral("ViewScale") : QStringLiteral("SheetScale"));
    QStringList chosen;
    for (int i = 1; i <= list->ItemCount(); ++i)
        if (list->Item(i)->Selected())
            chosen.append(list->Item(i)->SubItem(nScale));
    // The label's text goes into the comparison with its brackets, so RatioShown must set it
    // before calling here.
    const bool bPending = ScaleChoice::RatioPending(chosen, lblScale->text());
    const QColor fore = bPending ? Colors::Color(bViewMode ? kViewPendingColor : kSheetPendingColor)
                                 : Colors::Color(Colors::vbButtonText);
    for (QWidget* w : std::initializer_list<QWidget*>{lblName, lblScale, txtNum, txtDen})
        SetForeColor(w, fore);
    // While a ratio is pending, the button takes the colour of the list whose rows it would
    // change.
    SetBackColor(cmdAplay, bPending ? BackColor(list) : Colors::Color(Colors::vbButtonFace));
}

void frmScaleSW::ModeColors()
{
    const QColor back = BackColor(bViewMode ? lvViews : lvSheets);
    for (QWidget* w : std::initializer_list<QWidget*>{lstBaseScale, txtNum, txtDen})
        SetBackColor(w, back);
}
