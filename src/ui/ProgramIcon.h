#pragma once
#include <QIcon>

// The program's icon, drawn rather than shipped as a picture: every window
// of the program carries it.
QIcon ProgramIcon();
