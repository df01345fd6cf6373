/*
 * Answers queries about the mark that designates a derived view, and changes its label and
 * visibility. The checked getters return an empty value when Failing says so, while the setters
 * store the value and then call Changed, which passes the news to the holding view. The holder may
 * be null, so it is tested before it is used.
 */
#include "platform/cadhost/ViewMark.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/View.h"

namespace cadhost {

int ViewMark::SelectionType() const
{
    // Without a holder the type counts as 0. A view that is neither a section nor a detail has its
    // mark selected as an arrow.
    switch (m_holder ? m_holder->GetType() : 0) {
    case ViewSection: return SelSectionLines;
    case ViewDetail: return SelDetailCircles;
    default: return SelProjectionArrows;
    }
}

QString ViewMark::GetLabel() const
{
    if (Failing("ViewMark.GetLabel"))
        return {};
    return m_label;
}

bool ViewMark::SetLabel(const QString& label)
{
    if (Failing("ViewMark.SetLabel") || m_refusesLabel)
        return false;
    m_label = label;
    Changed();
    return true;
}

QList<double> ViewMark::GetCoordinates() const
{
    if (Failing("ViewMark.GetCoordinates"))
        return {};
    return m_coordinates;
}

QString ViewMark::GetName() const
{
    if (Failing("ViewMark.GetName"))
        return {};
    return m_name;
}

QList<double> ViewMark::GetLabelPosition() const
{
    if (Failing("ViewMark.GetLabelPosition"))
        return {};
    return m_labelPosition;
}

TextFormat ViewMark::GetTextFormat() const
{
    if (Failing("ViewMark.GetTextFormat"))
        return {};
    return m_format;
}

View* ViewMark::GetView() const
{
    if (Failing("ViewMark.GetView") || !m_holder)
        return nullptr;
    const SuspendFailures suspended;
    // The base view is asked of the holder, a nested call that the SuspendFailures covers.
    return m_holder->GetBaseView();
}

View* ViewMark::GetDerivedView() const
{
    if (Failing("ViewMark.GetDerivedView"))
        return nullptr;
    return m_holder;
}

bool ViewMark::GetVisible() const
{
    if (Failing("ViewMark.GetVisible"))
        return false;
    return m_shown;
}

bool ViewMark::SetVisible(bool shown)
{
    if (Failing("ViewMark.SetVisible"))
        return false;
    m_shown = shown;
    Changed();
    return true;
}

void ViewMark::Changed()
{
    if (m_holder)
        m_holder->NoteChange();
}

// Accepts a null view as well as a view without a mark.
QString MarkLabelOfView(const View* view)
{
    return view && view->Mark() ? view->Mark()->Label() : QString();
}

} // namespace cadhost
