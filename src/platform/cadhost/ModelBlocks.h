#pragma once
#include "app/BlockMaker.h"

namespace cadhost {

// What documents, their components and placements are made with: a
// product's thousands of each share blocks of memory. One per thread.
BlockMaker& ModelBlocks();

} // namespace cadhost
