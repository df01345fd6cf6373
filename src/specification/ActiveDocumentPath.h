#pragma once
#include <QString>

class StatusSink;

// What the specification output asks the CAD layer to find the folder of
// the active drawing or assembly; the CAD layer implements it.
class ActiveDocumentPath {
public:
    virtual ~ActiveDocumentPath() = default;
    // True when the active CAD document is a drawing or else an assembly;
    // ffnDoc is its full path, "" when it was never saved (and when false).
    virtual bool ActiveDrawOrAsseDoc(QString& ffnDoc, StatusSink* pnStatus) = 0;
};
