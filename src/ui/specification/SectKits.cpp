// The sections window's kits: a registered kit ticked into the
// specification or out of it, and its quantity, each handed over to the
// specification window at once.
#include <QComboBox>

#include "app/FlagGuard.h"
#include "database/clsHalvin.h"
#include "specification/SectKomtRecords.h"
#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CheckListBox.h"

void frmSect::KomtItemCheck(int i)
{
    const qsizetype b = lstNaim->ItemData(i);
    const QString sOboz = arrKitList.Value(clsHalvin::ObozNaimOboz, b);
    if (lstNaim->Selected(i))
        SectKomt::Tick(arrKomt, sOboz, arrKitList.Value(clsHalvin::ObozNaimLaid, b), VarByVarNode(),
                       cboQty->currentText());
    else
        SectKomt::Untick(arrKomt, sOboz, VarByVarNode());
    if (i == lstNaim->ListIndex())
        KomtQuantityShow(b);
    KomtHandOver();
}

void frmSect::cboQty_Click()
{
    const int i = lstNaim->ListIndex();
    if (bSelfUpdate || i < 0)
        return;
    const qsizetype b = lstNaim->ItemData(i);
    const QString sKoli = cboQty->currentText();
    // The empty entry takes no quantity away from a ticked kit.
    if (!lstNaim->Selected(i) || sKoli.isEmpty()) {
        KomtQuantityShow(b);
        return;
    }
    if (windowTitle() == SectTexts::kKomtSection
        && SectKomt::SetQuantity(arrKomt, arrKitList.Value(clsHalvin::ObozNaimOboz, b), VarByVarNode(), sKoli))
        KomtHandOver();
}

void frmSect::KomtQuantityShow(qsizetype b)
{
    QString sKoli;
    if (windowTitle() == SectTexts::kKomtSection) {
        const qsizetype k = SectKomt::Find(arrKomt, arrKitList.Value(clsHalvin::ObozNaimOboz, b), VarByVarNode());
        if (k >= 0)
            sKoli = arrKomt(SpecLists::KomtKoli, k);
    }
    const FlagGuard self(bSelfUpdate);
    int n = cboQty->findText(sKoli);
    // A quantity read from a workbook may be none of the box's entries.
    if (n < 0) {
        cboQty->addItem(sKoli);
        n = cboQty->count() - 1;
    }
    cboQty->setCurrentIndex(n);
}

void frmSect::KomtHandOver()
{
    if (frmSpec* spec = SpecWindow())
        spec->SetArrKomt(arrKomt);
    SpecRefill();
}
