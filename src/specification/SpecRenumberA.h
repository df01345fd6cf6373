#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

#include "specification/SpecTable.h"

// Item numbers of table A with variable data: the records of the executions'
// blocks continue the numbers of the constant part, and a record of several
// executions keeps one number in all of them.
namespace SpecTableA {

// Renumbers the item column of the intermediate table of table A from
// cfgFirstItem by the sections' steps, constant rows first, then the
// variable rows section by section, and gives the occurrences their new
// CompPozi, ConstData, DetachablePozi and SubstitutePozi. bSubstitute is
// set when some occurrence is a substitute. A failure is reported as
// "RenumberItemsA: " and its description; what was renumbered stays.
void RenumberItemsA(SpecTable& t, bool& bSubstitute);

// The next item of section sSect ("2" to "6", by its first character): the
// counter advanced by the section's step. The first call of a renumbering
// (no flag set) steps back first, so that a counter at cfgFirstItem gives
// cfgFirstItem; a counter above it gets the section's reserve too. Empty
// for another section, the counter unchanged.
QString NextItemOfSect(const QString& sSect, qint64& nCounter, std::array<bool, 6>& bSectFlags);

} // namespace SpecTableA
