#pragma once
#include <QString>

namespace Commun {

// Checks a custom-property name typed by the user: no blanks, a Latin or
// Cyrillic letter first, then letters, digits and "_" only, at most 31
// characters. With bShowMessages the reason is shown and a blank name passes.
bool IsValidParamName(const QString& sName, bool bShowMessages);

} // namespace Commun
