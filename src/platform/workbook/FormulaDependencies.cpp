/*
 * Finds the formulas that read a given cell or area, so that a change need not visit the others.
 * Add gives each formula a record; the lists of cells and areas read hold record numbers, and a
 * query turns these into the cells where the formulas now stand. Drop only marks a record dead,
 * which queries skip, until Compact removes the dead and renumbers the rest. A second list of
 * record numbers gathers the formulas marked stale for the next calculation to take.
 */
#include "platform/workbook/FormulaDependencies.h"

#include "platform/workbook/Formula.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

namespace wb {

namespace {

// Areas are kept in blocks of 64 rows, or of 16 columns when they span
// more than kMaxBlocks row blocks; wider still, they stand apart.
constexpr int kRowShift = 6;
constexpr int kColumnShift = 4;
// Also bounds the lists one area is entered in: 256 row blocks span 16384 rows.
constexpr int kMaxBlocks = 256;
// Dropped formulas tolerated before the index is read again.
constexpr size_t kDeadTolerated = 4096;

// The sheet takes the upper 32 bits and the block the lower; CollectAreas takes the key apart the
// same way.
quint64 BlockKey(int sheet, int block)
{
    return (quint64(quint32(sheet)) << 32) | quint32(block);
}

} // namespace

FormulaDependencies::FormulaDependencies(Workbook& book, const Parse& parse)
{
    // Every sheet gets its id before any formula is read, so ids follow the workbook's order and
    // not the order in which formulas mention sheets.
    for (const WorksheetPtr& sheet : book.AllWorksheets())
        SheetId(*sheet);
    for (const WorksheetPtr& sheet : book.AllWorksheets())
        sheet->ForEachFormula(
            [&](CellRef at, const QString& formula) { Add(*sheet, at.row, at.column, parse(formula)); });
}

// Keys sort by sheet, then row, then column, which the range lookups in FormulasIn and FollowShift
// rely on. The column has the low 15 bits and the row the 21 above, so a column must stay below
// 32768 and a row below 2097152. Sheet 1, row 2, column 3 gives 2^36 + 65536 + 3.
FormulaDependencies::CellKey FormulaDependencies::Key(int sheet, int row, int column)
{
    return (quint64(quint32(sheet)) << 36) | (quint64(quint32(row)) << 15) | quint64(quint32(column));
}

int FormulaDependencies::SheetId(const QString& name)
{
    const QString folded = name.toCaseFolded();
    const auto it = m_ids.constFind(folded);
    if (it != m_ids.constEnd())
        return *it;
    // A name not met before gets an id even if no such sheet is known, so references to it can be
    // indexed. m_sheets and m_formulas grow together, as the id is the position in both.
    const int id = int(m_sheets.size());
    m_ids.insert(folded, id);
    m_sheets.push_back(nullptr);
    m_formulas.emplace_back();
    return id;
}

int FormulaDependencies::SheetId(const Worksheet& sheet)
{
    const auto it = m_hostIds.find(&sheet);
    if (it != m_hostIds.end())
        return it->second;
    // The name may have its id already from a formula that mentions it; the empty place is filled
    // in here. Later lookups go by the sheet's address, not its name.
    const int id = SheetId(sheet.Name());
    m_sheets[size_t(id)] = const_cast<Worksheet*>(&sheet);
    m_hostIds.emplace(&sheet, id);
    return id;
}

// Gives -1 for an unknown name and, unlike SheetId, never makes an id.
int FormulaDependencies::FindSheet(const QString& name) const
{
    return m_ids.value(name.toCaseFolded(), -1);
}

// A formula already indexed at this cell must be dropped first: its record would otherwise stay
// alive beside the new one and still be reported as a reader. A null formula gets a record too, so
// AllFormulas lists it, though it reads nothing.
void FormulaDependencies::Add(const Worksheet& sheet, int row, int column, const Formula* formula)
{
    const int host = SheetId(sheet);
    const CellKey cell = Key(host, row, column);
    const int record = int(m_records.size());
    m_records.push_back({cell, true});
    m_formulas[size_t(host)][cell] = record;
    if (!formula)
        return;
    std::vector<CellKey> single;
    for (const FormulaRef& ref : formula->references()) {
        if (!ref.valid)
            continue;
        const int target = ref.sheet.isEmpty() ? host : SheetId(ref.sheet);
        const CellRange rect = ref.rect();
        if (rect.Count() == 1)
            single.push_back(Key(target, rect.top, rect.left));
        else
            AddArea(target, rect, record);
    }
    // A cell read twice by one formula is one dependency.
    std::sort(single.begin(), single.end());
    single.erase(std::unique(single.begin(), single.end()), single.end());
    for (const CellKey k : single)
        m_cellReaders[k].push_back(record);
}

void FormulaDependencies::AddArea(int sheet, const CellRange& rect, int record)
{
    m_areas.push_back({sheet, rect, record});
    IndexArea(int(m_areas.size()) - 1);
}

// Enters the area in just one of the three structures. Rows 1 to 1000 fall in row blocks 0 to 15,
// so the area joins 16 lists. Rows 1 to 1048576 of columns 1 to 3 span too many row blocks and go
// into column block 0 alone.
void FormulaDependencies::IndexArea(int area)
{
    const int sheet = m_areas[size_t(area)].sheet;
    const CellRange& rect = m_areas[size_t(area)].rect;
    const int firstRow = rect.top >> kRowShift, lastRow = rect.bottom >> kRowShift;
    const int firstColumn = rect.left >> kColumnShift, lastColumn = rect.right >> kColumnShift;
    if (lastRow - firstRow < kMaxBlocks) {
        for (int b = firstRow; b <= lastRow; ++b)
            m_rowBlocks[BlockKey(sheet, b)].push_back(area);
    } else if (lastColumn - firstColumn < kMaxBlocks) {
        for (int b = firstColumn; b <= lastColumn; ++b)
            m_columnBlocks[BlockKey(sheet, b)].push_back(area);
    } else {
        m_wideAreas.push_back(area);
    }
}

void FormulaDependencies::Drop(const Worksheet& sheet, int row, int column)
{
    const auto host = m_hostIds.find(&sheet);
    if (host == m_hostIds.end())
        return;
    auto& formulas = m_formulas[size_t(host->second)];
    const auto it = formulas.find(Key(host->second, row, column));
    if (it == formulas.end())
        return;
    // The record's number remains in the lists of cells and areas read, where finding it would
    // take a search; the flag keeps it out of results.
    m_records[size_t(it->second)].alive = false;
    ++m_dead;
    formulas.erase(it);
}

// Moves the formulas' own positions only; what they read is left as it was before the shift, so
// readers can still be found by the old positions.
void FormulaDependencies::FollowShift(const CellShift& shift)
{
    const auto host = m_hostIds.find(shift.sheet);
    if (host == m_hostIds.end())
        return;
    const int sheet = host->second;
    auto& formulas = m_formulas[size_t(sheet)];
    const CellRange area = shift.MovedArea();
    std::vector<std::pair<CellRef, int>> moved;
    for (auto it = formulas.lower_bound(Key(sheet, area.top, area.left)); it != formulas.end();) {
        const CellRef at{RowOf(it->first), ColumnOf(it->first)};
        if (!area.Contains(at.row, at.column)) {
            ++it;
            continue;
        }
        moved.emplace_back(at, it->second);
        it = formulas.erase(it);
    }
    // All moved formulas are taken out before any is put back. With formulas in rows 5 and 6 and
    // one row inserted above, the first would otherwise meet the key of the second, and emplace
    // would not replace it.
    for (const auto& [at, record] : moved) {
        const std::optional<CellRef> to = shift.Moved(at);
        if (!to) {
            m_records[size_t(record)].alive = false;
            ++m_dead;
            continue;
        }
        const CellKey cell = Key(sheet, to->row, to->column);
        // The record keeps its number, so its entries among the readers and its stale mark go with
        // it.
        m_records[size_t(record)].cell = cell;
        formulas.emplace(cell, record);
    }
}

void FormulaDependencies::FormulasIn(int sheet, const CellRange& area, std::vector<CellKey>* out) const
{
    if (sheet < 0 || size_t(sheet) >= m_formulas.size())
        return;
    const auto& formulas = m_formulas[size_t(sheet)];
    // The keys between the two corners also cover cells beside the area: for B2:C3 they include D2
    // and A3. Hence the test of each cell.
    const auto end = formulas.upper_bound(Key(sheet, area.bottom, area.right));
    for (auto it = formulas.lower_bound(Key(sheet, area.top, area.left)); it != end; ++it)
        if (area.Contains(RowOf(it->first), ColumnOf(it->first)))
            out->push_back(it->first);
}

void FormulaDependencies::AllFormulas(std::vector<CellKey>* out) const
{
    for (const auto& formulas : m_formulas)
        for (const auto& entry : formulas)
            out->push_back(entry.first);
}

// A formula can come out more than once, as when it reads both A1 and A1:B2. Callers must allow
// for repeats.
void FormulaDependencies::ReadersOf(CellKey cell, std::vector<CellKey>* out) const
{
    CellReadersOf(cell, out);
    AreaReadersOf(SheetOf(cell), CellRange::Of({RowOf(cell), ColumnOf(cell)}), out);
}

void FormulaDependencies::CellReadersOf(CellKey cell, std::vector<CellKey>* out) const
{
    if (const auto it = m_cellReaders.find(cell); it != m_cellReaders.end())
        AliveOf(it->second, out);
}

void FormulaDependencies::AliveOf(const std::vector<int>& records, std::vector<CellKey>* out) const
{
    // The cell is taken from the record, not from the list, so it is right after FollowShift too.
    for (const int record : records)
        if (m_records[size_t(record)].alive)
            out->push_back(m_records[size_t(record)].cell);
}

void FormulaDependencies::ReadersOf(int sheet, const CellRange& area, std::vector<CellKey>* out) const
{
    // Cell by cell, a formula reading an area is reported once for each cell it shares with this
    // one. Larger areas are compared as a whole, at the cost of a pass over all single cells read.
    if (area.Count() <= kCellByCell) {
        for (int r = area.top; r <= area.bottom; ++r)
            for (int c = area.left; c <= area.right; ++c)
                ReadersOf(Key(sheet, r, c), out);
        return;
    }
    CellReadersIn(sheet, area, out);
    AreaReadersOf(sheet, area, out);
}

void FormulaDependencies::CellReadersIn(int sheet, const CellRange& area, std::vector<CellKey>* out) const
{
    for (const auto& [cell, records] : m_cellReaders)
        if (SheetOf(cell) == sheet && area.Contains(RowOf(cell), ColumnOf(cell)))
            AliveOf(records, out);
}

void FormulaDependencies::AreaReadersOf(int sheet, const CellRange& area, std::vector<CellKey>* out) const
{
    // An area stands in only one of the three structures, so all of them are searched.
    CollectAreas(m_rowBlocks, sheet, area.top >> kRowShift, area.bottom >> kRowShift, area, out);
    CollectAreas(m_columnBlocks, sheet, area.left >> kColumnShift, area.right >> kColumnShift, area, out);
    for (const int a : m_wideAreas) {
        const Area& w = m_areas[size_t(a)];
        if (w.sheet == sheet && w.rect.Intersects(area) && m_records[size_t(w.record)].alive)
            out->push_back(m_records[size_t(w.record)].cell);
    }
}

void FormulaDependencies::CollectAreas(const Buckets& buckets, int sheet, int firstBlock, int lastBlock,
                                       const CellRange& area, std::vector<CellKey>* out) const
{
    const auto take = [&](const std::vector<int>& areas) {
        for (const int a : areas) {
            const Area& candidate = m_areas[size_t(a)];
            // Sharing a block is not yet an overlap: row 70 and rows 100 to 120 are both in row
            // block 1. An area that spans several of the blocks searched is taken once for each.
            if (candidate.rect.Intersects(area) && m_records[size_t(candidate.record)].alive)
                out->push_back(m_records[size_t(candidate.record)].cell);
        }
    };
    // Either the blocks asked for are looked up or all buckets are walked, whichever are fewer; a
    // query over whole columns would otherwise try thousands of empty blocks.
    if (qint64(lastBlock) - firstBlock < qint64(buckets.size())) {
        for (int b = firstBlock; b <= lastBlock; ++b)
            if (const auto it = buckets.find(BlockKey(sheet, b)); it != buckets.end())
                take(it->second);
        return;
    }
    for (const auto& [key, areas] : buckets) {
        const int block = int(key & 0xFFFFFFFF);
        if (int(key >> 32) == sheet && block >= firstBlock && block <= lastBlock)
            take(areas);
    }
}

void FormulaDependencies::MarkStale(const std::vector<CellKey>& cells)
{
    if (AllStale())
        return;
    // The stale flag keeps a record from being listed twice. Cells that hold no indexed formula
    // are passed over.
    for (const CellKey k : cells) {
        const size_t sheet = size_t(SheetOf(k));
        if (sheet >= m_formulas.size())
            continue;
        const auto it = m_formulas[sheet].find(k);
        if (it == m_formulas[sheet].end() || m_records[size_t(it->second)].stale)
            continue;
        m_records[size_t(it->second)].stale = true;
        m_stale.push_back(it->second);
    }
}

void FormulaDependencies::MarkReadersStale(int sheet, const CellRange& area)
{
    if (AllStale())
        return;
    std::vector<CellKey> readers;
    // Each cell of the area looked up, or each cell read looked at,
    // whichever are fewer.
    if (area.Count() <= qint64(m_cellReaders.size())) {
        for (int r = area.top; r <= area.bottom; ++r)
            for (int c = area.left; c <= area.right; ++c)
                CellReadersOf(Key(sheet, r, c), &readers);
    } else {
        CellReadersIn(sheet, area, &readers);
    }
    AreaReadersOf(sheet, area, &readers);
    MarkStale(readers);
}

// Returns false and gives no cells when everything counts as stale; the caller must then compute
// all formulas. The marks and the circle note are cleared either way, so a circle noted afterwards
// belongs to the calculation that follows.
bool FormulaDependencies::TakeStale(std::vector<CellKey>* out)
{
    const bool marked = !AllStale();
    for (const int r : m_stale) {
        Record& record = m_records[size_t(r)];
        if (marked && record.alive)
            out->push_back(record.cell);
        record.stale = false;
    }
    m_stale.clear();
    m_allStale = false;
    m_circle = false;
    return marked;
}

bool FormulaDependencies::Worn() const
{
    // Both must hold: 5000 dead among 9000 records is worn, 5000 among 12000 is not, since the
    // living still outnumber them.
    return m_dead > kDeadTolerated && m_dead > m_records.size() - m_dead;
}

void FormulaDependencies::Compact()
{
    // Maps old record numbers to new, with -1 for the dead: alive, dead, alive becomes 0, -1, 1.
    // Everything that holds record numbers has to be translated below, or it would point at other
    // formulas.
    std::vector<int> renumbered(m_records.size(), -1);
    std::vector<Record> live;
    live.reserve(m_records.size() - m_dead);
    for (size_t r = 0; r < m_records.size(); ++r)
        if (m_records[r].alive) {
            renumbered[r] = int(live.size());
            live.push_back(m_records[r]);
        }
    m_records = std::move(live);
    m_dead = 0;
    std::vector<int> stale;
    for (const int r : m_stale)
        if (renumbered[size_t(r)] >= 0)
            stale.push_back(renumbered[size_t(r)]);
    m_stale = std::move(stale);
    // No -1 can turn up here, since a record that dies is taken out of these maps at once.
    for (auto& formulas : m_formulas)
        for (auto& entry : formulas)
            entry.second = renumbered[size_t(entry.second)];
    for (auto it = m_cellReaders.begin(); it != m_cellReaders.end();) {
        std::vector<int> records;
        for (const int r : it->second)
            if (renumbered[size_t(r)] >= 0)
                records.push_back(renumbered[size_t(r)]);
        it->second = std::move(records);
        // Cells no longer read by any formula go too, which shortens the passes over
        // m_cellReaders.
        it = it->second.empty() ? m_cellReaders.erase(it) : std::next(it);
    }
    std::vector<Area> areas;
    for (const Area& a : m_areas)
        if (renumbered[size_t(a.record)] >= 0)
            areas.push_back({a.sheet, a.rect, renumbered[size_t(a.record)]});
    m_areas = std::move(areas);
    // The blocks hold positions in m_areas, which have just changed, so they are built again from
    // nothing.
    m_rowBlocks.clear();
    m_columnBlocks.clear();
    m_wideAreas.clear();
    for (int a = 0; a < int(m_areas.size()); ++a)
        IndexArea(a);
}

} // namespace wb
