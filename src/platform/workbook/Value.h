#pragma once
#include <QList>
#include <QString>
#include <variant>

namespace wb {

// The error values a cell can hold.
enum class CellError { Null, Div0, Value, Ref, Name, Num, NA };

QString ErrorText(CellError e); // "#DIV/0!", "#N/A" ...
bool ErrorFromText(const QString& text, CellError* out);

// The value of one cell: empty, number, text, logical or error. A number
// read through Value() of a date-formatted cell comes back as a date (the
// serial number kept); Value2 never gives dates.
class Value {
public:
    enum class Kind { Empty, Number, Text, Bool, Error, Date };

    Value() = default;
    Value(double number) : m_kind(Kind::Number), m_data(number) {}
    Value(int number) : m_kind(Kind::Number), m_data(double(number)) {}
    Value(const QString& text) : m_kind(Kind::Text), m_data(text) {}
    Value(const char16_t* text) : Value(QString::fromUtf16(text)) {}
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    Value(bool b) : m_kind(Kind::Bool), m_data(b) {}
    Value(CellError e) : m_kind(Kind::Error), m_data(e) {}
    static Value Date(double serial);

    Kind kind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == Kind::Empty; }
    bool IsNumber() const { return m_kind == Kind::Number || m_kind == Kind::Date; }
    bool IsText() const { return m_kind == Kind::Text; }
    bool IsBool() const { return m_kind == Kind::Bool; }
    bool IsError() const { return m_kind == Kind::Error; }

    double Number() const; // 0 unless a number or date
    QString Text() const;  // the text; empty unless a text
    bool Bool() const;
    CellError Error() const;

    // The value as the program reads it into text: numbers with the
    // regional decimal comma, logicals as "True"/"False", errors by name.
    QString ToString() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Kind m_kind = Kind::Empty;
    std::variant<std::monostate, double, QString, bool, CellError> m_data;
};

// A two-dimensional block of values with rows and columns counted from 1,
// as Value/Value2 of a range gives it.
class ValueArray {
public:
    ValueArray() = default;
    ValueArray(int rows, int columns);
    // One row from a list, as the program writes a row of texts.
    static ValueArray Row(const QList<Value>& values);

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    const Value& at(int row, int column) const;
    Value& at(int row, int column);
    bool operator==(const ValueArray& o) const = default;

private:
    int m_rows = 0;
    int m_columns = 0;
    QList<Value> m_values;
};

} // namespace wb
