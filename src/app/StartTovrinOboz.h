#pragma once
#include <QString>

#include "app/Table2D.h"

namespace StartTovrin {

// Designation and name of a component by the setting "ObozNaimFrom":
// "0" from the designation text split at its first blank, "1" from the two
// texts as they are, "2" left as passed, "3" from the file name of ffn.
void ObozNaimByMode(QString& sOboz, QString& sNaim, const QString& ffn, const QString& sCompOboz,
                    const QString& sCompNaim);

// The same for the first execution of the executions table, its quotes
// made straight.
void FirstExecutionObozNaim(const Table2D& arrVar, QString& sOboz, QString& sNaim);

} // namespace StartTovrin
