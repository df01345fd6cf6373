// The sections window's order of documents: a type moved one place, the
// ESKD order, and the clearing of every document.
#include <QCoreApplication>
#include <QHash>
#include <QListWidgetItem>
#include <QPushButton>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/widgets/WindowGuards.h"
#include "database/clsHalvin.h"
#include "specification/SectDokuRecords.h"
#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/TreeView.h"

namespace {

const QString kSectOrderDokuSection = QStringLiteral("Документация");

} // namespace

void frmSect::cmdArrow_Click(int index)
{
    using namespace SpecLists;
    const int a = lstNaim->ListIndex();
    if (a < 0 || (index == 0 && a == lstNaim->ListCount() - 1) || (index == 1 && a == 0))
        return;
    const int b = index == 0 ? a + 1 : a - 1;
    QPushButton* button = cmdArrow[index];
    button->setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    {
        const WindowUpdateLock lock(button);
        const bool ma = lstNaim->Selected(a);
        const bool mb = lstNaim->Selected(b);
        const QStringList rowA = arrDocTypes.Row(lstNaim->ItemData(a));
        const QStringList rowB = arrDocTypes.Row(lstNaim->ItemData(b));
        const QString ida = rowA.value(DokuTypeId);
        const QString idb = rowB.value(DokuTypeId);
        const QString na = rowA.value(DokuNumb);
        const QString nb = rowB.value(DokuNumb);
        if (!oHalvin || !oHalvin->DocTypeSwapNumbers(ida, nb, idb, na)) {
            MsgBox(QStringLiteral("Не могу изменить порядок следования документов в базе данных"), vbCritical,
                   Commun::ProgramTitle());
        } else {
            // Names edited in the window stay; the two moved types changed
            // rows, so they are matched by record number.
            QHash<QString, QStringList> kept;
            for (qsizetype t = 0; t < arrDocTypes.RowCount(); ++t)
                kept.insert(arrDocTypes(DokuTypeId, t), arrDocTypes.Row(t));
            arrDocTypes = oHalvin->DocTypeFromDB();
            const QString sBase = arrVar.Value(VarBase, 0);
            for (qsizetype t = 0; t < arrDocTypes.RowCount(); ++t) {
                const auto k = kept.constFind(arrDocTypes(DokuTypeId, t));
                if (k != kept.cend()) {
                    arrDocTypes(DokuNaim, t) = k->value(DokuNaim);
                    arrDocTypes(DokuNaimLines, t) = k->value(DokuNaimLines);
                }
                arrDocTypes(DokuBase, t) = sBase;
            }
            {
                const FlagGuard self(bSelfUpdate);
                lstNaim->SetSelected(a, mb);
                lstNaim->SetSelected(b, ma);
                lstNaim->item(a)->setText(SectTexts::DokuEntryText(rowB.value(DokuCode), rowB.value(DokuNaim)));
                lstNaim->item(b)->setText(SectTexts::DokuEntryText(rowA.value(DokuCode), rowA.value(DokuNaim)));
                lstNaim->SetListIndex(b);
            }
            QCoreApplication::processEvents();
            // Every record of the two types, approval sheets included, takes
            // the new number, or a later tick or untick finds the wrong one;
            // the specification window gets them even when their order stays.
            if (SectDoku::Renumber(arrDoku, arrDocTypes))
                DokuHandOver();
        }
    }
    button->unsetCursor();
}

void frmSect::cmdSequByESKD_Click()
{
    if (oHalvin && oHalvin->DocTypeShift(QString(), QString(), arrDocTypes) > 0)
        SectDoku::Renumber(arrDoku, oHalvin->DocTypeFromDB());
    SectDoku::SortByWeight(arrDoku);
    DokuHandOver();
    tvSect_NodeClick(tvSect->SelectedNode());
}

void frmSect::cmdClear_Click()
{
    if (!bFromSpecWindow || windowTitle() != kSectOrderDokuSection)
        return;
    arrDoku = SpecLists::EmptyDoku();
    tvSect_NodeClick(tvSect->Node(kSectOrderDokuSection));
    DokuHandOver();
}
