#pragma once
#include <QString>
#include <QStringList>

// The drawing tab's tolerance lists and the texts their entries hand to the
// CAD layer's tolerance setter.
namespace MiscRules {

// "Нет", then "± 0,05" .. "± 2" (15 entries).
QStringList TolPlusMinusEntries();
// "Нет", then "± IT1 /2" .. "± IT18 /2".
QStringList TolSimmetricEntries();
// "Нет", then the letter with the grades 1 .. 18 ("H1" .. "H18").
QStringList TolFitEntries(QChar letter);

// "± 1,5" → "1.5"; "Нет" as it is.
QString TolPlusMinusText(const QString& sEntry);
// "± IT8 /2" → "JS8"; "Нет" as it is.
QString TolSimmetricText(const QString& sEntry);

} // namespace MiscRules
