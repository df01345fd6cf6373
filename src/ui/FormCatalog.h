#pragma once

// Makes the program's windows known to the window registry by their names.
namespace Forms {
void RegisterForms();
} // namespace Forms
