#pragma once

namespace Commun {

// Opens the user manual "<title> <major>.<minor>.docx" of the program folder
// in the desktop's document viewer.
void OpenUserManual();

} // namespace Commun
