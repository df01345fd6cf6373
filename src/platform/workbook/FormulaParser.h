#pragma once
#include <QString>
#include <vector>

#include "platform/workbook/FormulaRefs.h"
#include "platform/workbook/Value.h"

namespace wb {

// A formula is kept as its tokens, blanks included, so that it is written
// back as it was typed, with only the references rewritten.
struct FormulaToken {
    enum class Type { Number, Text, Bool, Error, Ref, Function, Name, Operator, Open, Close, Comma };

    Type type = Type::Operator;
    QString text;  // number as typed, string content, operator, function or name
    QString space; // blanks before the token
    double number = 0;
    bool boolean = false;
    CellError error = CellError::Value;
    FormulaRef ref;

    QString toText(RefStyle style, int hostRow, int hostCol) const;
};

struct FormulaNode {
    enum class Kind { Literal, Ref, Missing, Name, Negate, Plus, Binary, Call };

    Kind kind = Kind::Missing;
    Value value; // Literal
    int token = -1;     // Ref: index of its token
    QString name;       // operator, function or unknown name
    std::vector<FormulaNode> args;
};

struct ParsedFormula {
    std::vector<FormulaToken> tokens;
    QString trailing; // blanks after the last token
    FormulaNode root;
};

// Parses a formula text beginning with "=". References written in `style`
// are preferred; the other style is accepted where it is unambiguous, as the
// program writes R1C1 references through the A1 properties. Relative R1C1
// parts are taken from the formula's cell (hostRow, hostCol). False with a
// description in *error when the text is no formula.
bool ParseFormula(const QString& text, int hostRow, int hostCol, RefStyle style, ParsedFormula* out, QString* error);

} // namespace wb
