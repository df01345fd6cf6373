#pragma once
#include <QStringList>

#include "app/Table2D.h"
#include "specification/SpecTable.h"

namespace Spec {

// Builds table B anew from arrOccu (sorted into section blocks, records of
// one line in execution order) and arrVar: the head rows, the documents,
// sections "2" to "6" with their headings and item numbers (blocks of
// parts installed at wiring under headings of their own), the kits and the
// notes. Every occurrence's CompPozi becomes its item (empty for records
// left out); arrVar's litera lists are padded to three parts; the first
// document row may take the top drawing's format and rows of one document
// are brought together in arrDoku. A record whose execution is not in
// arrVar gets no quantity. A failure is reported as "ArraySpBFromOccu : "
// and its description; the rows written so far stay in arrSpB.
void ArraySpBFromOccu(SpecTable& arrSpB, Table2D& arrDoku, Table2D& arrKomt, QStringList& arrNote);

} // namespace Spec
