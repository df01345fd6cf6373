/*
 * Converts error values to and from their display text through one shared table, and builds and
 * compares formula values. A value has a separate field for each kind that carries data, and kind
 * tells which one counts: the builders set just that field and comparison reads just that one.
 */
#include "platform/workbook/FormulaValue.h"

namespace wb {

namespace {

struct ErrorName {
    FormulaError error;
    const char* text;
};

// Both conversions search this table, so an error added to the enum needs a row here; without one
// it is shown as #VALUE! and its own text is not recognised.
const ErrorName kErrorNames[] = {
    {FormulaError::Null, "#NULL!"}, {FormulaError::Div0, "#DIV/0!"}, {FormulaError::Value, "#VALUE!"},
    {FormulaError::Ref, "#REF!"},   {FormulaError::Name, "#NAME?"},  {FormulaError::Num, "#NUM!"},
    {FormulaError::NA, "#N/A"},
};

} // namespace

QString FormulaErrorText(FormulaError e)
{
    for (const auto& n : kErrorNames)
        if (n.error == e)
            return QString::fromLatin1(n.text);
    return QStringLiteral("#VALUE!");
}

bool FormulaErrorFromText(const QString& s, FormulaError* out)
{
    for (const auto& n : kErrorNames) {
        if (s.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0) {
            *out = n.error;
            return true;
        }
    }
    return false;
}

FormulaValue FormulaValue::Number(double x)
{
    FormulaValue v;
    v.kind = Kind::Number;
    v.number = x;
    return v;
}

FormulaValue FormulaValue::Text(const QString& s)
{
    FormulaValue v;
    v.kind = Kind::Text;
    v.text = s;
    return v;
}

FormulaValue FormulaValue::Bool(bool b)
{
    FormulaValue v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
}

FormulaValue FormulaValue::Error(FormulaError e)
{
    FormulaValue v;
    v.kind = Kind::Error;
    v.error = e;
    return v;
}

bool FormulaValue::operator==(const FormulaValue& o) const
{
    // Nothing is converted for the comparison, so an empty value differs from the number 0 and
    // from an empty text.
    if (kind != o.kind)
        return false;
    switch (kind) {
    case Kind::Empty: return true;
    case Kind::Number: return number == o.number;
    case Kind::Text: return text == o.text;
    case Kind::Bool: return boolean == o.boolean;
    case Kind::Error: return error == o.error;
    }
    return false;
}

} // namespace wb
