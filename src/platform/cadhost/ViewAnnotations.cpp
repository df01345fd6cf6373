/*
 * Adds, lists, counts, finds and deletes the annotations standing on a drawing view. Datum tags,
 * GTols, weld symbols and general tables sit in a ViewAnnotations block made on demand, so reading
 * code takes a missing block as no annotations. The Add methods and DeleteSymbol report their
 * changes through NoteChange. The Get methods start with a Failing check under their own name and
 * answer with an empty value when it says so; where they go through other checked getters they
 * hold a SuspendFailures meanwhile. The free functions at the end serve selection, by object and
 * by name.
 */
#include "platform/cadhost/ViewAnnotations.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

namespace cadhost {
namespace {

// A model view's frame at 1:1, metres.
constexpr double kViewOutlineWidth = 0.07;
constexpr double kViewOutlineHeight = 0.05;

// Takes a snapshot of plain pointers in the collection's own order; items added to the collection
// later do not show up in the list.
template <class T>
QList<T*> ItemsOf(const Collection<T>& collection)
{
    QList<T*> items;
    items.reserve(collection.Count());
    for (T* item : collection)
        items.append(item);
    return items;
}

} // namespace

// Allocates the block on the first call and returns the same one afterwards. Code that only reads
// should test m_more or use MoreAnnotationsIfAny, or a view without such annotations gets an empty
// block.
ViewAnnotations& View::MoreAnnotations()
{
    if (!m_more)
        m_more = std::make_unique<ViewAnnotations>();
    return *m_more;
}

// Returns nullptr for an empty name or one that another datum tag of this view bears. The tag is
// handed the address of its collection, which stays put because the block is allocated on the heap
// and not rebuilt once made.
DatumTag* View::AddDatumTag(const QString& name)
{
    Collection<DatumTag>& tags = MoreAnnotations().datumTags;
    if (name.isEmpty() || tags.Find(name))
        return nullptr;
    NoteChange();
    return tags.Add(std::make_unique<DatumTag>(this, &tags, name));
}

// Names are compared among GTols alone, so a GTol may bear the name of a datum tag on the same
// view.
GTol* View::AddGTol(const QString& name)
{
    Collection<GTol>& gtols = MoreAnnotations().gtols;
    if (name.isEmpty() || gtols.Find(name))
        return nullptr;
    NoteChange();
    return gtols.Add(std::make_unique<GTol>(this, &gtols, name));
}

// The texts are given here once: WeldSymbol keeps them private and has no method to change them.
WeldSymbol* View::AddWeldSymbol(const QString& name, const QStringList& texts)
{
    Collection<WeldSymbol>& welds = MoreAnnotations().welds;
    if (name.isEmpty() || welds.Find(name))
        return nullptr;
    NoteChange();
    return welds.Add(std::make_unique<WeldSymbol>(this, &welds, name, texts));
}

// Builds the table fully before the view takes it over. Unlike the symbols, its name is not
// compared with others, so each call adds a table. The column count becomes that many default
// columns and must not be negative.
TableAnnotation* View::AddGeneralTable(const QString& name, int columns, const QList<QStringList>& rows)
{
    QList<TableRow> tableRows;
    for (const QStringList& texts : rows) {
        TableRow row;
        row.texts = texts;
        tableRows.append(row);
    }
    auto table = std::make_unique<TableAnnotation>(m_sheet, QList<TableColumn>(columns), tableRows);
    table->RenameAnnotation(name);
    table->TableAnnotationData().SetView(this);
    MoreAnnotations().tables.push_back(std::move(table));
    NoteChange();
    // The local pointer is empty after the move, so the result is read back from the vector. It
    // stays valid when the vector grows, since the vector moves the owning pointers and not the
    // tables.
    return m_more->tables.back().get();
}

// The order is fixed: notes, dimensions, datum tags, GTols, surface-finish symbols, welds, tables.
// The list holds each object's annotation part, not the object itself as SelectableOnView does.
QList<Annotation*> View::GetAnnotations() const
{
    if (Failing("View.GetAnnotations"))
        return {};
    // Comes after this method's own check and covers the nested GetNotes and GetTableAnnotations
    // calls until the return.
    const SuspendFailures suspended;
    QList<Annotation*> annotations;
    for (Note* note : GetNotes())
        annotations.append(&note->NoteAnnotation());
    for (const auto& dimension : m_dimensions)
        annotations.append(&dimension->DimensionData());
    if (m_more) {
        for (DatumTag* tag : m_more->datumTags)
            annotations.append(&tag->SymbolData());
        for (GTol* gtol : m_more->gtols)
            annotations.append(&gtol->SymbolData());
    }
    for (SFSymbol* symbol : m_sfSymbols)
        annotations.append(&symbol->SymbolData());
    // The block is visited a second time so that welds follow the surface-finish symbols, which
    // the view holds itself.
    if (m_more)
        for (WeldSymbol* weld : m_more->welds)
            annotations.append(&weld->SymbolData());
    for (TableAnnotation* table : GetTableAnnotations())
        annotations.append(&table->TableAnnotationData());
    return annotations;
}

int View::GetAnnotationCount() const
{
    if (Failing("View.GetAnnotationCount"))
        return 0;
    const SuspendFailures suspended;
    // Counting the built list keeps this number equal to what GetAnnotations returns, at the cost
    // of building it.
    return static_cast<int>(GetAnnotations().size());
}

int View::GetNoteCount() const
{
    if (Failing("View.GetNoteCount"))
        return 0;
    const SuspendFailures suspended;
    return static_cast<int>(GetNotes().size());
}

Note* View::GetFirstNote() const
{
    if (Failing("View.GetFirstNote"))
        return nullptr;
    const SuspendFailures suspended;
    const QList<Note*> notes = GetNotes();
    return notes.isEmpty() ? nullptr : notes.first();
}

int View::GetDisplayDimensionCount() const
{
    if (Failing("View.GetDisplayDimensionCount"))
        return 0;
    return static_cast<int>(m_dimensions.size());
}

QList<DisplayDimension*> View::GetDisplayDimensions() const
{
    if (Failing("View.GetDisplayDimensions"))
        return {};
    QList<DisplayDimension*> dimensions;
    for (const auto& dimension : m_dimensions)
        dimensions.append(dimension.get());
    return dimensions;
}

int View::GetDatumTagCount() const
{
    if (Failing("View.GetDatumTagCount"))
        return 0;
    return m_more ? m_more->datumTags.Count() : 0;
}

QList<DatumTag*> View::GetDatumTags() const
{
    // The check stands first in the condition, so it runs even for a view that has no block yet.
    if (Failing("View.GetDatumTags") || !m_more)
        return {};
    return ItemsOf(m_more->datumTags);
}

int View::GetGTolCount() const
{
    if (Failing("View.GetGTolCount"))
        return 0;
    return m_more ? m_more->gtols.Count() : 0;
}

QList<GTol*> View::GetGTols() const
{
    if (Failing("View.GetGTols") || !m_more)
        return {};
    return ItemsOf(m_more->gtols);
}

int View::GetWeldSymbolCount() const
{
    if (Failing("View.GetWeldSymbolCount"))
        return 0;
    return m_more ? m_more->welds.Count() : 0;
}

QList<WeldSymbol*> View::GetWeldSymbols() const
{
    if (Failing("View.GetWeldSymbols") || !m_more)
        return {};
    return ItemsOf(m_more->welds);
}

QList<SFSymbol*> View::GetSFSymbols() const
{
    if (Failing("View.GetSFSymbols"))
        return {};
    return ItemsOf(m_sfSymbols);
}

// Gives left, bottom, right, top in metres. A sheet's own view spans from the origin to the sheet
// size, or has zero size without a sheet. Other views are a fixed frame, scaled and centred on the
// view's position: at 2:1 and position (0.2, 0.15) the half sizes are 0.07 and 0.05, giving 0.13,
// 0.10, 0.27, 0.20. The scale's second term must not be zero.
QList<double> View::GetOutline() const
{
    if (Failing("View.GetOutline"))
        return {};
    const SuspendFailures suspended;
    if (m_type == ViewSheet) {
        double width = 0, height = 0;
        if (m_sheet)
            m_sheet->GetSize(width, height);
        return {0, 0, width, height};
    }
    const double scale = m_scale1 / m_scale2;
    const double halfWidth = kViewOutlineWidth * scale / 2;
    const double halfHeight = kViewOutlineHeight * scale / 2;
    return {m_x - halfWidth, m_y - halfHeight, m_x + halfWidth, m_y + halfHeight};
}

QList<double> View::GetCenterPoint() const
{
    if (Failing("View.GetCenterPoint"))
        return {};
    const SuspendFailures suspended;
    const QList<double> outline = GetOutline();
    // These indexes need all four numbers; an empty outline from a failing nested call would break
    // them, hence the SuspendFailures above.
    return {(outline[0] + outline[2]) / 2, (outline[1] + outline[3]) / 2};
}

// Tables are left out. The block is reached through MoreAnnotationsIfAny, so asking what is
// selectable does not create one.
QList<CadObject*> SelectableOnView(const View& view)
{
    QList<CadObject*> objects;
    for (Note* note : view.Notes())
        objects.append(note);
    for (const auto& dimension : view.DisplayDimensions())
        objects.append(dimension.get());
    for (SFSymbol* symbol : view.SFSymbols())
        objects.append(symbol);
    if (const ViewAnnotations* more = view.MoreAnnotationsIfAny()) {
        for (DatumTag* tag : more->datumTags)
            objects.append(tag);
        for (GTol* gtol : more->gtols)
            objects.append(gtol);
        for (WeldSymbol* weld : more->welds)
            objects.append(weld);
    }
    if (view.Mark())
        objects.append(view.Mark());
    return objects;
}

CadObject* FindAnnotationByName(const DrawingDoc& drawing, const QString& name, const QString& container,
                                const QString& typeWord)
{
    View* view = drawing.FindView(container);
    if (!view)
        return nullptr;
    if (typeWord == QLatin1String("DIMENSION")) {
        // Dimensions are searched one by one; the name must match in case, and the first match
        // wins.
        for (const auto& dimension : view->DisplayDimensions())
            if (dimension->Name() == name)
                return dimension.get();
        return nullptr;
    }
    // Must come before the block is tested: surface-finish symbols belong to the view itself and
    // are found even when there is no block.
    if (typeWord == QLatin1String("SFSYMBOL"))
        return view->SFSymbols().Find(name);
    const ViewAnnotations* more = view->MoreAnnotationsIfAny();
    if (!more)
        return nullptr;
    if (typeWord == QLatin1String("DATUMTAG"))
        return more->datumTags.Find(name);
    if (typeWord == QLatin1String("GTOL"))
        return more->gtols.Find(name);
    if (typeWord == QLatin1String("WELD"))
        return more->welds.Find(name);
    return nullptr;
}

// A null object, one that is no symbol and a symbol on no view all end in false, with nothing
// changed.
bool DeleteSymbol(CadObject* object)
{
    auto* symbol = dynamic_cast<SymbolAnnotation*>(object);
    View* view = symbol ? symbol->OnView() : nullptr;
    if (!view)
        return false;
    bool removed = false;
    if (auto* finish = dynamic_cast<SFSymbol*>(object)) {
        removed = view->SFSymbols().Remove(finish);
    } else {
        ViewAnnotations& more = view->MoreAnnotations();
        // The object is of one kind at most, so the other casts give null, and Remove has to
        // answer false for those. The chain stops at the first collection that removes it.
        removed = more.datumTags.Remove(dynamic_cast<DatumTag*>(object))
                  || more.gtols.Remove(dynamic_cast<GTol*>(object))
                  || more.welds.Remove(dynamic_cast<WeldSymbol*>(object));
    }
    // Uses the view fetched before the removal, because the symbol may no longer exist here.
    if (removed)
        view->NoteChange();
    return removed;
}

} // namespace cadhost
