/*
 * Serves the dimensions shown on a view and the value and tolerance behind each. The value is kept
 * in metres or radians and converted only when GetValue3 is asked. Changes to the value,
 * tolerance, texts or precisions end in the display dimension's AnnotationChanged, which passes
 * them on to the view.
 */
#include "platform/cadhost/DisplayDimension.h"

#include <numbers>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/View.h"

namespace cadhost {

// --- the dimension behind it

double Dimension::GetSystemValue() const
{
    if (Failing("Dimension.GetSystemValue"))
        return 0;
    return m_value;
}

QList<double> Dimension::GetValue3(int, const QStringList&) const
{
    if (Failing("Dimension.GetValue3"))
        return {};
    // One value whatever configurations are asked for: 0.025 gives 25 for a length, and half of pi
    // gives 90 for an angle.
    return {m_angular ? m_value * 180 / std::numbers::pi : m_value * 1000};
}

void Dimension::SetValue(double value)
{
    m_value = value;
    // Keeps the tolerance's size in step, so that a fit set afterwards is taken at the new value.
    // SetSize reports nothing itself; the call below covers both.
    m_tolerance.SetSize(value);
    if (m_owner)
        m_owner->AnnotationChanged();
}

DimensionTolerance* Dimension::GetTolerance()
{
    if (Failing("Dimension.GetTolerance"))
        return nullptr;
    return &m_tolerance;
}

// --- the display dimension

SelectionKey DisplayDimension::KeyForSelection() const
{
    return {m_name + QLatin1Char('@') + (m_view ? m_view->Name() : QString()), QStringLiteral("DIMENSION"), 0};
}

Annotation* DisplayDimension::GetAnnotation()
{
    if (Failing("DisplayDimension.GetAnnotation"))
        return nullptr;
    return &m_annotation;
}

// Names are compared with case, and the dimension's own present name is accepted. Without a view
// there are no others to clash with.
bool DisplayDimension::RenameAnnotation(const QString& name)
{
    if (m_view)
        for (const auto& other : m_view->DisplayDimensions())
            if (other.get() != this && other->Name() == name)
                return false;
    m_name = name;
    AnnotationChanged();
    return true;
}

void DisplayDimension::AnnotationChanged()
{
    if (m_view)
        m_view->NoteChange();
}

QString DisplayDimension::GetText(int kind) const
{
    if (Failing("DisplayDimension.GetText") || kind < DimTextPrefix || kind > DimTextCalloutBelow)
        return {};
    return m_texts[static_cast<size_t>(kind - 1)];
}

bool DisplayDimension::SetText(int kind, const QString& text)
{
    // Kinds 1 to 4 sit at places 0 to 3. The range test must come first, since kind 0 would turn
    // into a huge index.
    if (Failing("DisplayDimension.SetText") || kind < DimTextPrefix || kind > DimTextCalloutBelow)
        return false;
    m_texts[static_cast<size_t>(kind - 1)] = text;
    AnnotationChanged();
    return true;
}

DisplayDimension* DisplayDimension::GetNext5() const
{
    if (Failing("DisplayDimension.GetNext5"))
        return nullptr;
    return m_next;
}

int DisplayDimension::GetType() const
{
    if (Failing("DisplayDimension.GetType"))
        return 0;
    return m_type;
}

void DisplayDimension::SetType(int type)
{
    m_type = type;
    // The angular mark must follow the type, or GetValue3 would treat radians as metres.
    m_dimension.SetAngular(type == DimAngular);
    AnnotationChanged();
}

bool DisplayDimension::GetNoLetter() const
{
    if (Failing("DisplayDimension.GetNoLetter"))
        return false;
    return m_noLetter;
}

Dimension* DisplayDimension::GetDimension()
{
    if (Failing("DisplayDimension.GetDimension"))
        return nullptr;
    return &m_dimension;
}

int DisplayDimension::GetPrimaryPrecision() const
{
    if (Failing("DisplayDimension.GetPrimaryPrecision"))
        return 0;
    return m_precisions[0];
}

int DisplayDimension::GetDualPrecision() const
{
    if (Failing("DisplayDimension.GetDualPrecision"))
        return 0;
    return m_precisions[1];
}

int DisplayDimension::GetPrimaryTolPrecision() const
{
    if (Failing("DisplayDimension.GetPrimaryTolPrecision"))
        return 0;
    return m_precisions[2];
}

int DisplayDimension::GetDualTolPrecision() const
{
    if (Failing("DisplayDimension.GetDualTolPrecision"))
        return 0;
    return m_precisions[3];
}

// The first argument has no effect. A negative number keeps its place: 3, -1, -1, 4 over the
// default 2, 2, 2, 2 leaves 3, 2, 2, 4. No upper bound is tested.
bool DisplayDimension::SetPrecision(int, int primary, int dual, int primaryTolerance, int dualTolerance)
{
    if (Failing("DisplayDimension.SetPrecision"))
        return false;
    // The same order as m_precisions, which the four getters read by fixed index.
    const std::array<int, 4> values{primary, dual, primaryTolerance, dualTolerance};
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] >= 0)
            m_precisions[i] = values[i];
    AnnotationChanged();
    return true;
}

} // namespace cadhost
