#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "app/Table2D.h"

// Small texts shared by the specification, view-renaming and tools windows:
// view letters, units of measure, the document rows of a specification and
// the install line.
namespace CommunQuorelKelumTovrin {

// The view letters of cfgViewNameLanguage, separated by blanks: "0"
// Cyrillic, "1" Latin, "" for any other value.
QString ViewLetters();
// The same for the language sLanguage.
QString ViewLetters(const QString& sLanguage);
// Every view name: the letters, then each letter with "1", ... with "9".
QStringList ViewNamesList();

// The whole text is a metric unit of length, area, volume, mass or
// capacity written in lower case, Cyrillic or Latin (мм, m3, кг, дал).
bool IsMeasureUnit(const QString& sUnit);

// The row of the documents list arrDoku(field, row) (see specification/SpecLists.h)
// that holds the document sOboz for execution sIsp; a row of no particular
// execution serves the base execution. -1 when none does.
qsizetype SpecRowFind(const Table2D& arrDoku, const QString& sIsp, const QString& sOboz);

// The line that heads the components installed by the document sOboz.
QString InstallNoteText(const QString& sOboz);

} // namespace CommunQuorelKelumTovrin
