#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/workbook/Address.h"
#include "platform/workbook/Hooks.h"

namespace wb {

// Up to this many cells an area is looked at cell by cell.
constexpr qint64 kCellByCell = 4096;

class Formula;
class Workbook;
class Worksheet;

// Which formula cells of a workbook read which cells: single cells by a
// hash of their position, areas by blocks of the rows (or, for tall areas,
// the columns) they span. Formulas are added and dropped one cell at a
// time, so that a change costs in proportion to what it touches. Sheets are
// known by name, letter case ignored, as formulas name them, so a formula
// may read a sheet that does not exist. A cell is one key of sheet, row and
// column.
class FormulaDependencies : public FormulaBookData {
public:
    using CellKey = quint64;
    using Parse = std::function<const Formula*(const QString&)>;

    // Reads every formula of the workbook; `parse` gives a stored A1
    // formula's parsed form, null when it does not parse.
    FormulaDependencies(Workbook& book, const Parse& parse);

    static CellKey Key(int sheet, int row, int column);
    static int SheetOf(CellKey k) { return int(k >> 36); }
    static int RowOf(CellKey k) { return int((k >> 15) & 0x1FFFFF); }
    static int ColumnOf(CellKey k) { return int(k & 0x7FFF); }

    // The id of a sheet name, given one when new; -1 from FindSheet for a
    // name never seen.
    int SheetId(const QString& name);
    int SheetId(const Worksheet& sheet);
    int FindSheet(const QString& name) const;
    // The worksheet of an id; null for a name no sheet has.
    Worksheet* SheetById(int id) const { return id >= 0 && size_t(id) < m_sheets.size() ? m_sheets[id] : nullptr; }

    // A formula cell and what it reads (nothing when it does not parse);
    // a formula the cell had before must have been dropped.
    void Add(const Worksheet& sheet, int row, int column, const Formula* formula);
    void Drop(const Worksheet& sheet, int row, int column);

    // The formula cells inside an area of a sheet, in row order, or all.
    void FormulasIn(int sheet, const CellRange& area, std::vector<CellKey>* out) const;
    void AllFormulas(std::vector<CellKey>* out) const;
    // The formula cells that read a cell, or any cell of an area. A
    // formula may come more than once.
    void ReadersOf(CellKey cell, std::vector<CellKey>* out) const;
    void ReadersOf(int sheet, const CellRange& area, std::vector<CellKey>* out) const;

    // Cells have moved on a sheet: its formula cells move with them, and
    // those deleted are dropped. What formulas read is left as it is.
    void FollowShift(const CellShift& shift);

    // Formulas whose results may no longer be what they would compute:
    // those marked since the last calculation, or all of them before the
    // first one and after a circle of formulas was broken open. A mark
    // follows its formula when cells move; a formula dropped loses it.
    void MarkStale(const std::vector<CellKey>& cells);
    void MarkReadersStale(int sheet, const CellRange& area);
    bool AllStale() const { return m_allStale || m_circle; }
    void MetCircle() { m_circle = true; }
    bool TakeCircle() { return std::exchange(m_circle, false); }
    // The marked formula cells, when only they are stale; false when all
    // are. Either way nothing is stale afterwards.
    bool TakeStale(std::vector<CellKey>* out);

    // Dropped formulas leave entries behind; past this many they are
    // cleared out.
    bool Worn() const;
    void Compact();

private:
    struct Record {
        CellKey cell;
        bool alive;
        bool stale = false;
    };
    struct Area {
        int sheet;
        CellRange rect;
        int record;
    };
    using Buckets = std::unordered_map<quint64, std::vector<int>>; // (sheet, block) -> areas

    void AddArea(int sheet, const CellRange& rect, int record);
    void IndexArea(int area);
    // The readers of one cell alone (not through an area), of an area's
    // single cells, and of the areas that cross it.
    void CellReadersOf(CellKey cell, std::vector<CellKey>* out) const;
    void CellReadersIn(int sheet, const CellRange& area, std::vector<CellKey>* out) const;
    void AreaReadersOf(int sheet, const CellRange& area, std::vector<CellKey>* out) const;
    // The cells of the live records among them.
    void AliveOf(const std::vector<int>& records, std::vector<CellKey>* out) const;
    void CollectAreas(const Buckets& buckets, int sheet, int firstBlock, int lastBlock, const CellRange& area,
                      std::vector<CellKey>* out) const;

    std::vector<Worksheet*> m_sheets; // by id
    QHash<QString, int> m_ids;        // case-folded name -> id
    std::unordered_map<const Worksheet*, int> m_hostIds;
    std::vector<Record> m_records;
    std::vector<std::map<quint64, int>> m_formulas;              // by sheet id: position -> live record
    std::unordered_map<CellKey, std::vector<int>> m_cellReaders; // cell -> records
    std::vector<Area> m_areas;
    Buckets m_rowBlocks;
    Buckets m_columnBlocks;
    std::vector<int> m_wideAreas; // tall and wide: looked at on every change
    size_t m_dead = 0;
    std::vector<int> m_stale; // marked records
    bool m_allStale = true;
    bool m_circle = false;
};

} // namespace wb
