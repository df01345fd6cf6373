// The active drawing or assembly, as the specification output asks for it.
#include "cad/clsTovrin.h"

bool clsTovrin::ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink* pnStatus)
{
    if (const std::optional<ActiveDrawing> drawing = IsDrawDoc(pnStatus)) {
        ffnDoc = drawing->ffnDrawDoc;
        return true;
    }
    SwAssemblyDoc oAsseDoc;
    bool bIsDoc = false;
    return IsAsseDoc(ffnDoc, oAsseDoc, pnStatus, bIsDoc);
}
