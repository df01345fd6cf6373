#pragma once
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/workbook/Formula.h"
#include "platform/workbook/FormulaDependencies.h"
#include "platform/workbook/Hooks.h"

namespace wb {

// The spreadsheet's formula module. Cells keep their formulas in A1 form
// and their last results as values; references follow inserted, deleted and
// cut cells in every sheet of the workbook, and results are recomputed for
// the cells that depend on a change (with automatic calculation) or, on
// Calculate, for those that depend on what changed since the last
// calculation. Each workbook keeps an index of which formulas read
// which cells, so a change visits only its dependants; formulas are computed
// after those they read, one at a time, without recursion.
class FormulaCalculator : public FormulaEngine {
public:
    // The engine the application starts with.
    static FormulaCalculator& Instance();

    QString FromA1(Worksheet& sheet, CellRef at, const QString& formula) override;
    QString FromR1C1(Worksheet& sheet, CellRef at, const QString& formula) override;
    QString ToR1C1(Worksheet& sheet, CellRef at, const QString& formula) override;
    QString Copied(Worksheet& from, CellRef source, Worksheet& to, CellRef target, const QString& formula) override;
    void CellsShifted(Application& app, const CellShift& shift) override;
    void CellsMoved(Application& app, Worksheet& from, const CellRange& source, Worksheet& to, CellRef target) override;
    void Changed(Application& app, Worksheet& sheet, const CellRange& cells) override;
    void Entered(Application& app, Worksheet& sheet, const CellRange& cells) override;
    void Calculate(Application& app) override;
    void Opened(Workbook& book, bool all) override;
    QString FileForm(const QString& formula) override;

    // A formula cell: where it is and what it says.
    struct Site {
        Worksheet* sheet = nullptr;
        int row = 1;
        int column = 1;
        QString formula;
    };

private:
    using CellKey = FormulaDependencies::CellKey;

    // A formula written in `style` at `at`, in the A1 form cells keep;
    // raises the reason when the text is no formula.
    QString StoredForm(CellRef at, const QString& formula, RefStyle style);
    // The parsed form of a stored A1 formula; nothing when it does not parse.
    // Stays valid until the next TrimParsed, which only the entry points call.
    const Formula* Parsed(const QString& a1);
    void TrimParsed();
    // The workbook's index, read when it has none; a worn one is compacted.
    FormulaDependencies& Dependencies(Workbook& book);
    // Brings the index up to date with the formulas now in `cells` and
    // gives the formula cells found there.
    std::vector<CellKey> Refresh(FormulaDependencies& deps, Worksheet& sheet, const CellRange& cells);
    // Gives new results to `dirty` and, with `withDependents`, to every
    // formula that depends on them or on `area`, directly or through other
    // formulas; formulas for which `keep` holds are left as they are. A
    // circle broken open is noted in the index.
    void Recalculate(FormulaDependencies& deps, std::vector<CellKey> dirty,
                     const std::optional<std::pair<int, CellRange>>& area, bool withDependents,
                     const std::function<bool(CellKey)>& keep = {});
    // Rewrites every formula of the workbooks for which `adjust` reports a change.
    void Adjust(const std::vector<Workbook*>& books, bool automatic,
                const std::function<bool(Formula&, const Site&)>& adjust);

    std::map<QString, std::optional<Formula>> m_parsed;
};

} // namespace wb
