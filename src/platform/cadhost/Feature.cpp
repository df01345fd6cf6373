/*
 * Walks and edits a document's features, kept as one flat row in which a folder is a start feature
 * and an end marker linked through m_pair. A Feature is either an item of a tree or stands for a
 * sheet or view outside one, and its methods branch on which pointer is set. GetNextFeature
 * follows the row through FeatureTree::NextAfter and goes on into whatever Following supplies; the
 * sub-feature calls walk a sheet's views. Edits reach the document through FeatureTree::Changed.
 */
#include "platform/cadhost/Feature.h"

#include <utility>

#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Component.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

namespace cadhost {
namespace {

const QString kSheetType = QStringLiteral("DrSheet");
const QString kPlaneType = QStringLiteral("RefPlane");
const QString kBomType = QStringLiteral("BomFeat");
const QString kEndTag = QStringLiteral("___EndTag___");

// The feature of the view after index `index` of the sheet's views.
Feature* ViewFeatureAfter(const Sheet* sheet, int index)
{
    // Past the last view there is nothing to find, and the null result ends the caller's walk.
    View* view = sheet->Views().At(index + 1);
    return view ? view->TreeFeature() : nullptr;
}

} // namespace

// --- specific features

int FeatureFolder::GetFeatureCount() const
{
    if (Failing("FeatureFolder.GetFeatureCount"))
        return 0;
    return static_cast<int>(m_feature->Tree()->Contents(m_feature).size());
}

QList<Feature*> FeatureFolder::GetFeatures() const
{
    if (Failing("FeatureFolder.GetFeatures"))
        return {};
    return m_feature->Tree()->Contents(m_feature);
}

// --- a feature

Feature::Feature(FeatureTree* tree, QString name, QString typeName, QString referencedFile)
    : m_tree(tree), m_name(std::move(name)), m_typeName(std::move(typeName)),
      m_referencedFile(std::move(referencedFile))
{
    // The helper made here fixes the feature's kind: IsFolder, IsPlane and the selection methods
    // test these pointers, not the type name.
    if (m_typeName == kFolderType)
        m_folder = std::make_unique<FeatureFolder>(this);
    else if (m_typeName == kPlaneType)
        m_plane = std::make_unique<RefPlane>(this);
    else if (m_typeName == kBomType)
        m_bom = std::make_unique<BomFeature>(this);
}

// Sheet and view features have no tree, so SetName refuses them and their neighbours are found
// through the sheet or view.
Feature::Feature(Sheet* sheet) : m_sheet(sheet) {}

Feature::Feature(View* view) : m_view(view) {}

Feature::~Feature() = default;

Feature::Feature(FeatureTree* tree, Component* component)
    : m_tree(tree), m_component(component), m_typeName(kReferenceType)
{
}

int Feature::SelectionType() const
{
    if (m_folder)
        return SelFtrFolders;
    return m_plane ? SelDatumPlanes : SelBodyFeatures;
}

SelectionKey Feature::KeyForSelection() const
{
    if (m_component)
        return m_component->KeyForSelection();
    // End markers must be caught here: they have no m_folder and would otherwise get a body
    // feature's key.
    if (m_sheet || m_view || IsFolderEnd())
        return {};
    if (m_folder)
        return {m_name, QStringLiteral("FTRFOLDER")};
    return {m_name, m_plane ? QStringLiteral("PLANE") : QStringLiteral("BODYFEATURE")};
}

const QString& Feature::Name() const
{
    // A feature that stands for something reads the name from there each time; its own m_name
    // stays empty.
    if (m_sheet)
        return m_sheet->Name();
    if (m_view)
        return m_view->Name();
    if (m_component)
        return m_component->Name();
    return m_name;
}

QString Feature::GetName() const
{
    if (Failing("Feature.GetName"))
        return {};
    return Name();
}

void Feature::SetReferencedFile(const QString& path)
{
    m_referencedFile = path;
    if (m_tree)
        m_tree->Changed();
}

void Feature::SetReferencedFileRelative(bool relative)
{
    m_referencedFileRelative = relative;
    if (m_tree)
        m_tree->Changed();
}

bool Feature::SetName(const QString& name)
{
    // An end marker is renamed only along with its folder, in FeatureTree::Rename.
    if (Failing("Feature.SetName") || !m_tree || m_component || IsFolderEnd())
        return false;
    return m_tree->Rename(this, name);
}

QString Feature::GetTypeName() const
{
    if (Failing("Feature.GetTypeName"))
        return {};
    if (m_sheet)
        return kSheetType;
    if (m_view)
        return m_view->TypeName();
    return m_typeName;
}

QString Feature::ReferencedFile() const
{
    if (Failing("Feature.ReferencedFile"))
        return {};
    return m_referencedFile;
}

Feature* Feature::GetNextFeature() const
{
    if (Failing("Feature.GetNextFeature"))
        return nullptr;
    // Sheets are asked first because their features have no tree; the last sheet ends the walk
    // with nullptr.
    if (m_sheet) {
        const Collection<Sheet>& sheets = m_sheet->Drawing()->Sheets();
        Sheet* next = sheets.At(sheets.IndexOf(m_sheet) + 1);
        return next ? next->TreeFeature() : nullptr;
    }
    return m_tree ? m_tree->NextAfter(this) : nullptr;
}

Feature* Feature::GetFirstSubFeature() const
{
    if (Failing("Feature.GetFirstSubFeature"))
        return nullptr;
    // Views from the second on: the first is the sheet's own.
    return m_sheet ? ViewFeatureAfter(m_sheet, 0) : nullptr;
}

Feature* Feature::GetNextSubFeature() const
{
    if (Failing("Feature.GetNextSubFeature"))
        return nullptr;
    if (!m_view || !m_view->GetSheet())
        return nullptr;
    const Sheet* sheet = m_view->GetSheet();
    // For views 0, 1 and 2, GetFirstSubFeature gives view 1, this call then gives view 2, and
    // after that nullptr.
    return ViewFeatureAfter(sheet, sheet->Views().IndexOf(m_view));
}

Sheet* Feature::GetSpecificSheet() const
{
    if (Failing("Feature.GetSpecificSheet"))
        return nullptr;
    return m_sheet;
}

View* Feature::GetSpecificView() const
{
    if (Failing("Feature.GetSpecificView"))
        return nullptr;
    return m_view;
}

std::shared_ptr<Component> Feature::GetSpecificComponent() const
{
    if (Failing("Feature.GetSpecificComponent") || !m_component)
        return nullptr;
    // The caller shares ownership, which requires the component to be held by a shared_ptr
    // already.
    return m_component->shared_from_this();
}

RefPlane* Feature::GetSpecificPlane() const
{
    if (Failing("Feature.GetSpecificPlane"))
        return nullptr;
    return m_plane.get();
}

FeatureFolder* Feature::GetSpecificFolder() const
{
    if (Failing("Feature.GetSpecificFolder"))
        return nullptr;
    return m_folder.get();
}

bool Feature::Select(bool append, int mark)
{
    if (Failing("Feature.Select") || IsFolderEnd())
        return false;
    // Comes after this method's own Failing test and lasts until it returns, so it spans the
    // nested Select calls.
    const SuspendFailures suspended;
    if (m_component)
        return m_component->Select(append, nullptr, mark);
    CadObject* object = this;
    ModelDoc* doc = m_tree ? m_tree->Doc() : nullptr;
    if (m_sheet || m_view) {
        // A sheet is selected through its own view, so the selection manager receives a View for
        // sheets and views alike.
        View* view = m_sheet ? m_sheet->SheetView() : m_view;
        object = view;
        doc = view->GetSheet()->Drawing();
    }
    if (!doc)
        return false;
    doc->GetSelectionManager()->Select(object, mark, append);
    return true;
}

BomFeature* Feature::GetSpecificBomFeature() const
{
    if (Failing("Feature.GetSpecificBomFeature"))
        return nullptr;
    return m_bom.get();
}

// --- the tree

void FeatureTree::Changed()
{
    if (m_doc)
        m_doc->NoteChange();
}

Feature* FeatureTree::Add(const QString& name, const QString& typeName, const QString& referencedFile)
{
    Changed();
    return m_items.Add(std::make_unique<Feature>(this, name, typeName, referencedFile));
}

Feature* FeatureTree::AddFolder(const QString& name, int position)
{
    // The constructor gives anything of the folder type an m_folder. Dropping it, with m_pair set
    // below, is what makes IsFolderEnd true for the marker.
    auto end = std::make_unique<Feature>(this, name + kEndTag, kFolderType);
    end->m_folder.reset();
    Feature* folder = m_items.Add(std::make_unique<Feature>(this, name, kFolderType), position);
    // At position 3 the folder takes place 3 and its marker 4, moving the former third item to 5.
    // With -1 both are appended in turn.
    folder->m_pair = m_items.Add(std::move(end), position < 0 ? -1 : position + 1);
    folder->m_pair->m_pair = folder;
    Changed();
    return folder;
}

Feature* FeatureTree::AddReference(Component* component)
{
    Changed();
    return m_items.Add(std::make_unique<Feature>(this, component));
}

bool FeatureTree::DeleteFolder(const Feature* folder)
{
    // IsFolder turns away end markers, and the index test turns away folders of another tree.
    if (!folder || !folder->IsFolder() || m_items.IndexOf(folder) < 0)
        return false;
    // The marker goes first because it is reached through the folder.
    m_items.Remove(folder->m_pair);
    Changed();
    return m_items.Remove(folder);
}

bool FeatureTree::Remove(const Feature* feature)
{
    if (!m_items.Remove(feature))
        return false;
    Changed();
    return true;
}

bool FeatureTree::Rename(Feature* feature, const QString& name)
{
    // A holder that is the feature itself is accepted, so a name can change in case alone, such as
    // "Base" to "BASE".
    const Feature* holder = m_items.Find(name, Qt::CaseInsensitive);
    if (name.isEmpty() || (holder && holder != feature))
        return false;
    const QString oldName = std::exchange(feature->m_name, name);
    // The collection looks items up by name, so it is given the old name to move the entry from.
    m_items.Reindex(feature, oldName);
    // Renaming folder "A" to "B" also turns "A___EndTag___" into "B___EndTag___", keeping the
    // marker's name in step.
    if (Feature* end = feature->IsFolder() ? feature->m_pair : nullptr) {
        const QString oldEnd = std::exchange(end->m_name, name + kEndTag);
        m_items.Reindex(end, oldEnd);
    }
    Changed();
    return true;
}

QList<Feature*> FeatureTree::Contents(const Feature* folder) const
{
    QList<Feature*> contents;
    // Depth counts the inner folders open at this point. In the row F, a, G, b, G's end, c, F's
    // end, the contents of F are a, G and c; b stands at depth 1.
    int depth = 0;
    // A folder not in the tree gives a negative index, and i > 0 then keeps the loop from running.
    for (int i = m_items.IndexOf(folder) + 1; i > 0 && i < m_items.Count(); ++i) {
        Feature* feature = m_items.At(i);
        if (feature == folder->m_pair)
            break;
        if (feature->IsFolderEnd()) {
            --depth;
            continue;
        }
        // Tested before the depth rises, so an inner folder is listed itself but what it holds is
        // not.
        if (depth == 0)
            contents.append(feature);
        if (feature->IsFolder())
            ++depth;
    }
    return contents;
}

Feature* FeatureTree::FirstFeature() const
{
    if (Failing("FeatureTree.FirstFeature"))
        return nullptr;
    // A tree with no features of its own starts directly with what follows it.
    Feature* first = m_items.At(0);
    return first ? first : Following();
}

Feature* FeatureTree::NextAfter(const Feature* feature) const
{
    const int index = m_items.IndexOf(feature);
    // An unknown feature ends the walk, whereas the last known one leads on to Following.
    if (index < 0)
        return nullptr;
    Feature* next = m_items.At(index + 1);
    return next ? next : Following();
}

} // namespace cadhost
