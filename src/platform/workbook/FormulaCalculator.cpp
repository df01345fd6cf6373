#include "platform/workbook/FormulaCalculator.h"

#include <set>
#include <tuple>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

namespace wb {

namespace {

using Key = std::tuple<Worksheet*, int, int>;

// Up to this many cells a range is looked at cell by cell.
constexpr qint64 kCellByCell = 4096;
// Parsed formulas kept for reuse.
constexpr int kParsedKept = 20000;

std::vector<FormulaCalculator::Site> FormulaCells(Worksheet& sheet)
{
    std::vector<FormulaCalculator::Site> sites;
    sheet.ForEachCell([&](const CellSnapshot& c) {
        if (!c.formula.isEmpty())
            sites.push_back({&sheet, c.at.row, c.at.column, c.formula});
    });
    return sites;
}

std::vector<FormulaCalculator::Site> FormulaCellsIn(Worksheet& sheet, const CellRange& cells)
{
    std::vector<FormulaCalculator::Site> sites;
    if (cells.Count() <= kCellByCell) {
        for (int r = cells.top; r <= cells.bottom; ++r)
            for (int c = cells.left; c <= cells.right; ++c)
                if (const auto cell = sheet.CellAt(r, c); cell && !cell->formula.isEmpty())
                    sites.push_back({&sheet, r, c, cell->formula});
        return sites;
    }
    for (const auto& site : FormulaCells(sheet))
        if (cells.Contains(site.row, site.column))
            sites.push_back(site);
    return sites;
}

// A formula written in `style` at `at`, in the A1 form cells keep; raises
// the reason when the text is no formula.
QString StoredForm(CellRef at, const QString& formula, RefStyle style)
{
    QString error;
    const auto f = Formula::Parse(formula, at.row, at.column, style, &error);
    if (!f)
        Raise(ErrApplication, error);
    return f->text(RefStyle::A1, at.row, at.column);
}

// The workbook's cells as formulas read them. Formulas still to be computed
// are computed when first read; a formula that reads itself through others
// gives 0, as a circular reference does in the spreadsheet.
class BookCells : public FormulaCellSource {
public:
    BookCells(Workbook& book, std::function<const Formula*(const QString&)> parsed)
        : m_book(book), m_parsed(std::move(parsed))
    {
    }

    void Mark(const FormulaCalculator::Site& site) { m_pending.insert({site.sheet, site.row, site.column}); }

    void ComputePending()
    {
        while (!m_pending.empty()) {
            const auto [sheet, row, column] = *m_pending.begin();
            Compute(*sheet, row, column);
        }
    }

    bool hasSheet(const QString& sheet) const override { return m_book.FindWorksheet(sheet) != nullptr; }

    Value cellValue(const QString& sheetName, int row, int col) const override
    {
        const WorksheetPtr sheet = m_book.FindWorksheet(sheetName);
        if (!sheet)
            return Value(CellError::Ref);
        const auto cell = sheet->CellAt(row, col);
        if (!cell)
            return {};
        if (!cell->formula.isEmpty() && m_pending.count({sheet.get(), row, col}))
            return Compute(*sheet, row, col);
        if (!cell->formula.isEmpty() && m_computing.count({sheet.get(), row, col}))
            return Value(0);
        return cell->value;
    }

private:
    Value Compute(Worksheet& sheet, int row, int column) const
    {
        const Key key{&sheet, row, column};
        m_pending.erase(key);
        m_computing.insert(key);
        const auto cell = sheet.CellAt(row, column);
        const Formula* f = cell ? m_parsed(cell->formula) : nullptr;
        const Value v = f ? f->evaluate(*this, sheet.Name()) : Value(CellError::Name);
        sheet.SetCachedValue(row, column, v);
        m_computing.erase(key);
        return v;
    }

    Workbook& m_book;
    std::function<const Formula*(const QString&)> m_parsed;
    mutable std::set<Key> m_pending;
    mutable std::set<Key> m_computing;
};

} // namespace

FormulaCalculator& FormulaCalculator::Instance()
{
    static FormulaCalculator calculator;
    return calculator;
}

QString FormulaCalculator::FromA1(Worksheet&, CellRef at, const QString& formula)
{
    return StoredForm(at, formula, RefStyle::A1);
}

QString FormulaCalculator::FromR1C1(Worksheet&, CellRef at, const QString& formula)
{
    return StoredForm(at, formula, RefStyle::R1C1);
}

QString FormulaCalculator::ToR1C1(Worksheet&, CellRef at, const QString& formula)
{
    TrimParsed();
    const Formula* f = Parsed(formula);
    return f ? f->text(RefStyle::R1C1, at.row, at.column) : formula;
}

QString FormulaCalculator::Copied(Worksheet&, CellRef source, Worksheet&, CellRef target, const QString& formula)
{
    TrimParsed();
    const Formula* parsed = Parsed(formula);
    if (!parsed)
        return formula;
    Formula f = *parsed;
    f.copyOffset(target.row - source.row, target.column - source.column);
    return f.text(RefStyle::A1, target.row, target.column);
}

void FormulaCalculator::CellsShifted(Application& app, const CellShift& shift)
{
    TrimParsed();
    Workbook* book = shift.sheet ? shift.sheet->Parent() : nullptr;
    if (!book)
        return;
    const bool byRows = shift.kind == CellShift::Kind::InsertRows || shift.kind == CellShift::Kind::DeleteRows;
    const bool insert = shift.kind == CellShift::Kind::InsertRows || shift.kind == CellShift::Kind::InsertColumns;
    const CellRange& band = shift.band;
    const Axis axis = byRows ? Axis::Rows : Axis::Columns;
    const int at = byRows ? band.top : band.left;
    const int count = byRows ? band.Rows() : band.Columns();
    const LineSpan span = byRows ? LineSpan{band.left, band.right} : LineSpan{band.top, band.bottom};
    const QString sheet = shift.sheet->Name();
    Adjust({book}, app.Calculation() == xlCalculationAutomatic, [&](Formula& f, const Site& site) {
        const QString host = site.sheet->Name();
        return insert ? f.insertLines(host, axis, sheet, at, count, span)
                      : f.deleteLines(host, axis, sheet, at, count, span);
    });
}

void FormulaCalculator::CellsMoved(Application& app, Worksheet& from, const CellRange& source, Worksheet& to,
                                   CellRef target)
{
    TrimParsed();
    const int dr = target.row - source.top;
    const int dc = target.column - source.left;
    const CellRange pasted{source.top + dr, source.left + dc, source.bottom + dr, source.right + dc};
    std::vector<Workbook*> books;
    for (Workbook* b : {from.Parent(), to.Parent()})
        if (b && std::find(books.begin(), books.end(), b) == books.end())
            books.push_back(b);
    const QString fromName = from.Name();
    const QString toName = to.Name();
    Adjust(books, app.Calculation() == xlCalculationAutomatic, [&](Formula& f, const Site& site) {
        const QString host = site.sheet->Name();
        const bool moved = site.sheet == &to && pasted.Contains(site.row, site.column);
        return f.moveCells(moved ? fromName : host, host, fromName, source, toName, dr, dc);
    });
}

void FormulaCalculator::Changed(Application&, Worksheet& sheet, const CellRange& cells)
{
    TrimParsed();
    if (Workbook* book = sheet.Parent())
        Recalculate(*book, FormulaCellsIn(sheet, cells), {{&sheet, cells}}, true);
}

void FormulaCalculator::Entered(Application&, Worksheet& sheet, const CellRange& cells)
{
    TrimParsed();
    if (Workbook* book = sheet.Parent())
        Recalculate(*book, FormulaCellsIn(sheet, cells), {}, false);
}

void FormulaCalculator::Calculate(Application& app)
{
    TrimParsed();
    for (const WorkbookPtr& book : app.Workbooks()) {
        std::vector<Site> all;
        for (const WorksheetPtr& sheet : book->AllWorksheets())
            for (Site& site : FormulaCells(*sheet))
                all.push_back(std::move(site));
        Recalculate(*book, std::move(all), {}, false);
    }
}

const Formula* FormulaCalculator::Parsed(const QString& a1)
{
    auto it = m_parsed.find(a1);
    if (it == m_parsed.end())
        it = m_parsed.emplace(a1, Formula::Parse(a1, 1, 1, RefStyle::A1)).first;
    return it->second.has_value() ? &*it->second : nullptr;
}

void FormulaCalculator::TrimParsed()
{
    if (m_parsed.size() >= kParsedKept)
        m_parsed.clear();
}

void FormulaCalculator::Recalculate(Workbook& book, std::vector<Site> dirty,
                                    const std::vector<std::pair<Worksheet*, CellRange>>& areas, bool withDependents)
{
    BookCells cells(book, [this](const QString& a1) { return Parsed(a1); });
    std::set<Key> marked;
    // The cells whose change the formulas found so far must be told of.
    std::vector<std::pair<QString, CellRange>> queue;
    for (const auto& [sheet, range] : areas)
        queue.push_back({sheet->Name(), range});
    for (const Site& site : dirty) {
        marked.insert({site.sheet, site.row, site.column});
        cells.Mark(site);
        queue.push_back({site.sheet->Name(), CellRange::Of({site.row, site.column})});
    }
    if (withDependents) {
        // Every other formula of the workbook with the areas it reads.
        struct Reader {
            Site site;
            std::vector<std::pair<QString, CellRange>> reads;
        };
        std::vector<Reader> readers;
        for (const WorksheetPtr& sheet : book.AllWorksheets()) {
            for (Site& site : FormulaCells(*sheet)) {
                if (marked.count({site.sheet, site.row, site.column}))
                    continue;
                Reader r{std::move(site), {}};
                if (const Formula* f = Parsed(r.site.formula))
                    for (const FormulaRef& ref : f->references())
                        if (ref.valid)
                            r.reads.push_back({ref.targetSheet(sheet->Name()), ref.rect()});
                readers.push_back(std::move(r));
            }
        }
        std::vector<bool> found(readers.size(), false);
        while (!queue.empty()) {
            const auto [sheet, range] = queue.back();
            queue.pop_back();
            for (size_t i = 0; i < readers.size(); ++i) {
                if (found[i])
                    continue;
                for (const auto& [readSheet, readRange] : readers[i].reads) {
                    if (readRange.Intersects(range) && SameSheetName(readSheet, sheet)) {
                        found[i] = true;
                        const Site& s = readers[i].site;
                        cells.Mark(s);
                        queue.push_back({s.sheet->Name(), CellRange::Of({s.row, s.column})});
                        break;
                    }
                }
            }
        }
    }
    cells.ComputePending();
}

void FormulaCalculator::Adjust(const std::vector<Workbook*>& books, bool automatic,
                               const std::function<bool(Formula&, const Site&)>& adjust)
{
    for (Workbook* book : books) {
        std::vector<Site> rewritten;
        for (const WorksheetPtr& sheet : book->AllWorksheets()) {
            for (Site& site : FormulaCells(*sheet)) {
                const Formula* parsed = Parsed(site.formula);
                if (!parsed)
                    continue;
                Formula f = *parsed;
                if (!adjust(f, site))
                    continue;
                site.formula = f.text(RefStyle::A1, site.row, site.column);
                sheet->SetFormulaText(site.row, site.column, site.formula);
                rewritten.push_back(std::move(site));
            }
        }
        if (automatic)
            Recalculate(*book, std::move(rewritten), {}, true);
    }
}

} // namespace wb
