#pragma once
#include <QString>
#include <functional>

#include "platform/workbook/FormulaParser.h"
#include "platform/workbook/Value.h"

namespace wb {

// What formulas read: the cells of the workbook, by sheet name (letter case
// ignored) and 1-based row and column. A formula cell gives its result.
class FormulaCellSource {
public:
    virtual ~FormulaCellSource() = default;
    virtual bool hasSheet(const QString& sheet) const = 0;
    virtual Value cellValue(const QString& sheet, int row, int col) const = 0;
    // Calls fn with the value of each cell of `cells` that is not empty, in
    // row order, until fn returns false. Cell by cell unless overridden.
    virtual void eachValue(const QString& sheet, const CellRange& cells,
                           const std::function<bool(const Value&)>& fn) const;
};

// The result of a parsed formula on `hostSheet`. A result that is a reference
// to an empty cell is 0, as the spreadsheet shows it.
Value EvaluateFormula(const ParsedFormula& formula, const FormulaCellSource& cells, const QString& hostSheet);

} // namespace wb
