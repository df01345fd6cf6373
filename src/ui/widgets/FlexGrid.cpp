/*
 * Shows one table model in two views: the fixed rows in a view inside the header, the others in
 * the table itself. Heights, spans and repaints go to the view ViewOfRow names, and the fixed rows
 * are hidden in the body. Row formats and column settings lie in vectors that must keep the
 * model's length. Changes to the fixed rows follow one order: clear the spans, set the heights,
 * hide and show rows, merge again. The current cell changes through MoveCurrent, and the cell
 * format methods work on that cell.
 */
#include "ui/widgets/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "ui/widgets/FlexGridParts.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"
#include "ui/widgets/VbInput.h"

namespace {

// A new grid, as the designer places one.
constexpr int kInitialRows = 50;
constexpr int kInitialCols = 10;
constexpr int kInitialFixedRows = 1;
constexpr int kDefaultColPixels = 64;
// Room above and below the text of a row of the default height.
constexpr int kRowPaddingPixels = 4;

const Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent), m_header(new FixedRowsHeader(this)), m_fixedView(m_header->FixedView()),
      m_delegate(new FlexDelegate(this)), m_back(Colors::Color(Colors::vbWindowBackground)),
      m_fore(Colors::Color(Colors::vbWindowText)), m_backFixed(Colors::Color(Colors::vbButtonFace)),
      m_foreFixed(Colors::Color(Colors::vbButtonText)), m_backSel(Colors::Color(Colors::vbHighlight)),
      m_foreSel(Colors::Color(Colors::vbHighlightText))
{
    // The table clones this for items it makes itself. The methods below cast items to FlexCell
    // without a check, so no other item type may get into the grid.
    setItemPrototype(new FlexCell);
    setHorizontalHeader(m_header);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    // Qt would otherwise hold columns to the style's minimum size, and narrow widths would come
    // out wider than asked.
    m_header->setMinimumSectionSize(0);
    m_header->setDefaultSectionSize(kDefaultColPixels);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // TopRow and SetTopRow read the scroll bar's value as a number of rows, which holds only when
    // scrolling by item.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    setItemDelegate(m_delegate);

    // Both views read the same items, so a text or format is stored once whichever view shows it.
    m_fixedView->setModel(model());
    m_fixedView->setItemDelegate(m_delegate);
    m_fixedView->horizontalHeader()->setDefaultSectionSize(kDefaultColPixels);
    m_fixedView->viewport()->installEventFilter(this);
    // The fixed rows have to follow the body sideways, or their columns would no longer stand
    // above the body's.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fixedView->horizontalScrollBar(),
            &QScrollBar::setValue);

    SetBackColorBkg(Colors::Color(Colors::vbApplicationWorkspace));
    m_nDefaultRowPixels = fontMetrics().height() + kRowPaddingPixels;
    SetCols(kInitialCols);
    SetRows(kInitialRows);
    // SetFixedRows turns down more fixed rows than there are rows, so the rows come first. The
    // default row height must be known by then as well, since the heights are set from it.
    SetFixedRows(kInitialFixedRows);
    MoveCurrent(kInitialFixedRows, 0);
}

FlexGrid::~FlexGrid() = default;

// --- cells --------------------------------------------------------------

bool FlexGrid::Inside(int row, int col) const
{
    return row >= 0 && row < Rows() && col >= 0 && col < Cols();
}

const FlexCell* FlexGrid::CellAt(int row, int col) const
{
    return Inside(row, col) ? static_cast<const FlexCell*>(item(row, col)) : nullptr;
}

FlexCell* FlexGrid::CellToWrite(int row, int col)
{
    if (!Inside(row, col))
        return nullptr;
    // Cells without text or format have no item; one is made at the first write.
    auto* cell = static_cast<FlexCell*>(item(row, col));
    if (!cell) {
        cell = new FlexCell;
        setItem(row, col, cell);
    }
    return cell;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const FlexCell* cell = CellAt(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& sText)
{
    if (!Inside(row, col))
        return;
    // An empty text for a cell without an item makes none, as a missing item already reads as
    // empty.
    if (auto* cell = static_cast<FlexCell*>(item(row, col)))
        cell->setText(sText);
    else if (!sText.isEmpty())
        setItem(row, col, new FlexCell(sText));
    // Spans depend on equal neighbouring texts, so one changed text can join or split a run.
    if (Mergeable(row))
        MergeOneRow(row);
}

QTableView* FlexGrid::ViewOfRow(int row)
{
    return row < m_nFixedRows ? m_fixedView : this;
}

const QTableView* FlexGrid::ViewOfRow(int row) const
{
    return row < m_nFixedRows ? m_fixedView : this;
}

void FlexGrid::RepaintCell(int row, int col)
{
    // A hidden grid, or one with updates switched off, is painted whole when it shows again. The
    // check of the position also covers a former current cell that has just been removed.
    if (!isVisible() || !updatesEnabled() || !Inside(row, col))
        return;
    QTableView* view = ViewOfRow(row);
    view->viewport()->update(view->visualRect(model()->index(row, col)));
}

void FlexGrid::RepaintAll()
{
    viewport()->update();
    m_fixedView->viewport()->update();
}

// --- rows and columns ---------------------------------------------------

void FlexGrid::SetRows(int nRows)
{
    if (nRows < 0 || nRows == Rows())
        return;
    setRowCount(nRows);
    // The formats must have the new length before ApplyFixedRows looks up the rows' heights in
    // them.
    m_rowFormats.resize(std::size_t(nRows));
    m_nFixedRows = std::min(m_nFixedRows, nRows);
    ApplyFixedRows();
    // The current cell moves up to the last row. With no rows left it becomes -1, for which Inside
    // is false and CellAt gives null.
    if (m_row >= nRows)
        MoveCurrent(nRows - 1, m_col);
}

void FlexGrid::SetCols(int nCols)
{
    if (nCols < 0 || nCols == Cols())
        return;
    setColumnCount(nCols);
    // A negative width means none was set; ColWidth then reports what the view shows.
    m_colWidths.resize(std::size_t(nCols), -1);
    m_colAlignments.resize(std::size_t(nCols), kDefaultAlignment);
    if (m_col >= nCols)
        MoveCurrent(m_row, nCols - 1);
}

void FlexGrid::SetFixedRows(int nRows)
{
    if (nRows < 0 || nRows > Rows() || nRows == m_nFixedRows)
        return;
    // ViewOfRow goes by this number, so it changes before heights and spans are set again.
    m_nFixedRows = nRows;
    // Each view keeps its own spans. A row that moves to the other view would leave its old ones
    // behind, so both views start afresh.
    clearSpans();
    m_fixedView->clearSpans();
    ApplyAllRowHeights();
    ApplyFixedRows();
    MergeAllRows();
}

// The fixed rows show in the header and are hidden in the body; the
// header is as tall as they are drawn.
void FlexGrid::ApplyFixedRows()
{
    // One row more than were hidden: a row inserted above them shifts them.
    const int nUpTo = std::min(Rows(), std::max(m_nHiddenRows, m_nFixedRows) + 1);
    // With one fixed row, inserting at 0 pushes the hidden row down to 1. The loop then covers
    // rows 0 and 1, hiding the new one and showing the other again.
    for (int r = 0; r < nUpTo; ++r)
        setRowHidden(r, r < m_nFixedRows);
    m_nHiddenRows = std::min(m_nFixedRows, Rows());
    int pixels = 0;
    for (int r = 0; r < std::min(m_nFixedRows, Rows()); ++r)
        pixels += DrawnPixels(r);
    // Fixed rows drawn 20 and 24 pixels high give a header of 44.
    m_header->SetRowsHeight(pixels);
    m_header->setVisible(m_nFixedRows > 0);
    updateGeometries();
}

int FlexGrid::DrawnPixels(int row) const
{
    // A negative height means none was set. The minimum applies to default and set heights alike.
    const double height = m_rowFormats[std::size_t(row)].height;
    const int pixels = height < 0 ? m_nDefaultRowPixels : Twips::ToPixels(height);
    return std::max(pixels, Twips::ToPixels(m_dRowHeightMin));
}

void FlexGrid::ApplyRowHeight(int row)
{
    ViewOfRow(row)->setRowHeight(row, DrawnPixels(row));
}

void FlexGrid::ApplyAllRowHeights()
{
    const int defaultPixels = std::max(m_nDefaultRowPixels, Twips::ToPixels(m_dRowHeightMin));
    // Rows added later take this size without a call of their own, so it must include the minimum.
    verticalHeader()->setDefaultSectionSize(defaultPixels);
    m_fixedView->verticalHeader()->setDefaultSectionSize(defaultPixels);
    for (int r = 0; r < Rows(); ++r)
        ApplyRowHeight(r);
}

double FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    const double height = m_rowFormats[std::size_t(row)].height;
    // A set height is returned as it was set, even where the minimum draws the row taller: 200
    // under a minimum of 300 reads back as 200.
    return height < 0 ? Twips::FromPixels(DrawnPixels(row)) : height;
}

void FlexGrid::SetRowHeight(int row, double height)
{
    if (row < 0 || row >= Rows() || height < 0)
        return;
    m_rowFormats[std::size_t(row)].height = height;
    ApplyRowHeight(row);
    // The header's height is the sum of the fixed rows' heights and has to be worked out again.
    if (row < m_nFixedRows)
        ApplyFixedRows();
}

void FlexGrid::SetRowHeightMin(double height)
{
    m_dRowHeightMin = std::max(0.0, height);
    ApplyAllRowHeights();
    ApplyFixedRows();
}

double FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    const double width = m_colWidths[std::size_t(col)];
    return width < 0 ? Twips::FromPixels(columnWidth(col)) : width;
}

void FlexGrid::SetColWidth(int col, double width)
{
    if (col < 0 || col >= Cols() || width < 0)
        return;
    m_colWidths[std::size_t(col)] = width;
    const int pixels = Twips::ToPixels(width);
    for (QTableView* view : {static_cast<QTableView*>(this), m_fixedView}) {
        // A width that comes to 0 pixels hides the column, and a later larger one shows it again.
        // Both views get the same treatment so that their columns stay in line.
        view->setColumnHidden(col, pixels == 0);
        if (pixels > 0)
            view->setColumnWidth(col, pixels);
    }
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < Cols() ? m_colAlignments[std::size_t(col)] : kDefaultAlignment;
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_colAlignments[std::size_t(col)] = alignment;
    RepaintAll();
}

void FlexGrid::AddItem(const QString& sText, int position)
{
    // A negative position, or one past the end, appends the row.
    const int row = position < 0 || position > Rows() ? Rows() : position;
    insertRow(row);
    // The formats shift with the rows; without this, the rows below would take over their
    // neighbours' heights and merge marks.
    m_rowFormats.insert(m_rowFormats.begin() + row, RowFormat{});
    if (row <= m_nFixedRows) {
        // A row inserted among the fixed rows pushes the last of them down
        // into the body.
        clearSpans();
        m_fixedView->clearSpans();
        ApplyAllRowHeights();
        ApplyFixedRows();
        MergeAllRows();
    }
    // Tabs separate the columns: "a", two tabs and "b" fill columns 0 and 2 and leave 1 without an
    // item. Parts beyond the last column are dropped.
    const QStringList parts = sText.split(u'\t');
    for (int c = 0; c < std::min(int(parts.size()), Cols()); ++c)
        if (!parts[c].isEmpty())
            setItem(row, c, new FlexCell(parts[c]));
}

void FlexGrid::RemoveItem(int row)
{
    if (row < 0 || row >= Rows())
        return;
    removeRow(row);
    m_rowFormats.erase(m_rowFormats.begin() + row);
    // The first body row moves up into the fixed rows, so it changes view and needs its height,
    // hiding and spans set there.
    if (row < m_nFixedRows) {
        clearSpans();
        m_fixedView->clearSpans();
        ApplyAllRowHeights();
        ApplyFixedRows();
        MergeAllRows();
    }
    // The current cell is a position, not an item: removing a row above it leaves its numbers as
    // they are, and only a row past the end is brought back.
    if (m_row >= Rows())
        MoveCurrent(Rows() - 1, m_col);
}

// --- current cell and scrolling -------------------------------------------

void FlexGrid::MoveCurrent(int row, int col)
{
    // Moving to the same cell raises no signal. The range is not checked here; that is left to the
    // callers, which may pass -1 for an empty grid.
    if (row == m_row && col == m_col)
        return;
    const int oldRow = m_row;
    const int oldCol = m_col;
    // The new position is stored before the signals go out, so handlers that ask for the current
    // cell get the new one.
    m_row = row;
    m_col = col;
    RepaintCell(oldRow, oldCol);
    RepaintCell(row, col);
    emit RowColChange();
    emit AfterRowColChange(oldRow, oldCol, row, col);
}

void FlexGrid::SetRow(int row)
{
    if (row >= 0 && row < Rows())
        MoveCurrent(row, m_col);
}

void FlexGrid::SetCol(int col)
{
    if (col >= 0 && col < Cols())
        MoveCurrent(m_row, col);
}

int FlexGrid::TopRow() const
{
    // A layout still pending would leave the scroll bar with an outdated range and value.
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
    // The scroll value counts body rows only: with 1 fixed row and a value of 4, row 5 is on top.
    // Without body rows the result is the number of fixed rows.
    return std::min(m_nFixedRows + verticalScrollBar()->value(), std::max(Rows() - 1, m_nFixedRows));
}

void FlexGrid::SetTopRow(int row)
{
    executeDelayedItemsLayout();
    // Only the fixed rows are hidden in the body, so the scroll position
    // counts the body rows above the top one.
    verticalScrollBar()->setValue(std::max(0, row - m_nFixedRows));
}

void FlexGrid::ShowCell(int row, int col)
{
    executeDelayedItemsLayout();
    // Fixed rows do not scroll, so for one of them the first body row is brought into view
    // instead.
    const int bodyRow = std::max(row, m_nFixedRows);
    if (Inside(bodyRow, col) && !isColumnHidden(col))
        scrollTo(model()->index(bodyRow, col), QAbstractItemView::EnsureVisible);
}

// --- formats of the current cell -------------------------------------------

Qt::Alignment FlexGrid::CellAlignment() const
{
    const FlexCell* cell = CellAt(m_row, m_col);
    // A cell's own setting comes first, then the column's. The font getters below fall back to the
    // grid's font in the same way.
    return cell && cell->alignment ? *cell->alignment : ColAlignment(m_col);
}

void FlexGrid::SetCellAlignment(Qt::Alignment alignment)
{
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->alignment = alignment;
        RepaintCell(m_row, m_col);
    }
}

QColor FlexGrid::CellBackColor() const
{
    const FlexCell* cell = CellAt(m_row, m_col);
    // An invalid colour stands for none set, so giving a cell an invalid colour returns it to the
    // grid's colours.
    if (cell && cell->backColor.isValid())
        return cell->backColor;
    return m_row < m_nFixedRows ? m_backFixed : m_back;
}

void FlexGrid::SetCellBackColor(const QColor& color)
{
    // Setting a format creates the item of an empty cell, so the format is kept without any text.
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->backColor = color;
        RepaintCell(m_row, m_col);
    }
}

QColor FlexGrid::CellForeColor() const
{
    const FlexCell* cell = CellAt(m_row, m_col);
    if (cell && cell->foreColor.isValid())
        return cell->foreColor;
    return m_row < m_nFixedRows ? m_foreFixed : m_fore;
}

void FlexGrid::SetCellForeColor(const QColor& color)
{
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->foreColor = color;
        RepaintCell(m_row, m_col);
    }
}

double FlexGrid::CellFontSize() const
{
    const FlexCell* cell = CellAt(m_row, m_col);
    return cell && cell->fontSize ? *cell->fontSize : font().pointSizeF();
}

void FlexGrid::SetCellFontSize(double dPoints)
{
    // Sizes of zero or less are ignored, and the cell keeps the size it had.
    if (dPoints <= 0)
        return;
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->fontSize = dPoints;
        RepaintCell(m_row, m_col);
    }
}

bool FlexGrid::CellFontBold() const
{
    const FlexCell* cell = CellAt(m_row, m_col);
    return cell && cell->bold ? *cell->bold : font().bold();
}

void FlexGrid::SetCellFontBold(bool bBold)
{
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->bold = bBold;
        RepaintCell(m_row, m_col);
    }
}

bool FlexGrid::CellFontUnderline() const
{
    const FlexCell* cell = CellAt(m_row, m_col);
    return cell && cell->underline ? *cell->underline : font().underline();
}

void FlexGrid::SetCellFontUnderline(bool bUnderline)
{
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->underline = bUnderline;
        RepaintCell(m_row, m_col);
    }
}

void FlexGrid::SetCellBorder(const QColor& color, int left, int top, int right, int bottom)
{
    if (FlexCell* cell = CellToWrite(m_row, m_col)) {
        cell->borderColor = color;
        // Negative widths count as 0, no border on that side.
        cell->borderLeft = std::max(0, left);
        cell->borderTop = std::max(0, top);
        cell->borderRight = std::max(0, right);
        cell->borderBottom = std::max(0, bottom);
        RepaintCell(m_row, m_col);
    }
}

// --- merging -----------------------------------------------------------

bool FlexGrid::Mergeable(int row) const
{
    if (row < 0 || row >= Rows() || !m_rowFormats[std::size_t(row)].bMerge)
        return false;
    // A row needs its own merge mark as well as a mode that covers it; FixedOnly leaves marked
    // body rows unmerged.
    return m_merge == Merge::Free || (m_merge == Merge::FixedOnly && row < m_nFixedRows);
}

void FlexGrid::SetMergeCells(Merge merge)
{
    if (merge == m_merge)
        return;
    m_merge = merge;
    // This also undoes merging: MergeOneRow removes a marked row's spans before it asks whether
    // the new mode allows any.
    MergeAllRows();
}

bool FlexGrid::MergeRow(int row) const
{
    return row >= 0 && row < Rows() && m_rowFormats[std::size_t(row)].bMerge;
}

void FlexGrid::SetMergeRow(int row, bool bMerge)
{
    if (row < 0 || row >= Rows() || m_rowFormats[std::size_t(row)].bMerge == bMerge)
        return;
    m_rowFormats[std::size_t(row)].bMerge = bMerge;
    MergeOneRow(row);
}

// Runs of equal non-empty neighbours of a mergeable row become one span;
// every other span of the row goes.
void FlexGrid::MergeOneRow(int row)
{
    QTableView* view = ViewOfRow(row);
    const int nCols = Cols();
    for (int c = 0; c < nCols;) {
        const int span = view->columnSpan(row, c);
        // Setting a span of one cell removes the old one. The step by its width then leads to the
        // first column behind it.
        if (span > 1)
            view->setSpan(row, c, 1, 1);
        c += std::max(span, 1);
    }
    if (!Mergeable(row))
        return;
    for (int c = 0; c < nCols;) {
        const QString sText = TextMatrix(row, c);
        int end = c + 1;
        if (!sText.isEmpty())
            while (end < nCols && TextMatrix(row, end) == sText)
                ++end;
        // The texts A, A, B and two empty ones give one span over columns 0 and 1. B stands alone,
        // and empty cells are not joined.
        if (end - c > 1)
            view->setSpan(row, c, 1, end - c);
        c = end;
    }
}

void FlexGrid::MergeAllRows()
{
    for (int r = 0; r < Rows(); ++r)
        if (m_rowFormats[std::size_t(r)].bMerge)
            MergeOneRow(r);
}

QRect FlexGrid::MergedRange(int row, int col) const
{
    if (!Inside(row, col))
        return {};
    const QTableView* view = ViewOfRow(row);
    const int colSpan = view->columnSpan(row, col);
    if (colSpan <= 1)
        return {col, row, 1, 1};
    // A cell of a span shows where the whole span is.
    const QRect spanRect = view->visualRect(model()->index(row, col));
    // The rectangle counts cells, with x the column and y the row. Where row 3 is merged over
    // columns 2 to 4, each of the three cells gives x 2, y 3, width 3, height 1.
    return {view->columnAt(spanRect.left()), row, colSpan, 1};
}

// --- look ------------------------------------------------------------------

void FlexGrid::SetWordWrap(bool bWrap)
{
    m_bWordWrap = bWrap;
    RepaintAll();
}

void FlexGrid::SetBackColor(const QColor& color)
{
    m_back = color;
    RepaintAll();
}

void FlexGrid::SetForeColor(const QColor& color)
{
    m_fore = color;
    RepaintAll();
}

void FlexGrid::SetBackColorFixed(const QColor& color)
{
    m_backFixed = color;
    RepaintAll();
}

void FlexGrid::SetForeColorFixed(const QColor& color)
{
    m_foreFixed = color;
    RepaintAll();
}

void FlexGrid::SetBackColorSel(const QColor& color)
{
    m_backSel = color;
    RepaintAll();
}

void FlexGrid::SetForeColorSel(const QColor& color)
{
    m_foreSel = color;
    RepaintAll();
}

void FlexGrid::SetBackColorBkg(const QColor& color)
{
    m_backBkg = color;
    QPalette p = palette();
    // Qt fills the part of the view that no cell covers with the Base role.
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The new default height must be in place before the heights are set from it. The header
        // follows last, as it adds up the fixed rows.
        m_nDefaultRowPixels = fontMetrics().height() + kRowPaddingPixels;
        ApplyAllRowHeights();
        ApplyFixedRows();
    }
}

// --- the user's mouse and keys --------------------------------------------

void FlexGrid::EmitMouseDown(const QMouseEvent* event, const QWidget* from)
{
    const QPointF at = Twips::PointerAt(*event, from, this);
    emit MouseDown(InputCodes::MouseButton(event->button()), InputCodes::ShiftMask(event->modifiers()), at.x(), at.y());
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // MouseDown goes out for any button and before the current cell moves, so its handlers still
    // find the former cell. The base class is not called, which keeps Qt's own press handling out.
    EmitMouseDown(event, viewport());
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        MoveCurrent(index.row(), index.column());
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Click();
}

// Left empty so that the base class does not react to dragging.
void FlexGrid::mouseMoveEvent(QMouseEvent*) {}

int FlexGrid::VisibleCol(int from, int step) const
{
    // Hidden columns are stepped over: going left from 2 with 1 hidden leads to 0. Past either
    // edge no column is found and the current one stays.
    for (int c = from; c >= 0 && c < Cols(); c += step)
        if (!isColumnHidden(c))
            return c;
    return m_col;
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // Without a body row or a column there is no cell to go to, and the clamp below needs its
    // lower bound not to exceed the upper.
    if (Rows() <= m_nFixedRows || Cols() == 0) {
        event->ignore();
        return;
    }
    const int first = m_nFixedRows;
    const int last = Rows() - 1;
    // A page is the number of default-height rows that fit: 200 pixels at 20 each make 10. It is
    // at least 1, so the page keys still move in a very low grid.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    const bool bCtrl = event->modifiers() & Qt::ControlModifier;
    // Code may have put the current cell in a fixed row, so the keys start from the nearest body
    // row.
    int row = std::clamp(m_row, first, last);
    int col = m_col;
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(first, row - 1); break;
    case Qt::Key_Down: row = std::min(last, row + 1); break;
    case Qt::Key_PageUp: row = std::max(first, row - page); break;
    case Qt::Key_PageDown: row = std::min(last, row + page); break;
    case Qt::Key_Left: col = VisibleCol(m_col - 1, -1); break;
    case Qt::Key_Right: col = VisibleCol(m_col + 1, 1); break;
    case Qt::Key_Home:
        col = VisibleCol(0, 1);
        if (bCtrl)
            row = first;
        break;
    case Qt::Key_End:
        col = VisibleCol(Cols() - 1, -1);
        if (bCtrl)
            row = last;
        break;
    // Other keys are passed on to the parent widget, and the current cell stays.
    default: event->ignore(); return;
    }
    MoveCurrent(row, col);
    ShowCell(row, col);
}

// The fixed rows take no current cell: a press there is reported and a
// wheel scrolls the body.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_fixedView->viewport())
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it is reported as a press too.
    case QEvent::MouseButtonDblClick:
        EmitMouseDown(static_cast<QMouseEvent*>(event), m_fixedView->viewport());
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit Click();
        return true;
    case QEvent::MouseMove: return true;
    case QEvent::Wheel: QApplication::sendEvent(viewport(), event); return true;
    default: return false;
    }
}
