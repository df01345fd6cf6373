#pragma once
#include <QString>

namespace Commun {

// Puts the text on the clipboard as plain text; true when it reads back equal.
bool ClipboardSetText(const QString& sText);
// The clipboard's plain text, "" when it holds none.
QString ClipboardGetText();

} // namespace Commun
