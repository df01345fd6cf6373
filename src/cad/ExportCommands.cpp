#include "cad/ExportCommands.h"

#include "app/Globals.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

namespace Commun {

void ExportCmd(int nKind, StatusSink* oPanel)
{
    static const char* const kStatus[] = {"Создание PDF-файла...", "Создание STEP-файла...", "Создание DWG-файла...",
                                          "Создание DXF-файла...", "Создание JPG-файла..."};
    static const char* const kKind[] = {"PDF", "STEP", "DWG", "DXF", "JPG"};
    if (nKind < ExportPdf || nKind > ExportJpg || !oTovrin)
        return;
    StatusText(oPanel, QString::fromUtf8(kStatus[nKind]));
    {
        const cad::BusyCursor busy;
        const size_t i = static_cast<size_t>(nKind);
        SwDrawingDoc drawing;
        if (nKind == ExportPdf) {
            QString ffnPDF;
            oTovrin->CreatePDF(arrPathUser[i], arrPathDefault[i], ffnPDF, true, arrCreateMCAD, oPanel, nullptr,
                               cfgAddSheetsSizesToPDF);
        } else if (nKind == ExportStep) {
            oTovrin->ExportToSTEP(drawing, QString(), false, arrPathUser[i], arrPathDefault[i]);
        } else {
            oTovrin->ExportToDwgDxfJpg(QString::fromLatin1(kKind[nKind]), drawing, QString(), false, arrPathUser[i],
                                       arrPathDefault[i]);
        }
    }
    StatusText(oPanel, QString());
}

} // namespace Commun
