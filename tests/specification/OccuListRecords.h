#pragma once
#include <QString>

#include <initializer_list>
#include <memory>

#include "specification/OccuArray.h"

// One record of the component list as the tests describe it.
struct OccuListRecord {
    const char* var;
    const char* line;
    const char* sect = "3";
    const char* pozi = "";
    const char* pieces = "1";
    const char* wiring = "";
    const char* file = "Деталь.SLDPRT";
};

// An occurrence array with a top record at 0 and the records after it, their
// files in /w/Pr1.
inline OccuArray OccuListOf(std::initializer_list<OccuListRecord> records)
{
    OccuArray arr{std::make_shared<clsOccu>()};
    for (const OccuListRecord& r : records) {
        auto occu = std::make_shared<clsOccu>();
        occu->VarNumb = QString::fromUtf8(r.var);
        occu->LineNew = QString::fromUtf8(r.line);
        occu->set_Sect(QString::fromUtf8(r.sect));
        occu->CompPozi = QString::fromUtf8(r.pozi);
        occu->Pieces = QString::fromUtf8(r.pieces);
        occu->ObozForWiring = QString::fromUtf8(r.wiring);
        occu->Filename = QString::fromUtf8(r.file);
        occu->FullFileName = QStringLiteral("/w/Pr1/") + occu->Filename;
        arr.append(occu);
    }
    return arr;
}
