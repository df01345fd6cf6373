/*
 * Keeps a drawing's sheets and resolves the names callers use for sheets, views, notes, symbols,
 * edges and faces into objects. The collection owns the sheets, while the current sheet and the
 * active view are plain pointers into it, so code that switches or deletes a sheet has to update
 * both. The active view belongs to the current sheet and is cleared when another sheet becomes
 * current. Many methods first ask Failing about a member name and, when it answers true, return an
 * empty result before touching anything. Deletion takes objects out of the selection before the
 * views or sheets that hold them are destroyed.
 */
#include "platform/cadhost/DrawingDoc.h"

#include "platform/cadhost/Application.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ViewAnnotations.h"

namespace cadhost {

DrawingDoc::DrawingDoc(const QString& title) : ModelDoc(DocDrawing, title)
{
    // The callback looks the first sheet up when it runs instead of keeping a pointer, so it stays
    // right after sheets are added or deleted; with no sheets it gives nullptr.
    Features().SetFollowedBy([this]() -> Feature* {
        Sheet* first = m_sheets.At(0);
        return first ? first->TreeFeature() : nullptr;
    });
}

Sheet* DrawingDoc::AddSheet(const QString& name)
{
    if (Failing("DrawingDoc.AddSheet") || !m_sheets.NameFree(name))
        return nullptr;
    Sheet* sheet = m_sheets.Add(std::make_unique<Sheet>(this, name));
    // Only the first sheet becomes current here; later ones leave the current sheet and active
    // view alone, unlike NewSheet, which always switches.
    if (!m_current)
        m_current = sheet;
    NoteChange();
    return sheet;
}

Sheet* DrawingDoc::NewSheet(const QString& name, int paperSize, int templateIn, double scale1, double scale2,
                            bool firstAngle, const QString& templatePath, double width, double height,
                            const QString& propertyView)
{
    if (Failing("DrawingDoc.NewSheet"))
        return nullptr;
    QString sheetName = name;
    // Runs only for an empty name and stops once a name is set: with "Лист1" and "Лист2" taken, n
    // reaches 3 and the sheet is "Лист3".
    for (int n = 1; sheetName.isEmpty(); ++n)
        if (m_sheets.NameFree(QStringLiteral("Лист%1").arg(n)))
            sheetName = QStringLiteral("Лист%1").arg(n);
    if (!m_sheets.NameFree(sheetName))
        return nullptr;
    // The sheet is built outside the collection, so when its properties or template are refused
    // the unique_ptr destroys it and the drawing's sheets, current sheet and active view are
    // unchanged.
    auto sheet = std::make_unique<Sheet>(this, sheetName);
    if (!sheet->SetProperties2(paperSize, templateIn, scale1, scale2, firstAngle, width, height)
        || (templateIn != TemplateNone && !templatePath.isEmpty() && !ReadTemplateFile(templatePath, *sheet, nullptr)))
        return nullptr;
    Q_UNUSED(propertyView);
    Sheet* added = m_sheets.Add(std::move(sheet));
    // The active view was on the sheet that is about to stop being current.
    m_activeView = nullptr;
    m_current = added;
    NoteChange();
    return added;
}

bool DrawingDoc::SetupSheet(const QString& name, int paperSize, int templateIn, double scale1, double scale2,
                            bool firstAngle, const QString& templatePath, double width, double height, const QString&,
                            bool)
{
    if (Failing("DrawingDoc.SetupSheet"))
        return false;
    Sheet* sheet = m_sheets.Find(name, Qt::CaseInsensitive);
    if (!sheet || width <= 0 || height <= 0)
        return false;
    // The template is looked up before SetProperties2 changes anything, so a file that is not
    // found leaves the sheet untouched.
    if (templateIn != TemplateNone && !templatePath.isEmpty() && TemplateFileFound(templatePath).isEmpty())
        return false;
    if (!sheet->SetProperties2(paperSize, templateIn, scale1, scale2, firstAngle, width, height))
        return false;
    // Without a template to load, the properties alone make the set-up succeed; otherwise the
    // result is that of reading the file.
    return templateIn == TemplateNone || templatePath.isEmpty() || ReadTemplateFile(templatePath, *sheet, nullptr);
}

std::unique_ptr<FormatParameter> DrawingDoc::Parameter(const QString& name) const
{
    if (Failing("ModelDoc.Parameter"))
        return nullptr;
    // "DH@Эскиз15" has its '@' at 2, giving dimension "DH" and sketch "Эскиз15". The test below
    // refuses both a missing '@' (-1) and an empty dimension name (0). A second '@' would stay in
    // the sketch name.
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return nullptr;
    const QString dimension = name.left(at);
    const QString sketch = name.mid(at + 1);
    // The current sheet heads the list so that its format wins when several formats hold the same
    // sketch and dimension. It may be null in a drawing without sheets, hence the check in the
    // loop below.
    QList<Sheet*> sheets{m_current};
    for (Sheet* sheet : m_sheets)
        if (sheet != m_current)
            sheets.append(sheet);
    for (Sheet* sheet : sheets) {
        if (!sheet)
            continue;
        // Both the sketch name and the dimension must match: a sketch of the right name that lacks
        // the dimension does not end the search.
        for (FormatSketch& each : sheet->Format().sketches)
            if (each.name.compare(sketch, Qt::CaseInsensitive) == 0 && each.Dimension(dimension))
                return std::make_unique<FormatParameter>(sheet, sketch, dimension);
    }
    return nullptr;
}

// Walks the format's notes themselves, so it has to be called while they still exist, before the
// format is replaced or cleared.
void DrawingDoc::ForgetFormatNotes(const Sheet& sheet)
{
    for (Note* note : sheet.FormatNotes())
        Selection().Forget(note);
}

Sheet* DrawingDoc::GetCurrentSheet() const
{
    if (Failing("DrawingDoc.GetCurrentSheet"))
        return nullptr;
    return m_current;
}

Sheet* DrawingDoc::GetSheet(const QString& name) const
{
    if (Failing("DrawingDoc.GetSheet"))
        return nullptr;
    return m_sheets.Find(name, Qt::CaseInsensitive);
}

QStringList DrawingDoc::GetSheetNames() const
{
    if (Failing("DrawingDoc.GetSheetNames"))
        return {};
    return m_sheets.Names();
}

int DrawingDoc::GetSheetCount() const
{
    if (Failing("DrawingDoc.GetSheetCount"))
        return 0;
    return m_sheets.Count();
}

bool DrawingDoc::ActivateSheet(const QString& name)
{
    if (Failing("DrawingDoc.ActivateSheet"))
        return false;
    Sheet* sheet = m_sheets.Find(name, Qt::CaseInsensitive);
    if (!sheet)
        return false;
    // Activating the sheet that is already current keeps the active view and reports no change.
    if (sheet != m_current) {
        m_activeView = nullptr;
        NoteChange();
    }
    m_current = sheet;
    return true;
}

bool DrawingDoc::ActivateView(const QString& name)
{
    if (Failing("DrawingDoc.ActivateView") || !m_current)
        return false;
    View* view = m_current->Views().Find(name);
    // A sheet's own view cannot be made active; a refused name leaves the previous active view in
    // place.
    if (!view || view->GetType() == ViewSheet)
        return false;
    m_activeView = view;
    return true;
}

void DrawingDoc::InvokeByName(const QString& member, int argument)
{
    // Only this member is handled here, in any letter case; other names go to the base class with
    // their argument.
    if (member.compare(QLatin1String("SetLineColor"), Qt::CaseInsensitive) != 0) {
        ModelDoc::InvokeByName(member, argument);
        return;
    }
    if (Failing("DrawingDoc.SetLineColor"))
        return;
    m_lineColor = argument;
    NoteChange();
    MarkModified();
}

void DrawingDoc::ViewZoomtofit()
{
    if (Failing("DrawingDoc.ViewZoomtofit"))
        return;
    ++m_zoomsToFit;
}

bool DrawingDoc::Create1stAngleViews(const QString& modelPath)
{
    if (Failing("DrawingDoc.Create1stAngleViews") || !m_current)
        return false;
    // The file type, the application and the model are all checked before the first view is added,
    // so a failure leaves no partial set of views.
    const int type = DocTypeOfFile(modelPath);
    const std::shared_ptr<Application> application = OwningApplication();
    if ((type != DocPart && type != DocAssembly) || !application)
        return false;
    const ModelDocPtr model = application->LoadModel(modelPath);
    if (!model)
        return false;
    const Configuration* active = model->Configurations().GetActiveConfiguration();
    const QString configuration = active ? active->Name() : QString();
    double width = 0, height = 0;
    m_current->GetSize(width, height);
    // Front view, the view from above below it and the view from the left
    // beside it, as first-angle projection places them.
    const struct {
        int type;
        const char* typeName;
        double x, y;
    } placed[] = {{ViewNamed, "AbsoluteView", 0.3, 0.65},
                  {ViewProjected, "UnfoldedView", 0.3, 0.3},
                  {ViewProjected, "UnfoldedView", 0.65, 0.65}};
    QString front;
    // Carries on across the three views, and FindView looks through all sheets, so the names are
    // new to the whole drawing: if only "Чертежный вид1" exists, the views get numbers 2, 3 and 4.
    int number = 0;
    for (const auto& place : placed) {
        QString name;
        do
            name = QStringLiteral("Чертежный вид%1").arg(++number);
        while (FindView(name));
        View* view = m_current->AddView(name, place.type, QString::fromLatin1(place.typeName));
        // The factors are fractions of the sheet size: on a sheet 0.42 by 0.297 the front view is
        // at (0.126, 0.19305), the one below it at y 0.0891 and the one beside it at x 0.273.
        view->SetPosition(width * place.x, height * place.y);
        view->SetReferencedModel(modelPath, configuration);
        // The first view placed is the front one; the two after it name it as their base, so it
        // must stay first in the table.
        if (front.isEmpty())
            front = name;
        else
            view->SetBaseViewName(front);
    }
    return true;
}

LayerMgr* DrawingDoc::GetLayerMgr()
{
    if (Failing("DrawingDoc.GetLayerMgr"))
        return nullptr;
    return &m_layers;
}

QList<QList<View*>> DrawingDoc::GetViews() const
{
    if (Failing("DrawingDoc.GetViews"))
        return {};
    QList<QList<View*>> groups;
    for (Sheet* sheet : m_sheets) {
        QList<View*> views;
        for (View* view : sheet->Views())
            views.append(view);
        groups.append(views);
    }
    return groups;
}

// Gives the first match in sheet order, sheets' own views included; a name repeated on a later
// sheet is not reached this way.
View* DrawingDoc::FindView(const QString& name) const
{
    for (Sheet* sheet : m_sheets)
        if (View* view = sheet->Views().Find(name))
            return view;
    return nullptr;
}

void DrawingDoc::EditTemplate()
{
    if (Failing("DrawingDoc.EditTemplate"))
        return;
    m_editingTemplate = true;
}

void DrawingDoc::EditSheet()
{
    if (Failing("DrawingDoc.EditSheet"))
        return;
    m_editingTemplate = false;
}

Note* DrawingDoc::InsertNote(const QString& text)
{
    if (Failing("DrawingDoc.InsertNote") || !m_current)
        return nullptr;
    // The cast gives null when nothing is selected or the first selected object is not a view.
    // That case, and a view on another sheet, falls back to the sheet's own view.
    auto* selected = dynamic_cast<View*>(Selection().First());
    View* view = selected && selected->GetSheet() == m_current ? selected : m_current->SheetView();
    const Collection<Note>& place = m_editingTemplate ? m_current->FormatNotes() : view->Notes();
    // Starting at the count plus one usually hits a free name at once, but deletions leave gaps:
    // with "DetailItem1" and "DetailItem3" left, n starts at 3, is taken, and becomes 4.
    int n = place.Count() + 1;
    while (place.Find(QStringLiteral("DetailItem%1").arg(n)))
        ++n;
    const QString name = QStringLiteral("DetailItem%1").arg(n);
    return m_editingTemplate ? m_current->AddFormatNote(name, text) : view->AddNote(name, text);
}

QString DrawingDoc::SystemPropertyValue(const QString& name, const Sheet* shownOn) const
{
    if (name.compare(QLatin1String("SW-Total Sheets"), Qt::CaseInsensitive) == 0)
        return QString::number(m_sheets.Count());
    if (name.compare(QLatin1String("SW-Current Sheet"), Qt::CaseInsensitive) == 0) {
        // The index counts from zero, so the third sheet gives "3"; a sheet not in this drawing,
        // or none, gives an empty text.
        const int index = m_sheets.IndexOf(shownOn);
        return index < 0 ? QString() : QString::number(index + 1);
    }
    return ModelDoc::SystemPropertyValue(name, shownOn);
}

PageSetup* DrawingDoc::GetPageSetup()
{
    if (Failing("DrawingDoc.GetPageSetup"))
        return nullptr;
    return &m_pageSetup;
}

CadObject* DrawingDoc::FindSelectable(const QString& name, const QString& container, const QString& typeWord)
{
    // A sheet is selected through its own view, which is why DeleteObject treats deleting such a
    // view as deleting the sheet.
    if (typeWord == QLatin1String("SHEET")) {
        Sheet* sheet = m_sheets.Find(name, Qt::CaseInsensitive);
        return sheet ? sheet->SheetView() : nullptr;
    }
    if (typeWord == QLatin1String("DRAWINGVIEW")) {
        // Without a container, a view of the current sheet comes first: view
        // names repeat from sheet to sheet.
        const auto viewOf = [&](const Sheet* sheet) -> View* {
            View* view = sheet->Views().Find(name);
            return view && view->GetType() != ViewSheet ? view : nullptr;
        };
        if (container.isEmpty() && m_current)
            if (View* view = viewOf(m_current))
                return view;
        // With a container only the sheet of that name is searched; without one this reaches the
        // other sheets once the current one had no match.
        for (Sheet* sheet : m_sheets) {
            if (!container.isEmpty() && sheet->Name().compare(container, Qt::CaseInsensitive) != 0)
                continue;
            if (View* view = viewOf(sheet))
                return view;
        }
        return nullptr;
    }
    if (typeWord == QLatin1String("SFSYMBOL")) {
        // "name@sheet name": a symbol on the sheet's own view.
        const Sheet* sheet = m_sheets.Find(container, Qt::CaseInsensitive);
        if (sheet)
            return sheet->SheetView()->SFSymbols().Find(name);
    }
    if (typeWord == QLatin1String("NOTE")) {
        // The container is a sheet format (the current sheet's first) or a
        // view (a sheet's name for its own view); without one, the views of
        // the current sheet, then its format.
        if (!container.isEmpty()) {
            // Formats are tried before views, so a note in a format wins over one in a view that
            // bears the format's name.
            if (Note* note = FormatNote(name, container))
                return note;
            View* view = FindView(container);
            return view ? view->Notes().Find(name) : nullptr;
        }
        if (!m_current)
            return nullptr;
        for (View* view : m_current->Views())
            if (Note* note = view->Notes().Find(name))
                return note;
        return m_current->FormatNotes().Find(name);
    }
    if (typeWord == QLatin1String("EDGE") || typeWord == QLatin1String("FACE")) {
        // An edge or face of a component that the named view shows.
        View* view = FindView(container);
        if (!view || view->GetType() == ViewSheet)
            return nullptr;
        const std::shared_ptr<Entity> entity =
            view->EntityOf(typeWord == QLatin1String("FACE") ? SelFaces : SelEdges, name);
        // An entity without a component is not selectable, so the name gives nullptr.
        return entity->GetComponent() ? entity.get() : nullptr;
    }
    return FindAnnotationByName(*this, name, container, typeWord);
}

Note* DrawingDoc::FormatNote(const QString& name, const QString& formatName) const
{
    QList<Sheet*> sheets{m_current};
    for (Sheet* sheet : m_sheets)
        if (sheet != m_current)
            sheets.append(sheet);
    // Format names are compared with letter case, unlike sheet names. Sheets may share a format
    // name, so the search goes on when the first such format lacks the note.
    for (const Sheet* sheet : sheets)
        if (sheet && sheet->FormatName() == formatName)
            if (Note* note = sheet->FormatNotes().Find(name))
                return note;
    return nullptr;
}

// Has to run before the view is removed, since it asks the view for its annotations and entities;
// the view itself is not taken out of the selection here.
void DrawingDoc::ForgetHeldBy(const View* view)
{
    for (const CadObject* object : SelectableOnView(*view))
        Selection().Forget(object);
    for (const std::shared_ptr<Entity>& entity : view->Entities())
        Selection().Forget(entity.get());
}

// Tries symbols, then notes, then views; an object that is none of these, or that no sheet holds
// as a note, gives false.
bool DrawingDoc::DeleteObject(CadObject* object)
{
    if (DeleteSymbol(object))
        return true;
    if (auto* note = dynamic_cast<Note*>(object)) {
        for (Sheet* sheet : m_sheets) {
            // Remove tells whether this collection held the note, so trying each place in turn
            // both finds and deletes it.
            if (sheet->FormatNotes().Remove(note)) {
                NoteChange();
                return true;
            }
            for (View* view : sheet->Views()) {
                if (view->Notes().Remove(note)) {
                    NoteChange();
                    return true;
                }
            }
        }
        return false;
    }
    auto* view = dynamic_cast<View*>(object);
    if (!view)
        return false;
    Sheet* sheet = view->GetSheet();
    if (view->GetType() != ViewSheet) {
        ForgetHeldBy(view);
        if (m_activeView == view)
            m_activeView = nullptr;
        NoteChange();
        return sheet->Views().Remove(view);
    }
    // Deleting a sheet's own view deletes the sheet; the last one stays.
    if (m_sheets.Count() < 2)
        return false;
    if (m_activeView && m_activeView->GetSheet() == sheet)
        m_activeView = nullptr;
    for (Note* note : sheet->FormatNotes())
        Selection().Forget(note);
    // Each view goes out of the selection together with what it holds, because removing the sheet
    // destroys them all.
    for (View* held : sheet->Views()) {
        Selection().Forget(held);
        ForgetHeldBy(held);
    }
    // Its tables go with it, and the features that made them.
    for (const BomTableAnnotation* table : TablesOnSheet(*sheet))
        Features().Remove(table->BomFeatureOf()->TreeFeature());
    // The neighbour is picked while the sheet is still in the list: of A, B and C, deleting
    // current A (index 0) makes B current, and deleting current C (index 2) also gives B. The
    // count check above guarantees that a neighbour exists.
    const int index = m_sheets.IndexOf(sheet);
    if (m_current == sheet)
        m_current = m_sheets.At(index == 0 ? 1 : index - 1);
    NoteChange();
    return m_sheets.Remove(sheet);
}

} // namespace cadhost
