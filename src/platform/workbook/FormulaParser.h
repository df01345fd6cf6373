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

    QString toText(RefStyle style, int hostRow, int hostCol, bool sheetOfLost = true) const;
};

struct FormulaNode {
    enum class Kind { Literal, Ref, Missing, Name, Negate, Plus, Binary, Call };

    Kind kind = Kind::Missing;
    Value value;    // Literal
    int token = -1; // Ref: index of its token
    QString name;   // function or unknown name
    // Binary: operands of one level, left to right, and the operators
    // between them ("1+2-3" is one node), so that long sums stay shallow.
    std::vector<QString> operators;
    std::vector<FormulaNode> args;
};

struct ParsedFormula {
    std::vector<FormulaToken> tokens;
    QString trailing; // blanks after the last token
    FormulaNode root;
};

// Parentheses, function calls and signs nest at most this deep in a
// formula, which bounds the work and the stack its reading and evaluation take.
constexpr int kMaxFormulaNesting = 255;

// Whether the functions a formula calls are all ones the model computes.
bool IsKnownFunction(const QString& name);

// Parses a formula text beginning with "=". References written in `style`
// are preferred; the other style is accepted where it is unambiguous, as the
// program writes R1C1 references through the A1 properties. Relative R1C1
// parts are taken from the formula's cell (hostRow, hostCol). False with a
// description in *error when the text is no formula or nests deeper than
// kMaxFormulaNesting.
bool ParseFormula(const QString& text, int hostRow, int hostCol, RefStyle style, ParsedFormula* out, QString* error);

} // namespace wb
