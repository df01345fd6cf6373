#pragma once
#include <QString>

namespace Commun {

// Puts Qt's own texts into Russian (the standard buttons of message boxes,
// the file dialog, the text boxes' context menus) from Qt's translation
// file in sFolder, by default the folder Qt was installed with. False when
// the file is not there or cannot be read: those texts stay English and the
// program goes on. A later call replaces the texts the former one put in.
bool InstallQtTranslations(const QString& sFolder = {});

} // namespace Commun
