#pragma once
#include <QString>

#include "platform/cadhost/DocPreferences.h"

namespace cadhost {

// The document preferences a drafting-standard file (.SLDSTD) sets; false
// (with the reason) for a file that cannot be read or is no drafting standard.
bool ReadDraftingStandard(const QString& path, DocPreferences& preferences, QString* error);

} // namespace cadhost
