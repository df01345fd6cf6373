/*
 * Holds what a drawing view shows and carries: position, scale, model, mark, symbols, notes,
 * dimensions and entities. Calls that name themselves to Failing return zero, false or nothing
 * when it is true, before changing the view. NoteChange passes changes on to the sheet. Views
 * refer to their base view by name, so SetName has to keep the sheet's index and those references
 * in step. A view of type ViewSheet stands for the sheet itself and adds the sheet's tables and
 * format notes to its own.
 */
#include "platform/cadhost/View.h"

#include <utility>

#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/ViewAnnotations.h"

namespace cadhost {

// Entities are shared, so a caller may still hold one after the view is gone; each is told through
// DropView first.
View::~View()
{
    for (const std::shared_ptr<Entity>& entity : m_entities)
        entity->DropView();
}

// A sheet goes by its bare name; a view "Вид1" on "Лист1" is "Вид1@Лист1", and without a sheet
// just "Вид1".
SelectionKey View::KeyForSelection() const
{
    if (m_type == ViewSheet)
        return {m_name, QStringLiteral("SHEET")};
    return {m_sheet ? m_name + QLatin1Char('@') + m_sheet->Name() : m_name, QStringLiteral("DRAWINGVIEW")};
}

void View::NoteChange()
{
    if (m_sheet)
        m_sheet->NoteChange();
}

QString View::GetName() const
{
    if (Failing("View.GetName"))
        return {};
    return m_name;
}

int View::GetType() const
{
    if (Failing("View.GetType"))
        return 0;
    return m_type;
}

QString View::GetTypeName() const
{
    if (Failing("View.GetTypeName"))
        return {};
    if (m_type == ViewSheet)
        return QStringLiteral("DrSheet");
    return m_typeName;
}

void View::GetPosition(double& x, double& y) const
{
    // Cleared first, so the caller gets 0, 0 instead of leftovers when the call fails.
    x = 0;
    y = 0;
    if (Failing("View.GetPosition"))
        return;
    x = m_x;
    y = m_y;
}

bool View::SetPosition(double x, double y)
{
    if (Failing("View.SetPosition"))
        return false;
    m_x = x;
    m_y = y;
    NoteChange();
    return true;
}

void View::GetScaleRatio(double& numerator, double& denominator) const
{
    numerator = 0;
    denominator = 0;
    if (Failing("View.GetScaleRatio"))
        return;
    numerator = m_scale1;
    denominator = m_scale2;
}

bool View::SetScale(double numerator, double denominator)
{
    // The pair is kept as given, so 2:4 is not reduced to 1:2; zero and negative parts are
    // refused.
    if (Failing("View.SetScale") || numerator <= 0 || denominator <= 0)
        return false;
    m_scale1 = numerator;
    m_scale2 = denominator;
    NoteChange();
    return true;
}

QString View::GetReferencedModelName() const
{
    if (Failing("View.GetReferencedModelName"))
        return {};
    return m_model;
}

QString View::GetReferencedConfiguration() const
{
    if (Failing("View.GetReferencedConfiguration"))
        return {};
    return m_configuration;
}

void View::SetReferencedModel(const QString& path, const QString& configuration)
{
    m_model = path;
    m_configuration = configuration;
    NoteChange();
}

std::shared_ptr<ModelDoc> View::ReferencedDocument() const
{
    if (Failing("View.ReferencedDocument") || m_model.isEmpty() || !m_sheet)
        return nullptr;
    const std::shared_ptr<Application> application = m_sheet->Drawing()->OwningApplication();
    return application ? application->LoadModel(m_model) : nullptr;
}

View* View::GetBaseView() const
{
    if (Failing("View.GetBaseView") || m_baseView.isEmpty() || !m_sheet)
        return nullptr;
    // The base is stored as a name and looked up on each call, which is why SetName rewrites it in
    // the views that refer to it.
    return m_sheet->Drawing()->FindView(m_baseView);
}

int View::GetReferencedModelCount() const
{
    if (Failing("View.GetReferencedModelCount"))
        return 0;
    return m_model.isEmpty() ? 0 : 1;
}

int View::GetDisplayMode() const
{
    if (Failing("View.GetDisplayMode"))
        return 0;
    return m_displayMode;
}

bool View::SetDisplayMode(int mode)
{
    if (Failing("View.SetDisplayMode"))
        return false;
    m_displayMode = mode;
    NoteChange();
    return true;
}

bool View::SetDisplayMode3(bool useParent, int mode, bool faceted, bool edges)
{
    if (Failing("View.SetDisplayMode3"))
        return false;
    m_useParentMode = useParent;
    m_displayMode = mode;
    m_faceted = faceted;
    m_edges = edges;
    NoteChange();
    return true;
}

// One mark serves sections, details and projections; the view's type decides which of the three
// getters hands it out.
ViewMark* View::GetSection() const
{
    if (Failing("View.GetSection") || m_type != ViewSection)
        return nullptr;
    return m_mark.get();
}

ViewMark* View::GetDetailCircle() const
{
    if (Failing("View.GetDetailCircle") || m_type != ViewDetail)
        return nullptr;
    return m_mark.get();
}

ViewMark* View::GetProjectionArrow() const
{
    if (Failing("View.GetProjectionArrow") || (m_type != ViewProjected && m_type != ViewAuxiliary))
        return nullptr;
    return m_mark.get();
}

// Replaces and destroys the former mark, so pointers got from the mark getters before this call
// are no longer valid.
void View::SetMark(const QString& label, const QList<double>& coordinates)
{
    m_mark = std::make_unique<ViewMark>(this, label, coordinates);
    NoteChange();
}

// The symbol is given the collection that holds it. An empty name, or one already taken when case
// is ignored, yields nullptr.
SFSymbol* View::AddSFSymbol(const QString& name)
{
    if (Failing("View.AddSFSymbol") || name.isEmpty() || m_sfSymbols.Find(name, Qt::CaseInsensitive))
        return nullptr;
    NoteChange();
    return m_sfSymbols.Add(std::make_unique<SFSymbol>(this, &m_sfSymbols, name));
}

int View::GetSFSymbolCount() const
{
    if (Failing("View.GetSFSymbolCount"))
        return 0;
    return m_sfSymbols.Count();
}

SFSymbol* View::GetFirstSFSymbol() const
{
    if (Failing("View.GetFirstSFSymbol"))
        return nullptr;
    return m_sfSymbols.At(0);
}

Note* View::AddNote(const QString& name, const QString& text)
{
    if (Failing("View.AddNote"))
        return nullptr;
    ModelDoc* doc = m_sheet ? m_sheet->Drawing() : nullptr;
    Note* note = m_notes.Add(std::make_unique<Note>(doc, &m_notes, name, text));
    note->PlaceOn(this);
    NoteChange();
    return note;
}

// --- shown or hidden, renamed

bool View::GetVisible() const
{
    if (Failing("View.GetVisible"))
        return false;
    return m_shown;
}

bool View::SetVisible(bool shown)
{
    if (Failing("View.SetVisible"))
        return false;
    m_shown = shown;
    NoteChange();
    return true;
}

bool View::SetName(const QString& name)
{
    if (Failing("View.SetName") || m_type == ViewSheet || name.isEmpty() || !m_sheet)
        return false;
    DrawingDoc* drawing = m_sheet->Drawing();
    if (drawing) {
        // The new name is looked for on all sheets of the drawing, ignoring case. Leaving out the
        // view itself lets "вид1" become "Вид1".
        for (const Sheet* sheet : drawing->Sheets())
            if (const View* other = sheet->Views().Find(name, Qt::CaseInsensitive); other && other != this)
                return false;
    }
    // The old name is needed twice below: for the sheet's index, and to find the views based on
    // this one, on whichever sheet they are. GetBaseView would otherwise look for a name that is
    // gone.
    const QString oldName = std::exchange(m_name, name);
    m_sheet->Views().Reindex(this, oldName);
    if (drawing)
        for (const Sheet* sheet : drawing->Sheets())
            for (View* view : sheet->Views())
                if (view->BaseViewName() == oldName)
                    view->SetBaseViewName(name);
    NoteChange();
    return true;
}

// --- tables and the edges and faces of the model

int View::GetTableAnnotationCount() const
{
    if (Failing("View.GetTableAnnotationCount"))
        return 0;
    // GetTableAnnotations asks Failing again under its own name; the guard covers that inner call.
    const SuspendFailures suspended;
    return static_cast<int>(GetTableAnnotations().size());
}

QList<TableAnnotation*> View::GetTableAnnotations() const
{
    if (Failing("View.GetTableAnnotations"))
        return {};
    QList<TableAnnotation*> tables;
    // The sheet's BOM tables come first, then the view's own; m_more may be null. The list holds
    // borrowed pointers.
    if (m_type == ViewSheet && m_sheet)
        for (BomTableAnnotation* table : TablesOnSheet(*m_sheet))
            tables.append(table);
    if (m_more)
        for (const std::unique_ptr<TableAnnotation>& table : m_more->tables)
            tables.append(table.get());
    return tables;
}

std::shared_ptr<Entity> View::EntityOf(int kind, const QString& component)
{
    // One entity serves each pair of kind and component: a repeated request returns the same
    // object, so callers can compare pointers.
    for (const std::shared_ptr<Entity>& entity : m_entities)
        if (entity->Kind() == kind && entity->ComponentName() == component)
            return entity;
    m_entities.push_back(std::make_shared<Entity>(this, kind, component));
    return m_entities.back();
}

QList<Note*> View::GetNotes() const
{
    if (Failing("View.GetNotes"))
        return {};
    QList<Note*> notes;
    if (m_type == ViewSheet && m_sheet)
        for (Note* note : m_sheet->FormatNotes())
            notes.append(note);
    for (Note* note : m_notes)
        notes.append(note);
    return notes;
}

DisplayDimension* View::GetFirstDisplayDimension5() const
{
    if (Failing("View.GetFirstDisplayDimension5") || m_dimensions.empty())
        return nullptr;
    return m_dimensions.front().get();
}

DisplayDimension* View::DimensionByMemberName(const QString& member) const
{
    // The case of letters in the member name does not matter; another name raises kNoSuchMember.
    if (member.compare(QLatin1String("GetFirstDisplayDimension5"), Qt::CaseInsensitive) != 0)
        throw CadError(kNoSuchMember);
    return GetFirstDisplayDimension5();
}

DisplayDimension* View::AddDisplayDimension(const DisplayDimension::Texts& texts, const QString& name)
{
    // With two dimensions present, an unnamed third becomes "D3".
    const QString dimensionName =
        name.isEmpty() ? QStringLiteral("D%1").arg(static_cast<qsizetype>(m_dimensions.size()) + 1) : name;
    m_dimensions.push_back(std::make_unique<DisplayDimension>(this, dimensionName, texts));
    DisplayDimension* added = m_dimensions.back().get();
    // The new one is last, so the one before it sits at size - 2: with three, index 1 is linked to
    // index 2. Dimensions are held by pointer, so these links survive growth of the container.
    if (m_dimensions.size() > 1)
        m_dimensions[m_dimensions.size() - 2]->SetNext(added);
    NoteChange();
    return added;
}

} // namespace cadhost
