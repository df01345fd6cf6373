#pragma once
#include <QString>

#include "platform/cadhost/DocPreferences.h"

namespace cadhost {

// The document preferences a drafting-standard file (.SLDSTD) sets; false
// (with the reason) for a file that cannot be read, is no drafting standard
// or gives a value of the wrong type or out of its bounds.
bool ReadDraftingStandard(const QString& path, DocPreferences& preferences, QString* error);

} // namespace cadhost
