/*
 * Changes a sheet's view settings, each setter in the same order: ask the failure injector, test
 * the value where it has limits, then store it. As the store comes last, a refused value leaves
 * the old setting in place. No setter adjusts another setting.
 */
#include "platform/workbook/WindowView.h"

#include "platform/workbook/Error.h"
#include "platform/workbook/FailureInjector.h"

namespace wb {

namespace {

void CheckWindow(const char* member)
{
    FailureInjector::Check(QLatin1StringView("Window"), member);
}

} // namespace

void WindowView::SetDisplayGridlines(bool on)
{
    CheckWindow("DisplayGridlines");
    m_gridlines = on;
}

void WindowView::SetDisplayZeros(bool on)
{
    CheckWindow("DisplayZeros");
    m_zeros = on;
}

void WindowView::SetView(int view)
{
    CheckWindow("View");
    if (view != xlNormalView && view != xlPageBreakPreview && view != xlPageLayoutView)
        RaiseUnableToSet("Window", "View");
    m_view = view;
}

void WindowView::SetZoom(int percent)
{
    CheckWindow("Zoom");
    if (percent < 10 || percent > 400)
        RaiseUnableToSet("Window", "Zoom");
    m_zoom = percent;
}

// Counts the rows above the split, so 0 means no split and at least one row must stay below it.
void WindowView::SetSplitRow(int rows)
{
    CheckWindow("SplitRow");
    if (rows < 0 || rows >= MaxRows)
        RaiseUnableToSet("Window", "SplitRow");
    m_splitRow = rows;
}

void WindowView::SetSplitColumn(int columns)
{
    CheckWindow("SplitColumn");
    if (columns < 0 || columns >= MaxColumns)
        RaiseUnableToSet("Window", "SplitColumn");
    m_splitColumn = columns;
}

// Freezes at the split already stored: with SplitRow and SplitColumn both 0 nothing is fixed.
// Turning it off keeps both numbers for the next time.
void WindowView::SetFreezePanes(bool on)
{
    CheckWindow("FreezePanes");
    m_freeze = on;
}

// A row number counted from 1, so MaxRows itself is allowed here, unlike in SetSplitRow.
void WindowView::SetScrollRow(int row)
{
    CheckWindow("ScrollRow");
    if (row < 1 || row > MaxRows)
        RaiseUnableToSet("Window", "ScrollRow");
    m_scrollRow = row;
}

void WindowView::SetScrollColumn(int column)
{
    CheckWindow("ScrollColumn");
    if (column < 1 || column > MaxColumns)
        RaiseUnableToSet("Window", "ScrollColumn");
    m_scrollColumn = column;
}

void WindowView::SetWindowState(int state)
{
    CheckWindow("WindowState");
    if (state != xlMaximized && state != xlMinimized && state != xlNormal)
        RaiseUnableToSet("Window", "WindowState");
    m_state = state;
}

void WindowView::SmallScroll()
{
    CheckWindow("SmallScroll");
    ++m_repaints;
}

} // namespace wb
