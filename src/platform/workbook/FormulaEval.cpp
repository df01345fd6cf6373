#include "platform/workbook/FormulaEval.h"

#include <cmath>

#include "app/Numbers.h"
#include "app/VbText.h"

namespace wb {

namespace {

using Kind = FormulaValue::Kind;

FormulaValue AsNumber(const FormulaValue& v)
{
    switch (v.kind) {
    case Kind::Empty: return FormulaValue::Number(0);
    case Kind::Number: return v;
    case Kind::Bool: return FormulaValue::Number(v.boolean ? 1 : 0);
    case Kind::Text: {
        double x = 0;
        if (Numbers::TextToNumber(v.text, &x))
            return FormulaValue::Number(x);
        return FormulaValue::Error(FormulaError::Value);
    }
    case Kind::Error: return v;
    }
    return v;
}

FormulaValue AsText(const FormulaValue& v)
{
    switch (v.kind) {
    case Kind::Empty: return FormulaValue::Text(QString());
    case Kind::Number: return FormulaValue::Text(Numbers::NumberText(v.number));
    case Kind::Bool: return FormulaValue::Text(v.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case Kind::Text:
    case Kind::Error: return v;
    }
    return v;
}

FormulaValue AsBool(const FormulaValue& v)
{
    switch (v.kind) {
    case Kind::Empty: return FormulaValue::Bool(false);
    case Kind::Number: return FormulaValue::Bool(v.number != 0);
    case Kind::Bool: return v;
    case Kind::Text:
        if (v.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return FormulaValue::Bool(true);
        if (v.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return FormulaValue::Bool(false);
        return FormulaValue::Error(FormulaError::Value);
    case Kind::Error: return v;
    }
    return v;
}

// An empty operand takes the other side's kind: an empty cell equals 0, ""
// and FALSE alike.
FormulaValue EmptyAs(Kind kind)
{
    switch (kind) {
    case Kind::Number: return FormulaValue::Number(0);
    case Kind::Text: return FormulaValue::Text(QString());
    case Kind::Bool: return FormulaValue::Bool(false);
    default: return {};
    }
}

// Numbers sort before texts, texts before logical values; texts compare
// ignoring letter case.
int Compare(FormulaValue a, FormulaValue b)
{
    if (a.isEmpty())
        a = EmptyAs(b.kind);
    if (b.isEmpty())
        b = EmptyAs(a.kind);
    auto rank = [](Kind k) { return k == Kind::Number ? 0 : k == Kind::Text ? 1 : 2; };
    if (a.isEmpty())
        return 0;
    if (a.kind != b.kind)
        return rank(a.kind) < rank(b.kind) ? -1 : 1;
    switch (a.kind) {
    case Kind::Number: return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case Kind::Text: return a.text.compare(b.text, Qt::CaseInsensitive);
    case Kind::Bool: return int(a.boolean) - int(b.boolean);
    default: return 0;
    }
}

FormulaValue Checked(double x)
{
    return std::isfinite(x) ? FormulaValue::Number(x == 0 ? 0 : x) : FormulaValue::Error(FormulaError::Num);
}

int Truncated(double x)
{
    const double t = std::trunc(x);
    return t > 1e9 ? 1000000000 : t < -1e9 ? -1000000000 : int(t);
}

class Evaluator {
public:
    Evaluator(const ParsedFormula& f, const FormulaCellSource& cells, const QString& host)
        : f_(f), cells_(cells), host_(host)
    {
    }

    FormulaValue scalar(const FormulaNode& n)
    {
        switch (n.kind) {
        case FormulaNode::Kind::Literal: return n.value;
        case FormulaNode::Kind::Missing: return {};
        case FormulaNode::Kind::Name: return FormulaValue::Error(FormulaError::Name);
        case FormulaNode::Kind::Ref: return reference(n);
        case FormulaNode::Kind::Negate: {
            const FormulaValue v = AsNumber(scalar(n.args[0]));
            return v.isError() ? v : Checked(-v.number);
        }
        case FormulaNode::Kind::Plus: return scalar(n.args[0]);
        case FormulaNode::Kind::Binary: return binary(n);
        case FormulaNode::Kind::Call: return call(n);
        }
        return FormulaValue::Error(FormulaError::Value);
    }

private:
    // The sheet and cells of a reference node, or the error it gives.
    FormulaValue resolve(const FormulaNode& n, QString* sheet, CellRect* rect) const
    {
        const FormulaRef& ref = f_.tokens[size_t(n.token)].ref;
        *sheet = ref.targetSheet(host_);
        if (!ref.valid || !cells_.hasSheet(*sheet))
            return FormulaValue::Error(FormulaError::Ref);
        *rect = ref.rect();
        return {};
    }

    FormulaValue reference(const FormulaNode& n) const
    {
        QString sheet;
        CellRect rect;
        const FormulaValue err = resolve(n, &sheet, &rect);
        if (err.isError())
            return err;
        if (rect.top != rect.bottom || rect.left != rect.right)
            return FormulaValue::Error(FormulaError::Value);
        return cells_.cellValue(sheet, rect.top, rect.left);
    }

    // Calls `fn` for every cell of a reference node; stops at the first error
    // of a cell, which it returns.
    template <typename Fn>
    FormulaValue eachCell(const FormulaNode& n, Fn fn) const
    {
        QString sheet;
        CellRect rect;
        const FormulaValue err = resolve(n, &sheet, &rect);
        if (err.isError())
            return err;
        for (int r = rect.top; r <= rect.bottom; ++r) {
            for (int c = rect.left; c <= rect.right; ++c) {
                const FormulaValue v = cells_.cellValue(sheet, r, c);
                if (v.isError())
                    return v;
                fn(v);
            }
        }
        return {};
    }

    FormulaValue binary(const FormulaNode& n)
    {
        const FormulaValue a = scalar(n.args[0]);
        const FormulaValue b = scalar(n.args[1]);
        if (a.isError())
            return a;
        if (b.isError())
            return b;
        const QString& op = n.name;
        if (op == u'&') {
            return FormulaValue::Text(AsText(a).text + AsText(b).text);
        }
        if (op == u'=' || op == u'<' || op == u'>' || op == QLatin1String("<>") || op == QLatin1String("<=")
            || op == QLatin1String(">=")) {
            const int c = Compare(a, b);
            const bool r = op == u'=' ? c == 0
                : op == u'<'          ? c < 0
                : op == u'>'          ? c > 0
                : op == QLatin1String("<>") ? c != 0
                : op == QLatin1String("<=") ? c <= 0
                                            : c >= 0;
            return FormulaValue::Bool(r);
        }
        const FormulaValue x = AsNumber(a);
        const FormulaValue y = AsNumber(b);
        if (x.isError())
            return x;
        if (y.isError())
            return y;
        if (op == u'+')
            return Checked(x.number + y.number);
        if (op == u'-')
            return Checked(x.number - y.number);
        if (op == u'*')
            return Checked(x.number * y.number);
        if (op == u'/') {
            if (y.number == 0)
                return FormulaValue::Error(FormulaError::Div0);
            return Checked(x.number / y.number);
        }
        if (x.number == 0 && y.number == 0)
            return FormulaValue::Error(FormulaError::Num);
        if (x.number == 0 && y.number < 0)
            return FormulaValue::Error(FormulaError::Div0);
        return Checked(std::pow(x.number, y.number));
    }

    FormulaValue text(const FormulaNode& n) { return AsText(scalar(n)); }

    FormulaValue number(const FormulaNode& n) { return AsNumber(scalar(n)); }

    FormulaValue call(const FormulaNode& n)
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
            const FormulaValue s = text(n.args[0]);
            return s.isError() ? s : FormulaValue::Number(double(s.text.size()));
        }
        if (f == QLatin1String("FIND"))
            return find(n);
        if (f == QLatin1String("UPPER")) {
            const FormulaValue s = text(n.args[0]);
            return s.isError() ? s : FormulaValue::Text(s.text.toUpper());
        }
        return FormulaValue::Error(FormulaError::Name);
    }

    // Numbers in referenced cells count; their texts, logical values and
    // empty cells do not. Values written in the formula are converted.
    FormulaValue sum(const FormulaNode& n)
    {
        double total = 0;
        for (const FormulaNode& a : n.args) {
            if (a.kind == FormulaNode::Kind::Ref) {
                const FormulaValue err = eachCell(a, [&](const FormulaValue& v) {
                    if (v.kind == Kind::Number)
                        total += v.number;
                });
                if (err.isError())
                    return err;
                continue;
            }
            const FormulaValue v = number(a);
            if (v.isError())
                return v;
            total += v.number;
        }
        return Checked(total);
    }

    FormulaValue condition(const FormulaNode& n)
    {
        const FormulaValue c = AsBool(scalar(n.args[0]));
        if (c.isError())
            return c;
        const size_t branch = c.boolean ? 1 : 2;
        if (branch >= n.args.size())
            return FormulaValue::Bool(false);
        if (n.args[branch].kind == FormulaNode::Kind::Missing)
            return FormulaValue::Number(0);
        return scalar(n.args[branch]);
    }

    FormulaValue logical(const FormulaNode& n, bool all)
    {
        int counted = 0;
        bool result = all;
        auto take = [&](bool b) {
            ++counted;
            result = all ? (result && b) : (result || b);
        };
        for (const FormulaNode& a : n.args) {
            if (a.kind == FormulaNode::Kind::Missing) {
                take(false);
                continue;
            }
            if (a.kind == FormulaNode::Kind::Ref) {
                const FormulaValue err = eachCell(a, [&](const FormulaValue& v) {
                    if (v.kind == Kind::Number || v.kind == Kind::Bool)
                        take(AsBool(v).boolean);
                });
                if (err.isError())
                    return err;
                continue;
            }
            const FormulaValue v = scalar(a);
            if (v.isEmpty())
                continue;
            const FormulaValue b = AsBool(v);
            if (b.isError())
                return b;
            take(b.boolean);
        }
        if (counted == 0)
            return FormulaValue::Error(FormulaError::Value);
        return FormulaValue::Bool(result);
    }

    FormulaValue concatenate(const FormulaNode& n)
    {
        QString out;
        for (const FormulaNode& a : n.args) {
            const FormulaValue s = text(a);
            if (s.isError())
                return s;
            out += s.text;
        }
        return FormulaValue::Text(out);
    }

    FormulaValue leftRight(const FormulaNode& n, bool left)
    {
        const FormulaValue s = text(n.args[0]);
        if (s.isError())
            return s;
        int count = 1;
        if (n.args.size() > 1) {
            const FormulaValue c = number(n.args[1]);
            if (c.isError())
                return c;
            count = Truncated(c.number);
        }
        if (count < 0)
            return FormulaValue::Error(FormulaError::Value);
        return FormulaValue::Text(left ? vb::Left(s.text, count) : vb::Right(s.text, count));
    }

    FormulaValue mid(const FormulaNode& n)
    {
        const FormulaValue s = text(n.args[0]);
        const FormulaValue start = number(n.args[1]);
        const FormulaValue count = number(n.args[2]);
        for (const FormulaValue* v : {&s, &start, &count})
            if (v->isError())
                return *v;
        const int from = Truncated(start.number);
        const int len = Truncated(count.number);
        if (from < 1 || len < 0)
            return FormulaValue::Error(FormulaError::Value);
        return FormulaValue::Text(vb::Mid(s.text, from, len));
    }

    FormulaValue find(const FormulaNode& n)
    {
        const FormulaValue what = text(n.args[0]);
        const FormulaValue within = text(n.args[1]);
        if (what.isError())
            return what;
        if (within.isError())
            return within;
        int from = 1;
        if (n.args.size() > 2) {
            const FormulaValue start = number(n.args[2]);
            if (start.isError())
                return start;
            from = Truncated(start.number);
        }
        if (from < 1 || from > within.text.size() + 1)
            return FormulaValue::Error(FormulaError::Value);
        const qsizetype at = vb::InStr(within.text, what.text, from);
        if (at == 0)
            return FormulaValue::Error(FormulaError::Value);
        return FormulaValue::Number(double(at));
    }

    const ParsedFormula& f_;
    const FormulaCellSource& cells_;
    const QString& host_;
};

} // namespace

FormulaValue EvaluateFormula(const ParsedFormula& formula, const FormulaCellSource& cells, const QString& hostSheet)
{
    const FormulaValue v = Evaluator(formula, cells, hostSheet).scalar(formula.root);
    return v.isEmpty() ? FormulaValue::Number(0) : v;
}

} // namespace wb
