#pragma once
#include <QString>

#include <functional>

namespace Commun {

// Hands a file to the desktop's program for its kind; false when none took
// it. The desktop's launcher ("xdg-open") is asked where there is one: its
// error (no program for the kind) is such a refusal. Tests put their own
// opener in place (an empty one restores the desktop).
bool OpenWithDesktop(const QString& sPath);
void SetDesktopOpener(std::function<bool(const QString&)> opener);

} // namespace Commun
