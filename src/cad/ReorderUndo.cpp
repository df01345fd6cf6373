/*
 * Records the order of an assembly's feature tree at construction and restores it on demand.
 * PutBack deletes the folders in m_made, then walks the recorded list from the top and sets each
 * component behind an anchor, which stands for the entry before it. Each step relies on the anchor
 * being in place already, so the walk cannot run in another order. Deleted has to be told of lost
 * folders before PutBack, because otherwise their recorded pointers would be used.
 */
#include "cad/ReorderUndo.h"

#include <QHash>

#include "cad/TovrinSteps.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/Component.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/FeatureManager.h"
#include "platform/cadhost/ModelDoc.h"

namespace cad {

namespace {

bool IsFolderType(const cadhost::Feature* feature)
{
    return feature->GetTypeName().compare(QStringLiteral("FTRFOLDER"), Qt::CaseInsensitive) == 0;
}

bool IsFolderEndFeature(const cadhost::Feature* feature)
{
    // A folder appears in the tree as two features of the same type; only "EndTag" in the name
    // tells the closing one from the opening one.
    return IsFolderType(feature) && feature->GetName().contains(QStringLiteral("EndTag"), Qt::CaseInsensitive);
}

// The index of the end of the folder that starts at `start` in the list.
qsizetype EndOfFolder(const QList<cadhost::Feature*>& features, qsizetype start)
{
    // The depth keeps an inner folder's end from stopping the search: start, inner start, inner
    // end, end count 1, 2, 1, 0.
    int depth = 0;
    for (qsizetype i = start; i < features.size(); ++i) {
        if (!IsFolderType(features[i]))
            continue;
        depth += IsFolderEndFeature(features[i]) ? -1 : 1;
        if (depth == 0)
            return i;
    }
    return -1;
}

// The index of the start of the folder whose end is at `end`.
qsizetype StartOfFolder(const QList<cadhost::Feature*>& features, qsizetype end)
{
    // The mirror of EndOfFolder: going up, an end opens a level and a start closes it.
    int depth = 0;
    for (qsizetype i = end; i >= 0; --i) {
        if (!IsFolderType(features[i]))
            continue;
        depth += IsFolderEndFeature(features[i]) ? 1 : -1;
        if (depth == 0)
            return i;
    }
    return -1;
}

} // namespace

ReorderUndo::ReorderUndo(cadhost::ModelDoc& doc, cadhost::AssemblyDoc* assembly, cadhost::FeatureManager& manager)
    : m_doc(doc), m_assembly(assembly), m_manager(manager)
{
    if (!m_assembly)
        return;
    QStringList open;
    for (cadhost::Feature* feature : m_manager.GetFeatures(true)) {
        Entry e;
        e.feature = feature;
        if (IsFolderEndFeature(feature)) {
            e.kind = Kind::FolderEnd;
            // Folders nest, so an end belongs to the folder opened last. It is stored under that
            // folder's name, by which PutBack later finds the start.
            e.name = open.isEmpty() ? QString() : open.takeLast();
        } else if (IsFolderType(feature)) {
            e.kind = Kind::Folder;
            e.name = feature->GetName();
            open.append(e.name);
        } else if (feature->GetTypeName().compare(QStringLiteral("Reference"), Qt::CaseInsensitive) == 0) {
            e.kind = Kind::Component;
            e.component = feature->GetSpecificComponent();
        }
        m_entries.append(e);
    }
}

void ReorderUndo::Deleted(const QStringList& folderNames)
{
    // PutBack matches these against the names read at construction, so a folder must be given by
    // the name it had then.
    for (const QString& name : folderNames)
        m_deleted.insert(name);
}

void ReorderUndo::PutBack()
{
    if (!m_assembly || !m_bChanged)
        return;
    // These go before the walk, so that none of them is met as a neighbour of an anchor. The
    // selection is cleared first because DeleteSelection takes everything selected.
    if (!m_made.isEmpty()) {
        m_doc.ClearSelection();
        for (cadhost::Feature* folder : m_made)
            folder->Select(true, 0);
        m_doc.DeleteSelection();
    }
    QHash<QString, cadhost::Feature*> remade;
    QHash<QString, cadhost::Feature*> starts;
    Anchor anchor;
    // Recorded Plane, A, B and now Plane, B, A: Plane becomes the anchor, A is brought in between
    // Plane and B, and B is then placed after A.
    for (const Entry& e : m_entries) {
        switch (e.kind) {
        case Kind::Fixed: anchor = {Kind::Fixed, e.feature, nullptr}; break;
        case Kind::Folder: {
            cadhost::Feature* folder = e.feature;
            // A deleted folder is made anew and takes the recorded name. When none can be made
            // here, the break leaves the anchor as it was and the name out of starts, so the
            // folder's components line up behind the earlier anchor and its end is passed over.
            if (m_deleted.contains(e.name)) {
                folder = FolderAfter(anchor);
                if (!folder)
                    break;
                folder->SetName(e.name);
            }
            starts.insert(e.name, folder);
            anchor = {Kind::Folder, folder, nullptr};
            break;
        }
        case Kind::FolderEnd:
            // The anchor holds the folder's start, not its end; FeatureAfter works out the end
            // from it at the time of use.
            if (cadhost::Feature* start = starts.value(e.name))
                anchor = {Kind::FolderEnd, start, nullptr};
            break;
        case Kind::Component:
            // A pattern instance is not moved itself, yet it still becomes the anchor of the next
            // entry.
            if (e.component && !e.component->IsPatternInstance())
                PlaceAfter(e.component, anchor);
            anchor = {Kind::Component, nullptr, e.component};
            break;
        }
    }
    m_doc.ClearSelection();
}

// The feature that stands right after the anchor now; for a folder's end
// that closes a folder, `folderOfEnd` gets that folder's start.
cadhost::Feature* ReorderUndo::FeatureAfter(const Anchor& anchor, cadhost::Feature** folderOfEnd) const
{
    *folderOfEnd = nullptr;
    // Read anew on every call, because each move shifts positions and an older list would name the
    // wrong neighbour.
    const QList<cadhost::Feature*> features = m_manager.GetFeatures(true);
    qsizetype at = -1;
    if (anchor.kind == Kind::Component) {
        for (qsizetype i = 0; i < features.size() && at < 0; ++i)
            if (anchor.component && features[i]->GetSpecificComponent() == anchor.component)
                at = i;
    } else {
        at = features.indexOf(anchor.feature);
        if (at >= 0 && anchor.kind == Kind::FolderEnd)
            at = EndOfFolder(features, at);
    }
    // Covers both an anchor that is no longer in the tree and one that stands last.
    if (at < 0 || at + 1 >= features.size())
        return nullptr;
    cadhost::Feature* next = features[at + 1];
    if (IsFolderEndFeature(next)) {
        const qsizetype start = StartOfFolder(features, at + 1);
        *folderOfEnd = start >= 0 ? features[start] : nullptr;
    }
    return next;
}

void ReorderUndo::PlaceAfter(const std::shared_ptr<cadhost::Component>& component, const Anchor& anchor)
{
    if (anchor.kind == Kind::Component) {
        if (anchor.component)
            m_assembly->ReorderComponents({component}, anchor.component.get(), cadhost::ReorderAfter);
        return;
    }
    // The component was recorded first in this folder, so moving it in is enough; the ones
    // recorded after it are then placed behind it.
    if (anchor.kind == Kind::Folder) {
        m_assembly->ReorderComponents({component}, anchor.feature, cadhost::ReorderIntoFolder);
        return;
    }
    // After a feature that does not move: into a folder made for the move
    // right after it, which then goes and leaves the component there.
    cadhost::Feature* folderOfEnd = nullptr;
    cadhost::Feature* next = FeatureAfter(anchor, &folderOfEnd);
    // Either nothing follows the anchor, or the component stands there already and a move would be
    // wasted.
    if (!next || next->GetSpecificComponent() == component)
        return;
    // The next feature is a folder's end, before which no new folder can go. The anchor is thus
    // the last item inside that folder, and the component joins it there.
    if (folderOfEnd) {
        m_assembly->ReorderComponents({component}, folderOfEnd, cadhost::ReorderIntoFolder);
        return;
    }
    m_doc.ClearSelection();
    // The new folder is placed by the selection, so the neighbour has to be the only thing
    // selected.
    next->Select(false, 0);
    cadhost::Feature* carrier = Need(m_manager.InsertFeatureTreeFolder(1));
    m_assembly->ReorderComponents({component}, carrier, cadhost::ReorderIntoFolder);
    m_doc.ClearSelection();
    carrier->Select(false, 0);
    m_doc.DeleteSelection();
}

cadhost::Feature* ReorderUndo::FolderAfter(const Anchor& anchor)
{
    cadhost::Feature* folderOfEnd = nullptr;
    cadhost::Feature* next = FeatureAfter(anchor, &folderOfEnd);
    // A folder goes in front of a feature that can be selected; a folder's
    // end cannot.
    if (!next || folderOfEnd)
        return nullptr;
    m_doc.ClearSelection();
    next->Select(false, 0);
    // The folder comes back without its recorded name; PutBack sets that.
    return Need(m_manager.InsertFeatureTreeFolder(1));
}

} // namespace cad
