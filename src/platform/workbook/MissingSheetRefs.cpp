#include "platform/workbook/MissingSheetRefs.h"

#include "platform/workbook/FormulaRefs.h"
#include "platform/workbook/Workbook.h"

namespace wb {

namespace {

// A character of a sheet name written without quotes, of a cell or of a
// sheet range ("Лист1:Лист3"), and the brackets of another book's number.
bool IsQualifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\' || c == u':' || c == u'[' || c == u']';
}

// The sheet names a formula writes before "!", each end of a sheet range
// apart; a reference into another book ("[1]Лист1", "'[Книга.xlsx]Лист1'")
// names none of this book. Read from the text alone, so that no form of
// what follows the "!" (a whole column, a whole row, a name) hides one.
QStringList SheetsNamed(const QString& formula)
{
    QStringList sheets;
    const auto take = [&](const QString& qualifier) {
        if (qualifier.isEmpty() || qualifier.contains(u'[') || qualifier.contains(u']'))
            return;
        for (const QString& sheet : qualifier.split(u':'))
            sheets << sheet;
    };
    const qsizetype n = formula.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            // A text, or a quoted sheet name; a doubled quote stands for one.
            QString quoted;
            ++i;
            while (i < n) {
                if (formula[i] == c && !(i + 1 < n && formula[i + 1] == c))
                    break;
                quoted += formula[i];
                i += formula[i] == c ? 2 : 1;
            }
            ++i;
            if (c == u'\'' && i < n && formula[i] == u'!')
                take(quoted);
        } else if (c == u'#') {
            // An error value: "#REF!", "#DIV/0!", "#N/A", "#NAME?".
            ++i;
            while (i < n && (formula[i].isLetterOrNumber() || formula[i] == u'/'))
                ++i;
            if (i < n && (formula[i] == u'!' || formula[i] == u'?'))
                ++i;
        } else if (IsQualifierChar(c)) {
            const qsizetype start = i;
            while (i < n && IsQualifierChar(formula[i]))
                ++i;
            if (i < n && formula[i] == u'!')
                take(formula.mid(start, i - start));
        } else {
            ++i;
        }
    }
    return sheets;
}

} // namespace

QStringList FormulasOnMissingSheets(const Workbook& book)
{
    QStringList cells;
    for (const WorksheetPtr& ws : book.AllWorksheets())
        ws->ForEachCell([&](const CellSnapshot& c) {
            if (c.formula.isEmpty())
                return;
            for (const QString& sheet : SheetsNamed(c.formula))
                if (!book.FindWorksheet(sheet)) {
                    cells << SheetPrefix(ws->Name()) + AddressText(CellRange::Of(c.at), false);
                    return;
                }
        });
    return cells;
}

} // namespace wb
