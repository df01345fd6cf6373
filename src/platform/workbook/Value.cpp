/*
 * Holds a cell's value as a kind plus a variant, and blocks of such values in a flat list. The
 * kind says which alternative the variant holds; numbers and dates share the double. The typed
 * readers check the kind first and return a fixed fallback on a mismatch, and ToString builds on
 * them.
 */
#include "platform/workbook/Value.h"

#include "app/Numbers.h"
#include "platform/workbook/Error.h"

namespace wb {

namespace {
struct ErrorName {
    CellError e;
    const char* text;
};
// Both lookups run over this table, so an error missing here would have no text and couldn't be
// read back.
constexpr ErrorName kErrors[] = {
    {CellError::Null, "#NULL!"}, {CellError::Div0, "#DIV/0!"}, {CellError::Value, "#VALUE!"}, {CellError::Ref, "#REF!"},
    {CellError::Name, "#NAME?"}, {CellError::Num, "#NUM!"},    {CellError::NA, "#N/A"},
};
} // namespace

QString ErrorText(CellError e)
{
    for (const auto& n : kErrors)
        if (n.e == e)
            return QString::fromLatin1(n.text);
    return {};
}

// The whole text must match, in any letter case. `out` may be null and stays untouched when
// nothing matches.
bool ErrorFromText(const QString& text, CellError* out)
{
    // Every error's name begins with "#".
    if (!text.startsWith(u'#'))
        return false;
    for (const auto& n : kErrors) {
        if (text.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0) {
            if (out)
                *out = n.e;
            return true;
        }
    }
    return false;
}

Value Value::Date(double serial)
{
    // Built as a number first, so that the double is in place; only the kind changes.
    Value v(serial);
    v.m_kind = Kind::Date;
    return v;
}

double Value::Number() const
{
    return IsNumber() ? std::get<double>(m_data) : 0.0;
}

QString Value::Text() const
{
    return m_kind == Kind::Text ? std::get<QString>(m_data) : QString();
}

bool Value::Bool() const
{
    return m_kind == Kind::Bool && std::get<bool>(m_data);
}

// A value that is no error also gives NA, so ask IsError first.
CellError Value::Error() const
{
    return m_kind == Kind::Error ? std::get<CellError>(m_data) : CellError::NA;
}

QString Value::ToString() const
{
    switch (m_kind) {
    case Kind::Empty: return {};
    case Kind::Number:
    case Kind::Date: return Numbers::NumberText(Number());
    case Kind::Text: return Text();
    case Kind::Bool: return Bool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Error: return ErrorText(Error());
    }
    return {};
}

bool Value::operator==(const Value& o) const
{
    const bool bothNumbers = IsNumber() && o.IsNumber();
    // A date equals a plain number with the same serial. Other kinds must match exactly, so 5
    // differs from the text "5".
    if (bothNumbers)
        return Number() == o.Number();
    return m_kind == o.m_kind && m_data == o.m_data;
}

// Negative sizes become 0. The row count is widened before multiplying, so the product can't
// overflow int.
ValueArray::ValueArray(int rows, int columns)
    : m_rows(qMax(0, rows)), m_columns(qMax(0, columns)), m_values(qsizetype(m_rows) * m_columns)
{
}

ValueArray ValueArray::Row(const QList<Value>& values)
{
    ValueArray a(1, int(values.size()));
    for (int i = 0; i < values.size(); ++i)
        a.at(1, i + 1) = values[i];
    return a;
}

const Value& ValueArray::at(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        Raise(ErrSubscript, Commun::kErrSubscript);
    // Stored row by row: with 3 columns, at(2, 3) is element 1 * 3 + 2 = 5.
    return m_values[qsizetype(row - 1) * m_columns + (column - 1)];
}

Value& ValueArray::at(int row, int column)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        Raise(ErrSubscript, Commun::kErrSubscript);
    return m_values[qsizetype(row - 1) * m_columns + (column - 1)];
}

} // namespace wb
