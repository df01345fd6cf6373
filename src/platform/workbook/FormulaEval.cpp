/*
 * Computes the value of a parsed formula by walking its node tree recursively, from the root that
 * EvaluateFormula hands to scalar. Cell values come from FormulaCellSource, one at a time for a
 * plain reference or through eachValue where a function takes a whole area. Errors travel as
 * ordinary Values: a step that receives one returns it in place of its own result, so conversions
 * are followed by an IsError test before the content is used. Argument counts are not checked
 * here, because the parser has already done so.
 */
#include "platform/workbook/FormulaEval.h"

#include <cmath>

#include "app/Numbers.h"
#include "app/VbText.h"

namespace wb {

namespace {

using Kind = Value::Kind;

// Conversion for arithmetic: TRUE becomes 1, an empty value 0, a date its serial number. Text that
// TextToNumber does not take becomes a Value error, so the result is either a number or an error.
Value AsNumber(const Value& v)
{
    switch (v.kind()) {
    case Kind::Empty: return Value(0);
    case Kind::Number:
    case Kind::Date: return Value(v.Number());
    case Kind::Bool: return Value(v.Bool() ? 1 : 0);
    case Kind::Text: {
        double x = 0;
        if (Numbers::TextToNumber(v.Text(), &x))
            return Value(x);
        return Value(CellError::Value);
    }
    case Kind::Error: return v;
    }
    return v;
}

// Logical values are written as the English words whatever the locale. Errors pass through, and
// callers must rule them out before asking for Text().
Value AsText(const Value& v)
{
    switch (v.kind()) {
    case Kind::Empty: return Value(QString());
    case Kind::Number:
    case Kind::Date: return Value(Numbers::NumberText(v.Number()));
    case Kind::Bool: return Value(v.Bool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case Kind::Text:
    case Kind::Error: return v;
    }
    return v;
}

// Text counts only when it spells TRUE or FALSE in any letter case. The text "1" is therefore a
// Value error, although the number 1 is TRUE.
Value AsBool(const Value& v)
{
    switch (v.kind()) {
    case Kind::Empty: return Value(false);
    case Kind::Number:
    case Kind::Date: return Value(v.Number() != 0);
    case Kind::Bool: return v;
    case Kind::Text:
        if (v.Text().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return Value(true);
        if (v.Text().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return Value(false);
        return Value(CellError::Value);
    case Kind::Error: return v;
    }
    return v;
}

// Dates count as their serial numbers.
Value AsPlain(const Value& v)
{
    return v.kind() == Kind::Date ? Value(v.Number()) : v;
}

// An empty operand takes the other side's kind: an empty cell equals 0, ""
// and FALSE alike.
Value EmptyAs(Kind kind)
{
    switch (kind) {
    case Kind::Number: return Value(0);
    case Kind::Text: return Value(QString());
    case Kind::Bool: return Value(false);
    default: return {};
    }
}

// Numbers sort before texts, texts before logical values; texts compare
// ignoring letter case.
int Compare(Value a, Value b)
{
    // Must come before the kinds are compared: a date and a number would otherwise differ in kind
    // and be ordered by rank instead of by value.
    a = AsPlain(a);
    b = AsPlain(b);
    // An empty cell against 5 becomes 0 and sorts before it; against "" it becomes "" and is
    // equal. When both are empty, both stay so and the test below makes them equal.
    if (a.IsEmpty())
        a = EmptyAs(b.kind());
    if (b.IsEmpty())
        b = EmptyAs(a.kind());
    auto rank = [](Kind k) { return k == Kind::Number ? 0 : k == Kind::Text ? 1 : 2; };
    if (a.IsEmpty())
        return 0;
    // The content plays no part between kinds: 100 sorts before the text "5", since rank 0 is
    // below rank 1.
    if (a.kind() != b.kind())
        return rank(a.kind()) < rank(b.kind()) ? -1 : 1;
    switch (a.kind()) {
    case Kind::Number: return a.Number() < b.Number() ? -1 : a.Number() > b.Number() ? 1 : 0;
    // The result can be any negative or positive number, so callers may look at its sign only.
    case Kind::Text: return a.Text().compare(b.Text(), Qt::CaseInsensitive);
    case Kind::Bool: return int(a.Bool()) - int(b.Bool());
    default: return 0;
    }
}

// Every arithmetic result goes through here: overflow to infinity and NaN become a Num error. The
// comparison with 0 also turns negative zero, such as the negation of 0, into plain 0.
Value Checked(double x)
{
    return std::isfinite(x) ? Value(x == 0 ? 0 : x) : Value(CellError::Num);
}

// Cuts towards zero: 2.9 gives 2 and -0.5 gives 0. Values are held within a thousand million
// either way first, because converting a double outside the range of int is undefined.
int Truncated(double x)
{
    const double t = std::trunc(x);
    return t > 1e9 ? 1000000000 : t < -1e9 ? -1000000000 : int(t);
}

// Evaluates the nodes of one formula. Operands are evaluated through scalar again, so the
// recursion is as deep as the tree, which the parser limits when it counts nesting.
class Evaluator {
public:
    Evaluator(const ParsedFormula& f, const FormulaCellSource& cells, const QString& host)
        : f_(f), cells_(cells), host_(host)
    {
    }

    // Reduces a node to one value, which may be empty: a missing argument stays empty and is
    // turned into 0, "" or FALSE by whoever uses it. Defined names are not looked up and give a
    // Name error.
    Value scalar(const FormulaNode& n)
    {
        switch (n.kind) {
        case FormulaNode::Kind::Literal: return n.value;
        case FormulaNode::Kind::Missing: return {};
        case FormulaNode::Kind::Name: return Value(CellError::Name);
        case FormulaNode::Kind::Ref: return reference(n);
        case FormulaNode::Kind::Negate: {
            const Value v = AsNumber(scalar(n.args[0]));
            return v.IsError() ? v : Checked(-v.Number());
        }
        // Unlike the minus sign, a plus converts nothing: +"abc" stays a text, while -"abc" is a
        // Value error.
        case FormulaNode::Kind::Plus: return scalar(n.args[0]);
        case FormulaNode::Kind::Binary: return binary(n);
        case FormulaNode::Kind::Call: return call(n);
        }
        return Value(CellError::Value);
    }

private:
    // The sheet and cells of a reference node, or the error it gives.
    Value resolve(const FormulaNode& n, QString* sheet, CellRange* rect) const
    {
        // A Ref node holds only the index of its token; the reference itself is read from the
        // token list of the same formula.
        const FormulaRef& ref = f_.tokens[size_t(n.token)].ref;
        *sheet = ref.targetSheet(host_);
        if (!ref.valid || !cells_.hasSheet(*sheet))
            return Value(CellError::Ref);
        *rect = ref.rect();
        return {};
    }

    Value reference(const FormulaNode& n) const
    {
        QString sheet;
        CellRange rect;
        const Value err = resolve(n, &sheet, &rect);
        if (err.IsError())
            return err;
        // An area has no single value where one is needed, so A1:A2+1 is a Value error. A1:A1
        // passes, as its edges coincide.
        if (rect.top != rect.bottom || rect.left != rect.right)
            return Value(CellError::Value);
        return cells_.cellValue(sheet, rect.top, rect.left);
    }

    // Calls `fn` for every cell of a reference node that is not empty; stops
    // at the first error of a cell, which it returns.
    template <typename Fn>
    Value eachCell(const FormulaNode& n, Fn fn) const
    {
        QString sheet;
        CellRange rect;
        const Value err = resolve(n, &sheet, &rect);
        if (err.IsError())
            return err;
        // Stays empty unless a cell holds an error, so an empty return means that all cells were
        // visited.
        Value error;
        cells_.eachValue(sheet, rect, [&](const Value& v) {
            if (v.IsError()) {
                error = v;
                return false;
            }
            fn(v);
            return true;
        });
        return error;
    }

    // Operands of one level are taken left to right: "1+2-3" is (1+2)-3.
    Value binary(const FormulaNode& n)
    {
        // Operator i - 1 stands between operands i - 1 and i. Powers go left to right as well:
        // 2^3^2 is 8^2, which is 64.
        Value left = scalar(n.args[0]);
        for (size_t i = 1; i < n.args.size(); ++i)
            left = apply(n.operators[i - 1], left, scalar(n.args[i]));
        return left;
    }

    // Errors are tested before the operator is looked at, left side first, so 1/0 wins over an
    // error to its right. The later steps can rely on both operands being free of errors.
    static Value apply(const QString& op, const Value& a, const Value& b)
    {
        if (a.IsError())
            return a;
        if (b.IsError())
            return b;
        if (op == u'&') {
            return Value(AsText(a).Text() + AsText(b).Text());
        }
        if (op == u'=' || op == u'<' || op == u'>' || op == QLatin1String("<>") || op == QLatin1String("<=")
            || op == QLatin1String(">=")) {
            // Operands are compared without conversion: "5"=5 is FALSE because the kinds differ,
            // although "5"+0 treats the text as a number.
            const int c = Compare(a, b);
            const bool r = op == u'='                  ? c == 0
                           : op == u'<'                ? c < 0
                           : op == u'>'                ? c > 0
                           : op == QLatin1String("<>") ? c != 0
                           : op == QLatin1String("<=") ? c <= 0
                                                       : c >= 0;
            return Value(r);
        }
        const Value x = AsNumber(a);
        const Value y = AsNumber(b);
        if (x.IsError())
            return x;
        if (y.IsError())
            return y;
        if (op == u'+')
            return Checked(x.Number() + y.Number());
        if (op == u'-')
            return Checked(x.Number() - y.Number());
        if (op == u'*')
            return Checked(x.Number() * y.Number());
        if (op == u'/') {
            // Tested ahead of the division, since Checked would report the infinity as Num instead
            // of Div0.
            if (y.Number() == 0)
                return Value(CellError::Div0);
            return Checked(x.Number() / y.Number());
        }
        // Only "^" is left at this point. std::pow would give 1 for 0^0 and infinity for 0^-1, so
        // both are caught first; a negative base with a fractional exponent gives NaN, which
        // Checked turns into Num.
        if (x.Number() == 0 && y.Number() == 0)
            return Value(CellError::Num);
        if (x.Number() == 0 && y.Number() < 0)
            return Value(CellError::Div0);
        return Checked(std::pow(x.Number(), y.Number()));
    }

    Value text(const FormulaNode& n) { return AsText(scalar(n)); }

    Value number(const FormulaNode& n) { return AsNumber(scalar(n)); }

    // Names are compared exactly, which works because the lexer stores function names in upper
    // case. The handlers index their required arguments directly, relying on the parser's minimum
    // counts. An unknown function parses and only fails here, with a Name error.
    Value call(const FormulaNode& n)
    {
        const QString& f = n.name;
        if (f == QLatin1String("SUM"))
            return sum(n);
        if (f == QLatin1String("IF"))
            return condition(n);
        if (f == QLatin1String("OR") || f == QLatin1String("AND"))
            return logical(n, f == QLatin1String("AND"));
        if (f == QLatin1String("CONCATENATE"))
            return concatenate(n);
        if (f == QLatin1String("LEFT") || f == QLatin1String("RIGHT"))
            return leftRight(n, f == QLatin1String("LEFT"));
        if (f == QLatin1String("MID"))
            return mid(n);
        if (f == QLatin1String("LEN")) {
            const Value s = text(n.args[0]);
            // Counts UTF-16 units, so a character outside the basic plane counts as two.
            return s.IsError() ? s : Value(double(s.Text().size()));
        }
        if (f == QLatin1String("FIND"))
            return find(n);
        if (f == QLatin1String("UPPER")) {
            const Value s = text(n.args[0]);
            return s.IsError() ? s : Value(s.Text().toUpper());
        }
        if (f == QLatin1String("TRUE") || f == QLatin1String("FALSE"))
            return Value(f == QLatin1String("TRUE"));
        return Value(CellError::Name);
    }

    // Numbers in referenced cells count; their texts, logical values and
    // empty cells do not. Values written in the formula are converted.
    Value sum(const FormulaNode& n)
    {
        double total = 0;
        for (const FormulaNode& a : n.args) {
            // The test is on the node, not the value: if A1 holds the text "3", SUM(A1,"3") skips
            // the cell, converts the written text and gives 3.
            if (a.kind == FormulaNode::Kind::Ref) {
                const Value err = eachCell(a, [&](const Value& v) {
                    if (v.IsNumber())
                        total += v.Number();
                });
                if (err.IsError())
                    return err;
                continue;
            }
            const Value v = number(a);
            if (v.IsError())
                return v;
            total += v.Number();
        }
        // One check at the end is enough: a total that has become infinite or NaN never turns
        // finite again by adding.
        return Checked(total);
    }

    // Evaluates only the chosen branch, so an error in the other one does not show.
    Value condition(const FormulaNode& n)
    {
        const Value c = AsBool(scalar(n.args[0]));
        if (c.IsError())
            return c;
        const size_t branch = c.Bool() ? 1 : 2;
        // IF(FALSE,5) has two arguments and no index 2, which gives FALSE. IF(FALSE,5,) has a
        // third, blank one and gives 0 by the next test.
        if (branch >= n.args.size())
            return Value(false);
        if (n.args[branch].kind == FormulaNode::Kind::Missing)
            return Value(0);
        return scalar(n.args[branch]);
    }

    // Does not stop once the outcome is settled: OR(TRUE,1/0) still gives the Div0 error. The
    // result starts as TRUE for AND and FALSE for OR, the values that leave the first operand to
    // decide.
    Value logical(const FormulaNode& n, bool all)
    {
        int counted = 0;
        bool result = all;
        auto take = [&](bool b) {
            ++counted;
            result = all ? (result && b) : (result || b);
        };
        for (const FormulaNode& a : n.args) {
            // A blank argument counts as FALSE, so AND(TRUE,) is FALSE, whereas an empty cell is
            // not counted at all.
            if (a.kind == FormulaNode::Kind::Missing) {
                take(false);
                continue;
            }
            if (a.kind == FormulaNode::Kind::Ref) {
                const Value err = eachCell(a, [&](const Value& v) {
                    // Texts in cells are passed over, even "TRUE"; a text written in the formula
                    // goes through AsBool below and may give an error.
                    if (v.IsNumber() || v.IsBool())
                        take(AsBool(v).Bool());
                });
                if (err.IsError())
                    return err;
                continue;
            }
            const Value v = scalar(a);
            // An expression can come out empty too, such as IF(TRUE,A1) with A1 empty, and is then
            // left out like an empty cell.
            if (v.IsEmpty())
                continue;
            const Value b = AsBool(v);
            if (b.IsError())
                return b;
            take(b.Bool());
        }
        // Happens when the arguments hold nothing but texts in cells and empty values.
        if (counted == 0)
            return Value(CellError::Value);
        return Value(result);
    }

    Value concatenate(const FormulaNode& n)
    {
        QString out;
        for (const FormulaNode& a : n.args) {
            const Value s = text(a);
            if (s.IsError())
                return s;
            out += s.Text();
        }
        return Value(out);
    }

    Value leftRight(const FormulaNode& n, bool left)
    {
        const Value s = text(n.args[0]);
        if (s.IsError())
            return s;
        // The default holds only when the argument is absent: LEFT("abc") takes one character, but
        // LEFT("abc",) has a blank count, which converts to 0.
        int count = 1;
        if (n.args.size() > 1) {
            const Value c = number(n.args[1]);
            if (c.IsError())
                return c;
            count = Truncated(c.Number());
        }
        if (count < 0)
            return Value(CellError::Value);
        return Value(left ? Text::Left(s.Text(), count) : Text::Right(s.Text(), count));
    }

    Value mid(const FormulaNode& n)
    {
        const Value s = text(n.args[0]);
        const Value start = number(n.args[1]);
        const Value count = number(n.args[2]);
        // All three are evaluated before this, and the leftmost error is the one returned.
        for (const Value* v : {&s, &start, &count})
            if (v->IsError())
                return *v;
        const int from = Truncated(start.Number());
        const int len = Truncated(count.Number());
        if (from < 1 || len < 0)
            return Value(CellError::Value);
        return Value(Text::Mid(s.Text(), from, len));
    }

    Value find(const FormulaNode& n)
    {
        const Value what = text(n.args[0]);
        const Value within = text(n.args[1]);
        if (what.IsError())
            return what;
        if (within.IsError())
            return within;
        int from = 1;
        if (n.args.size() > 2) {
            const Value start = number(n.args[2]);
            if (start.IsError())
                return start;
            from = Truncated(start.Number());
        }
        // One past the end is still a valid start: in "abc" the search may begin at 4, while 5 is
        // a Value error.
        if (from < 1 || from > within.Text().size() + 1)
            return Value(CellError::Value);
        // Positions are counted from 1, which leaves 0 to mean not found.
        const qsizetype at = Text::InStr(within.Text(), what.Text(), from);
        if (at == 0)
            return Value(CellError::Value);
        return Value(double(at));
    }

    // Held by reference, so the formula, the cell source and the sheet name must outlive the
    // evaluator.
    const ParsedFormula& f_;
    const FormulaCellSource& cells_;
    const QString& host_;
};

} // namespace

// Both edges belong to the area. Errors are handed to fn like other values, and empty cells still
// cost a cellValue call, which is what an override can save on large areas.
void FormulaCellSource::eachValue(const QString& sheet, const CellRange& cells,
                                  const std::function<bool(const Value&)>& fn) const
{
    for (int r = cells.top; r <= cells.bottom; ++r)
        for (int c = cells.left; c <= cells.right; ++c)
            if (const Value v = cellValue(sheet, r, c); !v.IsEmpty() && !fn(v))
                return;
}

Value EvaluateFormula(const ParsedFormula& formula, const FormulaCellSource& cells, const QString& hostSheet)
{
    const Value v = Evaluator(formula, cells, hostSheet).scalar(formula.root);
    // Done only on the final result: within the formula an empty cell stays empty, so that A1&""
    // gives "" and not "0".
    return v.IsEmpty() ? Value(0) : v;
}

} // namespace wb
