#include <QLabel>

#include "app/VbText.h"
#include "ui/title/TitleMates.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ImageCombo.h"

void frmTitle1::FillingPartMates(Table2D& arrMate, Table2D& arrDens, const QString& sMate)
{
    arrPartMate = arrMate;
    arrPartDens = arrDens;
    bMatesDensFirst = false;
    Commun::FillingPartMates(this, arrPartMate, arrPartDens, sMate, false, 0);
}

QString frmTitle1::MateMCADFromImageComboMates(QString& sDencMCAD) const
{
    if (icMates->count() == 0 && icMates->Text().isEmpty())
        return {};
    const int index = icMates->SelectedIndex();
    const QString t = index >= 0 ? icMates->itemText(index) : icMates->Text();
    return MateMCADFromItemText(Text::Trim(t), sDencMCAD);
}

void frmTitle1::icGrMates_Click()
{
    QString sDens;
    const QString sMate = MateMCADFromImageComboMates(sDens);
    bMatesDensFirst = false;
    Commun::FillingPartMates(this, arrPartMate, arrPartDens, sMate, false, icGrMates->SelectedIndex() + 1);
    icGrMates_Change();
}

void frmTitle1::icGrMates_Change()
{
    const int index = icGrMates->SelectedIndex();
    const QString sCategory = index >= 0 ? icGrMates->itemText(index) : QString();
    icGrMates->setToolTip(sCategory);
    lblGrMates->setText(sCategory);
    lblGrMates->setToolTip(sCategory);
}
