#pragma once
#include <QString>

namespace wb {

enum class FormulaError { Null, Div0, Value, Ref, Name, Num, NA };

// "#REF!", "#VALUE!" ... as the spreadsheet shows them.
QString FormulaErrorText(FormulaError e);
// The error whose text is s (whole text, letter case ignored).
bool FormulaErrorFromText(const QString& s, FormulaError* out);

// A cell value as formulas see it: what a cell holds or what a formula gives.
struct FormulaValue {
    enum class Kind { Empty, Number, Text, Bool, Error };

    Kind kind = Kind::Empty;
    double number = 0;
    QString text;
    bool boolean = false;
    FormulaError error = FormulaError::Value;

    static FormulaValue Empty() { return {}; }
    static FormulaValue Number(double x);
    static FormulaValue Text(const QString& s);
    static FormulaValue Bool(bool b);
    static FormulaValue Error(FormulaError e);

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isError() const { return kind == Kind::Error; }

    bool operator==(const FormulaValue& o) const;
};

} // namespace wb
