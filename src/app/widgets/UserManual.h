#pragma once

class QWidget;

namespace Commun {

// Opens the user manual "<title> <major>.<minor>.docx" of the program folder
// in the desktop's document viewer.
void OpenUserManual();

// F1 in the window opens the user manual: for the windows without the «?»
// menu, whose item carries the key in the others.
void OpenUserManualOnF1(QWidget* window);

} // namespace Commun
