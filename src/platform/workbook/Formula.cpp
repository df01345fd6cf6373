/*
 * Keeps a formula as parsed tokens and works from them: text is written by joining the tokens
 * again, and evaluation is left to EvaluateFormula. The adjustments go through eachRef, which
 * alters the references in place, so text written or a result computed afterwards follows the
 * moved cells.
 */
#include "platform/workbook/Formula.h"

namespace wb {

std::optional<Formula> Formula::Parse(const QString& text, int hostRow, int hostCol, RefStyle style, QString* error)
{
    Formula f;
    if (!ParseFormula(text, hostRow, hostCol, style, &f.parsed_, error))
        return std::nullopt;
    return f;
}

QString Formula::text(RefStyle style, int hostRow, int hostCol) const
{
    QString t = QStringLiteral("=");
    for (const FormulaToken& token : parsed_.tokens)
        t += token.toText(style, hostRow, hostCol);
    return t + parsed_.trailing;
}

QString Formula::fileText() const
{
    // A1 text does not depend on the host cell, so 1, 1 serves for a formula anywhere.
    QString t = QStringLiteral("=");
    for (const FormulaToken& token : parsed_.tokens)
        t += token.toText(RefStyle::A1, 1, 1, false);
    return t + parsed_.trailing;
}

bool Formula::computable() const
{
    // Only function names are looked at; a formula that calls none is computable.
    for (const FormulaToken& token : parsed_.tokens)
        if (token.type == FormulaToken::Type::Function && !IsKnownFunction(token.text))
            return false;
    return true;
}

Value Formula::evaluate(const FormulaCellSource& cells, const QString& hostSheet) const
{
    return EvaluateFormula(parsed_, cells, hostSheet);
}

std::vector<FormulaRef> Formula::references() const
{
    std::vector<FormulaRef> refs;
    for (const FormulaToken& token : parsed_.tokens)
        if (token.type == FormulaToken::Type::Ref)
            refs.push_back(token.ref);
    return refs;
}

template <typename Fn>
bool Formula::eachRef(Fn fn)
{
    // fn does the adjusting itself, so it runs on every reference; stopping at the first change
    // would leave later ones at their old places.
    bool changed = false;
    for (FormulaToken& token : parsed_.tokens)
        if (token.type == FormulaToken::Type::Ref && fn(token.ref))
            changed = true;
    return changed;
}

bool Formula::insertLines(const QString& hostSheet, Axis axis, const QString& sheet, int at, int count, LineSpan span)
{
    return eachRef([&](FormulaRef& r) { return InsertLines(r, hostSheet, axis, sheet, at, count, span); });
}

bool Formula::deleteLines(const QString& hostSheet, Axis axis, const QString& sheet, int at, int count, LineSpan span)
{
    return eachRef([&](FormulaRef& r) { return DeleteLines(r, hostSheet, axis, sheet, at, count, span); });
}

bool Formula::copyOffset(int dRow, int dCol)
{
    return eachRef([&](FormulaRef& r) { return ShiftRelative(r, dRow, dCol); });
}

bool Formula::moveCells(const QString& hostBefore, const QString& hostAfter, const QString& srcSheet,
                        const CellRange& src, const QString& dstSheet, int dRow, int dCol)
{
    // A reference without a sheet name means the host's sheet, which differs before and after when
    // the formula itself moved to another sheet.
    return eachRef(
        [&](FormulaRef& r) { return MoveCells(r, hostBefore, hostAfter, srcSheet, src, dstSheet, dRow, dCol); });
}

} // namespace wb
