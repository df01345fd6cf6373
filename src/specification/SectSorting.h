#pragma once

namespace Spec {

// Puts the records of sections "2" to "7" of arrOccu into specification
// order, section block by section block; records of other codes stay where
// they are. The records must already stand by section code from element 1
// on ("2" ... "7", then the rest), as Sort::SortBySections leaves them.
//  - "2", "3": by name; with a prefix (the top drawing's designation up to
//    its first point) cfgObozSortBy "1" puts the lines without it first,
//    "2" those with it.
//  - "4" to "7" only with cfgAutosorting: standard items by standard and
//    grouped by item name; other items and materials by name, or grouped
//    by their document (cfgGroupPrch, cfgGroupMate); kits by name.
//  - cfgExec552D: the base execution's records first (inside each group
//    where the section is grouped).
// A failure is reported as "SortingOccuInToSect: " and its description and
// leaves the records in the order reached.
void SortingOccuInToSect();

} // namespace Spec
