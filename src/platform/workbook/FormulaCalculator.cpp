#include "platform/workbook/FormulaCalculator.h"

#include <unordered_map>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

namespace wb {

namespace {

using CellKey = FormulaDependencies::CellKey;
using Deps = FormulaDependencies;

// Parsed formulas kept for reuse.
constexpr int kParsedKept = 20000;

// A stored A1 formula parsed; nothing when it does not parse.
std::optional<Formula> ParseStored(const QString& a1)
{
    return Formula::Parse(a1, 1, 1, RefStyle::A1);
}

std::vector<FormulaCalculator::Site> FormulaCells(Worksheet& sheet)
{
    std::vector<FormulaCalculator::Site> sites;
    sheet.ForEachFormula([&](CellRef at, const QString& formula) {
        sites.push_back({&sheet, at.row, at.column, formula});
    });
    return sites;
}

// The workbook's cells as formulas read them; a formula cell gives its last
// result. While a circle of formulas is broken open, its formulas not yet
// computed read as 0, as a circular reference does in the spreadsheet.
class BookCells : public FormulaCellSource {
public:
    BookCells(const Deps& deps, const std::unordered_map<CellKey, int>& nodes, const std::vector<char>& done)
        : m_deps(deps), m_nodes(nodes), m_done(done)
    {
    }

    void SetBreakingCircle(bool on) { m_breaking = on; }

    bool hasSheet(const QString& sheet) const override { return Sheet(sheet) != nullptr; }

    Value cellValue(const QString& sheetName, int row, int col) const override
    {
        const Worksheet* sheet = Sheet(sheetName);
        if (!sheet)
            return Value(CellError::Ref);
        if (m_breaking && Unfinished(row, col))
            return Value(0);
        return sheet->CachedValue(row, col);
    }

    void eachValue(const QString& sheetName, const CellRange& cells,
                   const std::function<bool(const Value&)>& fn) const override
    {
        const Worksheet* sheet = Sheet(sheetName);
        if (cells.Count() <= kCellByCell || !sheet) {
            FormulaCellSource::eachValue(sheetName, cells, fn);
            return;
        }
        // Only the stored cells of a large area.
        bool going = true;
        sheet->ForEachCellIn(cells, [&](const CellSnapshot& c) {
            const Value v = m_breaking && Unfinished(c.at.row, c.at.column) ? Value(0) : c.value;
            if (going && !v.IsEmpty())
                going = fn(v);
        });
    }

private:
    // The sheet of a name, the last one remembered: formulas read runs of
    // cells of one sheet.
    const Worksheet* Sheet(const QString& name) const
    {
        if (m_lastId < 0 || name != m_lastName) {
            m_lastName = name;
            m_lastId = m_deps.FindSheet(name);
        }
        return m_deps.SheetById(m_lastId);
    }

    bool Unfinished(int row, int col) const
    {
        const auto it = m_nodes.find(Deps::Key(m_lastId, row, col));
        return it != m_nodes.end() && !m_done[size_t(it->second)];
    }

    const Deps& m_deps;
    const std::unordered_map<CellKey, int>& m_nodes;
    const std::vector<char>& m_done;
    bool m_breaking = false;
    mutable QString m_lastName;
    mutable int m_lastId = -1;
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

QString FormulaCalculator::StoredForm(CellRef at, const QString& formula, RefStyle style)
{
    TrimParsed();
    QString error;
    auto f = Formula::Parse(formula, at.row, at.column, style, &error);
    if (!f)
        Raise(ErrApplication, error);
    QString stored = f->text(RefStyle::A1, at.row, at.column);
    // References are kept by position, so the form parsed here is the stored
    // text's, but for lost references, which read back as error values.
    if (!stored.contains(QLatin1String("#REF!")))
        m_parsed.try_emplace(stored, std::move(f));
    return stored;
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
    // The index follows the formula cells that moved; one read now finds
    // them moved already. Either way it knows what formulas read before.
    if (auto* kept = dynamic_cast<Deps*>(book->FormulaData()))
        kept->FollowShift(shift);
    Deps& deps = Dependencies(*book);
    std::vector<CellKey> readers;
    deps.ReadersOf(deps.SheetId(*shift.sheet), shift.MovedArea(), &readers);
    std::sort(readers.begin(), readers.end());
    readers.erase(std::unique(readers.begin(), readers.end()), readers.end());

    const bool byRows = shift.ByRows();
    const Axis axis = byRows ? Axis::Rows : Axis::Columns;
    const LineSpan span =
        byRows ? LineSpan{shift.band.left, shift.band.right} : LineSpan{shift.band.top, shift.band.bottom};
    const QString sheet = shift.sheet->Name();
    std::vector<CellKey> rewritten;
    for (const CellKey k : readers) {
        Worksheet* host = deps.SheetById(Deps::SheetOf(k));
        const int row = Deps::RowOf(k), column = Deps::ColumnOf(k);
        const auto cell = host ? host->CellAt(row, column) : std::nullopt;
        // Parsed apart from the kept forms: each is read once here.
        std::optional<Formula> f = cell ? ParseStored(cell->formula) : std::nullopt;
        if (!f)
            continue;
        const QString hostName = host->Name();
        if (!(shift.Inserts() ? f->insertLines(hostName, axis, sheet, shift.First(), shift.Count(), span)
                              : f->deleteLines(hostName, axis, sheet, shift.First(), shift.Count(), span)))
            continue;
        host->SetFormulaText(row, column, f->text(RefStyle::A1, row, column));
        deps.Drop(*host, row, column);
        deps.Add(*host, row, column, &*f);
        rewritten.push_back(k);
    }
    // Moved cells may also have left or joined an area a formula reads.
    deps.MarkStale(readers);
    if (deps.Worn())
        deps.Compact();
    if (app.Calculation() == xlCalculationAutomatic)
        Recalculate(deps, std::move(rewritten), std::nullopt, true);
    // The forms parsed here are let go now, not at the next edit.
    TrimParsed();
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
    Workbook* book = sheet.Parent();
    if (!book)
        return;
    Deps& deps = Dependencies(*book);
    std::vector<CellKey> dirty = Refresh(deps, sheet, cells);
    Recalculate(deps, std::move(dirty), std::make_pair(deps.SheetId(sheet), cells), true);
}

void FormulaCalculator::Entered(Application&, Worksheet& sheet, const CellRange& cells)
{
    TrimParsed();
    Workbook* book = sheet.Parent();
    if (!book)
        return;
    Deps& deps = Dependencies(*book);
    std::vector<CellKey> formulas = Refresh(deps, sheet, cells);
    // What reads the cells waits for the calculation.
    deps.MarkReadersStale(deps.SheetId(sheet), cells);
    Recalculate(deps, std::move(formulas), std::nullopt, false);
}

void FormulaCalculator::Calculate(Application& app)
{
    TrimParsed();
    for (const WorkbookPtr& book : app.Workbooks()) {
        Deps& deps = Dependencies(*book);
        // The formulas marked since the last calculation and all that read
        // them get the results computing every formula would give; but for
        // a circle of formulas, which is broken open where the order of all
        // of them says.
        std::vector<CellKey> formulas;
        if (deps.TakeStale(&formulas)) {
            Recalculate(deps, std::move(formulas), std::nullopt, true);
            if (!deps.TakeCircle())
                continue;
            formulas.clear();
        }
        deps.AllFormulas(&formulas);
        Recalculate(deps, std::move(formulas), std::nullopt, false);
    }
}

void FormulaCalculator::Opened(Workbook& book, bool all)
{
    TrimParsed();
    Deps& deps = Dependencies(book);
    // A formula the model cannot compute keeps the result the file gave it.
    const auto keep = [&](CellKey k) {
        const Worksheet* sheet = deps.SheetById(Deps::SheetOf(k));
        const auto cell = sheet ? sheet->CellAt(Deps::RowOf(k), Deps::ColumnOf(k)) : std::nullopt;
        if (!cell || cell->value.IsEmpty())
            return false;
        const Formula* f = Parsed(cell->formula);
        return !f || !f->computable();
    };
    std::vector<CellKey> formulas, dirty;
    deps.AllFormulas(&formulas);
    for (const CellKey k : formulas) {
        if (keep(k))
            continue;
        const Worksheet* sheet = deps.SheetById(Deps::SheetOf(k));
        if (all || sheet->CachedValue(Deps::RowOf(k), Deps::ColumnOf(k)).IsEmpty())
            dirty.push_back(k);
    }
    Recalculate(deps, std::move(dirty), std::nullopt, true, keep);
}

QString FormulaCalculator::FileForm(const QString& formula)
{
    if (!formula.contains(QLatin1String("#REF!")))
        return formula;
    TrimParsed();
    const Formula* f = Parsed(formula);
    return f ? f->fileText() : formula;
}

const Formula* FormulaCalculator::Parsed(const QString& a1)
{
    auto it = m_parsed.find(a1);
    if (it == m_parsed.end())
        it = m_parsed.emplace(a1, ParseStored(a1)).first;
    return it->second.has_value() ? &*it->second : nullptr;
}

void FormulaCalculator::TrimParsed()
{
    if (m_parsed.size() >= kParsedKept)
        m_parsed.clear();
}

FormulaDependencies& FormulaCalculator::Dependencies(Workbook& book)
{
    auto* deps = dynamic_cast<Deps*>(book.FormulaData());
    if (deps) {
        if (deps->Worn())
            deps->Compact();
        return *deps;
    }
    auto fresh = std::make_unique<Deps>(book, [this](const QString& a1) { return Parsed(a1); });
    deps = fresh.get();
    book.SetFormulaData(std::move(fresh));
    return *deps;
}

std::vector<CellKey> FormulaCalculator::Refresh(Deps& deps, Worksheet& sheet, const CellRange& cells)
{
    const int host = deps.SheetId(sheet);
    std::vector<CellKey> stale;
    deps.FormulasIn(host, cells, &stale);
    for (const CellKey k : stale)
        deps.Drop(sheet, Deps::RowOf(k), Deps::ColumnOf(k));
    std::vector<CellKey> formulas;
    sheet.ForEachFormula(cells, [&](CellRef at, const QString& formula) {
        deps.Add(sheet, at.row, at.column, Parsed(formula));
        formulas.push_back(Deps::Key(host, at.row, at.column));
    });
    return formulas;
}

void FormulaCalculator::Recalculate(Deps& deps, std::vector<CellKey> dirty,
                                    const std::optional<std::pair<int, CellRange>>& area, bool withDependents,
                                    const std::function<bool(CellKey)>& keep)
{
    std::vector<CellKey> found;
    if (withDependents && area)
        deps.ReadersOf(area->first, area->second, &found);
    if (dirty.empty() && found.empty())
        return;

    // The formulas to compute in the order they were reached, and for each
    // the formulas among them that read it.
    std::vector<CellKey> nodes;
    std::unordered_map<CellKey, int> index;
    index.reserve(dirty.size() + found.size());
    const auto reach = [&](CellKey k) {
        const auto [it, added] = index.try_emplace(k, int(nodes.size()));
        if (added)
            nodes.push_back(k);
        return it->second;
    };
    for (const CellKey k : dirty)
        reach(k);
    for (const CellKey k : found)
        if (!keep || !keep(k))
            reach(k);
    std::vector<size_t> firstEdge;
    std::vector<int> edges;
    for (size_t i = 0; i < nodes.size(); ++i) {
        firstEdge.push_back(edges.size());
        found.clear();
        deps.ReadersOf(nodes[i], &found);
        for (const CellKey k : found) {
            const auto it = index.find(k);
            if (it != index.end())
                edges.push_back(it->second);
            else if (withDependents && (!keep || !keep(k)))
                edges.push_back(reach(k));
        }
    }
    firstEdge.push_back(edges.size());
    std::vector<int> waiting(nodes.size(), 0); // formulas read and not yet computed
    for (const int e : edges)
        ++waiting[size_t(e)];

    // Each formula is computed once all it reads is; a circle is broken
    // open at its first formula reached.
    std::vector<char> done(nodes.size(), 0);
    BookCells cells(deps, index, done);
    // More formulas than the kept forms hold are each parsed apart, so that
    // they neither flood the kept forms nor leave them all to be freed.
    const bool apart = nodes.size() > size_t(kParsedKept);
    std::vector<int> ready;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (waiting[i] == 0)
            ready.push_back(int(i));
    const auto compute = [&](int i) {
        const CellKey k = nodes[size_t(i)];
        Worksheet* sheet = deps.SheetById(Deps::SheetOf(k));
        const int row = Deps::RowOf(k), column = Deps::ColumnOf(k);
        if (const auto cell = sheet ? sheet->CellAt(row, column) : std::nullopt; cell && !cell->formula.isEmpty()) {
            std::optional<Formula> own = apart ? ParseStored(cell->formula) : std::nullopt;
            const Formula* f = !apart ? Parsed(cell->formula) : own ? &*own : nullptr;
            sheet->SetCachedValue(row, column, f ? f->evaluate(cells, sheet->Name()) : Value(CellError::Name));
        }
        done[size_t(i)] = 1;
        for (size_t e = firstEdge[size_t(i)]; e < firstEdge[size_t(i) + 1]; ++e)
            if (--waiting[size_t(edges[e])] == 0)
                ready.push_back(edges[e]);
    };
    size_t unbroken = 0;
    while (true) {
        while (!ready.empty()) {
            const int i = ready.back();
            ready.pop_back();
            if (!done[size_t(i)])
                compute(i);
        }
        while (unbroken < nodes.size() && done[unbroken])
            ++unbroken;
        if (unbroken == nodes.size())
            break;
        deps.MetCircle();
        cells.SetBreakingCircle(true);
        compute(int(unbroken));
        cells.SetBreakingCircle(false);
    }
}

void FormulaCalculator::Adjust(const std::vector<Workbook*>& books, bool automatic,
                               const std::function<bool(Formula&, const Site&)>& adjust)
{
    for (Workbook* book : books) {
        // Cells have moved: the index is read anew.
        book->SetFormulaData(nullptr);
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
        if (!automatic)
            continue;
        Deps& deps = Dependencies(*book);
        std::vector<CellKey> dirty;
        for (const Site& site : rewritten)
            dirty.push_back(Deps::Key(deps.SheetId(*site.sheet), site.row, site.column));
        Recalculate(deps, std::move(dirty), std::nullopt, true);
    }
}

} // namespace wb
