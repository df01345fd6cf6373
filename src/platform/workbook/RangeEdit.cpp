/*
 * Clears, shifts, copies, cuts and pastes the cells of a range, together with their merges,
 * hyperlinks and row or column formats. The narrow clears combine into Clear, Insert and Delete
 * differ only in the flag they give ShiftCells, and direct copies, cuts and pastes end in CopyTo.
 * A copy without a destination only hands the range to the application, and PasteSpecial reads its
 * cells when it pastes. CopyTo works in strict order: check the target, take everything from the
 * source, then write, so a refused paste changes neither sheet.
 */
#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Workbook.h"

namespace wb {

// The two flags select contents without formats, the reverse of the call in ClearFormats. Touch
// gets true as its second argument where values or formulas may change and false where only
// formats do.
void Range::ClearContents()
{
    Worksheet& s = Sheet_("ClearContents");
    const CellRange a = FormatArea();
    s.ClearStoredCells(a, true, false);
    s.Touch(a, true);
}

// A format can come from the sheet, a column, a row or a cell, so each level the area fully covers
// is reset. Merges go even if they only partly overlap the area.
void Range::ClearFormats()
{
    Worksheet& s = Sheet_("ClearFormats");
    const CellRange a = FormatArea();
    s.m_merges.RemoveIntersecting(a);
    if (a.IsEntireRows() && a.IsEntireColumns()) {
        s.m_defaultStyle = 0;
    }
    if (a.IsEntireColumns())
        for (auto it = s.m_columns.lower_bound(a.left); it != s.m_columns.end() && it->first <= a.right; ++it)
            it->second.style.reset();
    if (a.IsEntireRows())
        for (auto it = s.m_rows.lower_bound(a.top); it != s.m_rows.end() && it->first <= a.bottom; ++it)
            it->second.style.reset();
    // A blank cell can still show a row's or column's style, so it is materialized with style 0 to
    // override that. Blank cells already showing style 0 are skipped. Larger areas touch stored
    // cells only.
    if (a.Count() <= kCellByCell) {
        for (int r = a.top; r <= a.bottom; ++r)
            for (int c = a.left; c <= a.right; ++c)
                if (s.StyleAt(r, c) != 0 || s.Find(r, c)) {
                    Worksheet::Cell& cell = s.Materialize(r, c);
                    cell.style = 0;
                    cell.runs.clear();
                    s.Tidy(r, c);
                }
    } else {
        s.ClearStoredCells(a, false, true);
    }
    s.Touch(a, false);
}

// The bare Sheet_ call runs the sheet check under the name Clear before the three steps run theirs
// under their own names.
void Range::Clear()
{
    Sheet_("Clear");
    DeleteHyperlinks();
    ClearContents();
    ClearFormats();
}

void Range::Insert(int shift)
{
    ShiftCells(true, shift);
}

void Range::Delete(int shift)
{
    ShiftCells(false, shift);
}

// Whole rows or columns fix the direction themselves and ignore shift. Otherwise shift must suit
// the operation, so xlShiftUp is refused for an insert. With shift 0 the shape decides: 2 rows by
// 3 columns moves along rows, as does a square block.
void Range::ShiftCells(bool insert, int shift)
{
    const char* member = insert ? "Insert" : "Delete";
    Worksheet& s = Sheet_(member);
    const QString failed = insert ? QStringLiteral("Ячейки не вставлены") : QStringLiteral("Ячейки не удалены");
    // This must come first, because the whole sheet would pass both the entire-row and the
    // entire-column test below.
    if (m_area.IsEntireRows() && m_area.IsEntireColumns())
        Raise(ErrApplication, failed + QStringLiteral(": выбран весь лист"));
    const int alongRows = insert ? xlShiftDown : xlShiftUp;
    const int alongColumns = insert ? xlShiftToRight : xlShiftToLeft;
    bool rows;
    if (m_area.IsEntireRows())
        rows = true;
    else if (m_area.IsEntireColumns())
        rows = false;
    else if (shift == alongRows || shift == alongColumns)
        rows = shift == alongRows;
    else if (shift == 0)
        rows = m_area.Columns() >= m_area.Rows();
    else
        Raise(ErrApplication, failed + QStringLiteral(": недопустимое направление сдвига"));
    using Kind = CellShift::Kind;
    s.Shift(insert ? (rows ? Kind::InsertRows : Kind::InsertColumns) : (rows ? Kind::DeleteRows : Kind::DeleteColumns),
            m_area);
}

void Range::Copy(const Range& destination) const
{
    Sheet_("Copy");
    CopyTo(destination, false, false);
}

void Range::Copy() const
{
    Worksheet& s = Sheet_("Copy");
    if (Application* app = s.App())
        app->SetClipboard(*this, xlCopy);
}

void Range::Cut(const Range& destination) const
{
    Sheet_("Cut");
    CopyTo(destination, false, true);
}

void Range::PasteSpecial(int paste) const
{
    Worksheet& s = Sheet_("PasteSpecial");
    Application* app = s.App();
    const Range source = app ? app->Clipboard() : Range();
    // IsNothing is tested before m_sheet is used, and a missing application yields an empty Range
    // that ends in the same error.
    if (source.IsNothing() || source.m_sheet->IsDeleted() || (paste != xlPasteAll && paste != xlPasteFormats))
        Raise(ErrApplication, QStringLiteral("Вставка не выполнена: нечего вставлять или недопустимый вид вставки"));
    const bool cut = app->CutCopyMode() == xlCut;
    // Only a full paste of a cut removes the source; a formats-only paste leaves it alone. Either
    // way the cut is used up below, while a copy can be pasted again.
    source.CopyTo(*this, paste == xlPasteFormats, cut && paste == xlPasteAll);
    if (cut)
        app->SetCutCopyMode(false);
}

void Range::CopyTo(const Range& destination, bool formatsOnly, bool cut) const
{
    Worksheet& from = *m_sheet;
    if (destination.IsNothing() || destination.m_sheet->IsDeleted())
        Raise(ErrObjectRequired, QStringLiteral("Место вставки не указано или его лист удален"));
    Worksheet& to = *destination.m_sheet;
    const CellRange S = m_area;
    // Only the top-left cell of the destination counts, not its size. Whole rows are moved to
    // column 1 and whole columns to row 1, since they fit nowhere else.
    CellRef D = destination.m_area.TopLeft();
    if (S.IsEntireRows())
        D.column = 1;
    if (S.IsEntireColumns())
        D.row = 1;
    // Copying rows 2 to 3, columns 2 to 3 onto row 5, column 5 gives dr = 3 and dc = 3, so T is
    // rows 5 to 6, columns 5 to 6.
    const int dr = D.row - S.top, dc = D.column - S.left;
    const CellRange T{S.top + dr, S.left + dc, S.bottom + dr, S.right + dc};
    if (T.bottom > MaxRows || T.right > MaxColumns)
        Raise(ErrApplication, QStringLiteral("Область вставки выходит за пределы листа"));
    for (const CellRange& m : to.m_merges.Intersecting(T))
        if (!T.Contains(m))
            Raise(ErrApplication, QStringLiteral("Нельзя изменить часть объединенной ячейки"));

    // Everything is taken before anything is written, so that blocks may overlap.
    struct Item {
        CellRef at;
        Worksheet::Cell cell;
        CellFormat format;
    };
    // Whole rows or columns carry their line formats, so only stored cells
    // need taking; walking all 16,384 cells of each row would be slow.
    const bool lines = S.IsEntireRows() || S.IsEntireColumns();
    const bool byStored = S.Count() > kCellByCell || (lines && !formatsOnly);
    std::vector<Item> items;
    if (!byStored) {
        for (int r = S.top; r <= S.bottom; ++r)
            for (int c = S.left; c <= S.right; ++c) {
                const Worksheet::Cell* cell = from.Find(r, c);
                items.push_back({{r, c}, cell ? *cell : Worksheet::Cell(), from.FormatAt(r, c)});
            }
    } else {
        from.ForEachStoredIn(S, [&](CellRef at, const Worksheet::Cell& cell) {
            items.push_back({at, cell, from.Styles().At(cell.style)});
        });
    }
    // Each line is taken with its resolved format, because style numbers belong to the source
    // sheet's table and must be interned again in the target's.
    auto takeLines = [&](const auto& lines, int first, int last) {
        std::vector<std::pair<int, std::pair<LineInfo, std::optional<CellFormat>>>> out;
        for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last; ++it)
            out.push_back(
                {it->first,
                 {it->second,
                  it->second.style ? std::optional<CellFormat>(from.Styles().At(*it->second.style)) : std::nullopt}});
        return out;
    };
    const auto rowLines =
        S.IsEntireRows() ? takeLines(from.m_rows, S.top, S.bottom) : decltype(takeLines(from.m_rows, 0, 0)){};
    const auto columnLines =
        S.IsEntireColumns() ? takeLines(from.m_columns, S.left, S.right) : decltype(takeLines(from.m_columns, 0, 0)){};
    QList<CellRange> merges;
    for (const CellRange& m : from.m_merges.Intersecting(S))
        if (S.Contains(m))
            merges.append(m);
    QList<Hyperlink> links;
    for (const Hyperlink& h : from.m_links.Intersecting(S))
        if (S.Contains(h.anchor))
            links.append(h);

    // The source is emptied before the target is written. Moving rows 1 to 3 down by one the other
    // way round would erase the new rows 2 and 3.
    if (cut) {
        from.m_merges.RemoveWithin(S);
        from.m_links.RemoveWithin(S);
        for (const Item& i : items)
            from.Erase(i.at.row, i.at.column);
    }

    to.m_merges.RemoveWithin(T);
    if (!formatsOnly) {
        to.m_links.RemoveIntersecting(T);
        // Taking stored cells only leaves blanks out of items, so old target cells must be erased
        // or they would show through. Their positions are collected first so that the walk is not
        // disturbed by erasing.
        if (byStored) {
            std::vector<CellRef> stale;
            to.ForEachStoredIn(T, [&](CellRef at, const Worksheet::Cell&) { stale.push_back(at); });
            for (const CellRef& at : stale)
                to.Erase(at.row, at.column);
        }
    }
    // Source lines without an entry are not written below, so old target entries have to go first.
    if (S.IsEntireRows() && !formatsOnly)
        to.m_rows.erase(to.m_rows.lower_bound(T.top), to.m_rows.upper_bound(T.bottom));
    if (S.IsEntireColumns() && !formatsOnly)
        to.m_columns.erase(to.m_columns.lower_bound(T.left), to.m_columns.upper_bound(T.right));
    for (const auto& [i, line] : rowLines) {
        LineInfo li = line.first;
        if (line.second)
            li.style = to.Styles().Intern(*line.second);
        to.m_rows[i + dr] = li;
    }
    for (const auto& [i, line] : columnLines) {
        LineInfo li = line.first;
        if (line.second)
            li.style = to.Styles().Intern(*line.second);
        to.m_columns[i + dc] = li;
    }
    FormulaEngine* engine = Application::Formulas();
    for (const Item& i : items) {
        const CellRef target{i.at.row + dr, i.at.column + dc};
        Worksheet::Cell& t = to.Materialize(target.row, target.column);
        t.style = to.Styles().Intern(i.format);
        if (!formatsOnly) {
            t.value = i.cell.value;
            t.runs = i.cell.runs;
            t.formula = i.cell.formula;
            // A copied formula is adapted to its new position, while a cut one keeps its text and
            // is left to CellsMoved, which runs once all cells are in place.
            if (!cut && engine && !t.formula.isEmpty())
                t.formula = engine->Copied(from, i.at, to, target, i.cell.formula);
        }
        to.Tidy(target.row, target.column);
    }
    for (CellRange m : merges)
        to.m_merges.Append({m.top + dr, m.left + dc, m.bottom + dr, m.right + dc});
    if (!formatsOnly)
        for (Hyperlink h : links) {
            h.anchor = {h.anchor.top + dr, h.anchor.left + dc, h.anchor.bottom + dr, h.anchor.right + dc};
            to.m_links.Append(h);
        }

    Application* app = to.App();
    if (cut && engine && app)
        engine->CellsMoved(*app, from, S, to, D);
    if (cut)
        from.Touch(S, true);
    to.Touch(T, !formatsOnly);
}

} // namespace wb
