#pragma once
#include "app/StatusSink.h"

// The export commands of the tools menus and of the batch switches: one
// export of the active CAD document with the user's export settings,
// progress in the window's status panel (none in a batch).
namespace Commun {

// Export kinds, the index of the settings arrays.
enum ExportKind : int { ExportPdf = 0, ExportStep = 1, ExportDwg = 2, ExportDxf = 3, ExportJpg = 4 };

// True when the file asked for was made, or when the program makes nothing
// of the active document on purpose (DWG or DXF of an assembly).
bool ExportCmd(int nKind, StatusSink* oPanel);

inline void ExportPdfCmd(StatusSink* oPanel)
{
    ExportCmd(ExportPdf, oPanel);
}
inline void ExportStepCmd(StatusSink* oPanel)
{
    ExportCmd(ExportStep, oPanel);
}
inline void ExportDwgCmd(StatusSink* oPanel)
{
    ExportCmd(ExportDwg, oPanel);
}
inline void ExportDxfCmd(StatusSink* oPanel)
{
    ExportCmd(ExportDxf, oPanel);
}
inline void ExportJpgCmd(StatusSink* oPanel)
{
    ExportCmd(ExportJpg, oPanel);
}

} // namespace Commun
