#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/workbook/Address.h"
#include "platform/workbook/AreaList.h"
#include "platform/workbook/ColumnMap.h"
#include "platform/workbook/Geometry.h"
#include "platform/workbook/Hooks.h"
#include "platform/workbook/LineMap.h"
#include "platform/workbook/PageSetup.h"
#include "platform/workbook/Styles.h"
#include "platform/workbook/Value.h"
#include "platform/workbook/WindowView.h"

namespace wb {

class Range;
class Workbook;
class Application;

// Characters of one cell's text that have a font of their own.
struct TextRun {
    int start = 1; // 1-based
    int length = 0;
    Font font;
    bool operator==(const TextRun&) const = default;
};

// A link anchored on a cell. Links within the workbook have an empty
// address and a sub-address such as 'name'!A1.
struct Hyperlink {
    CellRange anchor;
    QString address;
    QString subAddress;
    QString screenTip;
    QString textToDisplay;
    bool operator==(const Hyperlink&) const = default;
};

inline const CellRange& AreaOf(const Hyperlink& link)
{
    return link.anchor;
}

// A picture embedded in the sheet. It is anchored to the cell under its
// top-left corner and moves with that cell; its size stays.
struct Picture {
    QString name;
    QByteArray data;    // the picture file's bytes
    QString sourceFile; // the file it was added from
    CellRef anchor;
    double offsetLeft = 0; // points from the anchor cell's corner
    double offsetTop = 0;
    double width = 0;
    double height = 0;
};

// A row's or column's own settings: its size and its format.
struct LineInfo {
    std::optional<double> size;
    std::optional<quint32> style;
};

// One stored cell as the file and formula modules see it.
struct CellSnapshot {
    CellRef at;
    Value value;
    QString formula;
    quint32 style = 0;
    QList<TextRun> runs;
};

// A horizontal page break: the first row of the page it starts.
struct PageBreak {
    int row = 0;
    bool manual = false;
};

class Worksheet : public std::enable_shared_from_this<Worksheet> {
public:
    explicit Worksheet(Workbook* parent, const QString& name);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    Workbook* Parent() const { return m_parent; }
    Application* App() const;
    bool IsDeleted() const { return m_parent == nullptr; }
    QString Name() const { return m_name; }
    // Renames by the sheet-name rules; raises wb::Error and keeps the old
    // name when the new one breaks them.
    void SetName(const QString& name);
    int Index() const; // 1-based position in the workbook
    void Activate();
    void Delete();
    void Move(Worksheet* before, Worksheet* after);

    // Cells and ranges.
    Range Cells(int row, int column);
    Range AllCells();
    Range RangeAt(const QString& address);
    Range RangeBetween(const Range& from, const Range& to);
    Range Rows(int row);
    Range Rows(const QString& rows); // "3:5", "3"
    Range Columns(int column);
    Range Columns(const QString& columns); // "A:A", "F:O", "J"
    // The block of used cells; A1 alone on an empty sheet.
    Range UsedRange();
    CellRange UsedArea() const;

    // Rows and columns.
    double RowHeight(int row) const;
    void SetRowHeight(int row, double points);
    double ColumnWidth(int column) const; // characters
    void SetColumnWidth(int column, double characters);
    double StandardWidth() const { return m_standardWidth; }
    void SetStandardWidth(double characters);
    double StandardHeight() const { return m_standardHeight; }
    // Positions in points of a row's top and a column's left edge.
    double RowTop(int row) const;
    double ColumnLeft(int column) const;
    double ColumnWidthPoints(int column) const;

    // Merged areas, in the order they were made.
    QList<CellRange> Merges() const { return m_merges.All(); }
    CellRange MergeAreaOf(int row, int column) const;

    // Links and pictures.
    QList<Hyperlink> Hyperlinks() const { return m_links.All(); }
    Hyperlink AddHyperlink(const Range& anchor, const QString& address, const QString& subAddress,
                           const QString& screenTip, const QString& textToDisplay);
    QList<Picture> Pictures() const { return m_pictures; }
    // Embeds the picture file at a position and size in points; raises
    // wb::Error when the file cannot be read or is no PNG, JPEG, GIF or BMP
    // picture.
    Picture AddPicture(const QString& file, double left, double top, double width, double height);
    void RenamePicture(const QString& oldName, const QString& newName);
    void DeletePicture(const QString& name);
    double PictureLeft(const Picture& p) const;
    double PictureTop(const Picture& p) const;

    // Print set-up, page breaks and the view.
    PageSetup& GetPageSetup();
    const PageSetup& GetPageSetup() const { return m_pageSetup; }
    // Manual and automatic horizontal breaks in order, as the page set-up
    // and row heights lay the pages out.
    QList<PageBreak> HPageBreaks() const;
    void AddHPageBreak(int row);
    // Moves the index-th break (1-based) to start at `row`; it becomes manual.
    void SetHPageBreakLocation(int index, int row);
    // Drags the index-th break off the page; an automatic break stays.
    void DragOffHPageBreak(int index);
    void ResetAllPageBreaks();
    std::set<int> ManualRowBreaks() const { return m_rowBreaks; }
    WindowView& View();
    const WindowView& View() const { return m_view; }

    // For the file and formula modules: the stored cells in row order,
    // the settings of rows and columns, and direct loading.
    void ForEachCell(const std::function<void(const CellSnapshot&)>& fn) const;
    // The cells holding a formula, in row order, with its A1 text.
    void ForEachFormula(const std::function<void(CellRef, const QString&)>& fn) const;
    // The same inside an area, walking its stored cells only.
    void ForEachFormula(const CellRange& area, const std::function<void(CellRef, const QString&)>& fn) const;
    // The stored cells inside an area, in row order.
    void ForEachCellIn(const CellRange& area, const std::function<void(const CellSnapshot&)>& fn) const;
    std::optional<CellSnapshot> CellAt(int row, int column) const;
    // A cell's value (a formula's last result); empty for a cell not stored.
    Value CachedValue(int row, int column) const;
    QMap<int, LineInfo> RowInfos() const;
    QMap<int, LineInfo> ColumnInfos() const;
    // The format of every position whose cell, row and column have none.
    quint32 DefaultStyle() const { return m_defaultStyle; }
    void LoadDefaultStyle(quint32 style) { m_defaultStyle = style; }
    void LoadStandardHeight(double points) { m_standardHeight = points; }
    void LoadCell(CellSnapshot cell);
    void LoadRowInfo(int row, const LineInfo& info);
    void LoadColumnInfo(int column, const LineInfo& info);
    void LoadMerge(const CellRange& area);
    void LoadHyperlink(const Hyperlink& link);
    void LoadPicture(const Picture& picture);
    void SetFormulaText(int row, int column, const QString& formula);
    void SetCachedValue(int row, int column, const Value& value);

private:
    friend class Range;
    friend class Workbook;
    friend class FontRef;
    friend class BorderRef;
    friend class BordersRef;

    struct Cell {
        Value value;
        QString formula;
        quint32 style = 0;
        QList<TextRun> runs;
    };
    // A row's stored cells by column.
    using CellRow = ColumnMap<Cell>;

    // Calls fn(at, cell) for each stored cell inside the area, in row order;
    // a fn that returns bool stops the walk by returning false.
    template <class Fn>
    void ForEachStoredIn(const CellRange& a, Fn&& fn)
    {
        WalkStored(*this, a, fn);
    }
    template <class Fn>
    void ForEachStoredIn(const CellRange& a, Fn&& fn) const
    {
        WalkStored(*this, a, fn);
    }
    // The same in the order a search takes: from the cell after `after` to
    // the area's end, then from its start up to and including `after`.
    template <class Fn>
    void ForEachStoredAfter(const CellRange& a, CellRef after, Fn&& fn) const
    {
        const CellRef split{after.row, after.column + 1};
        if (WalkStored(*this, a, fn, split, CellRef{a.bottom, a.right + 1}))
            WalkStored(*this, a, fn, CellRef{a.top, a.left}, split);
    }
    // Clears the stored cells inside the area; the caller touches it.
    void ClearStoredCells(const CellRange& a, bool contents, bool formats);

    StyleTable& Styles() const;
    const Cell* Find(int row, int column) const;
    Cell* Find(int row, int column);
    Cell& Materialize(int row, int column);
    void Erase(int row, int column);
    // Drops a cell that holds nothing and looks as its row or column would.
    void Tidy(int row, int column);
    // Gives cells of one row their styles (column, style) as Materialize, a
    // style set and Tidy would, the row looked up once.
    void SetCellStyles(int row, const std::vector<std::pair<int, quint32>>& styles);
    quint32 FallbackStyle(int row, int column) const;
    // The same with the row's own format looked up already (null: none).
    quint32 FallbackStyle(const quint32* rowStyle, int column) const;
    quint32 StyleAt(int row, int column) const;
    const CellFormat& FormatAt(int row, int column) const;
    void ApplyFormat(const CellRange& r, const std::function<void(CellFormat&)>& edit);
    // Gives each position of r the format edit(its format) through its own
    // cell, dropping the cells left with nothing to show of their own.
    template <class Edit>
    void FormatCells(const CellRange& r, Edit& edit);
    // Before the formats of the whole lines of w change for the area r
    // inside it, makes the positions of w outside r keep what they show.
    void PinLinesLeftOut(const CellRange& w, const CellRange& r);
    // Drops the formats of lines and empty cells inside w that show no more
    // than what they would without them.
    void DropPlainFormats(const CellRange& w);
    // Writes what a user would type (or a value) into one cell.
    void WriteValue(int row, int column, const Value& v);
    void WriteFormula(int row, int column, const QString& formula, bool r1c1 = false);
    void ClearCell(int row, int column, bool contents, bool formats);
    bool IsHiddenByMerge(int row, int column) const;
    void Touch(const CellRange& changed, bool contentChanged);
    void Shift(CellShift::Kind kind, const CellRange& band);
    void Detach() { m_parent = nullptr; }
    CellRef CellAtPoint(double left, double top, double* offsetLeft, double* offsetTop) const;
    QString UniquePictureName() const;

    Workbook* m_parent;
    QString m_name;
    // Stored cells by row, so that inserting rows moves rows and not each
    // of their cells, and only the rows up to where rows were last inserted.
    LineMap<CellRow> m_cells;
    LineMap<LineInfo> m_rows;
    std::map<int, LineInfo> m_columns;
    quint32 m_defaultStyle = 0;
    double m_standardWidth = Geometry::kStandardColumnWidth;
    double m_standardHeight = Geometry::kDefaultRowHeight;
    AreaList<CellRange> m_merges;
    AreaList<Hyperlink> m_links;
    QList<Picture> m_pictures;
    std::set<int> m_rowBreaks;
    PageSetup m_pageSetup;
    WindowView m_view;
    int m_pictureCounter = 0;

    // Walks the stored cells of the area from `from` up to, not including,
    // `to` in row order; false when fn stopped the walk.
    template <class Self, class Fn>
    static bool WalkStored(Self& self, const CellRange& a, Fn& fn, CellRef from, CellRef to)
    {
        const int lastRow = std::min(a.bottom, to.row);
        for (auto row = self.m_cells.lower_bound(std::max(a.top, from.row));
             row != self.m_cells.end() && row->first <= lastRow; ++row) {
            const int left = row->first == from.row ? std::max(a.left, from.column) : a.left;
            const int end = row->first == to.row ? std::min(a.right + 1, to.column) : a.right + 1;
            if (left >= end)
                continue;
            auto& cells = row->second;
            const auto stop = cells.lower_bound(end);
            for (auto it = cells.lower_bound(left); it != stop; ++it) {
                const CellRef at{row->first, it->first};
                if constexpr (std::is_same_v<decltype(fn(at, it->second)), bool>) {
                    if (!fn(at, it->second))
                        return false;
                } else {
                    fn(at, it->second);
                }
            }
        }
        return true;
    }
    template <class Self, class Fn>
    static void WalkStored(Self& self, const CellRange& a, Fn& fn)
    {
        WalkStored(self, a, fn, CellRef{a.top, a.left}, CellRef{a.bottom, a.right + 1});
    }
};

using WorksheetPtr = std::shared_ptr<Worksheet>;

} // namespace wb
