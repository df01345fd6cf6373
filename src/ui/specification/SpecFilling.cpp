// The specification window's filling: records into order, both tables
// rebuilt, both grids refilled and the component list after them.
#include <exception>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/widgets/WindowGuards.h"
#include "specification/OccuArray.h"
#include "specification/SpecRecordOrder.h"
#include "specification/SpecTableA.h"
#include "specification/SpecTableB.h"
#include "ui/specification/frmSpec.h"

void frmSpec::FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool /*bMove*/, bool bFillOccu, int lastIndex)
{
    if (arrOccu.size() <= 1)
        return;
    try {
        WindowUpdateLock lock(this);
        Spec::OrderRecords(m_arrDoku, bSort, sNaimForSel);
        // The table indents numbered notes in what it is given; the window's
        // own notes stay as written, or each filling would indent them again.
        QStringList arrNote = m_arrNote;
        Spec::ArraySpBFromOccu(arrSpB, m_arrDoku, m_arrKomt, arrNote);
        arrSpA = SpecTableA::ArraySpAFromSpB(arrSpB);
        FillingGridA();
        FillingGridB();
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("FillingSpecAndOccu:\r\n\r\n") + Commun::ErrorReason(e));
        return;
    }
    if (bFillOccu)
        FillingOccu(sNaimForSel, lastIndex);
}
