#pragma once
#include "app/Globals.h"

// The attribute catalogue arrAttrCatalog, whose storage is among the
// globals (app/Globals.h) so that the settings loader can fill its
// property-name columns.
namespace Commun {

// Writes the codes and both captions of every row; the other fields stay.
void AttrCatalogInit();

} // namespace Commun
