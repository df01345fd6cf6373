/*
 * Prints the active drawing, sending each sheet size to the printer chosen for it.
 * ToPrintActiveDraw reads the size and orientation of the sheets and decides between one job for
 * the whole drawing and one job per sheet; ToPrintSheets sets up the page and sends a single job.
 * Both answer false when a job could not be sent.
 */
#include <QStringList>

#include "app/Commun.h"

#include "app/ErrorReason.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/ModelDocExtension.h"

using namespace cad;

bool clsTovrin::ToPrintActiveDraw(const std::array<QString, 5>& arrPrinter)
{
    if (!m_swApp && !IsSWOpen(false, nullptr))
        return false;
    try {
        SwDrawingDoc drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(ActiveDoc());
        if (!drawing) {
            Commun::MsgWarn(QStringLiteral("Должен быть активным чертеж") + UnreadActiveDoc() + SWVersion(kTwoLines));
            return false;
        }
        cadhost::PageSetup* pageSetup = drawing->GetPageSetup();
        Table2D sizes;
        SP_DrawingSheetsSizes(drawing, sizes);
        // Every sheet is compared with the first, up to the first difference. A drawing of one
        // sheet therefore counts as alike and goes out as one job.
        bool bAllAlike = true;
        for (qsizetype k = 1; k < sizes.RowCount() && bAllAlike; ++k)
            bAllAlike = sizes(SheetSizeName, k) == sizes(SheetSizeName, 0)
                        && sizes(SheetOrientation, k) == sizes(SheetOrientation, 0);
        if (bAllAlike)
            return ToPrintSheets(drawing, pageSetup, {0}, sizes.Value(SheetSizeName, 0),
                                 sizes.Value(SheetOrientation, 0), arrPrinter, 0);
        bool result = false;
        // Sheets of different formats need their own page setup and printer. The first failed job
        // ends the run, while those before it have already been sent.
        for (qsizetype k = 0; k < sizes.RowCount(); ++k) {
            result = ToPrintSheets(drawing, pageSetup, {static_cast<int>(k), 0}, sizes(SheetSizeName, k),
                                   sizes(SheetOrientation, k), arrPrinter, static_cast<int>(k) + 1);
            if (!result)
                break;
        }
        return result;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ToPrintActiveDraw"), Commun::ErrorReason(e));
        return false;
    }
}

bool clsTovrin::ToPrintSheets(const SwDrawingDoc& oDrawDoc, cadhost::PageSetup* oPageSetup, const QList<int>& arrPages,
                              const QString& sSize, const QString& sOrientation,
                              const std::array<QString, 5>& arrPrinter, int nSheet)
{
    static const QStringList kSizes{QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                                    QStringLiteral("A3"), QStringLiteral("A4")};
    // The position in kSizes is also the position in arrPrinter: A3 is at 3 and takes the fourth
    // printer. The two orders must stay the same. A size outside the list is not printed.
    const qsizetype k = kSizes.indexOf(sSize);
    if (k < 0)
        return false;
    int orientation = 0;
    if (sOrientation == QLatin1String("v"))
        orientation = 1;
    else if (sOrientation == QLatin1String("h"))
        orientation = 2;
    else
        return false;
    try {
        Need(oPageSetup)->SetOrientation(orientation);
        // Only jobs for single sheets get a file name: sheet 2 adds _Лист2.pdf to the drawing's
        // full path. For the whole drawing nSheet is 0 and the name stays empty.
        const QString sFile = nSheet > 0 ? oDrawDoc->GetPathName() + QStringLiteral("_Лист") + QString::number(nSheet)
                                               + QStringLiteral(".pdf")
                                         : QString();
        cadhost::ModelDocExtension(*oDrawDoc).PrintOut(arrPages, 1, false, arrPrinter[static_cast<size_t>(k)], sFile);
        return true;
    } catch (const std::exception&) {
        // No message is shown here; the caller learns of the failure from the result alone.
        return false;
    }
}
