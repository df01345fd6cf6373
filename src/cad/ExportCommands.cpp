/*
 * Runs one export of the active document through oTovrin: the kind picks the status text, the
 * paths and the call, and the panel is cleared once the export has returned. The kind is also the
 * index of both text tables and of the path arrays, so the enum and all of these must keep one
 * order.
 */
#include "cad/ExportCommands.h"

#include "app/Globals.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

namespace Commun {

bool ExportCmd(int nKind, StatusSink* oPanel)
{
    static const char* const kStatus[] = {"Создание PDF-файла...", "Создание STEP-файла...", "Создание DWG-файла...",
                                          "Создание DXF-файла...", "Создание JPG-файла..."};
    static const char* const kKind[] = {"PDF", "STEP", "DWG", "DXF", "JPG"};
    // Checked before any table is indexed; on refusal the panel is not touched.
    if (nKind < ExportPdf || nKind > ExportJpg || !oTovrin)
        return false;
    StatusText(oPanel, QString::fromUtf8(kStatus[nKind]));
    bool bDone = false;
    {
        // The inner block ends the busy cursor's life before the status text is cleared.
        const cad::BusyCursor busy;
        const size_t i = static_cast<size_t>(nKind);
        SwDrawingDoc drawing;
        if (nKind == ExportPdf) {
            QString ffnPDF;
            bDone = oTovrin->CreatePDF(arrPathUser[i], arrPathDefault[i], ffnPDF, true, arrCreateMCAD, oPanel, nullptr,
                                       cfgAddSheetsSizesToPDF);
        } else if (nKind == ExportStep) {
            bDone = oTovrin->ExportToSTEP(drawing, QString(), false, arrPathUser[i], arrPathDefault[i]);
        } else {
            bool bNothingToMake = false;
            bDone = oTovrin->ExportToDwgDxfJpg(QString::fromLatin1(kKind[nKind]), drawing, QString(), false,
                                               arrPathUser[i], arrPathDefault[i], &bNothingToMake)
                    || bNothingToMake;
        }
    }
    StatusText(oPanel, QString());
    return bDone;
}

} // namespace Commun
