#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "platform/workbook/FormulaEval.h"
#include "platform/workbook/FormulaParser.h"
#include "platform/workbook/FormulaRefs.h"
#include "platform/workbook/Value.h"

namespace wb {

// A cell's formula. References are kept by absolute position, so a formula
// needs its cell's position only to be read or written in R1C1 and its
// cell's sheet to resolve references without a sheet name.
class Formula {
public:
    // Nothing when the text is no valid formula; *error then says why.
    static std::optional<Formula> Parse(const QString& text, int hostRow, int hostCol, RefStyle style,
                                        QString* error = nullptr);

    QString text(RefStyle style, int hostRow, int hostCol) const;
    // The A1 text files keep: lost references bare ("#REF!"), as other
    // programs read them.
    QString fileText() const;
    // Whether every function it calls is one the model computes.
    bool computable() const;
    Value evaluate(const FormulaCellSource& cells, const QString& hostSheet) const;
    std::vector<FormulaRef> references() const;

    // Adjustments; each returns true when a reference changed. See the
    // functions of the same names in FormulaRefs.h.
    bool insertLines(const QString& hostSheet, Axis axis, const QString& sheet, int at, int count, LineSpan span = {});
    bool deleteLines(const QString& hostSheet, Axis axis, const QString& sheet, int at, int count, LineSpan span = {});
    bool copyOffset(int dRow, int dCol);
    bool moveCells(const QString& hostBefore, const QString& hostAfter, const QString& srcSheet, const CellRange& src,
                   const QString& dstSheet, int dRow, int dCol);

private:
    template <typename Fn>
    bool eachRef(Fn fn);

    ParsedFormula parsed_;
};

} // namespace wb
