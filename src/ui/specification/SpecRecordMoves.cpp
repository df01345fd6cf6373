// The specification window's hand ordering: the chosen record's block moved
// one block up or down within its section.
#include "specification/OccuArray.h"
#include "specification/OccuMove.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"

void frmSpec::cmdMove_Click(int Index)
{
    if (lvOccu->ItemCount() == 0)
        return;
    const ListItem* item = lvOccu->SelectedItem();
    if (!item || !RecordOfItem(item))
        return;
    const qsizetype nMoved = OccuMove::MoveBlock(arrOccu, item->ToolTipText().toLongLong(), Index == 1);
    if (nMoved == 0)
        return;
    QString sOut;
    FillingSpecAndOccu(true, NaimFromLine(arrOccu[nMoved]->LineNew, sOut), true, true, 0);
}
