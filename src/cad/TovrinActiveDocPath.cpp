// The active drawing or assembly, as the specification output asks for it.
#include "cad/clsTovrin.h"

bool clsTovrin::ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink* pnStatus)
{
    if (const std::optional<ActiveDrawing> drawing = IsDrawDoc(pnStatus)) {
        ffnDoc = drawing->ffnDrawDoc;
        return true;
    }
    const std::optional<ActiveAssembly> assembly = IsAsseDoc(pnStatus);
    ffnDoc = assembly ? assembly->ffnAsseDoc : QString();
    return assembly.has_value();
}
