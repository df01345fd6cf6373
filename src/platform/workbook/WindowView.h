#pragma once
#include "platform/workbook/Address.h"
#include "platform/workbook/Constants.h"

namespace wb {

// The view state of one worksheet in its window: what the active window
// shows while that sheet is active.
class WindowView {
public:
    bool DisplayGridlines() const { return m_gridlines; }
    void SetDisplayGridlines(bool on);
    bool DisplayZeros() const { return m_zeros; }
    void SetDisplayZeros(bool on);
    int View() const { return m_view; }
    void SetView(int view); // xlNormalView, xlPageBreakPreview, xlPageLayoutView
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent); // 10..400

    // Split and frozen panes: SplitRow n, SplitColumn 0, FreezePanes on
    // fix rows 1 to n.
    int SplitRow() const { return m_splitRow; }
    void SetSplitRow(int rows);
    int SplitColumn() const { return m_splitColumn; }
    void SetSplitColumn(int columns);
    bool FreezePanes() const { return m_freeze; }
    void SetFreezePanes(bool on);
    int FrozenRows() const { return m_freeze ? m_splitRow : 0; }
    int FrozenColumns() const { return m_freeze ? m_splitColumn : 0; }

    int ScrollRow() const { return m_scrollRow; }
    void SetScrollRow(int row);
    int ScrollColumn() const { return m_scrollColumn; }
    void SetScrollColumn(int column);

    int WindowState() const { return m_state; }
    void SetWindowState(int state); // xlMaximized, xlMinimized, xlNormal

    // Scrolls by nothing, which repaints the window; the repaints are
    // counted, as there is no screen to look at.
    void SmallScroll();
    int Repaints() const { return m_repaints; }

    CellRange Selection() const { return m_selection; }
    void SetSelection(const CellRange& r) { m_selection = r; }

private:
    bool m_gridlines = true;
    bool m_zeros = true;
    int m_view = xlNormalView;
    int m_zoom = 100;
    int m_splitRow = 0;
    int m_splitColumn = 0;
    bool m_freeze = false;
    int m_scrollRow = 1;
    int m_scrollColumn = 1;
    int m_state = xlNormal;
    CellRange m_selection;
    int m_repaints = 0;
};

} // namespace wb
