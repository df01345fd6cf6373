#pragma once

// The program's message dialog.
namespace Commun {

// Makes the dialog the program's own message sink (see SetProgramMessageSink).
void InstallMessageDialog();

} // namespace Commun
