// The command on the list of documents on data media.
#include "excel/clsQuorel.h"

#include "app/Commun.h"
#include "app/ErrorReason.h"

using namespace wb;

void clsQuorel::UpdateVN(bool& bDisableEvents)
{
    bDisableEvents = false;
    if (!oCurSheet)
        return;
    const QString sList = QStringLiteral("\r\nВедомость документов на носителях данных");
    QString sPrompt;
    try {
        // The reading of the state traps its own failures; a sheet whose
        // workbook is gone would pass for a sheet of no kind.
        if (oCurSheet->IsDeleted())
            RaiseNotSet();
        WorksheetPtr oSheet = oCurSheet;
        qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
        const qint32 nSod = StateOfDocument(oSheet, rowHead, colFrmt, colPrim, nContentRows1);
        // No road makes an editing list the current sheet: it is answered
        // like any other sheet.
        sPrompt = (nSod == VN_FORM_CODE ? QStringLiteral("Расформируйте") : QStringLiteral("Загрузите")) + sList;
    } catch (const std::exception& e) {
        sPrompt = QStringLiteral("UpdateVN:\r\n\r\n") + Commun::ErrorReason(e);
    }
    Commun::MsgWarn(sPrompt);
}
