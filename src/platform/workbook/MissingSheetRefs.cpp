#include "platform/workbook/MissingSheetRefs.h"

#include "platform/workbook/Formula.h"
#include "platform/workbook/Workbook.h"

namespace wb {

QStringList FormulasOnMissingSheets(const Workbook& book)
{
    QStringList cells;
    for (const WorksheetPtr& ws : book.AllWorksheets())
        ws->ForEachCell([&](const CellSnapshot& c) {
            if (c.formula.isEmpty())
                return;
            const std::optional<Formula> f = Formula::Parse(c.formula, c.at.row, c.at.column, RefStyle::A1);
            if (!f)
                return;
            for (const FormulaRef& ref : f->references())
                if (!ref.sheet.isEmpty() && !book.FindWorksheet(ref.sheet)) {
                    cells << SheetPrefix(ws->Name()) + AddressText(CellRange::Of(c.at), false);
                    return;
                }
        });
    return cells;
}

} // namespace wb
