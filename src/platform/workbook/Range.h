#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/workbook/Address.h"
#include "platform/workbook/Value.h"
#include "platform/workbook/Worksheet.h"

namespace wb {

class FontRef;
class BorderRef;
class BordersRef;

// Options of Find; those left unset keep what the application holds from
// the last search (look-in values and look-at part at start). Letter case
// is ignored; "*" and "?" are wildcards, "~" quotes them.
struct FindOptions {
    std::optional<CellRef> after{}; // absolute cell; default: the range's first cell
    std::optional<int> lookIn{};    // xlValues, xlFormulas
    std::optional<int> lookAt{};    // xlPart, xlWhole
};

// A block of cells of one worksheet, as the program holds a range object.
// Properties of several cells give no value (std::nullopt) when the cells
// differ. Every member raises wb::Error when it fails, also when the sheet
// has been deleted.
class Range {
public:
    Range() = default;
    Range(WorksheetPtr sheet, const CellRange& area);

    bool IsNothing() const { return !m_sheet; }
    WorksheetPtr Sheet() const { return m_sheet; }
    CellRange Area() const { return m_area; }
    int Row() const;    // 1 for row 1
    int Column() const; // 1 for column A
    int RowsCount() const { return m_area.Rows(); }
    int ColumnsCount() const { return m_area.Columns(); }
    qint64 Count() const { return m_area.Count(); }
    QString Address(bool absolute = true) const;
    bool operator==(const Range& o) const { return m_sheet == o.m_sheet && m_area == o.m_area; }

    // Navigation, all relative to this range's top-left cell.
    Range Cells(int row, int column) const;
    Range RangeAt(const QString& address) const; // "A1:A2" of column B is B1:B2
    Range Offset(int rows, int columns) const;
    Range Resize(int rows, int columns) const;
    Range Rows(int index) const;
    Range Columns(int index) const;
    Range EntireRow() const;
    Range EntireColumn() const;
    Range MergeArea() const;

    // Content.
    wb::Value Value() const;  // the top-left cell; dates as dates
    wb::Value Value2() const; // the top-left cell; dates as numbers
    // The values in one block; more than kMaxValueCells cells raise that
    // the range is too large.
    ValueArray Values() const;
    ValueArray Values2() const;
    static constexpr qint64 kMaxValueCells = 10'000'000;
    // Writes into every cell (one value) or cell by cell (a block; a single
    // row is given to each row of the range; cells beyond it get #N/A).
    // Texts are converted as typed input. Cells hidden by a merge keep
    // nothing: a merged area takes the value into its top-left cell.
    void SetValue(const wb::Value& v);
    void SetValues(const ValueArray& values);
    std::optional<QString> Text() const;
    QString Formula() const;
    void SetFormula(const QString& formula);
    QString FormulaR1C1() const;
    void SetFormulaR1C1(const QString& formula);
    std::optional<bool> HasFormula() const;

    // Formats.
    std::optional<QString> NumberFormat() const;
    void SetNumberFormat(const QString& format);
    std::optional<int> HorizontalAlignment() const;
    void SetHorizontalAlignment(int alignment);
    std::optional<int> VerticalAlignment() const;
    void SetVerticalAlignment(int alignment);
    std::optional<int> Orientation() const;
    void SetOrientation(int degrees); // -90..90, or xlHorizontal/xlUpward/xlDownward
    std::optional<bool> WrapText() const;
    void SetWrapText(bool on);
    std::optional<bool> ShrinkToFit() const;
    void SetShrinkToFit(bool on);
    std::optional<int> IndentLevel() const;
    void SetIndentLevel(int level); // 0..250
    // Both in one pass over the formats; nothing changes when either is refused.
    void SetHorizontalAlignmentAndIndentLevel(int alignment, int level);
    std::optional<bool> AddIndent() const;
    void SetAddIndent(bool on);
    std::optional<int> InteriorColor() const;
    void SetInteriorColor(int rgb);
    std::optional<int> InteriorColorIndex() const;
    void SetInteriorColorIndex(int index); // 1..56 or xlColorIndexNone
    FontRef Font() const;
    // The font of characters of the top-left cell, from 1-based start.
    FontRef CharactersFont(int start, int length) const;
    BorderRef Borders(int index) const;
    BordersRef Borders() const;

    // Merging.
    void Merge();
    void UnMerge();
    std::optional<bool> MergeCells() const;
    void SetMergeCells(bool on);

    // Sizes and positions (points; column widths in characters).
    std::optional<double> RowHeight() const;
    void SetRowHeight(double points);
    std::optional<double> ColumnWidth() const;
    void SetColumnWidth(double characters);
    void AutoFit(); // rows of a row range, columns otherwise
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

    // Editing.
    void Clear();
    void ClearContents();
    void ClearFormats();
    void Insert(int shift = 0); // xlShiftDown, xlShiftToRight; 0: by shape
    void Delete(int shift = 0); // xlShiftUp, xlShiftToLeft; 0: by shape
    void Copy(const Range& destination) const;
    void Copy() const; // to the application's clipboard
    void Cut(const Range& destination) const;
    void PasteSpecial(int paste = xlPasteAll) const;

    // Search within this range: the first matching cell after `after`, in
    // row order, wrapping around; nothing when no cell matches.
    Range Find(const QString& what, const FindOptions& options = {}) const;
    Range FindNext(const Range& after) const;
    // For each text, every cell that Find and then FindNext until they come
    // back to the first would give, in that order; one walk over the cells.
    // The application keeps the search of the last text.
    QList<QList<Range>> FindAll(const QStringList& whats, const FindOptions& options = {}) const;

    // Links.
    Hyperlink AddHyperlink(const QString& address, const QString& subAddress, const QString& screenTip = {},
                           const QString& textToDisplay = {}) const;
    QList<Hyperlink> Hyperlinks() const;
    void DeleteHyperlinks() const;

    void Select() const;
    void Activate() const;

private:
    friend class FontRef;
    friend class BorderRef;
    friend class BordersRef;
    // Past this many cells a block is read, cleared or copied through its
    // stored cells and line formats rather than cell by cell.
    static constexpr qint64 kCellByCell = 65536;
    Worksheet& Sheet_(const char* member) const;
    CellRange FormatArea() const; // widened to whole merged areas
    // The distinct formats shown in a block.
    std::vector<quint32> StylesIn(const CellRange& a) const;
    template <typename T, typename Get>
    std::optional<T> Common(Get get) const;
    void CopyTo(const Range& destination, bool formatsOnly, bool cut) const;
    wb::Value ReadValue(bool dateAsDate) const;
    ValueArray ReadValues(bool datesAsDates) const;
    CellRef StartSearch(const QString& what, const FindOptions& options) const;
    template <class Hit>
    void SearchCells(CellRef after, Hit&& hit) const;
    void ShiftCells(bool insert, int shift);

    WorksheetPtr m_sheet;
    CellRange m_area;
};

// The font of a range, or of characters inside one cell.
class FontRef {
public:
    std::optional<QString> Name() const;
    void SetName(const QString& name);
    std::optional<double> Size() const;
    void SetSize(double points);
    std::optional<bool> Bold() const;
    void SetBold(bool on);
    std::optional<bool> Italic() const;
    void SetItalic(bool on);
    std::optional<int> Underline() const;
    void SetUnderline(int style); // xlUnderlineStyleNone, xlUnderlineStyleSingle
    std::optional<bool> Strikethrough() const;
    void SetStrikethrough(bool on);
    std::optional<bool> Subscript() const;
    void SetSubscript(bool on);
    std::optional<bool> Superscript() const;
    void SetSuperscript(bool on);
    std::optional<int> Color() const; // RGB; automatic shows black
    void SetColor(int rgb);
    std::optional<int> ColorIndex() const; // xlColorIndexAutomatic when automatic
    void SetColorIndex(int index);         // 1..56 or xlColorIndexAutomatic
    std::optional<int> ThemeColor() const;
    void SetThemeColor(int theme); // xlThemeColorDark1 ...
    std::optional<double> TintAndShade() const;
    void SetTintAndShade(double tint); // -1..1

private:
    friend class Range;
    FontRef(Range r, int start, int length) : m_range(std::move(r)), m_start(start), m_length(length) {}
    template <typename T, typename Get>
    std::optional<T> Read(Get get) const;
    void Write(const char* member, const std::function<void(wb::Font&)>& edit);
    Range m_range;
    int m_start = 0; // 0: the whole range
    int m_length = 0;
};

// One edge or the inside lines of a range.
class BorderRef {
public:
    std::optional<int> LineStyle() const;
    void SetLineStyle(int style);
    std::optional<int> Weight() const;
    void SetWeight(int weight);
    std::optional<int> Color() const;
    void SetColor(int rgb);
    std::optional<int> ColorIndex() const;
    void SetColorIndex(int index);
    // Both in one pass over the cells.
    void SetLineStyleAndWeight(int style, int weight);

private:
    friend class Range;
    friend class BordersRef;
    BorderRef(Range r, int index) : m_range(std::move(r)), m_index(index) {}
    // The cells and sides that make up this edge.
    struct Strip {
        CellRange cells;
        Side side;
    };
    QList<Strip> Strips() const;
    wb::Border Read(int row, int column, Side side) const;
    std::optional<wb::Border> Common() const;
    void Write(const char* member, const std::function<void(wb::Border&)>& edit);
    void EditFacingLines(const Strip& strip, const std::function<void(wb::Border&)>& edit);
    Range m_range;
    int m_index;
};

// All edges and inside lines of a range at once.
class BordersRef {
public:
    std::optional<int> LineStyle() const;
    void SetLineStyle(int style);
    std::optional<int> Weight() const;
    void SetWeight(int weight);
    std::optional<int> Color() const;
    void SetColor(int rgb);
    std::optional<int> ColorIndex() const;
    void SetColorIndex(int index);
    // Both in one pass over the cells, as a frame is drawn.
    void SetLineStyleAndWeight(int style, int weight);

private:
    friend class Range;
    explicit BordersRef(Range r) : m_range(std::move(r)) {}
    QList<BorderRef> Parts() const;
    template <typename Get>
    std::optional<int> Read(Get get) const;
    Range m_range;
};

} // namespace wb
