#pragma once
#include <QString>

#include "app/Table2D.h"

// The sections window's work on its kits list (SpecLists' arrKomt layout)
// without the window: a registered kit ticked into the specification with
// its quantity, and taken out again. A kit is known by its designation; the
// empty execution key stands for every execution, so all rows of the kit
// are its rows, another key only the rows of that key.
namespace SectKomt {

// The first row of kit sOboz for key sVar; -1 for none.
qsizetype Find(const Table2D& arrKomt, const QString& sOboz, const QString& sVar);

// Adds kit sOboz named sNaim (lines joined with CR LF) for key sVar with
// quantity sKoli, "1" when empty, after the rows there are; a kit that has
// rows for the key gets none more. True when a row was added.
bool Tick(Table2D& arrKomt, const QString& sOboz, const QString& sNaim, const QString& sVar, const QString& sKoli);

// Removes the kit's rows for the key; removing the last row leaves the
// emptied list. True when a row was removed.
bool Untick(Table2D& arrKomt, const QString& sOboz, const QString& sVar);

// The kit's rows for the key take quantity sKoli; false when it has none.
bool SetQuantity(Table2D& arrKomt, const QString& sOboz, const QString& sVar, const QString& sKoli);

} // namespace SectKomt
