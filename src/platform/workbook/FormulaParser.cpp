/*
 * Turns formula text into a flat list of tokens and then into a tree of nodes that can be
 * evaluated. ParseFormula runs the Lexer over the whole text first, and the Parser reads only the
 * finished tokens. A token keeps the blanks before it along with its content, from which toText
 * writes it out again in either reference style. Ref nodes point into the token list by index, so
 * tokens and tree must be kept together and the list must not be reordered. Both stages stop at
 * the first mistake, and the output is then emptied.
 */
#include "platform/workbook/FormulaParser.h"

namespace wb {

namespace {

// Only these four separate tokens; other space characters, such as the no-break space, end up in
// punctuation and are refused.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Letters and digits of all scripts count, so sheet names in any language can be written without
// quotes.
bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\';
}

// Both limits are inclusive. Blank arguments count: IF(A1,) has two.
struct Arity {
    const char* name;
    int min;
    int max;
};

// Names are in upper case because they are compared exactly with the token text. A function added
// here also needs a branch in the evaluator's call, or it gives a Name error; the evaluator reads
// arguments up to the minimum without checking.
const Arity kFunctions[] = {
    {"SUM", 1, 255}, {"IF", 2, 3},   {"OR", 1, 255},  {"AND", 1, 255}, {"CONCATENATE", 1, 255},
    {"LEFT", 1, 2},  {"MID", 3, 3},  {"RIGHT", 1, 2}, {"LEN", 1, 1},   {"FIND", 2, 3},
    {"UPPER", 1, 1}, {"TRUE", 0, 0}, {"FALSE", 0, 0},
};

// The formula as a message quotes it: a hostile one can be very long.
QString Quoted(const QString& text)
{
    constexpr qsizetype kShown = 200;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

// Cuts the text into tokens. Each method starts at i_ and moves it past what it took; where a
// token fails, i_ is the position shown in the error message.
class Lexer {
public:
    Lexer(const QString& text, int hostRow, int hostCol, RefStyle style, ParsedFormula* out)
        : s_(text), hostRow_(hostRow), hostCol_(hostCol), style_(style), out_(out)
    {
    }

    bool run(QString* error)
    {
        i_ = 1; // after "="
        while (true) {
            const qsizetype start = i_;
            while (i_ < s_.size() && IsBlank(s_[i_]))
                ++i_;
            // Blanks go with the token after them, or into trailing at the end, so the spacing of
            // the text is not lost: "= A1 " keeps one blank in each place.
            const QString space = s_.mid(start, i_ - start);
            if (i_ >= s_.size()) {
                out_->trailing = space;
                return true;
            }
            FormulaToken t;
            t.space = space;
            if (!next(t)) {
                *error = QStringLiteral("Ошибка в формуле в позиции %1: %2").arg(i_ + 1).arg(Quoted(s_));
                return false;
            }
            out_->tokens.push_back(t);
        }
    }

private:
    // The first character settles the kind of token, except that a letter may begin a reference, a
    // sheet, a function, a logical value or a name, which word sorts out.
    bool next(FormulaToken& t)
    {
        const QChar c = s_[i_];
        if (c == u'"')
            return string(t);
        // ".5" is a number, but a dot without a digit after it is not and fails in punctuation.
        if (IsDigit(c) || (c == u'.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1])))
            return number(t);
        if (c == u'#')
            return errorLiteral(t);
        if (c == u'\'')
            return quotedSheet(t);
        if (c.isLetter() || c == u'_' || c == u'$' || c == u'\\')
            return word(t);
        return punctuation(t);
    }

    // A doubled quote stands for one: "a""b" is stored as a"b, and toText doubles it again. A text
    // without its closing quote fails at the end of the formula.
    bool string(FormulaToken& t)
    {
        t.type = FormulaToken::Type::Text;
        ++i_;
        while (i_ < s_.size()) {
            if (s_[i_] == u'"') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') {
                    t.text += u'"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return true;
            }
            t.text += s_[i_++];
        }
        return false;
    }

    // Takes no sign, as minus and plus are operators. "12." is accepted, "1e" is not.
    bool number(FormulaToken& t)
    {
        const qsizetype start = i_;
        while (i_ < s_.size() && IsDigit(s_[i_]))
            ++i_;
        if (i_ < s_.size() && s_[i_] == u'.') {
            ++i_;
            while (i_ < s_.size() && IsDigit(s_[i_]))
                ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
            // The exponent is read with a separate index, so that on failure i_ still points at
            // the "e" for the message.
            qsizetype j = i_ + 1;
            if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-'))
                ++j;
            if (j >= s_.size() || !IsDigit(s_[j]))
                return false;
            while (j < s_.size() && IsDigit(s_[j]))
                ++j;
            i_ = j;
        }
        // Refuses "12abc" and "1.2.3" as a whole instead of splitting them into two tokens.
        if (i_ < s_.size() && IsWordChar(s_[i_]))
            return false;
        t.type = FormulaToken::Type::Number;
        // The spelling is kept beside the value, so 1.50 is written back as 1.50.
        t.text = s_.mid(start, i_ - start);
        bool ok = false;
        t.number = t.text.toDouble(&ok);
        return ok;
    }

    bool errorLiteral(FormulaToken& t)
    {
        // Longest first, so that a shorter match cannot cut off a longer literal.
        for (qsizetype len : {7, 6, 5, 4}) {
            if (i_ + len <= s_.size() && ErrorFromText(s_.mid(i_, len), &t.error)) {
                t.type = FormulaToken::Type::Error;
                i_ += len;
                return true;
            }
        }
        return false;
    }

    // Inside the quotes a doubled apostrophe stands for one: 'It''s'!A1 names the sheet It's. The
    // name must not be empty, and "!" has to follow the closing quote at once.
    bool quotedSheet(FormulaToken& t)
    {
        QString name;
        ++i_;
        while (true) {
            if (i_ >= s_.size())
                return false;
            if (s_[i_] == u'\'') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
                    name += u'\'';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            name += s_[i_++];
        }
        if (name.isEmpty() || i_ >= s_.size() || s_[i_] != u'!')
            return false;
        ++i_;
        return refAfterSheet(t, name);
    }

    bool word(FormulaToken& t)
    {
        // Tried first because A1 would also pass as a word. It relies on ref putting i_ back when
        // it fails.
        if (ref(t))
            return true;
        const qsizetype start = i_;
        // The dollar sign is taken along so that a word containing it can be refused below; it is
        // only allowed within references.
        while (i_ < s_.size() && (IsWordChar(s_[i_]) || s_[i_] == u'$'))
            ++i_;
        const QString w = s_.mid(start, i_ - start);
        if (w.isEmpty())
            return false;
        if (i_ < s_.size() && s_[i_] == u'!') {
            if (w.contains(u'$'))
                return false;
            ++i_;
            return refAfterSheet(t, w);
        }
        if (w.contains(u'$'))
            return false;
        // The parenthesis must follow directly: in "SUM (A1)" the word becomes a Name, and the
        // parser then fails on what comes after it. The upper-case name is what the argument table
        // and the evaluator compare with.
        if (i_ < s_.size() && s_[i_] == u'(') {
            t.type = FormulaToken::Type::Function;
            t.text = w.toUpper();
            return true;
        }
        if (w.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || w.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            t.type = FormulaToken::Type::Bool;
            // Only TRUE and FALSE get here, so a length of 4 means TRUE.
            t.boolean = w.size() == 4;
            return true;
        }
        t.type = FormulaToken::Type::Name;
        t.text = w;
        return true;
    }

    // Expects i_ just past the "!". A lost reference such as Sheet1!#REF! is kept as a token with
    // its sheet name and marked invalid, so the formula still parses and gives a Ref error when
    // evaluated.
    bool refAfterSheet(FormulaToken& t, const QString& sheet)
    {
        if (s_.mid(i_, 5).compare(QLatin1String("#REF!"), Qt::CaseInsensitive) == 0) {
            i_ += 5;
            t.type = FormulaToken::Type::Ref;
            t.ref.sheet = sheet;
            t.ref.valid = false;
            return true;
        }
        if (!ref(t))
            return false;
        t.ref.sheet = sheet;
        return true;
    }

    // One cell in either style, the formula's own style first.
    bool cell(RefCorner* c, bool* onSheet)
    {
        const QStringView rest = QStringView(s_).mid(i_);
        qsizetype len = 0;
        *onSheet = true;
        // The order matters for texts that fit both styles: RC1 is column RC, row 1 in one, and
        // the host's row, column 1 in the other. Only the R1C1 match can report a cell off the
        // sheet, as its offsets count from the host cell.
        const bool found =
            style_ == RefStyle::A1
                ? (MatchA1Cell(rest, c, &len) || MatchR1C1Cell(rest, hostRow_, hostCol_, c, onSheet, &len))
                : (MatchR1C1Cell(rest, hostRow_, hostCol_, c, onSheet, &len) || MatchA1Cell(rest, c, &len));
        if (found)
            i_ += len;
        return found;
    }

    // On failure i_ goes back to the start, even when the first corner was found. For "A1:x" the
    // word is then read again as a Name, and the lexer stops at the colon.
    bool ref(FormulaToken& t)
    {
        const qsizetype start = i_;
        bool onSheet = true;
        if (!cell(&t.ref.first, &onSheet)) {
            i_ = start;
            return false;
        }
        t.type = FormulaToken::Type::Ref;
        // A single cell is stored as an area whose two corners are the same.
        t.ref.last = t.ref.first;
        if (i_ < s_.size() && s_[i_] == u':') {
            ++i_;
            bool lastOnSheet = true;
            if (!cell(&t.ref.last, &lastOnSheet)) {
                i_ = start;
                return false;
            }
            t.ref.isRange = true;
            onSheet = onSheet && lastOnSheet;
        }
        // A corner off the sheet does not stop parsing; the reference is kept and evaluates to a
        // Ref error.
        t.ref.valid = onSheet;
        return true;
    }

    bool punctuation(FormulaToken& t)
    {
        const QChar c = s_[i_];
        const QChar d = i_ + 1 < s_.size() ? s_[i_ + 1] : QChar();
        t.type = FormulaToken::Type::Operator;
        // Two-character operators come first, or "<=" would be read as "<" and "=".
        if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=')) {
            t.text = QString(c) + d;
            i_ += 2;
            return true;
        }
        ++i_;
        switch (c.unicode()) {
        case u'(': t.type = FormulaToken::Type::Open; return true;
        case u')': t.type = FormulaToken::Type::Close; return true;
        case u',': t.type = FormulaToken::Type::Comma; return true;
        case u'+':
        case u'-':
        case u'*':
        case u'/':
        case u'^':
        case u'&':
        case u'=':
        case u'<':
        case u'>': t.text = c; return true;
        // Steps back so that the message points at the character that was refused.
        default: --i_; return false;
        }
    }

    const QString& s_;
    int hostRow_;
    int hostCol_;
    RefStyle style_;
    ParsedFormula* out_;
    qsizetype i_ = 0;
};

// Recursive descent over the tokens, with one method for each level of precedence. A method
// returning true has moved pos_ past what it used; after false the whole parse is given up, so
// pos_, depth_ and the half-built nodes are not restored.
class Parser {
public:
    explicit Parser(const std::vector<FormulaToken>& tokens) : t_(tokens) {}

    bool run(FormulaNode* root, QString* error)
    {
        // Tokens left over are an error as well: "=1 2" gives a good expression after the first
        // token, but pos_ is 1 of 2. Failures without a message of their own get the general one.
        if (!expression(root) || pos_ != t_.size()) {
            if (error_.isEmpty())
                error_ = QStringLiteral("Ошибка в формуле");
            *error = error_;
            return false;
        }
        return true;
    }

private:
    const FormulaToken* peek() const { return pos_ < t_.size() ? &t_[pos_] : nullptr; }

    // False at the end of the tokens too, so loops over operators need no separate end test.
    bool isOperator(std::initializer_list<const char*> ops) const
    {
        const FormulaToken* t = peek();
        if (!t || t->type != FormulaToken::Type::Operator)
            return false;
        for (const char* op : ops)
            if (t->text == QLatin1String(op))
                return true;
        return false;
    }

    bool isType(FormulaToken::Type type) const { return peek() && peek()->type == type; }

    using Level = bool (Parser::*)(FormulaNode*);

    // A run of operators of one level becomes a single node: 1+2-3 has the operands 1, 2, 3 and
    // the operators + and -. A long sum thus adds no depth to the tree. With no operator, the
    // operand stays in out without a wrapper.
    bool binary(FormulaNode* out, Level operand, std::initializer_list<const char*> ops)
    {
        if (!(this->*operand)(out))
            return false;
        if (!isOperator(ops))
            return true;
        FormulaNode node;
        node.kind = FormulaNode::Kind::Binary;
        node.args.push_back(std::move(*out));
        while (isOperator(ops)) {
            node.operators.push_back(t_[pos_++].text);
            // The new operand is parsed in place; the reference to it stays valid because
            // node.args does not grow until the operand is finished.
            node.args.emplace_back();
            if (!(this->*operand)(&node.args.back()))
                return false;
        }
        *out = std::move(node);
        return true;
    }

    // Enters one more level of nesting; false past the limit.
    bool deeper()
    {
        if (++depth_ <= kMaxFormulaNesting)
            return true;
        error_ = QStringLiteral("Формула вложена глубже %1 уровней").arg(kMaxFormulaNesting);
        return false;
    }

    // From here down each level binds tighter than the one before and names the next as its
    // operand: in 2+3*4 the additive level receives 3*4 as one operand.
    bool expression(FormulaNode* out) { return binary(out, &Parser::concatenation, {"=", "<>", "<", ">", "<=", ">="}); }
    bool concatenation(FormulaNode* out) { return binary(out, &Parser::additive, {"&"}); }
    bool additive(FormulaNode* out) { return binary(out, &Parser::multiplicative, {"+", "-"}); }
    bool multiplicative(FormulaNode* out) { return binary(out, &Parser::power, {"*", "/"}); }
    // Signs bind tighter than powers, so -2^2 is (-2)^2, which is 4.
    bool power(FormulaNode* out) { return binary(out, &Parser::unary, {"^"}); }

    bool unary(FormulaNode* out)
    {
        if (isOperator({"-", "+"})) {
            // Each sign is a recursive call, so a long row of them counts towards the nesting
            // limit like parentheses do.
            if (!deeper())
                return false;
            out->kind = t_[pos_++].text == u'-' ? FormulaNode::Kind::Negate : FormulaNode::Kind::Plus;
            out->args.resize(1);
            const bool ok = unary(&out->args[0]);
            --depth_;
            return ok;
        }
        return primary(out);
    }

    bool primary(FormulaNode* out)
    {
        const FormulaToken* t = peek();
        if (!t)
            return false;
        // Taken before the switch because pos_ has to move on while a Ref node still needs the
        // index of its own token.
        const int index = int(pos_++);
        switch (t->type) {
        case FormulaToken::Type::Number: *out = literal(Value(t->number)); return true;
        case FormulaToken::Type::Text: *out = literal(Value(t->text)); return true;
        case FormulaToken::Type::Bool: *out = literal(Value(t->boolean)); return true;
        case FormulaToken::Type::Error: *out = literal(Value(t->error)); return true;
        case FormulaToken::Type::Ref:
            out->kind = FormulaNode::Kind::Ref;
            out->token = index;
            return true;
        case FormulaToken::Type::Name:
            out->kind = FormulaNode::Kind::Name;
            out->name = t->text;
            return true;
        case FormulaToken::Type::Function: {
            if (!deeper())
                return false;
            const bool ok = call(out, t->text);
            --depth_;
            return ok;
        }
        case FormulaToken::Type::Open:
            // Parentheses leave no node behind and only shape the tree. SUM((A1)) therefore still
            // sees a reference and treats A1 as a cell.
            if (!deeper() || !expression(out) || !isType(FormulaToken::Type::Close))
                return false;
            --depth_;
            ++pos_;
            return true;
        default: return false;
        }
    }

    static FormulaNode literal(const Value& v)
    {
        FormulaNode n;
        n.kind = FormulaNode::Kind::Literal;
        n.value = v;
        return n;
    }

    // Reads the arguments up to and including the closing parenthesis. TRUE() gets none, while
    // SUM(,) gets two blank ones.
    bool call(FormulaNode* out, const QString& name)
    {
        out->kind = FormulaNode::Kind::Call;
        out->name = name;
        ++pos_; // "(" always follows a function name
        if (isType(FormulaToken::Type::Close)) {
            ++pos_;
        } else {
            while (true) {
                FormulaNode arg;
                // At a comma or closing parenthesis the argument is blank: arg is stored as it was
                // made, which keeps the positions of the others.
                if (!isType(FormulaToken::Type::Comma) && !isType(FormulaToken::Type::Close) && !expression(&arg))
                    return false;
                out->args.push_back(std::move(arg));
                if (isType(FormulaToken::Type::Comma)) {
                    ++pos_;
                    continue;
                }
                if (!isType(FormulaToken::Type::Close))
                    return false;
                ++pos_;
                break;
            }
        }
        // A name that is not in the table passes with any number of arguments, so a formula with
        // an unknown function can still be read and written.
        for (const Arity& a : kFunctions) {
            if (name == QLatin1String(a.name) && (int(out->args.size()) < a.min || int(out->args.size()) > a.max)) {
                error_ = QStringLiteral("Неверное число аргументов функции %1").arg(name);
                return false;
            }
        }
        return true;
    }

    const std::vector<FormulaToken>& t_;
    size_t pos_ = 0;
    // The nesting open at the moment: parentheses, function calls and signs. In ((1)) it reaches 2
    // and returns to 0.
    int depth_ = 0;
    QString error_;
};

} // namespace

// Letter case matters: the name must be in upper case, as Function tokens hold it.
bool IsKnownFunction(const QString& name)
{
    for (const Arity& a : kFunctions)
        if (name == QLatin1String(a.name))
            return true;
    return false;
}

// Writes one token with the blanks before it. Only references depend on the style and host cell;
// the leading "=" and the trailing blanks belong to no token, so the caller has to add them.
QString FormulaToken::toText(RefStyle style, int hostRow, int hostCol, bool sheetOfLost) const
{
    switch (type) {
    case Type::Number: return space + text;
    case Type::Text: return space + u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
    case Type::Bool: return space + (boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case Type::Error: return space + ErrorText(error);
    case Type::Ref: return space + ref.toText(style, hostRow, hostCol, sheetOfLost);
    case Type::Function:
    case Type::Name:
    case Type::Operator: return space + text;
    case Type::Open: return space + u'(';
    case Type::Close: return space + u')';
    case Type::Comma: return space + u',';
    }
    return space;
}

// The output is emptied at the start and again on failure, so a failed parse never leaves tokens
// without a tree. The error pointer may be null, and on success it is not written to.
bool ParseFormula(const QString& text, int hostRow, int hostCol, RefStyle style, ParsedFormula* out, QString* error)
{
    *out = {};
    QString message;
    // Also refuses empty text; the lexer skips the first character without looking at it.
    if (!text.startsWith(u'=')) {
        message = QStringLiteral("Формула должна начинаться со знака \"=\"");
    } else if (Lexer(text, hostRow, hostCol, style, out).run(&message)) {
        if (Parser(out->tokens).run(&out->root, &message))
            return true;
        // Parser messages lack the formula, so it is added here; those of the lexer quote it
        // already.
        message += QStringLiteral(": ") + Quoted(text);
    }
    if (error)
        *error = message;
    *out = {};
    return false;
}

} // namespace wb
