/*
 * Reads and changes the formats of a range: alignment, number format, fill, fonts and borders. A
 * getter collects the values shown in the area and answers only if they agree; an empty optional
 * means they are mixed. A setter checks its value first, then passes a small edit to ApplyFormat,
 * which runs it on the formats of the area. Fonts add a second layer, the character runs inside a
 * cell, and borders add the facing side of the neighbouring cell, so both have their own Read and
 * Write paths. BordersRef applies the single-border logic to the four edges and the two inside
 * directions.
 */
#include <algorithm>
#include <map>
#include <set>

#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Range.h"

namespace wb {

// Returns the distinct style numbers shown in the area, sorted. Small areas are looked up cell by
// cell; larger ones are worked out by counting stored cells, so the cost follows what is stored
// and not the size of the area.
std::vector<quint32> Range::StylesIn(const CellRange& a) const
{
    const Worksheet& s = *m_sheet;
    if (a.Count() <= kCellByCell) {
        std::vector<quint32> shown;
        shown.reserve(size_t(a.Count()));
        for (int r = a.top; r <= a.bottom; ++r)
            for (int c = a.left; c <= a.right; ++c) {
                const quint32 style = s.StyleAt(r, c);
                // Comparing with the last entry only drops neighbouring repeats, which keeps the
                // list short; the sort and unique below remove the rest.
                if (shown.empty() || shown.back() != style)
                    shown.push_back(style);
            }
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        return shown;
    }
    std::set<quint32> styles;
    // Positions without a stored cell show their row's format, else their
    // column's, else the sheet's.
    std::map<int, qint64> perRow, perColumnInPlainRows;
    auto rowStyled = [&](int row) {
        const auto r = s.m_rows.find(row);
        return r != s.m_rows.end() && r->second.style;
    };
    // The counts tell whether a row or column still has a position without a stored cell, since
    // only there can a line's style show. Cells in styled rows are left out of the column counts
    // because the row's style wins over the column's.
    s.ForEachStoredIn(a, [&](CellRef at, const Worksheet::Cell& cell) {
        styles.insert(cell.style);
        ++perRow[at.row];
        if (!rowStyled(at.row))
            ++perColumnInPlainRows[at.column];
    });
    qint64 styledRows = 0;
    for (auto r = s.m_rows.lower_bound(a.top); r != s.m_rows.end() && r->first <= a.bottom; ++r) {
        if (!r->second.style)
            continue;
        ++styledRows;
        // In an area 5 columns wide, a styled row with 5 stored cells hides its own style, while
        // one with 4 shows it in the gap. Indexing perRow yields 0 for a row with nothing stored.
        if (perRow[r->first] < a.Columns())
            styles.insert(*r->second.style);
    }
    const qint64 plainRows = a.Rows() - styledRows;
    if (plainRows > 0) {
        qint64 styledColumns = 0, plainCellsInStyledColumns = 0;
        for (auto c = s.m_columns.lower_bound(a.left); c != s.m_columns.end() && c->first <= a.right; ++c) {
            if (!c->second.style)
                continue;
            ++styledColumns;
            plainCellsInStyledColumns += perColumnInPlainRows[c->first];
            // Only rows without a style matter here. With 10 rows of which 2 are styled, a
            // column's style is hidden once 8 of its cells in the plain rows are stored.
            if (perColumnInPlainRows[c->first] < plainRows)
                styles.insert(*c->second.style);
        }
        qint64 storedInPlain = 0;
        for (const auto& [c, n] : perColumnInPlainRows)
            storedInPlain += n;
        // The sheet's default shows where neither the cell, its row nor its column has a style.
        // With 8 plain rows and 5 columns, one of them styled, there are 32 such positions; if 20
        // cells are stored in plain rows and 4 of these lie in the styled column, 16 fill them and
        // the default is still visible.
        const qint64 plainPositions = plainRows * (a.Columns() - styledColumns);
        if (storedInPlain - plainCellsInStyledColumns < plainPositions)
            styles.insert(s.m_defaultStyle);
    }
    return {styles.begin(), styles.end()};
}

template <typename T, typename Get>
std::optional<T> Range::Common(Get get) const
{
    // Different styles may still agree on the one property asked for, so values are compared and
    // not style numbers. The first disagreement ends the search with no answer.
    std::optional<T> common;
    for (quint32 style : StylesIn(m_area)) {
        const T v = get(m_sheet->Styles().At(style));
        if (common && !(*common == v))
            return std::nullopt;
        common = v;
    }
    return common;
}

namespace {

bool IsIndentLevel(int v)
{
    return v >= 0 && v <= 250;
}

bool IsHorizontalAlignment(int v)
{
    return v == xlGeneral || v == xlLeft || v == xlCenter || v == xlRight || v == xlJustify || v == xlDistributed
           || v == xlFill || v == xlCenterAcrossSelection;
}

} // namespace

// Makes a getter and a setter for one property. Field is the path inside CellFormat, and Valid is
// an expression over the setter's argument v, so that name must stay. The getter reads the range
// as given, while the setter works on FormatArea().
#define WB_FORMAT_PROPERTY(Type, Name, Field, Valid)                                                                   \
    std::optional<Type> Range::Name() const                                                                            \
    {                                                                                                                  \
        Sheet_(#Name);                                                                                                 \
        return Common<Type>([](const CellFormat& f) { return Type(f.Field); });                                        \
    }                                                                                                                  \
    void Range::Set##Name(Type v)                                                                                      \
    {                                                                                                                  \
        Worksheet& s = Sheet_(#Name);                                                                                  \
        if (!(Valid))                                                                                                  \
            RaiseUnableToSet("Range", #Name);                                                                          \
        s.ApplyFormat(FormatArea(), [&](CellFormat& f) { f.Field = v; });                                              \
    }

WB_FORMAT_PROPERTY(bool, WrapText, alignment.wrapText, true)
WB_FORMAT_PROPERTY(bool, ShrinkToFit, alignment.shrinkToFit, true)
WB_FORMAT_PROPERTY(bool, AddIndent, alignment.addIndent, true)
WB_FORMAT_PROPERTY(int, IndentLevel, alignment.indentLevel, IsIndentLevel(v))
WB_FORMAT_PROPERTY(int, HorizontalAlignment, alignment.horizontal, IsHorizontalAlignment(v))
WB_FORMAT_PROPERTY(int, VerticalAlignment, alignment.vertical,
                   v == xlTop || v == xlCenter || v == xlBottom || v == xlJustify || v == xlDistributed)
#undef WB_FORMAT_PROPERTY

void Range::SetHorizontalAlignmentAndIndentLevel(int alignment, int level)
{
    // Both values are checked before either is applied, so a bad level cannot leave a new
    // alignment behind. The two fields then change in a single pass over the formats.
    Worksheet& s = Sheet_("HorizontalAlignment");
    if (!IsHorizontalAlignment(alignment))
        RaiseUnableToSet("Range", "HorizontalAlignment");
    if (!IsIndentLevel(level))
        RaiseUnableToSet("Range", "IndentLevel");
    s.ApplyFormat(FormatArea(), [&](CellFormat& f) {
        f.alignment.horizontal = alignment;
        f.alignment.indentLevel = level;
    });
}

std::optional<QString> Range::NumberFormat() const
{
    Sheet_("NumberFormat");
    return Common<QString>([](const CellFormat& f) { return f.numberFormat; });
}

// An empty format is refused, so the stored number format is not blanked through this setter.
void Range::SetNumberFormat(const QString& format)
{
    Worksheet& s = Sheet_("NumberFormat");
    if (format.isEmpty())
        RaiseUnableToSet("Range", "NumberFormat");
    s.ApplyFormat(FormatArea(), [&](CellFormat& f) { f.numberFormat = format; });
}

std::optional<int> Range::Orientation() const
{
    Sheet_("Orientation");
    return Common<int>([](const CellFormat& f) { return f.alignment.orientation; });
}

// The named directions are translated before the range check, so they need not be degrees
// themselves. What is stored is degrees from -90 to 90, so after xlUpward the getter answers 90
// and not the constant.
void Range::SetOrientation(int degrees)
{
    Worksheet& s = Sheet_("Orientation");
    if (degrees == xlHorizontal)
        degrees = 0;
    else if (degrees == xlUpward)
        degrees = 90;
    else if (degrees == xlDownward)
        degrees = -90;
    else if (degrees < -90 || degrees > 90)
        RaiseUnableToSet("Range", "Orientation");
    s.ApplyFormat(FormatArea(), [&](CellFormat& f) { f.alignment.orientation = degrees; });
}

std::optional<int> Range::InteriorColor() const
{
    Sheet_("Interior");
    // White is passed to ToRgb for fills, where fonts and borders pass 0.
    return Common<int>([](const CellFormat& f) { return f.interior.ToRgb(0xFFFFFF); });
}

void Range::SetInteriorColor(int rgb)
{
    Worksheet& s = Sheet_("Interior");
    if (rgb < 0 || rgb > 0xFFFFFF)
        RaiseUnableToSet("Interior", "Color");
    s.ApplyFormat(FormatArea(), [&](CellFormat& f) { f.interior = Color::Rgb(rgb); });
}

std::optional<int> Range::InteriorColorIndex() const
{
    Sheet_("Interior");
    return Common<int>([](const CellFormat& f) { return f.interior.ToIndex(xlColorIndexNone); });
}

// Palette numbers run from 1 to 56. None and automatic are both stored as the automatic colour, so
// a later read cannot tell which of them was set.
void Range::SetInteriorColorIndex(int index)
{
    Worksheet& s = Sheet_("Interior");
    if (index != xlColorIndexNone && index != xlColorIndexAutomatic && (index < 1 || index > 56))
        RaiseUnableToSet("Interior", "ColorIndex");
    s.ApplyFormat(FormatArea(), [&](CellFormat& f) {
        f.interior =
            index == xlColorIndexNone || index == xlColorIndexAutomatic ? Color::Automatic() : Color::Indexed(index);
    });
}

FontRef Range::Font() const
{
    Sheet_("Font");
    // A start of 0 stands for whole cells; character positions begin at 1, so the two cannot be
    // confused.
    return FontRef(*this, 0, 0);
}

// Character fonts concern one cell, so a larger range is narrowed to its top-left cell. A length
// of 0 is accepted: reading then looks at the character at start, and writing does nothing.
FontRef Range::CharactersFont(int start, int length) const
{
    Sheet_("Characters");
    if (start < 1 || length < 0)
        Raise(ErrApplication,
              QStringLiteral("Недопустимые позиции знаков в ячейке: с %1, %2 знаков").arg(start).arg(length));
    return FontRef(Range(m_sheet, CellRange::Of(m_area.TopLeft())), start, length);
}

// Relies on the border constants between xlEdgeLeft and xlInsideHorizontal being the ones Strips
// handles.
BorderRef Range::Borders(int index) const
{
    Sheet_("Borders");
    if (index < xlEdgeLeft || index > xlInsideHorizontal)
        Raise(ErrApplication, QStringLiteral("Недопустимый номер границы ячеек: %1").arg(index));
    return BorderRef(*this, index);
}

BordersRef Range::Borders() const
{
    Sheet_("Borders");
    return BordersRef(*this);
}

// ---- fonts -----------------------------------------------------------------------

template <typename T, typename Get>
std::optional<T> FontRef::Read(Get get) const
{
    // With m_start above 0 this answers for some characters of one cell, otherwise for all cells
    // of the range. In both cases a disagreement gives an empty result.
    Worksheet& s = m_range.Sheet_("Font");
    std::optional<T> common;
    bool differs = false;
    auto take = [&](const wb::Font& f) {
        const T v = get(f);
        if (common && !(*common == v))
            differs = true;
        common = v;
    };
    if (m_start > 0) {
        const Worksheet::Cell* c = s.Find(m_range.m_area.top, m_range.m_area.left);
        if (c && !c->runs.isEmpty()) {
            // Positions are inclusive: start 3 with length 4 ends at 6, so a run covering 5 to 8
            // counts. Length 0 is treated as 1, giving an end of 3.
            const int end = m_start + qMax(1, m_length) - 1;
            for (const TextRun& run : c->runs)
                if (run.start <= end && run.start + run.length - 1 >= m_start)
                    take(run.font);
        }
        // Without a stored cell, without runs, or with positions beyond the runs, the font comes
        // from the format the cell shows.
        if (!common)
            take(s.FormatAt(m_range.m_area.top, m_range.m_area.left).font);
        return differs ? std::nullopt : common;
    }
    const CellRange a = m_range.m_area;
    // Cells with character runs show the runs' fonts, not the cell's.
    std::set<quint32> plain;
    qint64 stored = 0;
    // Styles of cells without runs are only collected here and resolved once each afterwards. The
    // callback returns false once two run fonts differ, as the answer is then settled.
    s.ForEachStoredIn(a, [&](CellRef, const Worksheet::Cell& cell) {
        ++stored;
        if (cell.runs.isEmpty())
            plain.insert(cell.style);
        else
            for (const TextRun& run : cell.runs)
                take(run.font);
        return !differs;
    });
    if (differs)
        return std::nullopt;
    for (quint32 style : plain)
        take(s.Styles().At(style).font);
    // If fewer cells are stored than the area holds, some positions are blank and show row, column
    // or sheet fonts, which StylesIn includes.
    if (stored < a.Count())
        for (quint32 style : m_range.StylesIn(a))
            take(s.Styles().At(style).font);
    return differs ? std::nullopt : common;
}

// Changes either some characters of one cell, by rebuilding its runs, or the font of whole cells
// along with the runs they already have. The injector is asked before anything is modified, so a
// failure raised there leaves the sheet as it was.
void FontRef::Write(const char* member, const std::function<void(wb::Font&)>& edit)
{
    Worksheet& s = m_range.Sheet_("Font");
    FailureInjector::Check(QLatin1StringView("Font"), member);
    const CellRange a = m_range.m_area;
    if (m_start > 0) {
        const Worksheet::Cell* found = s.Find(a.top, a.left);
        // Single characters can be formatted only in a cell that holds a value and no formula.
        // Other cells, and a length of 0, are passed over without an error.
        if (!found || found->value.IsEmpty() || !found->formula.isEmpty() || m_length == 0)
            return;
        const int textLength = int(found->value.ToString().size());
        // The end is cut to the text: for 5 characters, start 4 and length 10 give 4 to 5. Start 6
        // leaves first above last, so nothing is done.
        const int first = m_start, last = qMin(textLength, m_start + m_length - 1);
        if (first > last)
            return;
        Worksheet::Cell& c = s.Materialize(a.top, a.left);
        // The runs are spread out to one font per character, with the cell's own font where no run
        // applies. Overlaps between the old runs and the new span then need no special handling.
        // Position i sits at index i - 1.
        QList<wb::Font> perChar(textLength, s.Styles().At(c.style).font);
        for (const TextRun& run : c.runs)
            for (int i = run.start; i < run.start + run.length && i <= textLength; ++i)
                perChar[i - 1] = run.font;
        for (int i = first; i <= last; ++i)
            edit(perChar[i - 1]);
        // Neighbouring characters with equal fonts are joined again. Making characters 2 and 3 of
        // 5 bold in a plain cell gives runs starting at 1, 2 and 4 with lengths 1, 2 and 2.
        c.runs.clear();
        for (int i = 1; i <= textLength; ++i) {
            if (!c.runs.isEmpty() && c.runs.last().font == perChar[i - 1])
                ++c.runs.last().length;
            else
                c.runs.append(TextRun{i, 1, perChar[i - 1]});
        }
        // One run equal to the cell's font says nothing extra. Dropping it lets the cell follow
        // its style again, as Read checks for runs first.
        if (c.runs.size() == 1 && c.runs.first().font == s.Styles().At(c.style).font)
            c.runs.clear();
        s.Touch(a, false);
        return;
    }
    const CellRange area = m_range.FormatArea();
    // The style must change before the runs, because the comparison below needs the cell's new
    // font. Each run gets the same edit on its own font, so making a cell bold keeps a red word
    // red.
    s.ApplyFormat(area, [&](CellFormat& f) { edit(f.font); });
    s.ForEachStoredIn(area, [&](CellRef, Worksheet::Cell& cell) {
        if (cell.runs.isEmpty())
            return;
        for (TextRun& run : cell.runs)
            edit(run.font);
        const wb::Font& base = s.Styles().At(cell.style).font;
        // Runs that no longer differ from the cell's font are removed, however many there are.
        if (std::all_of(cell.runs.begin(), cell.runs.end(), [&](const TextRun& r) { return r.font == base; }))
            cell.runs.clear();
    });
}

std::optional<QString> FontRef::Name() const
{
    return Read<QString>([](const wb::Font& f) { return f.name; });
}
std::optional<double> FontRef::Size() const
{
    return Read<double>([](const wb::Font& f) { return f.size; });
}
std::optional<bool> FontRef::Bold() const
{
    return Read<bool>([](const wb::Font& f) { return f.bold; });
}
std::optional<bool> FontRef::Italic() const
{
    return Read<bool>([](const wb::Font& f) { return f.italic; });
}
std::optional<int> FontRef::Underline() const
{
    return Read<int>([](const wb::Font& f) { return f.underline; });
}
std::optional<bool> FontRef::Strikethrough() const
{
    return Read<bool>([](const wb::Font& f) { return f.strikethrough; });
}
std::optional<bool> FontRef::Subscript() const
{
    return Read<bool>([](const wb::Font& f) { return f.subscript; });
}
std::optional<bool> FontRef::Superscript() const
{
    return Read<bool>([](const wb::Font& f) { return f.superscript; });
}
std::optional<int> FontRef::Color() const
{
    return Read<int>([](const wb::Font& f) { return f.color.ToRgb(0); });
}
std::optional<int> FontRef::ColorIndex() const
{
    return Read<int>([](const wb::Font& f) { return f.color.ToIndex(xlColorIndexAutomatic); });
}
// Colours of another kind answer 0, which SetThemeColor does not accept and so cannot be mistaken
// for a theme number it stored.
std::optional<int> FontRef::ThemeColor() const
{
    return Read<int>([](const wb::Font& f) { return f.color.kind == Color::Kind::Theme ? f.color.value : 0; });
}
std::optional<double> FontRef::TintAndShade() const
{
    return Read<double>([](const wb::Font& f) { return f.color.tint; });
}

void FontRef::SetName(const QString& name)
{
    if (name.isEmpty())
        RaiseUnableToSet("Font", "Name");
    Write("Name", [&](wb::Font& f) { f.name = name; });
}

void FontRef::SetSize(double points)
{
    // Written as a negated range so that NaN is refused too: it fails both comparisons.
    if (!(points >= 1 && points <= 409))
        RaiseUnableToSet("Font", "Size");
    Write("Size", [&](wb::Font& f) { f.size = points; });
}

void FontRef::SetBold(bool on)
{
    Write("Bold", [&](wb::Font& f) { f.bold = on; });
}
void FontRef::SetItalic(bool on)
{
    Write("Italic", [&](wb::Font& f) { f.italic = on; });
}
void FontRef::SetStrikethrough(bool on)
{
    Write("Strikethrough", [&](wb::Font& f) { f.strikethrough = on; });
}

// Of the underline styles, only none and single can be set.
void FontRef::SetUnderline(int style)
{
    if (style != xlUnderlineStyleNone && style != xlUnderlineStyleSingle)
        RaiseUnableToSet("Font", "Underline");
    Write("Underline", [&](wb::Font& f) { f.underline = style; });
}

// Subscript and superscript exclude each other, so turning one on turns the other off. Turning one
// off leaves the other as it is.
void FontRef::SetSubscript(bool on)
{
    Write("Subscript", [&](wb::Font& f) {
        f.subscript = on;
        if (on)
            f.superscript = false;
    });
}

void FontRef::SetSuperscript(bool on)
{
    Write("Superscript", [&](wb::Font& f) {
        f.superscript = on;
        if (on)
            f.subscript = false;
    });
}

void FontRef::SetColor(int rgb)
{
    if (rgb < 0 || rgb > 0xFFFFFF)
        RaiseUnableToSet("Font", "Color");
    Write("Color", [&](wb::Font& f) { f.color = Color::Rgb(rgb); });
}

void FontRef::SetColorIndex(int index)
{
    if (index != xlColorIndexAutomatic && (index < 1 || index > 56))
        RaiseUnableToSet("Font", "ColorIndex");
    Write("ColorIndex",
          [&](wb::Font& f) { f.color = index == xlColorIndexAutomatic ? Color::Automatic() : Color::Indexed(index); });
}

// The whole colour is replaced, so a tint set earlier is not carried over; set the theme colour
// first and the tint after it.
void FontRef::SetThemeColor(int theme)
{
    if (theme < 1 || theme > 12)
        RaiseUnableToSet("Font", "ThemeColor");
    Write("ThemeColor", [&](wb::Font& f) { f.color = Color::Theme(theme); });
}

void FontRef::SetTintAndShade(double tint)
{
    if (tint < -1 || tint > 1)
        RaiseUnableToSet("Font", "TintAndShade");
    Write("TintAndShade", [&](wb::Font& f) {
        // An automatic colour is first made an explicit black, so that the tint has a definite
        // colour to act on.
        if (f.color.kind == Color::Kind::Automatic)
            f.color = Color::Rgb(0);
        f.color.tint = tint;
    });
}

// ---- borders ---------------------------------------------------------------------

QList<BorderRef::Strip> BorderRef::Strips() const
{
    // Turns the border index into blocks of cells and the side of them that carries the line. An
    // outer edge gives one strip. An inside direction gives two, one for each side of the shared
    // lines, or none if the range has a single column or row.
    const CellRange a = m_range.FormatArea();
    QList<Strip> out;
    switch (m_index) {
    case xlEdgeLeft: out.append({{a.top, a.left, a.bottom, a.left}, SideLeft}); break;
    case xlEdgeRight: out.append({{a.top, a.right, a.bottom, a.right}, SideRight}); break;
    case xlEdgeTop: out.append({{a.top, a.left, a.top, a.right}, SideTop}); break;
    case xlEdgeBottom: out.append({{a.bottom, a.left, a.bottom, a.right}, SideBottom}); break;
    case xlInsideVertical:
        // For columns 2 to 4 these are the right sides of columns 2 to 3 and the left sides of
        // columns 3 to 4, so both inner lines are covered from either side.
        if (a.left < a.right) {
            out.append({{a.top, a.left, a.bottom, a.right - 1}, SideRight});
            out.append({{a.top, a.left + 1, a.bottom, a.right}, SideLeft});
        }
        break;
    case xlInsideHorizontal:
        if (a.top < a.bottom) {
            out.append({{a.top, a.left, a.bottom - 1, a.right}, SideBottom});
            out.append({{a.top + 1, a.left, a.bottom, a.right}, SideTop});
        }
        break;
    }
    return out;
}

namespace {

// The cell across a side and the side it shares.
bool Across(int row, int column, Side side, int* r, int* c, Side* other)
{
    *r = row;
    *c = column;
    // The result is false when the neighbour would lie off the sheet. The outputs are filled in
    // even then, for example column 0 to the left of column 1, so callers must test the result
    // before using them.
    switch (side) {
    case SideLeft:
        *c = column - 1;
        *other = SideRight;
        return column > 1;
    case SideRight:
        *c = column + 1;
        *other = SideLeft;
        return column < MaxColumns;
    case SideTop:
        *r = row - 1;
        *other = SideBottom;
        return row > 1;
    case SideBottom:
        *r = row + 1;
        *other = SideTop;
        return row < MaxRows;
    }
    return false;
}

// Finds the neighbour of the top-left cell and moves the whole strip by the same step: the right
// side of column 3, rows 1 to 10, leads to column 4, rows 1 to 10. One corner is enough for
// exists, since an edge strip is one cell thick and an inside strip lands within the same block.
CellRange AcrossStrip(const CellRange& cells, Side side, Side* other, bool* exists)
{
    CellRange n = cells;
    int r, c;
    *exists = Across(cells.top, cells.left, side, &r, &c, other);
    const int dr = r - cells.top, dc = c - cells.left;
    n.top += dr;
    n.bottom += dr;
    n.left += dc;
    n.right += dc;
    return n;
}

} // namespace

// Two adjoining cells can each hold a line for the edge between them. The cell's own line wins,
// then the neighbour's facing line, and with neither the cell's empty border is returned.
wb::Border BorderRef::Read(int row, int column, Side side) const
{
    const Worksheet& s = *m_range.m_sheet;
    const wb::Border own = s.FormatAt(row, column).borders[side];
    if (!own.IsNone())
        return own;
    int r, c;
    Side other;
    if (Across(row, column, side, &r, &c, &other)) {
        const wb::Border shared = s.FormatAt(r, c).borders[other];
        if (!shared.IsNone())
            return shared;
    }
    return own;
}

// Gives the border shown along all strips, or nothing if they differ. The result is also empty
// when there are no strips, as for the inside lines of a single cell; BordersRef::Read skips such
// parts for that reason.
std::optional<wb::Border> BorderRef::Common() const
{
    const StyleTable& styles = m_range.m_sheet->Styles();
    std::optional<wb::Border> common;
    bool differs = false;
    auto take = [&](const wb::Border& b) {
        if (common && !(*common == b))
            differs = true;
        common = b;
    };
    for (const Strip& strip : Strips()) {
        // Long strips are judged by their distinct styles, because looking up each cell and its
        // neighbour would be slow for whole rows or columns.
        if (strip.cells.Count() > Range::kCellByCell) {
            // Positions without a line of their own show the neighbour's
            // across the edge; where only some lack one, every neighbour
            // counts, which can answer "differs" for a common line.
            bool bare = false;
            for (quint32 style : m_range.StylesIn(strip.cells)) {
                const wb::Border& b = styles.At(style).borders[strip.side];
                if (b.IsNone())
                    bare = true;
                else
                    take(b);
            }
            Side other;
            bool exists;
            const CellRange across = AcrossStrip(strip.cells, strip.side, &other, &exists);
            // At the border of the sheet there is no neighbour to supply a line, so bare positions
            // count as having none.
            if (bare && !exists)
                take(wb::Border());
            else if (bare)
                for (quint32 style : m_range.StylesIn(across))
                    take(styles.At(style).borders[other]);
        } else {
            for (int r = strip.cells.top; r <= strip.cells.bottom && !differs; ++r)
                for (int c = strip.cells.left; c <= strip.cells.right && !differs; ++c)
                    take(Read(r, c, strip.side));
        }
        if (differs)
            return std::nullopt;
    }
    return common;
}

// Applies one edit to the lines this index stands for. Inside lines of moderate blocks take the
// short way with up to three passes; outer edges and very large blocks go strip by strip.
void BorderRef::Write(const char* member, const std::function<void(wb::Border&)>& edit)
{
    Worksheet& s = m_range.Sheet_("Borders");
    FailureInjector::Check(QLatin1StringView("Border"), member);
    // The lines inside a block: each line between two rows (columns) is the
    // side of the one before and the facing side of the one after, both
    // inside the block. Every edit sets what it sets, once or twice alike,
    // so the first line, the middle lines and the last take their sides in
    // one pass each instead of two strips and their facing sides.
    if (m_index == xlInsideHorizontal || m_index == xlInsideVertical) {
        const CellRange a = m_range.FormatArea();
        // Blocks formatted cell by cell, as every part of them is.
        if (2 * a.Rows() <= MaxRows && 2 * a.Columns() <= MaxColumns) {
            const bool rows = m_index == xlInsideHorizontal;
            const Side next = rows ? SideBottom : SideRight, previous = rows ? SideTop : SideLeft;
            const int first = rows ? a.top : a.left, last = rows ? a.bottom : a.right;
            auto lines = [&](int from, int to) {
                return rows ? CellRange{from, a.left, to, a.right} : CellRange{a.top, from, a.bottom, to};
            };
            // For rows 2 to 5, row 2 takes its bottom side, rows 3 and 4 both sides, and row 5 its
            // top side. With two rows the middle pass is left out, and with one row there is no
            // inside line to change.
            if (first < last) {
                s.ApplyFormat(lines(first, first), [&](CellFormat& f) { edit(f.borders[next]); });
                if (first + 1 < last)
                    s.ApplyFormat(lines(first + 1, last - 1), [&](CellFormat& f) {
                        edit(f.borders[next]);
                        edit(f.borders[previous]);
                    });
                s.ApplyFormat(lines(last, last), [&](CellFormat& f) { edit(f.borders[previous]); });
            }
            return;
        }
    }
    // For inside lines the facing sides of one strip are the sides of the other, so they may be
    // edited twice. An edit must therefore set fixed values and not build on the current ones.
    for (const Strip& strip : Strips()) {
        s.ApplyFormat(strip.cells, [&](CellFormat& f) { edit(f.borders[strip.side]); });
        EditFacingLines(strip, edit);
    }
}

void BorderRef::EditFacingLines(const Strip& strip, const std::function<void(wb::Border&)>& edit)
{
    // The spreadsheet keeps one edge between two cells, on the cell that
    // was formatted: a neighbour's line on that edge takes the change,
    // and a neighbour without one stays without, so that nothing else
    // prints it (under the last row of the page before, in a row
    // inserted below).
    Worksheet& s = *m_range.m_sheet;
    Side other;
    bool exists;
    const CellRange across = AcrossStrip(strip.cells, strip.side, &other, &exists);
    if (!exists)
        return;
    // The distinct styles are checked first, so that the pass over the neighbours is skipped if
    // none of them has a line there. The test is repeated for each format below, because
    // neighbours may differ.
    const auto hasLine = [&](quint32 style) { return !s.Styles().At(style).borders[other].IsNone(); };
    const std::vector<quint32> styles = m_range.StylesIn(across);
    if (std::any_of(styles.begin(), styles.end(), hasLine))
        s.ApplyFormat(across, [&](CellFormat& f) {
            if (!f.borders[other].IsNone())
                edit(f.borders[other]);
        });
}

std::optional<int> BorderRef::LineStyle() const
{
    m_range.Sheet_("Borders");
    const auto b = Common();
    return b ? std::optional<int>(b->lineStyle) : std::nullopt;
}

std::optional<int> BorderRef::Weight() const
{
    m_range.Sheet_("Borders");
    const auto b = Common();
    return b ? std::optional<int>(b->weight) : std::nullopt;
}

std::optional<int> BorderRef::Color() const
{
    m_range.Sheet_("Borders");
    const auto b = Common();
    return b ? std::optional<int>(b->color.ToRgb(0)) : std::nullopt;
}

std::optional<int> BorderRef::ColorIndex() const
{
    m_range.Sheet_("Borders");
    const auto b = Common();
    if (!b)
        return std::nullopt;
    // A missing line answers with the index for none, which keeps it apart from a line in the
    // automatic colour.
    return b->IsNone() ? xlColorIndexNone : b->color.ToIndex(xlColorIndexAutomatic);
}

namespace {

void CheckBorderLineStyle(int style)
{
    static const int kStyles[] = {xlContinuous, xlDash,   xlDashDot,      xlDashDotDot,
                                  xlDot,        xlDouble, xlSlantDashDot, xlLineStyleNone};
    if (std::find(std::begin(kStyles), std::end(kStyles), style) == std::end(kStyles))
        RaiseUnableToSet("Border", "LineStyle");
}

void CheckBorderWeight(int weight)
{
    if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
        RaiseUnableToSet("Border", "Weight");
}

} // namespace

// Choosing no line resets the whole border, so its weight and colour go as well. Any other style
// leaves those two as they were.
void BorderRef::SetLineStyle(int style)
{
    CheckBorderLineStyle(style);
    Write("LineStyle", [&](wb::Border& b) {
        if (style == xlLineStyleNone)
            b = wb::Border();
        else
            b.lineStyle = style;
    });
}

// Giving a weight to a cell side without a line draws a continuous one, since a weight alone would
// not show. Bare neighbours gain nothing, as EditFacingLines skips them.
void BorderRef::SetWeight(int weight)
{
    CheckBorderWeight(weight);
    Write("Weight", [&](wb::Border& b) {
        b.weight = weight;
        if (b.IsNone())
            b.lineStyle = xlContinuous;
    });
}

// As with the weight, colouring a side that has no line makes a continuous line appear.
void BorderRef::SetColor(int rgb)
{
    if (rgb < 0 || rgb > 0xFFFFFF)
        RaiseUnableToSet("Border", "Color");
    Write("Color", [&](wb::Border& b) {
        b.color = Color::Rgb(rgb);
        if (b.IsNone())
            b.lineStyle = xlContinuous;
    });
}

// Accepts automatic and 1 to 56. Unlike the fill's setter it refuses the index for none; a line is
// removed through SetLineStyle.
void BorderRef::SetColorIndex(int index)
{
    if (index != xlColorIndexAutomatic && (index < 1 || index > 56))
        RaiseUnableToSet("Border", "ColorIndex");
    Write("ColorIndex", [&](wb::Border& b) {
        b.color = index == xlColorIndexAutomatic ? Color::Automatic() : Color::Indexed(index);
        if (b.IsNone())
            b.lineStyle = xlContinuous;
    });
}

namespace {

// The edit that gives a line its style and weight at once; none for no line,
// which takes the two steps (the weight brings back a continuous line on the
// cells themselves, not on their neighbours).
template <typename Lines>
std::function<void(wb::Border&)> LineStyleAndWeight(Lines& lines, int style, int weight)
{
    // Lines may be a single border or a whole set, as both offer these two setters. The empty
    // function tells the caller that the work is already done.
    if (style == xlLineStyleNone) {
        lines.SetLineStyle(style);
        lines.SetWeight(weight);
        return nullptr;
    }
    CheckBorderLineStyle(style);
    CheckBorderWeight(weight);
    // The values are captured by copy, because the edit is used after this function has returned.
    // It leaves the colour alone.
    return [style, weight](wb::Border& b) {
        b.lineStyle = style;
        b.weight = weight;
    };
}

} // namespace

// Sets both properties in one Write instead of two. Write consults the injector for the weight
// only, so the line style is checked here to keep both failure points reachable.
void BorderRef::SetLineStyleAndWeight(int style, int weight)
{
    const auto edit = LineStyleAndWeight(*this, style, weight);
    if (!edit)
        return;
    m_range.Sheet_("Borders");
    FailureInjector::Check(QStringLiteral("Border.LineStyle"));
    Write("Weight", edit);
}

QList<BorderRef> BordersRef::Parts() const
{
    QList<BorderRef> parts;
    // Single-row and single-column ranges still list both inside parts; these simply have no
    // strips.
    for (int i : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal})
        parts.append(BorderRef(m_range, i));
    return parts;
}

template <typename Get>
std::optional<int> BordersRef::Read(Get get) const
{
    // Parts without strips are left out. Otherwise a single cell, which has no inside lines, could
    // never give an answer even with four equal edges. A part that is mixed in itself makes the
    // whole result empty.
    m_range.Sheet_("Borders");
    std::optional<int> common;
    for (const BorderRef& part : Parts()) {
        if (part.Strips().isEmpty())
            continue;
        const std::optional<int> v = get(part);
        if (!v || (common && *common != *v))
            return std::nullopt;
        common = v;
    }
    return common;
}

std::optional<int> BordersRef::LineStyle() const
{
    return Read([](const BorderRef& b) { return b.LineStyle(); });
}
std::optional<int> BordersRef::Weight() const
{
    return Read([](const BorderRef& b) { return b.Weight(); });
}
std::optional<int> BordersRef::Color() const
{
    return Read([](const BorderRef& b) { return b.Color(); });
}
std::optional<int> BordersRef::ColorIndex() const
{
    return Read([](const BorderRef& b) { return b.ColorIndex(); });
}

// A visible style is set part by part, whereas removing lines is done in bulk, with one pass
// inside and one for each outer edge that has neighbours.
void BordersRef::SetLineStyle(int style)
{
    if (style != xlLineStyleNone) {
        for (BorderRef part : Parts())
            part.SetLineStyle(style);
        return;
    }
    // No line at all: every side of every cell inside and the facing sides
    // of the cells around, each in one pass over the formats, so that whole
    // rows, columns or the whole sheet stay cheap.
    Worksheet& s = m_range.Sheet_("Borders");
    FailureInjector::Check(QStringLiteral("Border.LineStyle"));
    s.ApplyFormat(m_range.FormatArea(), [](CellFormat& f) { f.borders.fill(wb::Border()); });
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
        for (const BorderRef::Strip& strip : BorderRef(m_range, edge).Strips()) {
            Side other;
            bool exists;
            const CellRange across = AcrossStrip(strip.cells, strip.side, &other, &exists);
            // The neighbours are cleared without asking whether they have a line. One left there
            // would still be read as the border of this range, because BorderRef::Read falls back
            // to the facing side.
            if (exists)
                s.ApplyFormat(across, [&](CellFormat& f) { f.borders[other] = wb::Border(); });
        }
}

// A bad weight is refused by the first part, before any line has changed. The same holds for the
// two colour setters below.
void BordersRef::SetWeight(int weight)
{
    for (BorderRef part : Parts())
        part.SetWeight(weight);
}

void BordersRef::SetColor(int rgb)
{
    for (BorderRef part : Parts())
        part.SetColor(rgb);
}

void BordersRef::SetColorIndex(int index)
{
    for (BorderRef part : Parts())
        part.SetColorIndex(index);
}

void BordersRef::SetLineStyleAndWeight(int style, int weight)
{
    const auto edit = LineStyleAndWeight(*this, style, weight);
    if (!edit)
        return;
    // Every side of every cell inside takes the line, then the facing sides
    // of the cells around that have a line of their own: the same cells as
    // edge by edge, in five passes instead of two dozen.
    Worksheet& s = m_range.Sheet_("Borders");
    FailureInjector::Check(QStringLiteral("Border.LineStyle"));
    FailureInjector::Check(QStringLiteral("Border.Weight"));
    // Lines between two cells of the area have both their sides in it, so this one pass covers the
    // inside completely and leaves only the outer edges to deal with.
    s.ApplyFormat(m_range.FormatArea(), [&](CellFormat& f) {
        for (wb::Border& b : f.borders)
            edit(b);
    });
    // Outside the area only existing lines are adjusted, so no new border is stored on surrounding
    // cells. Edges on the border of the sheet are skipped by EditFacingLines.
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
        BorderRef part(m_range, edge);
        for (const BorderRef::Strip& strip : part.Strips())
            part.EditFacingLines(strip, edit);
    }
}

} // namespace wb
