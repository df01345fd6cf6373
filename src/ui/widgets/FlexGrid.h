#pragma once
#include <QColor>
#include <QRect>
#include <QTableWidget>

#include <vector>

class FixedRowsHeader;
class FlexCell;
class FlexDelegate;

// The specification grids' grid: rows and columns of text cells with fixed
// header rows that stay put while the body scrolls, row heights and column
// widths in twips, per-cell formats set on the current cell, and merging of
// equal neighbouring cells along marked rows. Child widgets (caption
// pictures) are placed on the grid itself and stay where they are when it
// scrolls. There is no sorting and no editing.
//
// Rows and columns count from 0; lengths are twips. Setting the current
// cell from code raises RowColChange as a user's move does.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    // Which cells may merge: none, those of the fixed rows, or all; only
    // rows marked with SetMergeRow merge, and empty cells never do.
    enum class Merge { Never, Free, FixedOnly };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const { return rowCount(); }
    // Rows cut off go with their texts and formats; rows added are empty.
    // Fewer rows than fixed ones make them all fixed.
    void SetRows(int nRows);
    int Cols() const { return columnCount(); }
    void SetCols(int nCols);
    int FixedRows() const { return m_nFixedRows; }
    void SetFixedRows(int nRows);

    // "" outside the grid; a text outside the grid is dropped.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& sText);

    // A row reads the height it was set to; it is drawn no lower than
    // RowHeightMin. A row never set reads the height it is drawn.
    double RowHeight(int row) const;
    void SetRowHeight(int row, double height);
    double RowHeightMin() const { return m_dRowHeightMin; }
    void SetRowHeightMin(double height);
    // A width of 0 hides the column.
    double ColWidth(int col) const;
    void SetColWidth(int col, double width);
    // The alignment of the column's cells that have none of their own.
    Qt::Alignment ColAlignment(int col) const;
    void SetColAlignment(int col, Qt::Alignment alignment);

    // Inserts a row before position (appends for -1 or a position past the
    // end); the text's tab-separated parts fill its first cells.
    void AddItem(const QString& sText, int position = -1);
    void RemoveItem(int row);

    // The current cell.
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);
    // The first body row shown under the fixed rows.
    int TopRow() const;
    void SetTopRow(int row);
    // Scrolls the cell into view.
    void ShowCell(int row, int col);

    // Formats of the current cell; reading gives the cell's own format or,
    // without one, what the grid shows.
    Qt::Alignment CellAlignment() const;
    void SetCellAlignment(Qt::Alignment alignment);
    QColor CellBackColor() const;
    void SetCellBackColor(const QColor& color);
    QColor CellForeColor() const;
    void SetCellForeColor(const QColor& color);
    double CellFontSize() const;
    void SetCellFontSize(double dPoints);
    bool CellFontBold() const;
    void SetCellFontBold(bool bBold);
    bool CellFontUnderline() const;
    void SetCellFontUnderline(bool bUnderline);
    // Lines of the colour along the cell's edges, widths in pixels (0: none).
    void SetCellBorder(const QColor& color, int left, int top, int right, int bottom);
    // The current cell's width.
    double CellWidth() const { return ColWidth(m_col); }

    Merge MergeCells() const { return m_merge; }
    void SetMergeCells(Merge merge);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool bMerge);
    // The cells shown as one with (row, col): x is the first column, y the
    // row, width the number of columns; a cell alone is 1 x 1.
    QRect MergedRange(int row, int col) const;

    bool WordWrap() const { return m_bWordWrap; }
    void SetWordWrap(bool bWrap);

    // Colours of the body cells, the fixed cells, the current cell and the
    // area beyond the last row and column.
    QColor BackColor() const { return m_back; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return m_fore; }
    void SetForeColor(const QColor& color);
    QColor BackColorFixed() const { return m_backFixed; }
    void SetBackColorFixed(const QColor& color);
    QColor ForeColorFixed() const { return m_foreFixed; }
    void SetForeColorFixed(const QColor& color);
    QColor BackColorSel() const { return m_backSel; }
    void SetBackColorSel(const QColor& color);
    QColor ForeColorSel() const { return m_foreSel; }
    void SetForeColorSel(const QColor& color);
    QColor BackColorBkg() const { return m_backBkg; }
    void SetBackColorBkg(const QColor& color);

signals:
    void Click();
    // Button 1 left, 2 right, 4 middle; shift as InputCodes::ShiftMask; x and y in
    // twips from the grid's top left corner.
    void MouseDown(int button, int shift, double x, double y);
    // Each change of the current cell, by the user or by code.
    void RowColChange();
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowFormat {
        double height = -1; // twips; below 0 the default
        bool bMerge = false;
    };

    // The cell with its own text or formats, nullptr for a plain empty one.
    const FlexCell* CellAt(int row, int col) const;
    FlexCell* CellToWrite(int row, int col);
    bool Inside(int row, int col) const;
    void MoveCurrent(int row, int col);
    void RepaintCell(int row, int col);
    void RepaintAll();
    QTableView* ViewOfRow(int row);
    const QTableView* ViewOfRow(int row) const;
    int DrawnPixels(int row) const;
    void ApplyRowHeight(int row);
    void ApplyAllRowHeights();
    void ApplyFixedRows();
    bool Mergeable(int row) const;
    void MergeOneRow(int row);
    void MergeAllRows();
    void EmitMouseDown(const QMouseEvent* event, const QWidget* from);
    int VisibleCol(int from, int step) const;

    FixedRowsHeader* m_header = nullptr;
    QTableView* m_fixedView = nullptr;
    FlexDelegate* m_delegate = nullptr;

    std::vector<RowFormat> m_rowFormats;
    std::vector<double> m_colWidths; // twips; below 0 the default
    std::vector<Qt::Alignment> m_colAlignments;
    int m_nFixedRows = 0;
    int m_nHiddenRows = 0; // the fixed rows as the body last hid them
    double m_dRowHeightMin = 0;
    int m_nDefaultRowPixels = 0;
    int m_row = -1;
    int m_col = -1;
    Merge m_merge = Merge::Never;
    bool m_bWordWrap = false;

    QColor m_back;
    QColor m_fore;
    QColor m_backFixed;
    QColor m_foreFixed;
    QColor m_backSel;
    QColor m_foreSel;
    QColor m_backBkg;

    friend class FlexDelegate;
};
