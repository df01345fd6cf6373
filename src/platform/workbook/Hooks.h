#pragma once
#include <QString>
#include <optional>

#include "platform/workbook/Address.h"
#include "platform/workbook/Constants.h"

namespace wb {

class Application;
class Workbook;
class Worksheet;

// A change of a sheet's structure that moved cells: `band` is the block
// inserted or deleted (whole rows or columns, or part of them).
struct CellShift {
    enum class Kind { InsertRows, DeleteRows, InsertColumns, DeleteColumns };
    Kind kind = Kind::InsertRows;
    Worksheet* sheet = nullptr;
    CellRange band;

    bool ByRows() const { return kind == Kind::InsertRows || kind == Kind::DeleteRows; }
    bool Inserts() const { return kind == Kind::InsertRows || kind == Kind::InsertColumns; }
    // The first line inserted or deleted, how many, and the last line of the sheet.
    int First() const { return ByRows() ? band.top : band.left; }
    int Count() const { return ByRows() ? band.Rows() : band.Columns(); }
    int LastLine() const { return ByRows() ? MaxRows : MaxColumns; }
    // The new index of a line at or past First(); 0 when it is deleted.
    int MovedLine(int line) const
    {
        if (line < First())
            return line;
        if (Inserts())
            return line + Count();
        return line < First() + Count() ? 0 : line - Count();
    }
    // The cells that move or go: from the first line on, across the band.
    CellRange MovedArea() const
    {
        return ByRows() ? CellRange{band.top, band.left, MaxRows, band.right}
                        : CellRange{band.top, band.left, band.bottom, MaxColumns};
    }
    // Where a cell goes; nothing when it is deleted or pushed off the sheet.
    std::optional<CellRef> Moved(CellRef at) const
    {
        if (!MovedArea().Contains(at.row, at.column))
            return at;
        const int line = MovedLine(ByRows() ? at.row : at.column);
        if (line == 0 || line > LastLine())
            return std::nullopt;
        return ByRows() ? CellRef{line, at.column} : CellRef{at.row, line};
    }
};

// What the formula module derives from one workbook, such as which cells
// each formula reads. The workbook keeps it for the module and drops it when
// its sheets are added, renamed or deleted, or cells are loaded directly,
// which the module is not told of.
class FormulaBookData {
public:
    virtual ~FormulaBookData() = default;
};

// What the formula module provides to the model. Formulas are kept as
// A1 text beginning with "="; their last results are the cells' values.
// Without an engine a formula is kept as written and shows its last value.
class FormulaEngine {
public:
    virtual ~FormulaEngine() = default;
    // The stored A1 form of a formula written at `at` in A1 or R1C1 form;
    // raises wb::Error when the text is no formula.
    virtual QString FromA1(Worksheet& sheet, CellRef at, const QString& formula) = 0;
    virtual QString FromR1C1(Worksheet& sheet, CellRef at, const QString& formula) = 0;
    virtual QString ToR1C1(Worksheet& sheet, CellRef at, const QString& formula) = 0;
    // A formula copied from one cell to another: relative references move.
    virtual QString Copied(Worksheet& from, CellRef source, Worksheet& to, CellRef target, const QString& formula) = 0;
    // Cells have moved: references anywhere in the application follow.
    virtual void CellsShifted(Application& app, const CellShift& shift) = 0;
    // A block was cut from `from` and pasted with its top-left at `target`.
    virtual void CellsMoved(Application& app, Worksheet& from, const CellRange& source, Worksheet& to,
                            CellRef target) = 0;
    // Content changed (automatic calculation) or Calculate was asked for.
    virtual void Changed(Application& app, Worksheet& sheet, const CellRange& cells) = 0;
    // Content written while calculation is manual: formulas written there
    // get their results at once; the cells that depend on them wait.
    virtual void Entered(Application&, Worksheet&, const CellRange&) {}
    virtual void Calculate(Application& app) = 0;
    // A workbook was read from a file. Formulas without a result there, or
    // all of them when `all` (the file asks for it), get their results.
    virtual void Opened(Workbook&, bool /*all*/) {}
    // The text a file keeps of a stored formula, for other programs to read.
    virtual QString FileForm(const QString& formula) { return formula; }
};

// What the file module provides: reading a workbook file into a fresh
// workbook and writing one out. Both raise wb::Error on failure.
class WorkbookFileFormat {
public:
    virtual ~WorkbookFileFormat() = default;
    virtual void Load(const QString& path, Workbook& into) = 0;
    virtual void Save(Workbook& book, const QString& path) = 0;
};

} // namespace wb
