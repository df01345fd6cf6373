#pragma once
#include <QString>

namespace StartTovrin {

// Designation and name of a component by the setting "ObozNaimFrom":
// "0" from the designation text split at its first blank, "1" from the two
// texts as they are, "2" left as passed, "3" from the file name of ffn.
void ObozNaimByMode(QString& sOboz, QString& sNaim, const QString& ffn, const QString& sCompOboz,
                    const QString& sCompNaim);

} // namespace StartTovrin
