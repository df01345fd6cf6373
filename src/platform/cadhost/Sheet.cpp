/*
 * Holds a drawing sheet's size, scale, projection, format and views, and reports changes to the
 * drawing that owns it. The setters that can refuse a value check it before writing, so a refused
 * call leaves the sheet as it was. The sheet's own view is created with it and shares its name,
 * which SetName() keeps in step. The format is the template name, an optional own name, notes and
 * geometry; RemoveFormat() drops them together.
 */
#include "platform/cadhost/Sheet.h"

#include <QFileInfo>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"

namespace cadhost {

Sheet::Sheet(DrawingDoc* drawing, const QString& name) : m_drawing(drawing), m_name(name), m_feature(this)
{
    // Has to be the first view added, because SheetView() takes the one at index 0.
    m_views.Add(std::make_unique<View>(this, name, ViewSheet));
}

void Sheet::NoteChange()
{
    // A sheet may have no drawing; its changes then go unreported.
    if (m_drawing)
        m_drawing->NoteChange();
}

QString Sheet::GetName() const
{
    if (Failing("Sheet.GetName"))
        return {};
    return m_name;
}

bool Sheet::SetName(const QString& name)
{
    if (Failing("Sheet.SetName") || name.isEmpty())
        return false;
    // Another sheet's name is refused whatever its case. The second test lets a sheet change only
    // the case of its own name, as from "Sheet1" to "SHEET1", where Find() would meet the sheet
    // itself.
    if (m_drawing && m_drawing->Sheets().Find(name, Qt::CaseInsensitive)
        && name.compare(m_name, Qt::CaseInsensitive) != 0)
        return false;
    // Kept because both collections are reindexed after the name has changed and need the one it
    // replaced.
    const QString oldName = m_name;
    m_name = name;
    SheetView()->Rename(name);
    m_views.Reindex(SheetView(), oldName);
    if (m_drawing)
        m_drawing->Sheets().Reindex(this, oldName);
    NoteChange();
    return true;
}

void Sheet::GetSize(double& width, double& height) const
{
    width = 0;
    height = 0;
    if (Failing("Sheet.GetSize"))
        return;
    width = m_width;
    height = m_height;
}

namespace {

bool PrintableSize(double width, double height)
{
    // Both limits are allowed; a NaN fails the comparisons and is refused.
    return width >= kMinSheetSize && width <= kMaxSheetSize && height >= kMinSheetSize && height <= kMaxSheetSize;
}

} // namespace

bool Sheet::SetSize(double width, double height)
{
    if (Failing("Sheet.SetSize") || !PrintableSize(width, height))
        return false;
    m_width = width;
    m_height = height;
    NoteChange();
    return true;
}

bool Sheet::SetScale(double numerator, double denominator, bool viewsFollow, bool rebuild)
{
    if (Failing("Sheet.SetScale") || numerator <= 0 || denominator <= 0)
        return false;
    // Has to run before the new scale is stored, since views are compared with the old one. Ratios
    // are multiplied crosswise: on a 1:2 sheet a 5:10 view follows, as 5 * 2 equals 1 * 10.
    if (viewsFollow) {
        // Views have no mark of following the sheet: one drawn at the
        // sheet's ratio is taken to follow it.
        for (View* view : m_views)
            if (view->GetType() != ViewSheet
                && view->ScaleNumerator() * m_scale2 == m_scale1 * view->ScaleDenominator())
                view->SetScale(numerator, denominator);
    }
    m_scale1 = numerator;
    m_scale2 = denominator;
    NoteChange();
    // Comes last, so the rebuild works with the new scale.
    if (rebuild && m_drawing)
        m_drawing->ForceRebuild();
    return true;
}

QList<double> Sheet::GetProperties() const
{
    if (Failing("Sheet.GetProperties"))
        return {};
    return {PaperUserDefined, TemplateCustom, m_scale1, m_scale2, m_firstAngle ? 1.0 : 0.0, m_width, m_height};
}

void Sheet::SetFirstAngle(bool firstAngle)
{
    m_firstAngle = firstAngle;
    NoteChange();
}

QString Sheet::GetTemplateName() const
{
    if (Failing("Sheet.GetTemplateName"))
        return {};
    return m_template;
}

bool Sheet::SetTemplateName(const QString& name)
{
    if (Failing("Sheet.SetTemplateName"))
        return false;
    m_template = name;
    // An own name would win over the template's in FormatName(), so it is dropped.
    m_formatName.clear();
    NoteChange();
    return true;
}

QString Sheet::GetSheetFormatName() const
{
    if (Failing("Sheet.GetSheetFormatName"))
        return {};
    return FormatName();
}

QString Sheet::FormatName() const
{
    if (!m_formatName.isEmpty())
        return m_formatName;
    // Only the last extension is cut: "A3.v2.ext" gives "A3.v2".
    if (!m_template.isEmpty())
        return QFileInfo(m_template).completeBaseName();
    return QStringLiteral("Основная надпись");
}

bool Sheet::SetSheetFormatName(const QString& name)
{
    if (Failing("Sheet.SetSheetFormatName"))
        return false;
    m_formatName = name;
    NoteChange();
    return true;
}

Note* Sheet::AddFormatNote(const QString& name, const QString& text)
{
    if (Failing("Sheet.AddFormatNote"))
        return nullptr;
    // The collection takes ownership of the note; the caller gets a plain pointer, which must not
    // be used after RemoveFormat().
    Note* note = m_formatNotes.Add(std::make_unique<Note>(m_drawing, &m_formatNotes, name, text));
    if (note)
        note->PlaceInFormatOf(this);
    NoteChange();
    return note;
}

void Sheet::RemoveFormat()
{
    // The drawing is told first, while the format notes are still in the collection cleared below.
    if (m_drawing)
        m_drawing->ForgetFormatNotes(*this);
    m_template.clear();
    m_formatName.clear();
    m_formatNotes.Clear();
    m_format = {};
    NoteChange();
}

bool Sheet::SetFormatDimension(const QString& sketchName, const QString& dimensionName, double value)
{
    if (value <= 0)
        return false;
    // The first sketch of that name decides: if it lacks the dimension, no later sketch is tried.
    for (FormatSketch& sketch : m_format.sketches) {
        if (sketch.name.compare(sketchName, Qt::CaseInsensitive) != 0)
            continue;
        SketchDimension* dimension = sketch.Dimension(dimensionName);
        if (!dimension)
            return false;
        // Taken before the value is overwritten. A horizontal dimension going from 0.185 to 0.2
        // moves the notes at the right edge by 0.015 in x; a vertical one moves those at the top
        // in y. A smaller value gives a negative shift.
        const double delta = value - dimension->value;
        dimension->value = value;
        NoteChange();
        for (const QString& name : dimension->horizontal ? sketch.notesRight : sketch.notesTop)
            if (Note* note = m_formatNotes.Find(name))
                note->SetPosition(note->X() + (dimension->horizontal ? delta : 0),
                                  note->Y() + (dimension->horizontal ? 0 : delta));
        return true;
    }
    return false;
}

bool Sheet::SetProperties2(int, int templateIn, double scale1, double scale2, bool firstAngle, double width,
                           double height)
{
    // The paper size code is not used. Unlike SetScale(), this leaves the views' own scales alone.
    if (Failing("Sheet.SetProperties2") || !PrintableSize(width, height) || scale1 <= 0 || scale2 <= 0)
        return false;
    m_width = width;
    m_height = height;
    m_scale1 = scale1;
    m_scale2 = scale2;
    m_firstAngle = firstAngle;
    // Any other template code keeps the present format; removing it does not touch the size, scale
    // and projection just set.
    if (templateIn == TemplateNone)
        RemoveFormat();
    NoteChange();
    return true;
}

bool Sheet::SaveFormat(const QString& path, QString* error)
{
    if (Failing("Sheet.SaveFormat") || path.isEmpty())
        return false;
    return WriteTemplateFile(path, *this, error);
}

View* Sheet::AddView(const QString& name, int type, const QString& typeName)
{
    // The type of the sheet's own view is refused, so this method cannot add a second one.
    if (Failing("Sheet.AddView") || type == ViewSheet || name.isEmpty())
        return nullptr;
    View* view = m_views.Add(std::make_unique<View>(this, name, type));
    view->SetTypeName(typeName);
    NoteChange();
    return view;
}

} // namespace cadhost
