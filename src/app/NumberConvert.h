#pragma once
#include <QString>

// Numbers typed by users (point or comma as the decimal separator); a text
// that is no number gives 0.
namespace Commun {

// Whole number (halves to even); 0 when empty, no number or out of range.
int ValLong(const QString& sText);
float ValSingle(const QString& sText);
// Also reads «1.5E+3» and «2E-3».
double ValDouble(const QString& sText);
// Grams as kilograms with two decimals and a comma, at least five
// characters: « 1,23», «12,34».
QString GramsToKgText(const QString& sText);

} // namespace Commun
