#pragma once
#include <QDate>
#include <QString>

#include "platform/workbook/Value.h"

namespace wb {

// The text format: what is typed into such a cell stays text.
inline const QString kTextFormat = QStringLiteral("@");
inline const QString kGeneralFormat = QStringLiteral("General");

// What a text written into a cell becomes, as the spreadsheet converts typed
// input: in a text-formatted cell the text itself; otherwise a formula when
// it begins with "=", a number when it reads as one (point or comma), an
// error value by its name, else the text ("'" in front keeps it text).
struct TypedInput {
    bool isFormula = false;
    QString formula;
    Value value;
};
TypedInput ConvertTypedInput(const QString& text, const QString& numberFormat);

// The text a value shows under a number format: "General", "@", "0",
// "0.00" (any count of decimals), percent forms and dates such as
// "dd.mm.yy". Numbers use the regional decimal comma; formats the model
// does not know show as "General".
QString FormatValue(const Value& v, const QString& numberFormat);

bool IsDateFormat(const QString& numberFormat);
// Serial day numbers of the 1900 date system.
QDate DateFromSerial(double serial);
double SerialFromDate(const QDate& d);

} // namespace wb
