#pragma once
#include <QString>

#include "app/MsgBox.h"

// The common services every window and module reports through.
namespace Commun {

// Program title of the executable.
QString ProgramTitle();
// «Товрин 3.05.12»: title, major, two-digit minor, revision.
QString ProgramTitleVersion();
// «Товрин 3.05».
QString ProgramTitleMajorMinor();
// Title with version, three blanks and the window's own text.
QString CaptionWithVersion(const QString& sText);
// Formats the version texts from given numbers (the build's own numbers are
// what the functions above use).
QString TitleVersionText(int major, int minor, int revision);

// The common reporter: exclamation icon added to the button set, the title
// with version as caption; returns the button pressed.
int MsgWarn(const QString& sPrompt, int nStyle = vbOKOnly);
int MsgWarn2(const QString& sPrompt, int nStyle = vbOKOnly);

// The plain reporter of the utility object and small helpers: exclamation
// icon, title without version as caption.
int MsgPlain(const QString& sPrompt, int nStyle = vbOKOnly);

} // namespace Commun
