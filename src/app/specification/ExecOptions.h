#pragma once
#include <QString>

// The execute options of the specification window in the settings store:
// a flag is stored as "1" or "0" and any stored text but "0" reads as on;
// "SpecificationFor" is kept as the text it is.
namespace ExecOptions {

// Reads every execute option with its default "0" ("SpecificationFor" ""),
// "NaimToPartNumber" included; bBalloonUpdate, which has no key, goes off.
// The placement flags cfgReadSpecOstrelDoc and cfgSpecByDrawing stay as the
// settings loader left them.
void Load();

} // namespace ExecOptions
