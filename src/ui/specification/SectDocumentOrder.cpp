// The sections window's order of documents: a type moved one place, the
// ESKD order, and the clearing of every document.
#include "app/Globals.h"
#include "database/clsHalvin.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/widgets/TreeView.h"

namespace {

const QString kSectOrderDokuSection = QStringLiteral("Документация");

} // namespace

void frmSect::cmdSequByESKD_Click()
{
    if (oHalvin)
        oHalvin->DocTypeShift(QString(), QString(), arrDocTypes);
    clsHalvin::SortTDocByWeight(arrDoku, 0, arrDoku.RowCount() - 1);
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
