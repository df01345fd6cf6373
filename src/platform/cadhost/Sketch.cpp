/*
 * Keeps a model document's sketches: opens and closes one for editing, draws lines in it, and
 * records relations and dimensions by name. The state is shared through the document's
 * ModelSketches, whose `editing` pointer tells which sketch the drawing calls work on. The usual
 * order is a plane or face selected, InsertSketch, CreateCornerRectangle, FullyDefineSketch, then
 * InsertSketch again to close. Relations and midpoints take their objects from the document's
 * selection. Code that just looks uses the const Sketching(), which creates nothing.
 */
#include "platform/cadhost/Sketch.h"

#include <cmath>
#include <utility>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/SelectionManager.h"

namespace cadhost {
namespace {

const QString kSketchLineName = QStringLiteral("Line%1");

// The objects selected in the document, in order.
QList<CadObject*> SelectedInDocument(ModelDoc& document)
{
    const SuspendFailures suspended;
    SelectionManager* selection = document.GetSelectionManager();
    QList<CadObject*> objects;
    // The selection counts from 1, so the last index is the count itself.
    for (int i = 1; i <= selection->GetSelectedObjectCount(); ++i)
        objects.append(selection->GetSelectedObject(i));
    return objects;
}

} // namespace

// --- segments and texts

SketchSegment::SketchSegment(Sketch* sketch, QString name, double x1, double y1, double x2, double y2)
    : m_sketch(sketch), m_name(std::move(name)), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2),
      m_midpoint(SelSketchPoints, m_name + QStringLiteral(".mid"), (x1 + x2) / 2, (y1 + y2) / 2)
{
}

SelectionKey SketchSegment::KeyForSelection() const
{
    // Gives a key such as "Line1@Эскиз1": the segment's name, then its sketch's.
    // FindSketchSelectable takes the same two as `name` and `container`.
    return {m_name + QLatin1Char('@') + m_sketch->Name(), QStringLiteral("SKETCHSEGMENT")};
}

QList<double> SketchSegment::GetStartPoint2() const
{
    if (Failing("SketchSegment.GetStartPoint2"))
        return {};
    // A sketch is flat; the third coordinate is there for callers that expect x, y, z, and is 0
    // for both ends.
    return {m_x1, m_y1, 0};
}

QList<double> SketchSegment::GetEndPoint2() const
{
    if (Failing("SketchSegment.GetEndPoint2"))
        return {};
    return {m_x2, m_y2, 0};
}

double SketchSegment::Length() const
{
    return std::hypot(m_x2 - m_x1, m_y2 - m_y1);
}

SketchSegment* Sketch::AddLine(double x1, double y1, double x2, double y2, const QString& name)
{
    QString lineName = name;
    // A given name is kept if it is free; an empty or taken one is replaced by a number, starting
    // at the count plus one. With Line1 and Line3 present, Line3 is tried first, found taken, and
    // the new line becomes Line4.
    for (int n = m_segments.Count() + 1; lineName.isEmpty() || m_segments.Find(lineName); ++n)
        lineName = kSketchLineName.arg(n);
    return m_segments.Add(std::make_unique<SketchSegment>(this, lineName, x1, y1, x2, y2));
}

QString SketchText::GetText() const
{
    if (Failing("SketchText.GetText"))
        return {};
    return m_text;
}

bool SketchText::SetText(const QString& text)
{
    if (Failing("SketchText.SetText"))
        return false;
    m_text = text;
    // A text may stand without a document; there is then no one to tell of the change.
    if (m_document)
        m_document->NoteChange();
    return true;
}

TextFormat SketchText::GetTextFormat() const
{
    if (Failing("SketchText.GetTextFormat"))
        return {};
    // The document's format applies when the flag is set and there is a document; otherwise the
    // text's own does.
    return m_useDocument && m_document ? std::as_const(*m_document).Sketching().documentFormat : m_format;
}

bool SketchText::GetUseDocTextFormat() const
{
    if (Failing("SketchText.GetUseDocTextFormat"))
        return false;
    return m_useDocument;
}

bool SketchText::SetTextFormat(bool useDocument, const TextFormat& format)
{
    // The height must be above 0 even when the document's format is chosen and `format` is not
    // stored.
    if (Failing("SketchText.SetTextFormat") || format.charHeight <= 0)
        return false;
    m_useDocument = useDocument;
    // Choosing the document's format leaves the text's own one as it was.
    if (!useDocument)
        m_format = format;
    if (m_document)
        m_document->NoteChange();
    return true;
}

// --- the sketch manager

bool SketchManager::InsertSketch(bool)
{
    if (Failing("SketchManager.InsertSketch"))
        return false;
    // The call is a switch: with a sketch open it closes it, whatever is selected, and opens no
    // new one. The closed sketch stays in the collection.
    if (std::as_const(m_document).Sketching().editing) {
        m_document.Sketching().editing = nullptr;
        m_document.NoteChange();
        return true;
    }
    const QList<CadObject*> selected = SelectedInDocument(m_document);
    if (selected.size() != 1)
        return false;
    const SelectionKey support = selected.first()->KeyForSelection();
    if (selected.first()->SelectionType() != SelDatumPlanes && selected.first()->SelectionType() != SelFaces)
        return false;
    ModelSketches& sketching = m_document.Sketching();
    int n = sketching.sketches.Count() + 1;
    // The count plus one may be taken when names have gaps, so numbers are tried until one is
    // free.
    while (sketching.sketches.Find(QStringLiteral("Эскиз%1").arg(n)))
        ++n;
    // The collection owns the sketch; `editing` merely points to it.
    sketching.editing =
        sketching.sketches.Add(std::make_unique<Sketch>(QStringLiteral("Эскиз%1").arg(n), support.name));
    m_document.NoteChange();
    return true;
}

Sketch* SketchManager::ActiveSketch() const
{
    if (Failing("SketchManager.ActiveSketch"))
        return nullptr;
    return std::as_const(m_document).Sketching().editing;
}

QList<SketchSegment*> SketchManager::CreateCornerRectangle(double x1, double y1, double, double x2, double y2, double)
{
    Sketch* sketch = std::as_const(m_document).Sketching().editing;
    if (Failing("SketchManager.CreateCornerRectangle") || !sketch)
        return {};
    // The sides run round the corners, each starting where the last one ended. From (0, 0) to
    // (0.2, 0.1) they go along y = 0, up x = 0.2, back along y = 0.1 and down x = 0. The
    // horizontal and vertical relations below and FullyDefineSketch both rely on this order.
    const QList<SketchSegment*> lines{sketch->AddLine(x1, y1, x2, y1), sketch->AddLine(x2, y1, x2, y2),
                                      sketch->AddLine(x2, y2, x1, y2), sketch->AddLine(x1, y2, x1, y1)};
    for (int i = 0; i < lines.size(); ++i)
        sketch->Relations().append(
            {i % 2 == 0 ? QStringLiteral("sgHORIZONTAL2D") : QStringLiteral("sgVERTICAL2D"), {lines[i]->Name()}});
    m_document.NoteChange();
    return lines;
}

int SketchManager::FullyDefineSketch(bool, bool, int, bool, int, CadObject*, int, CadObject*, int, int)
{
    Sketch* sketch = std::as_const(m_document).Sketching().editing;
    // The result is a status, not a bool: 1 is failure and 0 success.
    if (Failing("SketchManager.FullyDefineSketch") || !sketch)
        return 1;
    // A rectangle is four lines made together, a horizontal one first.
    const Collection<SketchSegment>& lines = sketch->Segments();
    // Lines are taken in fours by position, and a rest of fewer than four gets no dimensions: of
    // six lines, the first four are measured.
    for (int i = 0; i + 3 < lines.Count(); i += 4) {
        // Read anew for each rectangle, so numbering goes on from the dimensions already there. In
        // an empty list, a 0.2 by 0.1 rectangle gives D1 = 0.2, horizontal, and D2 = 0.1,
        // vertical; the next one starts at D3.
        const int n = static_cast<int>(sketch->Dimensions().size());
        sketch->Dimensions().append({QStringLiteral("D%1").arg(n + 1), lines.At(i)->Length(), true});
        sketch->Dimensions().append({QStringLiteral("D%1").arg(n + 2), lines.At(i + 1)->Length(), false});
    }
    m_document.NoteChange();
    return 0;
}

// --- the document's side

ModelSketches& ModelDoc::Sketching()
{
    // Made at the first call that may write, so a document without sketches carries none of this
    // state.
    if (!m_sketching)
        m_sketching = std::make_unique<ModelSketches>();
    return *m_sketching;
}

const ModelSketches& ModelDoc::Sketching() const
{
    // One empty object serves all documents that have no sketches yet; it is const, so sharing it
    // lets nothing pass between them.
    static const ModelSketches none;
    return m_sketching ? *m_sketching : none;
}

SketchManager* ModelDoc::GetSketchManager()
{
    if (Failing("ModelDoc.GetSketchManager") || GetType() == DocDrawing)
        return nullptr;
    return &m_sketchManager;
}

bool ModelDoc::SelectMidpoint()
{
    if (Failing("ModelDoc.SelectMidpoint"))
        return false;
    const QList<CadObject*> selected = SelectedInDocument(*this);
    auto* segment = selected.isEmpty() ? nullptr : dynamic_cast<SketchSegment*>(selected.last());
    if (!segment)
        return false;
    // The segment leaves the selection before its midpoint enters. SketchAddConstraints wants
    // exactly two objects, and a segment left behind would count as one more.
    Selection().Forget(segment);
    Selection().Select(segment->Midpoint(), 0, true);
    return true;
}

bool ModelDoc::SketchAddConstraints(const QString& relation)
{
    Sketch* sketch = std::as_const(*this).Sketching().editing;
    if (Failing("ModelDoc.SketchAddConstraints") || !sketch)
        return false;
    const QList<CadObject*> selected = SelectedInDocument(*this);
    if (selected.size() != 2)
        return false;
    // Names are gathered first and the relation is added last, so an object of the wrong kind
    // leaves the sketch unchanged. The relation word decides the kind: segments for equal length,
    // points for the two alignments.
    QStringList entities;
    if (relation == QLatin1String("sgSAMELENGTH")) {
        for (CadObject* object : selected) {
            auto* segment = dynamic_cast<SketchSegment*>(object);
            if (!segment)
                return false;
            entities.append(segment->Name());
        }
    } else if (relation == QLatin1String("sgVERTICALPOINTS2D") || relation == QLatin1String("sgHORIZONTALPOINTS2D")) {
        for (CadObject* object : selected) {
            auto* point = dynamic_cast<SketchVertex*>(object);
            if (!point)
                return false;
            entities.append(point->Name());
        }
    } else {
        return false;
    }
    sketch->Relations().append({relation, entities});
    NoteChange();
    return true;
}

CadObject* ModelDoc::FindSketchSelectable(const QString& name, const QString& container, const QString& typeWord)
{
    // Tests the member itself, since the non-const Sketching() would create the state just to
    // search it.
    if (!m_sketching)
        return nullptr;
    ModelSketches& sketching = *m_sketching;
    if (typeWord == QLatin1String("FACE"))
        return sketching.faces.Find(name, Qt::CaseInsensitive);
    if (typeWord == QLatin1String("SKETCHTEXT"))
        return sketching.texts.Find(name);
    // The name plays no part here: there is one origin, and it can be found just while a sketch is
    // open.
    if (typeWord == QLatin1String("EXTSKETCHPOINT"))
        return sketching.editing ? &sketching.origin : nullptr;
    if (typeWord == QLatin1String("SKETCHSEGMENT")) {
        // Without a container the open sketch is meant; with one, a closed sketch's segments can
        // be found too.
        const Sketch* sketch = container.isEmpty() ? sketching.editing : sketching.sketches.Find(container);
        return sketch ? sketch->Segments().Find(name) : nullptr;
    }
    return nullptr;
}

} // namespace cadhost
