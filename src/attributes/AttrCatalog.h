#pragma once
#include "app/Globals.h"

// The attribute catalogue arrAttrCatalog, whose storage is among the
// globals (app/Globals.h) so that the settings loader can fill its
// property-name columns.

// Rows that the CAD layer addresses by number.
enum AttrCatalogRow : int { acrIZME = 8, acrOBOZ = 25, acrNAIM = 26, acrLITE = 29 };

namespace Commun {

// Writes the codes and both captions of every row; the other fields stay.
void AttrCatalogInit();

} // namespace Commun
