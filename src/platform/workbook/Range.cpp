/*
 * Reads and changes a rectangular block of one worksheet: its values, formulas, merges, line
 * sizes, links and selection. A range holds just the sheet pointer and the coordinates, so the
 * cell data stays in the sheet and two ranges over the same cells see each other's changes. Public
 * members here reach the sheet through Sheet_, which can raise before anything is read or written.
 * Navigation makes new ranges on the same sheet, while writers change the sheet's cells, merges or
 * line sizes and then report the area through Touch.
 */
#include "platform/workbook/Range.h"

#include <QHash>
#include <set>
#include <utility>

#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Geometry.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/Workbook.h"

namespace wb {

namespace {

[[noreturn]] void Invalid()
{
    Raise(ErrApplication, QStringLiteral("Диапазон ячеек пуст или выходит за пределы листа"));
}

// Returns the block unchanged when it lies within the sheet and is not inverted, and raises
// otherwise. Coordinates are 1-based and both ends are inclusive.
CellRange Checked(const CellRange& r)
{
    if (r.top < 1 || r.left < 1 || r.bottom > MaxRows || r.right > MaxColumns || r.top > r.bottom || r.left > r.right)
        Invalid();
    return r;
}

} // namespace

Range::Range(WorksheetPtr sheet, const CellRange& area) : m_sheet(std::move(sheet)), m_area(area) {}

// The gate to the sheet. The failure injector is asked first, so an injected failure comes before
// the error for a missing or deleted sheet.
Worksheet& Range::Sheet_(const char* member) const
{
    FailureInjector::Check(QLatin1StringView("Range"), member);
    if (!m_sheet || m_sheet->IsDeleted())
        Raise(ErrObjectRequired, QStringLiteral("Лист удален или его книга закрыта"));
    return *m_sheet;
}

int Range::Row() const
{
    Sheet_("Row");
    return m_area.top;
}

int Range::Column() const
{
    Sheet_("Column");
    return m_area.left;
}

QString Range::Address(bool absolute) const
{
    Sheet_("Address");
    return AddressText(m_area, absolute);
}

// ---- navigation --------------------------------------------------------------

Range Range::Cells(int row, int column) const
{
    Sheet_("Cells");
    // Indexes start at 1 and may leave the block, since only the sheet's limits are checked: from
    // B2:C3, Cells(1, 1) is B2, Cells(3, 1) is B4 and Cells(0, 1) is B1.
    const int r = m_area.top + row - 1, c = m_area.left + column - 1;
    return Range(m_sheet, Checked({r, c, r, c}));
}

Range Range::RangeAt(const QString& address) const
{
    Sheet_("Range");
    CellRange a;
    if (!ParseAddress(address, &a))
        Raise(ErrApplication, QStringLiteral("Недопустимый адрес диапазона: «%1»").arg(address));
    // Whole columns already span all rows, so shifting them down would push them off the sheet;
    // whole rows likewise are not shifted sideways. From B5, "A:A" gives B:B, while "A1:A2" gives
    // B5:B6.
    const int dr = a.IsEntireColumns() ? 0 : m_area.top - 1;
    const int dc = a.IsEntireRows() ? 0 : m_area.left - 1;
    return Range(m_sheet, Checked({a.top + dr, a.left + dc, a.bottom + dr, a.right + dc}));
}

Range Range::Offset(int rows, int columns) const
{
    Sheet_("Offset");
    return Range(m_sheet,
                 Checked({m_area.top + rows, m_area.left + columns, m_area.bottom + rows, m_area.right + columns}));
}

Range Range::Resize(int rows, int columns) const
{
    Sheet_("Resize");
    if (rows < 1 || columns < 1)
        Invalid();
    // The top-left cell stays and the size counts it in: B2 resized to 3 rows and 2 columns is
    // B2:C4.
    return Range(m_sheet, Checked({m_area.top, m_area.left, m_area.top + rows - 1, m_area.left + columns - 1}));
}

Range Range::Rows(int index) const
{
    Sheet_("Rows");
    const int r = m_area.top + index - 1;
    return Range(m_sheet, Checked({r, m_area.left, r, m_area.right}));
}

Range Range::Columns(int index) const
{
    Sheet_("Columns");
    const int c = m_area.left + index - 1;
    return Range(m_sheet, Checked({m_area.top, c, m_area.bottom, c}));
}

Range Range::EntireRow() const
{
    Sheet_("EntireRow");
    return Range(m_sheet, {m_area.top, 1, m_area.bottom, MaxColumns});
}

Range Range::EntireColumn() const
{
    Sheet_("EntireColumn");
    return Range(m_sheet, {1, m_area.left, MaxRows, m_area.right});
}

Range Range::MergeArea() const
{
    Worksheet& s = Sheet_("MergeArea");
    const CellRange m = s.MergeAreaOf(m_area.top, m_area.left);
    // The merge found at the top-left cell is used only when it holds the whole range; a range
    // reaching outside it gets itself back.
    return Range(m_sheet, m.Contains(m_area) ? m : m_area);
}

// Uses m_sheet directly, so the caller must have gone through Sheet_ first. Whole rows and whole
// columns are returned as they are, not widened.
CellRange Range::FormatArea() const
{
    if (m_area.IsEntireRows() || m_area.IsEntireColumns())
        return m_area;
    // Widened by the merges it touches until it touches no more.
    CellRange a = m_area;
    // One pass is not enough, because the widened block may touch further merges. A1:B1 with
    // merges B1:B3 and A3:A5 grows to A1:B3, then to A1:B5, and the next pass finds no growth and
    // ends the loop.
    for (bool grown = true; grown;) {
        CellRange wider = a;
        m_sheet->m_merges.ForEachIntersecting(a, [&](const CellRange& m) { wider = wider.United(m); });
        grown = wider != a;
        a = wider;
    }
    return a;
}

// ---- content -----------------------------------------------------------------

Value Range::Value() const
{
    return ReadValue(true);
}

Value Range::Value2() const
{
    return ReadValue(false);
}

// The top-left cell's value; a number its own format shows as a date is
// read as one when asked.
Value Range::ReadValue(bool dateAsDate) const
{
    Worksheet& s = Sheet_("Value");
    // A cell covered by a merge reads as empty whatever is stored for it.
    if (s.IsHiddenByMerge(m_area.top, m_area.left))
        return {};
    const Worksheet::Cell* c = s.Find(m_area.top, m_area.left);
    if (!c)
        return {};
    if (dateAsDate && c->value.kind() == wb::Value::Kind::Number && IsDateFormat(s.Styles().At(c->style).numberFormat))
        return wb::Value::Date(c->value.Number());
    return c->value;
}

ValueArray Range::Values() const
{
    return ReadValues(true);
}

ValueArray Range::Values2() const
{
    return ReadValues(false);
}

// A number is only read from a stored cell, so its own format tells a date.
ValueArray Range::ReadValues(bool datesAsDates) const
{
    Worksheet& s = Sheet_("Value");
    // Checked before the array is made, because the array takes room for each cell of the block,
    // stored or not.
    if (m_area.Count() > kMaxValueCells)
        Raise(ErrApplication, QStringLiteral("Диапазон слишком велик: %1 ячеек, за раз читается не более %2")
                                  .arg(m_area.Count())
                                  .arg(kMaxValueCells));
    ValueArray a(m_area.Rows(), m_area.Columns());
    // Remembers the answer for each style, so a number format is examined once per style and not
    // once per cell.
    QHash<quint32, bool> dateStyles;
    const auto isDate = [&](quint32 style) {
        const auto it = dateStyles.constFind(style);
        return it != dateStyles.constEnd() ? *it
                                           : *dateStyles.insert(style, IsDateFormat(s.Styles().At(style).numberFormat));
    };
    // Only stored cells are visited; the other places in the array, and those hidden by a merge,
    // keep their initial value.
    s.ForEachStoredIn(m_area, [&](CellRef at, const Worksheet::Cell& cell) {
        if (s.IsHiddenByMerge(at.row, at.column))
            return;
        // The array is 1-based and relative to the block: for B2:C3, cell C3 lands at (2, 2).
        wb::Value& v = a.at(at.row - m_area.top + 1, at.column - m_area.left + 1);
        if (datesAsDates && cell.value.kind() == wb::Value::Kind::Number && isDate(cell.style))
            v = wb::Value::Date(cell.value.Number());
        else
            v = cell.value;
    });
    return a;
}

void Range::SetValue(const wb::Value& v)
{
    Worksheet& s = Sheet_("Value");
    // Clearing comes before the size limit because it goes through stored cells only, so even
    // whole columns can be emptied.
    if (v.IsEmpty() || (v.IsText() && v.Text().isEmpty())) {
        // Only the cells of this range empty; a hidden part of a merge has nothing to clear.
        s.ClearStoredCells(m_area, true, false);
        s.Touch(m_area, true);
        return;
    }
    // Unlike clearing, this path visits each position of the block, so its size is limited before
    // the first write.
    if (m_area.Count() > 1'000'000)
        Raise(ErrApplication, QStringLiteral("Недостаточно ресурсов: в диапазоне больше миллиона ячеек"));
    for (int r = m_area.top; r <= m_area.bottom; ++r)
        for (int c = m_area.left; c <= m_area.right; ++c)
            s.WriteValue(r, c, v);
    s.Touch(m_area, true);
}

void Range::SetValues(const ValueArray& values)
{
    Worksheet& s = Sheet_("Value");
    if (m_area.Count() > 1'000'000)
        Raise(ErrApplication, QStringLiteral("Недостаточно ресурсов: в диапазоне больше миллиона ячеек"));
    for (int r = 1; r <= m_area.Rows(); ++r) {
        // A single row or column of values is repeated, and places past a longer one get #N/A. A 1
        // by 3 array written to 2 by 4 cells puts its three values in both rows and #N/A in the
        // fourth column; a 1 by 1 array fills the block.
        const int ar = values.Rows() == 1 ? 1 : r;
        for (int c = 1; c <= m_area.Columns(); ++c) {
            const int ac = values.Columns() == 1 ? 1 : c;
            const wb::Value v =
                ar <= values.Rows() && ac <= values.Columns() ? values.at(ar, ac) : wb::Value(CellError::NA);
            s.WriteValue(m_area.top + r - 1, m_area.left + c - 1, v);
        }
    }
    s.Touch(m_area, true);
}

std::optional<QString> Range::Text() const
{
    Worksheet& s = Sheet_("Text");
    CellRange a = m_area;
    const CellRange merge = s.MergeAreaOf(a.top, a.left);
    // When the range is exactly one merge, only its top-left cell is compared. The hidden cells
    // count as empty text and would otherwise make the result differ.
    if (merge == a)
        a = CellRange::Of(a.TopLeft());
    std::optional<QString> common;
    bool differs = false;
    qint64 seen = 0;
    auto take = [&](const QString& t) {
        if (!common)
            common = t;
        else if (*common != t)
            differs = true;
    };
    s.ForEachStoredIn(a, [&](CellRef at, const Worksheet::Cell& cell) {
        ++seen;
        const wb::Value& v = cell.value;
        // Read through the view's const side: reading changes no workbook.
        const bool hiddenZero = !std::as_const(s).View().DisplayZeros() && v.IsNumber() && v.Number() == 0;
        take(s.IsHiddenByMerge(at.row, at.column) || hiddenZero
                 ? QString()
                 : FormatValue(v, s.Styles().At(cell.style).numberFormat));
        // Once two texts differ the result is settled. The count in `seen` may then fall short,
        // which does no harm because `differs` is already set.
        return !differs;
    });
    // Positions without a stored cell show nothing, so they take part as one empty text: "x" in A1
    // beside an unstored A2 gives no common text.
    if (seen < a.Count())
        take(QString());
    if (differs)
        return std::nullopt;
    return common.value_or(QString());
}

QString Range::Formula() const
{
    Worksheet& s = Sheet_("Formula");
    const Worksheet::Cell* c = s.Find(m_area.top, m_area.left);
    if (!c || s.IsHiddenByMerge(m_area.top, m_area.left))
        return {};
    if (!c->formula.isEmpty())
        return c->formula;
    // Fifteen significant digits drop the binary rounding tail: a stored 0.1 + 0.2 reads back as
    // "0.3".
    if (c->value.IsNumber())
        return QString::number(c->value.Number(), 'g', 15);
    if (c->value.IsBool())
        return c->value.Bool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return c->value.ToString();
}

void Range::SetFormula(const QString& formula)
{
    Sheet_("Formula");
    // Goes on as an ordinary value, so an empty formula clears the cells, the size limit applies,
    // and the failure injector is asked a second time under "Value".
    SetValue(wb::Value(formula));
}

QString Range::FormulaR1C1() const
{
    Worksheet& s = Sheet_("FormulaR1C1");
    const QString f = Formula();
    FormulaEngine* engine = Application::Formulas();
    const Worksheet::Cell* c = s.Find(m_area.top, m_area.left);
    // Only a cell that holds a formula is converted, relative to the top-left cell. A constant, or
    // any content when no engine is set, comes back as Formula gives it.
    if (engine && c && !c->formula.isEmpty())
        return engine->ToR1C1(s, m_area.TopLeft(), f);
    return f;
}

void Range::SetFormulaR1C1(const QString& formula)
{
    Worksheet& s = Sheet_("FormulaR1C1");
    for (int r = m_area.top; r <= m_area.bottom; ++r)
        for (int c = m_area.left; c <= m_area.right; ++c) {
            // Asked again for each cell because the cell's number format takes part in the
            // decision, so one call may write a formula in one cell and a plain value in another.
            if (ConvertTypedInput(formula, s.FormatAt(r, c).numberFormat).isFormula)
                s.WriteFormula(r, c, formula, true);
            else
                s.WriteValue(r, c, wb::Value(formula));
        }
    s.Touch(m_area, true);
}

std::optional<bool> Range::HasFormula() const
{
    Worksheet& s = Sheet_("HasFormula");
    // Only stored cells are counted, but the total below includes unstored ones, so a column of
    // formulas with one gap gives no common answer.
    qint64 withFormula = 0;
    s.ForEachStoredIn(m_area, [&](CellRef, const Worksheet::Cell& cell) {
        if (!cell.formula.isEmpty())
            ++withFormula;
    });
    if (withFormula == 0)
        return false;
    if (withFormula == m_area.Count())
        return true;
    return std::nullopt;
}

// ---- merging -------------------------------------------------------------------

void Range::Merge()
{
    Worksheet& s = Sheet_("Merge");
    const CellRange a = FormatArea();
    if (a.Count() == 1)
        return;
    if (a.Count() > 1'000'000)
        Raise(ErrApplication, QStringLiteral("Ячейки не объединены: в диапазоне больше миллиона ячеек"));
    // Merges already inside the area go before the new one is added, so that it replaces them in
    // the list.
    s.m_merges.RemoveWithin(a);
    // The merged cell keeps the value of its top-left cell only: the rest of
    // its row and the rows below lose theirs, cell by stored cell.
    if (a.right > a.left)
        s.ClearStoredCells({a.top, a.left + 1, a.top, a.right}, true, false);
    // For A1:C3 the step above clears B1:C1 and this one A2:C3, which leaves just A1.
    if (a.bottom > a.top)
        s.ClearStoredCells({a.top + 1, a.left, a.bottom, a.right}, true, false);
    s.m_merges.Append(a);
    s.Touch(a, true);
}

void Range::UnMerge()
{
    Worksheet& s = Sheet_("UnMerge");
    const CellRange a = m_area;
    // A merge that overlaps the range only in part is removed as a whole.
    s.m_merges.RemoveIntersecting(a);
    s.Touch(a, false);
}

std::optional<bool> Range::MergeCells() const
{
    Worksheet& s = Sheet_("MergeCells");
    // Adds up the overlap of each merge with the range, which is right only while merges do not
    // overlap one another. For A1:B2 with A1:A2 merged, 2 of 4 cells are covered, so there is no
    // common answer.
    qint64 covered = 0;
    for (const CellRange& m : s.m_merges.Intersecting(m_area)) {
        const CellRange i{qMax(m.top, m_area.top), qMax(m.left, m_area.left), qMin(m.bottom, m_area.bottom),
                          qMin(m.right, m_area.right)};
        covered += i.Count();
    }
    if (covered == 0)
        return false;
    if (covered == m_area.Count())
        return true;
    return std::nullopt;
}

void Range::SetMergeCells(bool on)
{
    on ? Merge() : UnMerge();
}

// ---- sizes and positions ---------------------------------------------------------

namespace {

// The one size of lines first..last, where lines without their own size take
// the standard one; nothing when they differ.
std::optional<double> CommonLineSize(const auto& lines, int first, int last, double standard)
{
    std::optional<double> common;
    qint64 custom = 0;
    // The map is ordered by line number, so only lines with an entry are visited, even when the
    // range spans the whole sheet.
    for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last; ++it) {
        if (!it->second.size)
            continue;
        ++custom;
        if (common && *common != *it->second.size)
            return std::nullopt;
        common = *it->second.size;
    }
    // Fewer own sizes than lines means that at least one line takes the standard. With rows 1 to
    // 3, a standard of 15 and only row 2 set to 20, the sizes differ and nothing is returned.
    if (custom < qint64(last) - first + 1) {
        if (common && *common != standard)
            return std::nullopt;
        common = standard;
    }
    return common;
}

} // namespace

std::optional<double> Range::RowHeight() const
{
    Worksheet& s = Sheet_("RowHeight");
    return CommonLineSize(s.m_rows, m_area.top, m_area.bottom, s.m_standardHeight);
}

void Range::SetRowHeight(double points)
{
    Worksheet& s = Sheet_("RowHeight");
    if (!(points >= 0 && points <= Geometry::kMaxRowHeight))
        RaiseUnableToSet("Range", "RowHeight");
    // Whole columns cover all rows, so the standard height is changed and the rows' own sizes are
    // dropped instead of giving each row an entry. Only the size is reset; the rest of a row's
    // record stays.
    if (m_area.IsEntireColumns()) {
        s.m_standardHeight = Geometry::RowHeightOnScreen(points);
        for (auto&& [r, li] : s.m_rows)
            li.size.reset();
        s.Touch(m_area, false);
        return;
    }
    for (int r = m_area.top; r <= m_area.bottom; ++r)
        s.SetRowHeight(r, points);
}

std::optional<double> Range::ColumnWidth() const
{
    Worksheet& s = Sheet_("ColumnWidth");
    return CommonLineSize(s.m_columns, m_area.left, m_area.right, s.m_standardWidth);
}

void Range::SetColumnWidth(double characters)
{
    Worksheet& s = Sheet_("ColumnWidth");
    if (!(characters >= 0 && characters <= Geometry::kMaxColumnWidth))
        RaiseUnableToSet("Range", "ColumnWidth");
    // The same shortcut for all columns, except that the width is stored as given, while the
    // standard height passes through RowHeightOnScreen.
    if (m_area.IsEntireRows()) {
        s.m_standardWidth = characters;
        for (auto& [c, li] : s.m_columns)
            li.size.reset();
        s.Touch(m_area, false);
        return;
    }
    for (int c = m_area.left; c <= m_area.right; ++c)
        s.SetColumnWidth(c, characters);
}

void Range::AutoFit()
{
    Worksheet& s = Sheet_("AutoFit");
    // A range over the whole sheet is both entire rows and entire columns, so neither flag is set
    // and the call is refused below.
    const bool rows = m_area.IsEntireRows() && !m_area.IsEntireColumns();
    const bool columns = m_area.IsEntireColumns() && !m_area.IsEntireRows();
    if (!rows && !columns)
        Raise(ErrApplication, QStringLiteral("Размер подбирается только для целых строк или целых столбцов"));
    auto inMerge = [&](int r, int c) {
        const CellRange* m = s.m_merges.At(r, c);
        return m && m->Count() > 1;
    };
    if (rows) {
        std::map<int, double> needed;
        s.ForEachStoredIn(m_area, [&](CellRef at, const Worksheet::Cell& cell) {
            const CellFormat& f = s.Styles().At(cell.style);
            // One line of the cell's font is the least a stored cell asks for, so a blank or
            // merged cell with a large font still raises its row.
            double h = Geometry::LineHeightPoints(f.font);
            const QString text = FormatValue(cell.value, f.numberFormat);
            if (!text.isEmpty() && !inMerge(at.row, at.column)) {
                // Text turned by 90 degrees either way runs along the row's height, so its width
                // plus 3.75 points is what the row needs.
                if (qAbs(f.alignment.orientation) == 90) {
                    h = Geometry::TextWidthPoints(text, f.font) + 3.75;
                } else {
                    // Only wrapped text breaks into lines.
                    int lines = 1;
                    if (f.alignment.wrapText) {
                        lines = 0;
                        // The same 3.75 points are taken off the column width, and the floor of 1
                        // keeps the division below from meeting zero or a negative width.
                        const double width = qMax(1.0, s.ColumnWidthPoints(at.column) - 3.75);
                        // Each typed line takes at least one line, even a blank one. In a column
                        // 48 points wide, 44.25 are usable, so a line of 130 points needs three.
                        for (const QString& line : text.split(u'\n'))
                            lines += qMax(1, int(std::ceil(Geometry::TextWidthPoints(line, f.font) / width)));
                    }
                    h *= lines;
                }
            }
            needed[at.row] = qMax(needed[at.row], h);
        });
        for (int r = m_area.top; r <= m_area.bottom; ++r) {
            const auto n = needed.find(r);
            // The height is never fitted below the standard one, and a row without stored cells
            // takes the standard.
            const double h = Geometry::RowHeightOnScreen(qMin(
                Geometry::kMaxRowHeight, n == needed.end() ? s.m_standardHeight : qMax(s.m_standardHeight, n->second)));
            auto li = s.m_rows.find(r);
            // A row that ends at the standard height gives up its own size, so it goes on
            // following later changes of the standard.
            if (h == s.m_standardHeight) {
                if (li != s.m_rows.end())
                    li->second.size.reset();
            } else {
                s.m_rows[r].size = h;
            }
        }
    } else {
        std::map<int, double> needed;
        // Merged and blank cells ask for no width, so a column holding nothing else gets no entry
        // in `needed` and keeps its present width.
        s.ForEachStoredIn(m_area, [&](CellRef at, const Worksheet::Cell& cell) {
            if (inMerge(at.row, at.column))
                return;
            const CellFormat& f = s.Styles().At(cell.style);
            const QString text = FormatValue(cell.value, f.numberFormat);
            if (text.isEmpty())
                return;
            const double w = qAbs(f.alignment.orientation) == 90 ? Geometry::LineHeightPoints(f.font)
                                                                 : Geometry::TextWidthPoints(text, f.font);
            needed[at.column] = qMax(needed[at.column], w + 3.75);
        });
        // Unlike rows, columns have no lower limit at the standard, so short text can make a
        // column narrower than that.
        for (const auto& [c, w] : needed)
            s.m_columns[c].size = qMin(Geometry::kMaxColumnWidth, Geometry::CharactersForPoints(w));
    }
    s.Touch(m_area, false);
}

double Range::Left() const
{
    return Sheet_("Left").ColumnLeft(m_area.left);
}

double Range::Top() const
{
    return Sheet_("Top").RowTop(m_area.top);
}

double Range::Width() const
{
    Worksheet& s = Sheet_("Width");
    // Measured from edge to edge, so widths of single columns need not be summed here. For the
    // sheet's last column this asks for the left edge of MaxColumns + 1, which ColumnLeft must be
    // able to give.
    return s.ColumnLeft(m_area.right + 1) - s.ColumnLeft(m_area.left);
}

double Range::Height() const
{
    Worksheet& s = Sheet_("Height");
    // As with the width, RowTop is asked for one row past the block, which may be MaxRows + 1.
    return s.RowTop(m_area.bottom + 1) - s.RowTop(m_area.top);
}

// ---- links, selection --------------------------------------------------------

Hyperlink Range::AddHyperlink(const QString& address, const QString& subAddress, const QString& screenTip,
                              const QString& textToDisplay) const
{
    return Sheet_("Hyperlinks").AddHyperlink(*this, address, subAddress, screenTip, textToDisplay);
}

QList<Hyperlink> Range::Hyperlinks() const
{
    Worksheet& s = Sheet_("Hyperlinks");
    return s.m_links.Intersecting(m_area);
}

// Const covers the range object only; the sheet's links do change. A link that merely overlaps the
// range is removed too.
void Range::DeleteHyperlinks() const
{
    Worksheet& s = Sheet_("Hyperlinks");
    s.m_links.RemoveIntersecting(m_area);
    s.Touch(m_area, false);
}

void Range::Select() const
{
    Worksheet& s = Sheet_("Select");
    Application* app = s.App();
    // The selection belongs to the sheet's view, but it may be set only while that sheet is the
    // active one; a sheet without an application is refused as well.
    if (!app || app->ActiveSheet() != m_sheet)
        Raise(ErrApplication, QStringLiteral("Выделить можно только ячейки активного листа"));
    s.m_view.SetSelection(m_area);
}

void Range::Activate() const
{
    // Selects the whole range, so the active-sheet rule holds here too and an injected failure is
    // looked up under "Select".
    Select();
}

} // namespace wb
