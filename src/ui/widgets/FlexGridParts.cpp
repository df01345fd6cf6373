/*
 * Paints the cells of a FlexGrid and supplies the header that carries its fixed rows. The delegate
 * keeps no formats of its own: at each paint it reads the colours, font, current cell and merge
 * setup from the grid, then lets the cell's own formats override them. The header wraps a second
 * table view and stretches it over its whole area, while its height comes from SetRowsHeight by
 * way of sizeHint.
 */
#include "ui/widgets/FlexGridParts.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTableView>

#include "ui/widgets/FlexGrid.h"

namespace {

// Room between a cell's edges and its text, in pixels.
constexpr int kTextMarginX = 3;
constexpr int kTextMarginY = 1;

const QColor kGridLines(192, 192, 192);
const QColor kFixedGridLines(128, 128, 128);

} // namespace

FlexDelegate::FlexDelegate(FlexGrid* grid) : QAbstractItemDelegate(grid), m_grid(grid) {}

// An invalid size gives the views no measure taken from a cell's contents.
QSize FlexDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {};
}

void FlexDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FlexGrid& g = *m_grid;
    const int row = index.row();
    const int col = index.column();
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    // Spans belong to the view being painted, so they are asked of the widget in the option;
    // without a table view there, the cell counts as 1 x 1.
    const int rowSpan = view ? view->rowSpan(row, col) : 1;
    const int colSpan = view ? view->columnSpan(row, col) : 1;
    const bool bFixed = row < g.m_nFixedRows;
    // A merged range lights up as a whole when the current cell lies anywhere in it: with col 2
    // and colSpan 3, m_col 4 counts. Fixed rows are never highlighted.
    const bool bCurrent =
        !bFixed && g.m_row >= row && g.m_row < row + rowSpan && g.m_col >= col && g.m_col < col + colSpan;
    const FlexCell* cell = g.CellAt(row, col);
    const QRect rect = option.rect;

    QColor back = bFixed ? g.m_backFixed : g.m_back;
    QColor fore = bFixed ? g.m_foreFixed : g.m_fore;
    // An invalid colour means the cell has none of its own.
    if (cell && cell->backColor.isValid())
        back = cell->backColor;
    if (cell && cell->foreColor.isValid())
        fore = cell->foreColor;
    // Comes after the cell's own colours so that the selection wins over them.
    if (bCurrent) {
        back = g.m_backSel;
        fore = g.m_foreSel;
    }
    painter->fillRect(rect, back);

    if (cell && !cell->text().isEmpty()) {
        QFont font = g.font();
        if (cell->fontSize)
            font.setPointSizeF(*cell->fontSize);
        if (cell->bold)
            font.setBold(*cell->bold);
        if (cell->underline)
            font.setUnderline(*cell->underline);
        QString sText = cell->text();
        // The pair goes first, so "a\r\nb\rc" becomes three lines; replacing single returns first
        // would turn the pair into two breaks.
        if (sText.contains(u'\r'))
            sText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const Qt::Alignment align = cell->alignment ? *cell->alignment : g.ColAlignment(col);
        // Save and restore confine the clip, font and pen to the text; the lines below set what
        // they need.
        painter->save();
        painter->setClipRect(rect);
        painter->setFont(font);
        painter->setPen(fore);
        painter->drawText(rect.adjusted(kTextMarginX, kTextMarginY, -kTextMarginX, -kTextMarginY),
                          int(align) | (g.m_bWordWrap ? Qt::TextWordWrap : 0), sText);
        painter->restore();
    }

    painter->setPen(bFixed ? kFixedGridLines : kGridLines);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // Each edge of a merged range takes the border of the cell on that edge.
    const FlexCell* rightCell = g.CellAt(row, col + colSpan - 1);
    // For a merged range at row 4, col 2 with colSpan 3, the right border comes from cell (4, 4).
    // Unmerged, both lookups give the cell itself.
    const FlexCell* bottomCell = g.CellAt(row + rowSpan - 1, col);
    if (cell && cell->borderLeft > 0)
        painter->fillRect(QRect(rect.left(), rect.top(), cell->borderLeft, rect.height()), cell->borderColor);
    if (cell && cell->borderTop > 0)
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), cell->borderTop), cell->borderColor);
    // rect.right() is the last pixel inside, hence the + 1: with right 99 and a border of 2, the
    // fill covers pixels 98 and 99.
    if (rightCell && rightCell->borderRight > 0)
        painter->fillRect(
            QRect(rect.right() - rightCell->borderRight + 1, rect.top(), rightCell->borderRight, rect.height()),
            rightCell->borderColor);
    if (bottomCell && bottomCell->borderBottom > 0)
        painter->fillRect(
            QRect(rect.left(), rect.bottom() - bottomCell->borderBottom + 1, rect.width(), bottomCell->borderBottom),
            bottomCell->borderColor);
}

FixedRowsHeader::FixedRowsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_view(new QTableView(this))
{
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setShowGrid(false);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With no minimum, very narrow columns and low rows keep the exact size they are given.
    m_view->horizontalHeader()->setMinimumSectionSize(0);
    m_view->verticalHeader()->setMinimumSectionSize(0);
}

void FixedRowsHeader::SetRowsHeight(int pixels)
{
    m_height = pixels;
    updateGeometry();
}

QSize FixedRowsHeader::sizeHint() const
{
    // Only the height is replaced; the width stays the base header's.
    return {QHeaderView::sizeHint().width(), m_height};
}

void FixedRowsHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    // No layout manages the inner view, so it has to follow each resize here.
    m_view->setGeometry(0, 0, event->size().width(), event->size().height());
}
