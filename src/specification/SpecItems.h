#pragma once
#include <QString>
#include <QtGlobal>

#include "specification/SpecTable.h"

class clsOccu;

// Item numbers of specification records.
namespace Spec {

// "-" for a blank item (its name holds "Заготовка" or "Загот." after the
// first character, in any case), the counter untouched; otherwise the
// counter, raised by nStep unless bKeep, as a decimal text.
QString NextItemText(const QString& sNaim, qint64& nItem, qint32 nStep, bool bKeep);

// Written after the item text in the item cell: " " for a new item, "  "
// for one whose number changed, "" for an unchanged one.
QString ItemChangedMark(const clsOccu& occu, const QString& sPozi);

// Table B: the row whose item is the number that sSeeItem ("См. поз. " and
// a number) refers to gets sPozi after the "См. поз. " of the first note at
// or below it, above nLastRow.
void SeeItemPrim(SpecTable& t, qsizetype nLastRow, const QString& sSeeItem, const QString& sPozi);

} // namespace Spec
