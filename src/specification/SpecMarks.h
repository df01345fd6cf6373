#pragma once
#include <QString>

class clsOccu;

// The marks that open a record's remark: own design or borrowed
// (cfgMarkSymbolsType "0"), primary or secondary use ("1"). The mark is the
// first remark line: the result is the mark, CR LF and the remark, or
// whichever of the two is not empty.
namespace Spec {

// The text is one of the two marks of the active kind (the second also with
// a blank after it); always false while cfgMarkSymbols is off.
bool IsMarkSymbol(const QString& sText);

// Own design (cfgSymbolOriginal): the occurrence is of the project sProj and
// has a drawing or lies in that project's folder; its drawing's note then
// comes before the remark. Borrowed (cfgSymbolBorrow) otherwise.
QString OriginalBorrowMark(const clsOccu& occu, const QString& sProj, const QString& sPrim);

// No mark for a designation with an execution or document code. Otherwise
// cfgSymbolPrimaryUsed when arrPrimaryUsed gives the designation a first use
// that sSpecOboz begins with, cfgSymbolSecondaryUsed when it gives another,
// and cfgSymbolSecondaryUsed and a blank when it does not list it.
QString PrimaryUsedMark(const QString& sOboz, const QString& sSpecOboz, const QString& sPrim);

} // namespace Spec
