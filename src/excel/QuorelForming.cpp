// The one entry through which an editing sheet of a specification is formed
// into pages.
#include "excel/clsQuorel.h"

#include "app/ErrorReason.h"
#include "excel/DocumentKinds.h"
#include "excel/QuorelGuards.h"

using namespace wb;

// Returns false with sError filled only when the page forming itself throws a std::exception;
// exceptions from the earlier steps pass to the caller. A sheet in any other state than the two
// edited ones is not formed, and the result is still true.
bool clsQuorel::Forming(clsAttDoc& oAD, WorksheetPtr& oWorksheet, const FormingSettings& settings, qint32& nPagesCount,
                        bool& bDisableEvents, [[maybe_unused]] StatusSink* sbPanel, QString& sError)
{
    sError.clear();
    sCurFontName = settings.sFontName;
    bCurFontItalic = settings.bFontItalic;
    qint32 cSpis = 0;
    // Runs before StateOfDocument, so the state is judged on the sheet as this call leaves it.
    PageSpliterDelete(oWorksheet, bDisableEvents, cSpis);
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
    const qint32 nSod = StateOfDocument(oWorksheet, rowHead, colFrmt, colPrim, nContentRows1);
    const QString sColOboz = QStringLiteral("D");
    const QString sUsta = QStringLiteral("Устанавливают п");
    if (nSod == SPA_EDIT_CODE) {
        {
            // The guard's scope closes before FormingA4 starts, which sets up its own guard on the
            // same flag.
            EventsOffGuard events(bDisableEvents);
            MovingSectionsOnNewPage(oWorksheet, sColOboz,
                                    settings.bPedaWithNewPage ? QStringLiteral("Переменные данные") : QString(), 22, 29,
                                    1, sUsta, QStringLiteral("G"));
        }
        try {
            FormingA4(oAD, oWorksheet, settings, nPagesCount, bDisableEvents);
        } catch (const std::exception& e) {
            sError = Commun::ErrorReason(e);
            return false;
        }
    } else if (nSod == SPB_EDIT_CODE) {
        {
            EventsOffGuard events(bDisableEvents);
            // Unlike the branch above, bPedaWithNewPage plays no part here.
            MovingSectionsOnNewPage(oWorksheet, sColOboz, QString(), 8, 17, 4, sUsta, QStringLiteral("P"));
        }
        try {
            // nPagesCount is not handed on, so in this branch the caller's value stays as it was.
            FormingSPB(&oAD, oWorksheet, settings, bDisableEvents);
        } catch (const std::exception& e) {
            sError = Commun::ErrorReason(e);
            return false;
        }
    }
    return true;
}
