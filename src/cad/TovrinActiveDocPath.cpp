// The active drawing or assembly, as the specification output asks for it.
#include "cad/clsTovrin.h"

bool clsTovrin::ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink* pnStatus)
{
    SwDrawingDoc oDrawDoc;
    int nSheetsCount = 0, nActiveSheet = 0;
    QString sSheetName;
    double dWidth = 0, dHeight = 0;
    bool bIsDoc = false;
    if (IsDrawDoc(ffnDoc, oDrawDoc, nSheetsCount, nActiveSheet, sSheetName, dWidth, dHeight, pnStatus, bIsDoc))
        return true;
    SwAssemblyDoc oAsseDoc;
    return IsAsseDoc(ffnDoc, oAsseDoc, pnStatus, bIsDoc);
}
