#pragma once
#include <QString>

namespace Commun {

// Starts the program file at exactly this path, with no arguments, and
// does not wait for it. False when no regular file stands there or it does
// not start.
bool StartProgram(const QString& ffnProgram);

} // namespace Commun
