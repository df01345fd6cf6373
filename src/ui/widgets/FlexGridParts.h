#pragma once
// The pieces of FlexGrid its users do not see: the cell with its formats,
// the painter of cells and the header that holds the fixed rows.
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <optional>

class FlexGrid;
class QTableView;

// A cell's text (the item's own) and the formats set on it; a format not set
// is the grid's.
class FlexCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    QTableWidgetItem* clone() const override { return new FlexCell(*this); }

    std::optional<Qt::Alignment> alignment;
    QColor backColor;
    QColor foreColor;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> underline;
    QColor borderColor;
    int borderLeft = 0;
    int borderTop = 0;
    int borderRight = 0;
    int borderBottom = 0;
};

// Draws a cell (or a merged range) with its formats, the grid lines on its
// right and bottom edges and its own border lines over them, in the grid's
// body and in its fixed rows alike.
class FlexDelegate : public QAbstractItemDelegate {
public:
    explicit FlexDelegate(FlexGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FlexGrid* m_grid;
};

// The grid's column header, as tall as the fixed rows: it holds the view
// that shows them, so that they keep their place while the body scrolls.
class FixedRowsHeader : public QHeaderView {
public:
    explicit FixedRowsHeader(QWidget* parent);
    QTableView* FixedView() const { return m_view; }
    void SetRowsHeight(int pixels);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableView* m_view;
    int m_height = 0;
};
