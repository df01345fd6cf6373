#pragma once
#include <QString>
#include <QtGlobal>

// Material quantities of occurrences with their units.
namespace Spec {

// The quantity of occurrence i of arrOccu, from the first of its Volume,
// Area, Lenght and Quantity that is not empty (a quantity read from
// Quantity is written back as «number unit»), else from the last bracket
// part of its file name, else from its mass text. sUnit gets the unit that
// follows the number; 0 and an empty unit when nothing holds a number.
float MaterialQuantity(qsizetype i, QString& sUnit);

// «1200 мм» from a file name «Лента [L=1200 мм]»: the number after "L=",
// "S=" or "V=" (any case, a blank allowed before "=") in the last bracket
// part, and its unit when there is one; empty when there is no such value.
QString SizeFromBrackets(const QString& sFileName);

// The text before the first blank read as a number, sUnit the text after
// it; 0 and an empty unit when there is no blank after the first character.
// A text before the blank that is no number gives 0; *pbNumber tells
// whether there was a number.
float NumberAndUnit(const QString& sText, QString& sUnit, bool* pbNumber = nullptr);

// The first number of a text (clsFunc::ExtractRealNumber): digits with a
// decimal comma, the unit after it, the texts before and after it.
QString RealNumber(const QString& sText, QString& sUnit, QString& sPrefix, QString& sSuffix);

// A material quantity as typed: sNumber its first number (RealNumber),
// sQuantity that number, one blank and the unit after it in lower case when
// the unit is one of measure; what the answer lacks.
enum class TypedQuantity { Done, NoNumber, NoUnit, NoMeasureUnit };
TypedQuantity TypedMaterialQuantity(const QString& sAnswer, QString& sNumber, QString& sQuantity);

// A quantity as a plain number in the system's number form (decimal
// comma), for a cell that later records of the same material add to.
QString QuantityText(float q);

// The quantity in a readable unit as the settings want lengths and masses
// (clsFunc::FormatedMaterialQuantity); sUnit becomes its unit.
QString FormatedQuantity(float q, QString& sUnit);

} // namespace Spec
