#pragma once
#include <QString>

// The process-wide objects and flags, under their original names. Each
// module adds its own in a section of its own; ResetGlobals() brings every
// one back to its start value for tests.

// Set by stop buttons, polled by long loops.
inline bool bCancel = false;

void ResetGlobals();
