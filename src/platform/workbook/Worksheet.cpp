#include "platform/workbook/Worksheet.h"

#include <QFileInfo>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "app/FileBytes.h"
#include "app/PictureBytes.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Geometry.h"
#include "platform/workbook/NumberFormat.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/Workbook.h"

namespace wb {

namespace {

// The style a row's or column's settings give its cells; null for none.
template <class Lines>
const quint32* LineStyle(const Lines& lines, int at)
{
    const auto it = lines.find(at);
    return it != lines.end() && it->second.style ? &*it->second.style : nullptr;
}

// A stored cell that says no more than its line's style: not kept.
template <class Cell>
bool IsPlain(const Cell& c, quint32 fallback)
{
    return c.value.IsEmpty() && c.formula.isEmpty() && c.runs.isEmpty() && c.style == fallback;
}

// Empties what a clearing takes of a cell; a clearing of formats takes its
// character runs with them.
template <class Cell>
void ClearParts(Cell& c, bool contents, bool formats)
{
    if (contents) {
        c.value = {};
        c.formula.clear();
        c.runs.clear();
    }
    if (formats) {
        c.style = 0;
        c.runs.clear();
    }
}

[[noreturn]] void Deleted()
{
    Raise(ErrApplication, QStringLiteral("Лист удален"));
}

void Check(const Worksheet* s, const char* member)
{
    FailureInjector::Check(QLatin1StringView("Worksheet"), member);
    if (s->IsDeleted())
        Deleted();
}

} // namespace

Worksheet::Worksheet(Workbook* parent, const QString& name) : m_parent(parent), m_name(name) {}

Application* Worksheet::App() const
{
    return m_parent ? m_parent->App() : nullptr;
}

StyleTable& Worksheet::Styles() const
{
    if (!m_parent)
        Deleted();
    return m_parent->Styles();
}

void Worksheet::SetName(const QString& name)
{
    Check(this, "Name");
    m_parent->Rename(this, name);
}

int Worksheet::Index() const
{
    return m_parent ? m_parent->IndexOf(this) + 1 : 0;
}

void Worksheet::Activate()
{
    Check(this, "Activate");
    m_parent->m_active = shared_from_this();
    if (App())
        App()->MakeActive(m_parent);
}

void Worksheet::Delete()
{
    Check(this, "Delete");
    m_parent->DeleteSheet(this);
}

void Worksheet::Move(Worksheet* before, Worksheet* after)
{
    Check(this, "Move");
    m_parent->MoveSheet(this, before, after);
}

// ---- ranges ---------------------------------------------------------------

Range Worksheet::Cells(int row, int column)
{
    Check(this, "Cells");
    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
        Raise(ErrApplication, QStringLiteral("Ячейка вне листа: строка %1, столбец %2").arg(row).arg(column));
    return Range(shared_from_this(), {row, column, row, column});
}

Range Worksheet::AllCells()
{
    Check(this, "Cells");
    return Range(shared_from_this(), {1, 1, MaxRows, MaxColumns});
}

Range Worksheet::RangeAt(const QString& address)
{
    Check(this, "Range");
    CellRange r;
    if (!ParseAddress(address, &r))
        Raise(ErrApplication, QStringLiteral("Недопустимый адрес диапазона: «%1»").arg(address));
    return Range(shared_from_this(), r);
}

Range Worksheet::RangeBetween(const Range& from, const Range& to)
{
    Check(this, "Range");
    if (from.Sheet().get() != this || to.Sheet().get() != this)
        Raise(ErrApplication, QStringLiteral("Диапазон не задан: его границы не на этом листе"));
    return Range(shared_from_this(), from.Area().United(to.Area()));
}

Range Worksheet::Rows(int row)
{
    Check(this, "Rows");
    if (row < 1 || row > MaxRows)
        Raise(ErrApplication, QStringLiteral("Строка вне листа: %1").arg(row));
    return Range(shared_from_this(), {row, 1, row, MaxColumns});
}

Range Worksheet::Rows(const QString& rows)
{
    Check(this, "Rows");
    const QString t = rows.contains(u':') ? rows : rows + u':' + rows;
    CellRange r;
    if (!ParseAddress(t, &r) || !r.IsEntireRows())
        Raise(ErrApplication, QStringLiteral("Недопустимые номера строк: «%1»").arg(rows));
    return Range(shared_from_this(), r);
}

Range Worksheet::Columns(int column)
{
    Check(this, "Columns");
    if (column < 1 || column > MaxColumns)
        Raise(ErrApplication, QStringLiteral("Столбец вне листа: %1").arg(column));
    return Range(shared_from_this(), {1, column, MaxRows, column});
}

Range Worksheet::Columns(const QString& columns)
{
    Check(this, "Columns");
    CellRange r;
    if (!ParseAddress(columns, &r) || !r.IsEntireColumns())
        Raise(ErrApplication, QStringLiteral("Недопустимые столбцы: «%1»").arg(columns));
    return Range(shared_from_this(), r);
}

Range Worksheet::UsedRange()
{
    Check(this, "UsedRange");
    return Range(shared_from_this(), UsedArea());
}

CellRange Worksheet::UsedArea() const
{
    bool any = false;
    CellRange u;
    auto add = [&](const CellRange& r) {
        u = any ? u.United(r) : r;
        any = true;
    };
    // Each row's first and last cell that shows something; the rows' own
    // formats are walked alongside.
    auto lines = m_rows.begin();
    for (const auto& [row, cells] : m_cells) {
        while (lines != m_rows.end() && lines->first < row)
            ++lines;
        const quint32* rowStyle =
            lines != m_rows.end() && lines->first == row && lines->second.style ? &*lines->second.style : nullptr;
        const auto used = [&](const auto& entry) {
            const Cell& c = entry.second;
            return !c.value.IsEmpty() || !c.formula.isEmpty() || c.style != FallbackStyle(rowStyle, entry.first);
        };
        const auto first = std::find_if(cells.begin(), cells.end(), used);
        if (first != cells.end())
            add(CellRange{row, first->first, row, std::find_if(cells.rbegin(), cells.rend(), used)->first});
    }
    m_merges.ForEach(add);
    return any ? u : CellRange{1, 1, 1, 1};
}

// ---- rows and columns -----------------------------------------------------

double Worksheet::RowHeight(int row) const
{
    const auto it = m_rows.find(row);
    return it != m_rows.end() && it->second.size ? *it->second.size : m_standardHeight;
}

void Worksheet::SetRowHeight(int row, double points)
{
    Check(this, "RowHeight");
    if (!(points >= 0 && points <= Geometry::kMaxRowHeight) || row < 1 || row > MaxRows)
        RaiseUnableToSet("Range", "RowHeight");
    m_rows[row].size = Geometry::RowHeightOnScreen(points);
    Touch(CellRange{row, 1, row, MaxColumns}, false);
}

double Worksheet::ColumnWidth(int column) const
{
    const auto it = m_columns.find(column);
    return it != m_columns.end() && it->second.size ? *it->second.size : m_standardWidth;
}

void Worksheet::SetColumnWidth(int column, double characters)
{
    Check(this, "ColumnWidth");
    if (!(characters >= 0 && characters <= Geometry::kMaxColumnWidth) || column < 1 || column > MaxColumns)
        RaiseUnableToSet("Range", "ColumnWidth");
    m_columns[column].size = characters;
    Touch(CellRange{1, column, MaxRows, column}, false);
}

void Worksheet::SetStandardWidth(double characters)
{
    Check(this, "StandardWidth");
    if (!(characters >= 0 && characters <= Geometry::kMaxColumnWidth))
        RaiseUnableToSet("Worksheet", "StandardWidth");
    m_standardWidth = characters;
}

double Worksheet::RowTop(int row) const
{
    double top = (row - 1) * m_standardHeight;
    for (auto it = m_rows.begin(); it != m_rows.end() && it->first < row; ++it)
        if (it->second.size)
            top += *it->second.size - m_standardHeight;
    return top;
}

double Worksheet::ColumnWidthPoints(int column) const
{
    return Geometry::ColumnPoints(ColumnWidth(column));
}

double Worksheet::ColumnLeft(int column) const
{
    const double standard = Geometry::ColumnPoints(m_standardWidth);
    double left = (column - 1) * standard;
    for (auto it = m_columns.begin(); it != m_columns.end() && it->first < column; ++it)
        if (it->second.size)
            left += Geometry::ColumnPoints(*it->second.size) - standard;
    return left;
}

CellRange Worksheet::MergeAreaOf(int row, int column) const
{
    const CellRange* m = m_merges.At(row, column);
    return m ? *m : CellRange{row, column, row, column};
}

bool Worksheet::IsHiddenByMerge(int row, int column) const
{
    const CellRange* m = m_merges.At(row, column);
    return m && !(m->top == row && m->left == column);
}

// ---- links and pictures ---------------------------------------------------

Hyperlink Worksheet::AddHyperlink(const Range& anchor, const QString& address, const QString& subAddress,
                                  const QString& screenTip, const QString& textToDisplay)
{
    FailureInjector::Check(QStringLiteral("Hyperlinks.Add"));
    Check(this, "Hyperlinks");
    if (anchor.IsNothing() || anchor.Sheet().get() != this)
        Raise(ErrApplication, QStringLiteral("Ссылка не добавлена: ячейка ссылки не на этом листе"));
    if (address.isEmpty() && subAddress.isEmpty())
        Raise(ErrApplication, QStringLiteral("Ссылка не добавлена: не указано, куда она ведет"));
    const CellRange area = MergeAreaOf(anchor.Area().top, anchor.Area().left).United(anchor.Area());
    m_links.RemoveIntersecting(area);
    // The anchor shows the text to display; an empty anchor shows the link.
    QString shown = textToDisplay;
    const Cell* existing = Find(area.top, area.left);
    if (shown.isEmpty() && (!existing || existing->value.IsEmpty()))
        shown = address.isEmpty() ? subAddress : address;
    if (!shown.isEmpty()) {
        Cell& c = Materialize(area.top, area.left);
        c.value = Value(shown);
        c.formula.clear();
        c.runs.clear();
    }
    const Hyperlink link{area, address, subAddress, screenTip,
                         shown.isEmpty() ? Find(area.top, area.left)->value.ToString() : shown};
    ApplyFormat(area, [](CellFormat& f) {
        f.font.underline = xlUnderlineStyleSingle;
        f.font.color = Color::Theme(xlThemeColorHyperlink);
    });
    m_links.Append(link);
    Touch(area, true);
    return link;
}

QString Worksheet::UniquePictureName() const
{
    for (int n = m_pictureCounter + 1;; ++n) {
        const QString name = QStringLiteral("Picture %1").arg(n);
        if (std::none_of(m_pictures.begin(), m_pictures.end(),
                         [&](const Picture& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; }))
            return name;
    }
}

CellRef Worksheet::CellAtPoint(double left, double top, double* offsetLeft, double* offsetTop) const
{
    int row = 1;
    double y = 0;
    while (row < MaxRows && y + RowHeight(row) <= top)
        y += RowHeight(row++);
    int column = 1;
    double x = 0;
    while (column < MaxColumns && x + ColumnWidthPoints(column) <= left)
        x += ColumnWidthPoints(column++);
    *offsetLeft = left - x;
    *offsetTop = top - y;
    return {row, column};
}

Picture Worksheet::AddPicture(const QString& file, double left, double top, double width, double height)
{
    FailureInjector::Check(QStringLiteral("Shapes.AddPicture"));
    Check(this, "Shapes");
    Picture p;
    QString error;
    if (!FileBytes::ReadRegular(file, PictureBytes::kMaxFileBytes, p.data, &error))
        Raise(ErrApplication, QFileInfo(file).isFile() ? QStringLiteral("Рисунок «%1» не прочитан: %2").arg(file, error)
                                                       : QStringLiteral("Файл рисунка «%1» не найден").arg(file));
    if (!(width > 0 && height > 0 && left >= 0 && top >= 0) || !std::isfinite(width + height + left + top))
        Raise(ErrInvalidArgument, QStringLiteral("Недопустимое место или размер рисунка"));
    if (!PictureBytes::IsPicture(p.data))
        Raise(ErrApplication, QStringLiteral("Файл «%1» не является рисунком PNG, JPEG, GIF или BMP").arg(file));
    p.sourceFile = QFileInfo(file).absoluteFilePath();
    p.name = UniquePictureName();
    ++m_pictureCounter;
    p.anchor = CellAtPoint(left, top, &p.offsetLeft, &p.offsetTop);
    p.width = width;
    p.height = height;
    m_pictures.append(p);
    Touch(CellRange::Of(p.anchor), false);
    return p;
}

void Worksheet::RenamePicture(const QString& oldName, const QString& newName)
{
    Check(this, "Shapes");
    if (newName.isEmpty())
        Raise(ErrApplication, QStringLiteral("Имя рисунка пустое"));
    for (Picture& p : m_pictures) {
        if (p.name.compare(oldName, Qt::CaseInsensitive) == 0) {
            p.name = newName;
            Touch(CellRange::Of(p.anchor), false);
            return;
        }
    }
    Raise(ErrApplication, QStringLiteral("Рисунок «%1» не найден").arg(oldName));
}

void Worksheet::DeletePicture(const QString& name)
{
    Check(this, "Shapes");
    for (int i = 0; i < m_pictures.size(); ++i) {
        if (m_pictures[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            m_pictures.removeAt(i);
            Touch(CellRange{}, false);
            return;
        }
    }
    Raise(ErrApplication, QStringLiteral("Рисунок «%1» не найден").arg(name));
}

double Worksheet::PictureLeft(const Picture& p) const
{
    return ColumnLeft(p.anchor.column) + p.offsetLeft;
}

double Worksheet::PictureTop(const Picture& p) const
{
    return RowTop(p.anchor.row) + p.offsetTop;
}

// ---- page set-up, breaks, view -------------------------------------------

PageSetup& Worksheet::GetPageSetup()
{
    Check(this, "PageSetup");
    if (m_parent)
        m_parent->m_saved = false;
    return m_pageSetup;
}

WindowView& Worksheet::View()
{
    if (m_parent)
        m_parent->m_saved = false;
    return m_view;
}

QList<PageBreak> Worksheet::HPageBreaks() const
{
    int first = 1;
    int last = UsedArea().bottom;
    CellRange area;
    if (ParseAddress(m_pageSetup.PrintArea(), &area)) {
        first = area.top;
        if (!area.IsEntireColumns())
            last = area.bottom;
    }
    if (!m_rowBreaks.empty())
        last = std::max(last, *m_rowBreaks.rbegin());
    const double page = m_pageSetup.PrintableHeight();
    QList<PageBreak> out;
    double filled = 0;
    for (int r = first; r <= last; ++r) {
        if (r > first && m_rowBreaks.count(r)) {
            out.append({r, true});
            filled = 0;
        }
        const double h = RowHeight(r);
        if (filled > 0 && filled + h > page) {
            out.append({r, false});
            filled = 0;
        }
        filled += h;
    }
    return out;
}

void Worksheet::AddHPageBreak(int row)
{
    FailureInjector::Check(QStringLiteral("HPageBreaks.Add"));
    Check(this, "HPageBreaks");
    if (row < 2 || row > MaxRows)
        Raise(ErrApplication, QStringLiteral("Разрыв страницы не добавлен: недопустимая строка %1").arg(row));
    m_rowBreaks.insert(row);
    Touch(CellRange{}, false);
}

void Worksheet::SetHPageBreakLocation(int index, int row)
{
    FailureInjector::Check(QStringLiteral("HPageBreak.Location"));
    Check(this, "HPageBreaks");
    const QList<PageBreak> breaks = HPageBreaks();
    if (index < 1 || index > breaks.size())
        Raise(ErrSubscript, Commun::kErrSubscript + QStringLiteral(": разрыва страницы %1 нет").arg(index));
    if (row < 2 || row > MaxRows)
        RaiseUnableToSet("HPageBreak", "Location");
    if (breaks[index - 1].manual)
        m_rowBreaks.erase(breaks[index - 1].row);
    m_rowBreaks.insert(row);
    Touch(CellRange{}, false);
}

void Worksheet::DragOffHPageBreak(int index)
{
    FailureInjector::Check(QStringLiteral("HPageBreak.DragOff"));
    Check(this, "HPageBreaks");
    const QList<PageBreak> breaks = HPageBreaks();
    if (index < 1 || index > breaks.size())
        Raise(ErrSubscript, Commun::kErrSubscript + QStringLiteral(": разрыва страницы %1 нет").arg(index));
    if (breaks[index - 1].manual)
        m_rowBreaks.erase(breaks[index - 1].row);
    Touch(CellRange{}, false);
}

void Worksheet::ResetAllPageBreaks()
{
    Check(this, "ResetAllPageBreaks");
    m_rowBreaks.clear();
    Touch(CellRange{}, false);
}

// ---- access for the file and formula modules -------------------------------

void Worksheet::ForEachCell(const std::function<void(const CellSnapshot&)>& fn) const
{
    for (const auto& [row, cells] : m_cells)
        for (const auto& [column, c] : cells)
            fn(CellSnapshot{{row, column}, c.value, c.formula, c.style, c.runs});
}

void Worksheet::ForEachFormula(const std::function<void(CellRef, const QString&)>& fn) const
{
    for (const auto& [row, cells] : m_cells)
        for (const auto& [column, c] : cells)
            if (!c.formula.isEmpty())
                fn({row, column}, c.formula);
}

void Worksheet::ForEachFormula(const CellRange& area, const std::function<void(CellRef, const QString&)>& fn) const
{
    ForEachStoredIn(area, [&](CellRef at, const Cell& c) {
        if (!c.formula.isEmpty())
            fn(at, c.formula);
    });
}

void Worksheet::ForEachCellIn(const CellRange& area, const std::function<void(const CellSnapshot&)>& fn) const
{
    ForEachStoredIn(area, [&](CellRef at, const Cell& c) {
        fn(CellSnapshot{at, c.value, c.formula, c.style, c.runs});
    });
}

Value Worksheet::CachedValue(int row, int column) const
{
    const Cell* c = Find(row, column);
    return c ? c->value : Value();
}

std::optional<CellSnapshot> Worksheet::CellAt(int row, int column) const
{
    const Cell* c = Find(row, column);
    if (!c)
        return std::nullopt;
    return CellSnapshot{{row, column}, c->value, c->formula, c->style, c->runs};
}

QMap<int, LineInfo> Worksheet::RowInfos() const
{
    QMap<int, LineInfo> m;
    for (const auto& [k, v] : m_rows)
        m.insert(k, v);
    return m;
}

QMap<int, LineInfo> Worksheet::ColumnInfos() const
{
    QMap<int, LineInfo> m;
    for (const auto& [k, v] : m_columns)
        m.insert(k, v);
    return m;
}

void Worksheet::LoadCell(CellSnapshot cell)
{
    if (m_parent)
        m_parent->m_formulaData.reset();
    // Files give cells in row order: each goes in at the end.
    CellRow& row = m_cells.Last(cell.at.row);
    row.insert_or_assign(cell.at.column,
                         Cell{std::move(cell.value), std::move(cell.formula), cell.style, std::move(cell.runs)});
}

void Worksheet::LoadRowInfo(int row, const LineInfo& info)
{
    m_rows[row] = info;
}

void Worksheet::LoadColumnInfo(int column, const LineInfo& info)
{
    m_columns[column] = info;
}

void Worksheet::LoadMerge(const CellRange& area)
{
    m_merges.Append(area);
}

void Worksheet::LoadHyperlink(const Hyperlink& link)
{
    m_links.Append(link);
}

void Worksheet::LoadPicture(const Picture& picture)
{
    m_pictures.append(picture);
    ++m_pictureCounter;
}

void Worksheet::SetFormulaText(int row, int column, const QString& formula)
{
    Cell& c = Materialize(row, column);
    c.formula = formula;
    if (formula.isEmpty())
        Tidy(row, column);
}

void Worksheet::SetCachedValue(int row, int column, const Value& value)
{
    if (Cell* c = Find(row, column))
        c->value = value;
}

// ---- cell storage ----------------------------------------------------------

const Worksheet::Cell* Worksheet::Find(int row, int column) const
{
    return const_cast<Worksheet*>(this)->Find(row, column);
}

Worksheet::Cell* Worksheet::Find(int row, int column)
{
    const auto r = m_cells.find(row);
    if (r == m_cells.end())
        return nullptr;
    const auto it = r->second.find(column);
    return it == r->second.end() ? nullptr : &it->second;
}

void Worksheet::Erase(int row, int column)
{
    const auto r = m_cells.find(row);
    if (r == m_cells.end())
        return;
    r->second.erase(column);
    if (r->second.empty())
        m_cells.erase(r);
}

void Worksheet::SetCellStyles(int row, const std::vector<std::pair<int, quint32>>& styles)
{
    const quint32* rowStyle = LineStyle(m_rows, row);
    auto line = m_cells.find(row);
    for (const auto& [column, style] : styles) {
        const quint32 plain = FallbackStyle(rowStyle, column);
        if (line == m_cells.end()) {
            if (style == plain)
                continue;
            line = m_cells.try_emplace(row).first;
        }
        CellRow& cells = line->second;
        const auto it = cells.try_emplace(column).first;
        it->second.style = style;
        if (!IsPlain(it->second, plain))
            continue;
        cells.erase(it);
        if (cells.empty()) {
            m_cells.erase(line);
            line = m_cells.end();
        }
    }
}

quint32 Worksheet::FallbackStyle(int row, int column) const
{
    return FallbackStyle(LineStyle(m_rows, row), column);
}

quint32 Worksheet::FallbackStyle(const quint32* rowStyle, int column) const
{
    if (rowStyle)
        return *rowStyle;
    const quint32* style = LineStyle(m_columns, column);
    return style ? *style : m_defaultStyle;
}

quint32 Worksheet::StyleAt(int row, int column) const
{
    const Cell* c = Find(row, column);
    return c ? c->style : FallbackStyle(row, column);
}

const CellFormat& Worksheet::FormatAt(int row, int column) const
{
    return Styles().At(StyleAt(row, column));
}

Worksheet::Cell& Worksheet::Materialize(int row, int column)
{
    const auto [it, added] = m_cells[row].try_emplace(column);
    if (added)
        it->second.style = FallbackStyle(row, column);
    return it->second;
}

void Worksheet::Tidy(int row, int column)
{
    const Cell* c = Find(row, column);
    if (c && IsPlain(*c, FallbackStyle(row, column)))
        Erase(row, column);
}

template <class Edit>
void Worksheet::FormatCells(const CellRange& r, Edit& edit)
{
    // Each cell as Materialize, edit and Tidy would treat it, with one walk
    // along each row instead of three look-ups per cell.
    for (int row = r.top; row <= r.bottom; ++row) {
        const quint32* rowStyle = LineStyle(m_rows, row);
        const auto line = m_cells.try_emplace(row).first;
        CellRow& cells = line->second;
        auto it = cells.lower_bound(r.left);
        for (int column = r.left; column <= r.right; ++column) {
            const quint32 plain = FallbackStyle(rowStyle, column);
            if (it == cells.end() || it->first != column) {
                it = cells.emplace_at(it, column, Cell{});
                it->second.style = plain;
            }
            Cell& c = it->second;
            c.style = edit(c.style);
            it = IsPlain(c, plain) ? cells.erase(it) : std::next(it);
        }
        if (cells.empty())
            m_cells.erase(line);
    }
}

void Worksheet::ApplyFormat(const CellRange& r, const std::function<void(CellFormat&)>& edit)
{
    StyleTable& styles = Styles();
    std::unordered_map<quint32, quint32> done;
    // Neighbouring cells mostly share a format: the last one is kept at hand.
    quint32 lastFrom = 0, lastTo = 0;
    bool hasLast = false;
    auto E = [&](quint32 from) {
        if (hasLast && from == lastFrom)
            return lastTo;
        const auto it = done.find(from);
        quint32 to;
        if (it != done.end()) {
            to = it->second;
        } else {
            CellFormat f = styles.At(from);
            edit(f);
            to = styles.Intern(f);
            done.emplace(from, to);
        }
        lastFrom = from;
        lastTo = to;
        hasLast = true;
        return to;
    };
    // An area that leaves out fewer lines than it covers is formatted through
    // the formats of whole lines, the lines it leaves out pinned first: so
    // all but a line of the sheet, as the inside borders of whole columns
    // are, costs nothing per empty line.
    CellRange w = r;
    if (r.Rows() > MaxRows - r.Rows()) {
        w.top = 1;
        w.bottom = MaxRows;
    }
    if (r.Columns() > MaxColumns - r.Columns()) {
        w.left = 1;
        w.right = MaxColumns;
    }
    const bool allRows = w.IsEntireColumns(), allColumns = w.IsEntireRows();
    if (!allRows && !allColumns) {
        FormatCells(r, E);
        Touch(r, false);
        return;
    }
    PinLinesLeftOut(w, r);
    if (allRows && allColumns) {
        m_defaultStyle = E(m_defaultStyle);
        for (auto it = m_rows.lower_bound(r.top); it != m_rows.end() && it->first <= r.bottom; ++it)
            if (it->second.style)
                it->second.style = E(*it->second.style);
        for (auto it = m_columns.lower_bound(r.left); it != m_columns.end() && it->first <= r.right; ++it)
            if (it->second.style)
                it->second.style = E(*it->second.style);
    } else if (allRows) {
        // Where a formatted row crosses a formatted column the cell keeps
        // the row's format under the new one.
        for (auto it = m_rows.lower_bound(r.top); it != m_rows.end() && it->first <= r.bottom; ++it)
            if (it->second.style)
                for (int c = r.left; c <= r.right; ++c)
                    Materialize(it->first, c);
        for (int c = r.left; c <= r.right; ++c) {
            LineInfo& li = m_columns[c];
            li.style = E(li.style.value_or(m_defaultStyle));
        }
    } else {
        // A row with a format of its own that stays other than the sheet's
        // keeps hiding the columns' formats: a cell made there would take
        // the row's new format and be dropped as plain.
        std::vector<int> rows;
        for (int row = r.top; row <= r.bottom; ++row)
            if (const auto it = m_rows.find(row);
                it == m_rows.end() || !it->second.style || E(*it->second.style) == m_defaultStyle)
                rows.push_back(row);
        for (auto it = m_columns.lower_bound(r.left); it != m_columns.end() && it->first <= r.right; ++it)
            if (it->second.style)
                for (int row : rows)
                    Materialize(row, it->first);
        for (int row = r.top; row <= r.bottom; ++row) {
            LineInfo& li = m_rows[row];
            li.style = E(li.style.value_or(m_defaultStyle));
        }
    }
    ForEachStoredIn(r, [&](CellRef, Cell& c) { c.style = E(c.style); });
    DropPlainFormats(w);
    Touch(r, false);
}

void Worksheet::PinLinesLeftOut(const CellRange& w, const CellRange& r)
{
    // A row left out shows its own format, or its cells; one without its own
    // takes what its positions show now.
    auto pinRow = [&](int row) {
        const auto it = m_rows.find(row);
        if (it != m_rows.end() && it->second.style)
            return;
        if (!w.IsEntireRows()) {
            for (int c = w.left; c <= w.right; ++c)
                Materialize(row, c);
            return;
        }
        for (const auto& [column, li] : m_columns)
            if (li.style)
                Materialize(row, column);
        m_rows[row].style = m_defaultStyle;
    };
    // A column left out keeps cells where rows that change cross it, and a
    // format of its own.
    auto pinColumn = [&](int column) {
        if (!w.IsEntireColumns()) {
            for (int row = w.top; row <= w.bottom; ++row)
                Materialize(row, column);
            return;
        }
        for (auto it = m_rows.lower_bound(r.top); it != m_rows.end() && it->first <= r.bottom; ++it)
            if (it->second.style)
                Materialize(it->first, column);
        LineInfo& li = m_columns[column];
        if (!li.style)
            li.style = m_defaultStyle;
    };
    for (int row = w.top; row < r.top; ++row)
        pinRow(row);
    for (int row = r.bottom + 1; row <= w.bottom; ++row)
        pinRow(row);
    for (int column = w.left; column < r.left; ++column)
        pinColumn(column);
    for (int column = r.right + 1; column <= w.right; ++column)
        pinColumn(column);
}

void Worksheet::DropPlainFormats(const CellRange& w)
{
    for (auto it = m_columns.lower_bound(w.left); it != m_columns.end() && it->first <= w.right;) {
        if (it->second.style == m_defaultStyle)
            it->second.style.reset();
        it = it->second.size || it->second.style ? std::next(it) : m_columns.erase(it);
    }
    // A row's format hides those of the columns, unless the row has cells
    // where they are.
    std::vector<int> formattedColumns;
    for (const auto& [column, li] : m_columns)
        if (li.style)
            formattedColumns.push_back(column);
    for (auto it = m_rows.lower_bound(w.top); it != m_rows.end() && it->first <= w.bottom;) {
        const int row = it->first;
        if (it->second.style == m_defaultStyle
            && std::all_of(formattedColumns.begin(), formattedColumns.end(), [&](int c) { return Find(row, c); }))
            it->second.style.reset();
        it = it->second.size || it->second.style ? std::next(it) : m_rows.erase(it);
    }
    for (auto row = m_cells.lower_bound(w.top); row != m_cells.end() && row->first <= w.bottom;) {
        CellRow& cells = row->second;
        const quint32* rowStyle = LineStyle(m_rows, row->first);
        for (auto it = cells.lower_bound(w.left); it != cells.end() && it->first <= w.right;) {
            it = IsPlain(it->second, FallbackStyle(rowStyle, it->first)) ? cells.erase(it) : std::next(it);
        }
        row = cells.empty() ? m_cells.erase(row) : std::next(row);
    }
}

void Worksheet::WriteValue(int row, int column, const Value& v)
{
    if (IsHiddenByMerge(row, column))
        return;
    // Nothing written where nothing is stored: the cell would be dropped again.
    if (v.IsEmpty() && !Find(row, column))
        return;
    Cell& c = Materialize(row, column);
    c.runs.clear();
    if (v.IsText()) {
        const TypedInput in = ConvertTypedInput(v.Text(), Styles().At(c.style).numberFormat);
        if (in.isFormula) {
            WriteFormula(row, column, in.formula);
            return;
        }
        c.value = in.value;
    } else {
        c.value = v.kind() == Value::Kind::Date ? Value(v.Number()) : v;
    }
    c.formula.clear();
    // Only a cell left without a value can say no more than its line.
    if (c.value.IsEmpty())
        Tidy(row, column);
}

void Worksheet::WriteFormula(int row, int column, const QString& formula, bool r1c1)
{
    if (IsHiddenByMerge(row, column))
        return;
    FormulaEngine* engine = Application::Formulas();
    const QString stored = !engine ? formula
                           : r1c1  ? engine->FromR1C1(*this, {row, column}, formula)
                                   : engine->FromA1(*this, {row, column}, formula);
    Cell& c = Materialize(row, column);
    c.runs.clear();
    c.formula = stored;
    c.value = Value();
}

void Worksheet::ClearCell(int row, int column, bool contents, bool formats)
{
    Cell* c = Find(row, column);
    if (!c)
        return;
    ClearParts(*c, contents, formats);
    Tidy(row, column);
}

void Worksheet::ClearStoredCells(const CellRange& a, bool contents, bool formats)
{
    // Each cell cleared in one walk; those left plain are dropped after it.
    std::vector<CellRef> plain;
    ForEachStoredIn(a, [&](CellRef at, Cell& c) {
        ClearParts(c, contents, formats);
        if (IsPlain(c, FallbackStyle(at.row, at.column)))
            plain.push_back(at);
    });
    for (const CellRef& at : plain)
        Erase(at.row, at.column);
}

void Worksheet::Touch(const CellRange& changed, bool contentChanged)
{
    if (!m_parent)
        return;
    m_parent->m_saved = false;
    Application* app = App();
    FormulaEngine* engine = Application::Formulas();
    if (contentChanged && app && engine) {
        if (app->Calculation() == xlCalculationAutomatic)
            engine->Changed(*app, *this, changed);
        else
            engine->Entered(*app, *this, changed);
    } else if (contentChanged) {
        m_parent->m_formulaData.reset();
    }
}

// ---- inserting and deleting cells ------------------------------------------

namespace {

// Gives the nodes of a map by line index from `first` on the index `move`
// gives them; those it gives 0 or past `last` are dropped.
template <class Map, class Move>
void MoveNodes(Map& lines, int first, const Move& move, int last)
{
    std::vector<typename Map::node_type> nodes;
    for (auto it = lines.lower_bound(first); it != lines.end();)
        nodes.push_back(lines.extract(it++));
    for (auto& node : nodes) {
        const int to = move(node.key());
        if (to == 0 || to > last)
            continue;
        node.key() = to;
        lines.insert(lines.end(), std::move(node));
    }
}

} // namespace

void Worksheet::Shift(CellShift::Kind kind, const CellRange& band)
{
    const CellShift shift{kind, this, band};
    const bool byRows = shift.ByRows();
    const bool insert = shift.Inserts();
    const int first = shift.First();
    const int count = shift.Count();
    const int lo = byRows ? band.left : band.top;
    const int hi = byRows ? band.right : band.bottom;
    const int maxMajor = shift.LastLine();
    const bool whole = byRows ? band.IsEntireRows() : band.IsEntireColumns();
    auto major = [&](CellRef c) { return byRows ? c.row : c.column; };
    auto minor = [&](CellRef c) { return byRows ? c.column : c.row; };
    auto make = [&](int mj, int mn) { return byRows ? CellRef{mj, mn} : CellRef{mn, mj}; };
    auto moveIndex = [&](int i) { return shift.MovedLine(i); };
    auto inBand = [&](int mn) { return mn >= lo && mn <= hi; };
    // Moves an area; false when it disappears.
    auto moveArea = [&](CellRange& a) {
        int s = byRows ? a.top : a.left, e = byRows ? a.bottom : a.right;
        if (insert) {
            if (s >= first)
                s += count;
            if (e >= first)
                e += count;
        } else {
            const int ns = s < first ? s : (s >= first + count ? s - count : first);
            const int ne = e < first ? e : (e >= first + count ? e - count : first - 1);
            s = ns;
            e = ne;
            if (e < s)
                return false;
        }
        (byRows ? a.top : a.left) = s;
        (byRows ? a.bottom : a.right) = e;
        return true;
    };
    auto areaMinor = [&](const CellRange& a, int* s, int* e) {
        *s = byRows ? a.left : a.top;
        *e = byRows ? a.right : a.bottom;
    };

    // Refuse what the spreadsheet refuses, before anything changes.
    const auto refuseSplit = [&](const CellRange& m) {
        int s, e;
        areaMinor(m, &s, &e);
        const int mEnd = byRows ? m.bottom : m.right;
        const bool crosses = s < lo || e > hi;
        const bool touches = e >= lo && s <= hi && mEnd >= first;
        if (touches && crosses)
            Raise(ErrApplication, QStringLiteral("Действие разделило бы объединенные ячейки"));
    };
    byRows ? m_merges.ForEachReaching(first, refuseSplit) : m_merges.ForEach(refuseSplit);
    if (insert) {
        const CellRange pushedOff = byRows ? CellRange{maxMajor - count + 1, lo, maxMajor, hi}
                                           : CellRange{lo, maxMajor - count + 1, hi, maxMajor};
        ForEachStoredIn(pushedOff, [&](CellRef, const Cell& c) {
            if (!c.value.IsEmpty() || !c.formula.isEmpty())
                Raise(ErrApplication,
                      QStringLiteral("Ячейки не вставлены: непустые ячейки сдвинулись бы за край листа"));
        });
    }

    // Cells: only those at or after the first line moved. Whole rows move
    // as rows.
    if (byRows && whole) {
        m_cells.Shift(first, insert ? count : -count, maxMajor);
    } else if (!byRows) {
        // Cells move along their rows and keep their order there: each
        // takes its new column in place, those deleted or pushed off drop.
        for (auto row = m_cells.lower_bound(lo); row != m_cells.end() && row->first <= hi;) {
            CellRow& cells = row->second;
            auto kept = cells.lower_bound(first);
            for (auto it = kept; it != cells.end(); ++it) {
                const int to = moveIndex(it->first);
                if (to == 0 || to > maxMajor)
                    continue;
                it->first = to;
                if (kept != it)
                    *kept = std::move(*it);
                ++kept;
            }
            cells.erase(kept, cells.end());
            row = cells.empty() ? m_cells.erase(row) : std::next(row);
        }
    } else {
        // Cells move down or up their columns into other rows: all are
        // taken out before any goes in.
        struct Moved {
            CellRef at;
            Cell cell;
        };
        std::vector<Moved> moved;
        for (auto row = m_cells.lower_bound(first); row != m_cells.end();) {
            CellRow& cells = row->second;
            const auto from = cells.lower_bound(lo), to = cells.lower_bound(hi + 1);
            for (auto it = from; it != to; ++it)
                moved.push_back({{row->first, it->first}, std::move(it->second)});
            cells.erase(from, to);
            row = cells.empty() ? m_cells.erase(row) : std::next(row);
        }
        for (Moved& m : moved)
            if (const std::optional<CellRef> to = shift.Moved(m.at))
                m_cells[to->row].insert_or_assign(to->column, std::move(m.cell));
    }

    // Whole lines: their sizes and formats, and the page breaks.
    if (whole) {
        if (byRows)
            m_rows.Shift(first, insert ? count : -count, maxMajor);
        else
            MoveNodes(m_columns, first, moveIndex, maxMajor);
        const auto copyLineBefore = [&](auto& lines) {
            const auto above = lines.find(first - 1);
            if (above == lines.end())
                return;
            const LineInfo copied = above->second;
            for (int i = first; i < first + count; ++i)
                lines[i] = copied;
        };
        if (insert && first > 1)
            byRows ? copyLineBefore(m_rows) : copyLineBefore(m_columns);
        if (byRows) {
            // Only the breaks from the first line on move: forming inserts
            // rows below the pages it has broken already.
            const auto from = m_rowBreaks.lower_bound(first);
            const std::vector<int> moved(from, m_rowBreaks.end());
            m_rowBreaks.erase(from, m_rowBreaks.end());
            for (int b : moved)
                if (const int j = moveIndex(b); j > 1 && j <= MaxRows)
                    m_rowBreaks.insert(j);
        }
    }

    // Inserted cells take the format of the cells before them.
    if (insert && first > 1) {
        std::vector<std::pair<int, quint32>> formats;
        const CellRange before =
            byRows ? CellRange{first - 1, lo, first - 1, hi} : CellRange{lo, first - 1, hi, first - 1};
        ForEachStoredIn(before, [&](CellRef at, const Cell& c) { formats.emplace_back(minor(at), c.style); });
        if (byRows) {
            for (int i = first; i < first + count; ++i)
                SetCellStyles(i, formats);
        } else {
            std::vector<std::pair<int, quint32>> row;
            for (const auto& [mn, style] : formats) {
                row.clear();
                for (int i = first; i < first + count; ++i)
                    row.emplace_back(i, style);
                SetCellStyles(mn, row);
            }
        }
    }

    // Merges, links and pictures move with their cells.
    const auto moveMerge = [&](CellRange& m) {
        int s, e;
        areaMinor(m, &s, &e);
        return !(s >= lo && e <= hi && !moveArea(m)) && m.Count() > 1;
    };
    // Merges above the first row stay as they are, unless one covers a
    // single cell.
    if (byRows && m_merges.SingleCells() == 0)
        m_merges.UpdateReaching(first, moveMerge);
    else
        m_merges.Update(moveMerge);
    // The print area follows its cells as a reference does; one that spans
    // the whole sheet along the shift stays whole.
    m_pageSetup.FollowCells([&](CellRange a) -> std::optional<CellRange> {
        int s, e;
        areaMinor(a, &s, &e);
        if (s < lo || e > hi || (byRows ? a.IsEntireColumns() : a.IsEntireRows()))
            return a;
        if (!moveArea(a) || (byRows ? a.top : a.left) > maxMajor)
            return std::nullopt;
        int& end = byRows ? a.bottom : a.right;
        end = qMin(end, maxMajor);
        return a;
    });
    m_links.Update([&](Hyperlink& h) {
        int s, e;
        areaMinor(h.anchor, &s, &e);
        const bool anchorDeleted = !insert && moveIndex(major(h.anchor.TopLeft())) == 0;
        return !(s >= lo && e <= hi && (anchorDeleted || !moveArea(h.anchor)));
    });
    for (Picture& p : m_pictures) {
        if (!inBand(minor(p.anchor)))
            continue;
        const int mj = moveIndex(major(p.anchor));
        if (mj == 0) {
            p.anchor = make(first, minor(p.anchor));
            (byRows ? p.offsetTop : p.offsetLeft) = 0;
        } else {
            p.anchor = make(qMin(mj, maxMajor), minor(p.anchor));
        }
    }

    if (Application* app = App(); app && Application::Formulas())
        Application::Formulas()->CellsShifted(*app, shift);
    Touch(band, true);
}

} // namespace wb
