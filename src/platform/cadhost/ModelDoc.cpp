/*
 * Holds the state that parts, assemblies and drawings share, and tells whether a document still
 * matches what was read or saved. Edits go through NoteChange, which raises a counter; a save, a
 * read or a comparison that finds equal content records that counter as the saved one, so content
 * is serialised for comparison only when the two differ. What was read is kept as JSON or as file
 * bytes until a comparison needs it in serialised form. Components and other holders reach the
 * document through a shared DocLink, which shows whether it is closed or gone.
 */
#include "platform/cadhost/ModelDoc.h"

#include <QBuffer>
#include <QImageWriter>
#include <new>
#include <utility>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/Mass.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/ModelPicture.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/PlainDocumentReader.h"

namespace cadhost {
namespace {

// Files from this size on are kept compressed: the model read from them
// takes memory of its own, and their JSON is mostly the same names over and
// over (a drawing of 60 MB keeps 4 MB). Smaller ones, nearly every model
// file, are kept as read: compressing each of thousands costs more than the
// reading.
constexpr qsizetype kCompressedFrom = 1024 * 1024;

} // namespace

ModelDoc::ModelDoc(int type, const QString& title)
    : m_type(type), m_title(title), m_configurations(this), m_properties(this, nullptr), m_features(this),
      m_featureManager(*this), m_link(std::make_shared<DocLink>(DocLink{this, false}))
{
    // A changed selection is not a change of content: it asks for a write-back but leaves the
    // change counter alone, so the save flag is unaffected.
    m_selection.OnChange([this] { WriteBackWhenIdle(); });
}

void ModelDoc::WriteBackWhenIdle() const
{
    if (const auto application = m_application.lock())
        application->WriteBackWhenIdle();
}

ModelDoc::~ModelDoc()
{
    // A holder that has locked the link can keep it beyond the document's life. The null pointer
    // is how FileFolder, Save and NoteChange notice that an assembly is gone.
    m_link->doc = nullptr;
    // What its members forget of the selection as they go is no change.
    m_selection.OnChange({});
}

ModelDocPtr NewModelDoc(int type, const QString& title)
{
    switch (type) {
    case DocPart: return std::make_shared<PartDoc>(title);
    case DocAssembly: return std::make_shared<AssemblyDoc>(title);
    case DocDrawing: return std::make_shared<DrawingDoc>(title);
    default: return nullptr;
    }
}

int ModelDoc::GetType() const
{
    if (Failing("ModelDoc.GetType"))
        return DocNone;
    return m_type;
}

QString ModelDoc::GetPathName() const
{
    if (Failing("ModelDoc.GetPathName"))
        return {};
    return m_path;
}

QString ModelDoc::GetTitle() const
{
    if (Failing("ModelDoc.GetTitle"))
        return {};
    return m_title;
}

void ModelDoc::SetPathName(const QString& path)
{
    // Taken before m_path changes, for the comparison at the end. A document that had no path
    // gives an empty folder, so its first path counts no change.
    const QString folder = m_path.isEmpty() ? QString() : FileFolder();
    m_path = AbsolutePath(path);
    // The same title keeps its text, which the content as read shares.
    if (QString title = NameOfFile(m_path); !m_path.isEmpty() && title != m_title)
        m_title = std::move(title);
    // The file names it keeps relative are written from another folder.
    if (!folder.isEmpty() && folder != FileFolder())
        NoteChange();
}

QString ModelDoc::FileFolder() const
{
    // The question goes up from container to container until a document that is not virtual
    // answers. A container already destroyed gives an empty folder.
    if (m_virtual) {
        const std::shared_ptr<DocLink> assembly = m_container.lock();
        return assembly && assembly->doc ? assembly->doc->FileFolder() : QString();
    }
    return m_path.isEmpty() ? QString() : FolderOfFile(m_path);
}

bool ModelDoc::SetLightweight(bool on)
{
    if (Failing("ModelDoc.SetLightweight"))
        return false;
    m_lightweight = on;
    return true;
}

ModelView* ModelDoc::GetActiveView()
{
    if (Failing("ModelDoc.GetActiveView"))
        return nullptr;
    return &m_view;
}

ConfigurationManager* ModelDoc::GetConfigurationManager()
{
    if (Failing("ModelDoc.GetConfigurationManager"))
        return nullptr;
    return &m_configurations;
}

CustomPropertyManager* ModelDoc::GetCustomPropertyManager(const QString& configuration)
{
    if (Failing("ModelDoc.GetCustomPropertyManager"))
        return nullptr;
    if (configuration.isEmpty())
        return &m_properties;
    Configuration* found = m_configurations.Items().Find(configuration, Qt::CaseInsensitive);
    return found ? &found->CustomProperties() : nullptr;
}

QString ModelDoc::SystemPropertyValue(const QString&, const Sheet*) const
{
    return {};
}

Feature* ModelDoc::FirstFeature() const
{
    if (Failing("ModelDoc.FirstFeature"))
        return nullptr;
    return m_features.FirstFeature();
}

FeatureManager* ModelDoc::GetFeatureManager()
{
    if (Failing("ModelDoc.GetFeatureManager"))
        return nullptr;
    return &m_featureManager;
}

void ModelDoc::CreateRootComponent()
{
    m_root = std::make_shared<Component>(m_link);
}

QList<double> ModelDoc::GetMassProperties() const
{
    if (Failing("ModelDoc.GetMassProperties"))
        return {};
    return MassProperties(*this, QString());
}

int ModelDoc::GetToolboxPartType() const
{
    if (Failing("ModelDoc.GetToolboxPartType"))
        return 0;
    return m_toolboxPartType;
}

bool ModelDoc::SetToolboxPartType(int type)
{
    // Setting the value the part already has still counts a change; a later comparison of content
    // finds it equal and takes the count as saved.
    if (Failing("ModelDoc.SetToolboxPartType") || m_type != DocPart || (type != 0 && type != 1))
        return false;
    m_toolboxPartType = type;
    NoteChange();
    return true;
}

void ModelDoc::MarkClosed()
{
    // A repeated close stops here, so OnClosed runs once for each link.
    if (m_link->closed)
        return;
    m_link->closed = true;
    OnClosed();
}

void ModelDoc::Reopen()
{
    const SuspendFailures suspended;
    // The old link is replaced, not reset: objects handed out earlier keep it with its closed flag
    // set. This has to come before CreateRootComponent, which binds the new root to the current
    // m_link.
    m_link = std::make_shared<DocLink>(DocLink{this, false});
    if (m_root)
        CreateRootComponent();
    m_visible = true;
    m_lightweight = false;
    m_readOnly = false;
    m_view = ModelView();
    m_selection.Clear();
    // Only the pointer to the sketch being edited is cleared. The sketching data itself stays, and
    // a document never sketched in has none.
    if (m_sketching)
        m_sketching->editing = nullptr;
    m_featureManager.SetEnableFeatureTree(true);
    m_featureManager.SetEnableFeatureTreeWindow(true);
    m_featureManager.SetGroupComponentInstances(true);
    m_redraws = 0;
    m_refreshes = 0;
    m_rebuilds = 0;
    OnReopened();
}

void ModelDoc::MarkModified()
{
    // Unlike a counted change, this flag is not cleared by finding equal content: the save flag
    // stays true until MarkSaved or MarkSavedAsRead.
    m_modified = true;
    if (const auto application = m_application.lock()) {
        application->KeepChangedUnseen(*this);
        application->WriteBackWhenIdle();
    }
}

void ModelDoc::RemoveModelOwner()
{
    // With two owners the first call leaves one and returns; the second reaches zero and passes
    // the decision to the application, or closes the document directly when it has none.
    if (--m_modelOwners > 0)
        return;
    if (const auto application = m_application.lock())
        application->ModelUnused(*this);
    else
        MarkClosed();
}

bool ModelDoc::SelectByID(const QString& name, const QString& typeWord, bool append, int mark)
{
    if (Failing("ModelDoc.SelectByID"))
        return false;
    // The last @ separates the container, so an object's name may hold one itself: "a@b@c" gives
    // object "a@b" in container "c". Without an @ the container is empty.
    const qsizetype at = name.lastIndexOf(QLatin1Char('@'));
    const QString object = at < 0 ? name : name.left(at);
    const QString container = at < 0 ? QString() : name.mid(at + 1);
    CadObject* found = FindSelectable(object, container, typeWord.toUpper());
    if (!found)
        return false;
    m_selection.Select(found, mark, append);
    return true;
}

int ModelDoc::MultiSelect(const QList<CadObject*>& objects, bool append, const SelectData* data)
{
    if (Failing("ModelDoc.MultiSelect"))
        return 0;
    // The selection is cleared once here and each object is then appended, as otherwise each would
    // replace the one before. Null entries are skipped and not counted.
    if (!append)
        m_selection.Clear();
    int selected = 0;
    for (CadObject* object : objects) {
        if (!object)
            continue;
        m_selection.Select(object, data ? data->Mark() : 0, true);
        ++selected;
    }
    return selected;
}

QList<SelectionKey> ModelDoc::SelectionKeys() const
{
    return m_selection.Keys();
}

void ModelDoc::SelectKeys(const QList<SelectionKey>& keys, bool byUser)
{
    const SuspendFailures suspended;
    m_selection.Clear();
    // Each key is added to the selection just cleared. One whose object the document no longer has
    // is passed over, since the result of SelectByID is ignored.
    for (const SelectionKey& key : keys)
        SelectByID(key.name, key.type, true, key.mark);
    if (byUser)
        RaiseUserSelection();
}

bool ModelDoc::UserSelect(const QString& name, const QString& typeWord, bool append)
{
    if (!SelectByID(name, typeWord, append, 0))
        return false;
    RaiseUserSelection();
    return true;
}

SelectionManager* ModelDoc::GetSelectionManager()
{
    if (Failing("ModelDoc.GetSelectionManager"))
        return nullptr;
    return &m_selection;
}

void ModelDoc::ClearSelection()
{
    if (Failing("ModelDoc.ClearSelection"))
        return;
    m_selection.Clear();
}

bool ModelDoc::DeleteSelection()
{
    if (Failing("ModelDoc.DeleteSelection"))
        return false;
    // Deleting an object takes what it holds out of the selection too.
    bool deleted = false;
    // Each object is forgotten before its deletion is tried, whatever the outcome. One that cannot
    // be deleted therefore leaves the selection too, and First does not return it for ever. One
    // success among several refusals is enough for true.
    while (CadObject* object = m_selection.First()) {
        const auto keep = object->KeepAlive();
        m_selection.Forget(object);
        if (DeleteObject(object))
            deleted = true;
    }
    return deleted;
}

CadObject* ModelDoc::FindSelectable(const QString& name, const QString& container, const QString& typeWord)
{
    // Sketch objects take precedence over features of the tree. The type word is compared exactly
    // here, so it must arrive in upper case, as SelectByID passes it.
    if (GetType() != DocDrawing)
        if (CadObject* found = FindSketchSelectable(name, container, typeWord))
            return found;
    const bool folder = typeWord == QLatin1String("FTRFOLDER");
    if (!folder && typeWord != QLatin1String("PLANE"))
        return nullptr;
    Feature* feature = m_features.Items().Find(name, Qt::CaseInsensitive);
    // A name match alone is not enough: a plane asked for as "FTRFOLDER" gives nullptr, and so
    // does a folder asked for as "PLANE".
    return feature && (folder ? feature->IsFolder() : feature->IsPlane()) ? feature : nullptr;
}

bool ModelDoc::DeleteObject(CadObject* object)
{
    // Of the tree's features, folders are deleted: what they held stays.
    return m_features.DeleteFolder(dynamic_cast<Feature*>(object));
}

void ModelDoc::GraphicsRedraw()
{
    if (Failing("ModelDoc.GraphicsRedraw"))
        return;
    ++m_redraws;
}

void ModelDoc::WindowRedraw()
{
    if (Failing("ModelDoc.WindowRedraw"))
        return;
    ++m_refreshes;
}

bool ModelDoc::ForceRebuild()
{
    if (Failing("ModelDoc.ForceRebuild"))
        return false;
    ++m_rebuilds;
    return true;
}

bool ModelDoc::Save(QString* error)
{
    if (Failing("ModelDoc.Save"))
        return false;
    if (m_path.isEmpty() || m_readOnly) {
        SetError(error, m_readOnly ? QStringLiteral("документ открыт только для чтения")
                                   : QStringLiteral("документ еще не сохранен в файл"));
        return false;
    }
    if (m_virtual) {
        // The part is held by its assembly: what it is now goes with the
        // assembly's next save.
        const std::shared_ptr<DocLink> assembly = m_container.lock();
        if (!assembly || !assembly->doc || assembly->closed)
            return false;
        assembly->doc->MarkModified();
        MarkSaved();
        return true;
    }
    // The write is a callable so that it can be handed to the application's SaveDocument, or run
    // directly when there is no application. A failed write returns before MarkSaved, so the
    // document still counts as changed.
    const auto save = [&] {
        if (!WriteDocumentFile(*this, m_path, error))
            return false;
        MarkSaved();
        return true;
    };
    const auto application = m_application.lock();
    return application ? application->SaveDocument(*this, save, error) : save();
}

bool ModelDoc::SaveAs(const QString& path, QString* error)
{
    if (Failing("ModelDoc.SaveAs") || path.isEmpty() || DocTypeOfFile(path) != m_type || m_virtual)
        return false;
    const auto application = m_application.lock();
    const auto save = [&] {
        if (!WriteDocumentFile(*this, path, error))
            return false;
        // Read before SetPathName, while the document still has its old path; DocumentRenamed is
        // given it after the switch. SetPathName may count a change when the folder differs, and
        // the MarkSaved after it records that count as saved.
        const QString oldKey = InstanceKeyOf(*this);
        SetPathName(path);
        // Saved as the new file holds it, relative names from its folder.
        MarkSaved();
        if (application)
            application->DocumentRenamed(*this, oldKey);
        return true;
    };
    return application ? application->SaveDocument(*this, save, error) : save();
}

void ModelDoc::InvokeByName(const QString& member, int argument)
{
    Q_UNUSED(member);
    Q_UNUSED(argument);
    if (Failing("ModelDoc.InvokeByName"))
        return;
    // The base class offers no members by name, so a call that gets past Failing raises.
    throw CadError(kNoSuchMember);
}

bool ModelDoc::SaveBMP(const QString& path, int width, int height)
{
    if (Failing("ModelDoc.SaveBMP") || path.isEmpty() || width <= 0 || height <= 0)
        return false;
    const SuspendFailures suspended;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // The picture is encoded in memory first, and the file is written only if that succeeded, so a
    // failed encoding leaves an existing file alone.
    return writer.write(DocumentPicture(*this, QSize(width, height)))
           && FileBytes::WriteAtomically(path, buffer.data(), nullptr);
}

bool ModelDoc::GetSaveFlag() const
{
    if (Failing("ModelDoc.GetSaveFlag"))
        return false;
    QJsonObject content;
    // The order matters: KnownUnchanged fills content only when it returns false, and only then
    // does ChangedFromSaved read it.
    return !KnownUnchanged(&content) && ChangedFromSaved(content);
}

void ModelDoc::MarkSaved()
{
    // Serialised at once, unlike after a read, because the content as saved cannot be had later
    // from a document that goes on changing. What was read is then out of date and dropped.
    m_saved = DocumentToJson(*this);
    m_read.reset();
    m_modified = false;
    m_changesSaved = m_changes;
}

void ModelDoc::MarkSavedAsRead(const QJsonObject& read, const QString& title, const QString& folder)
{
    // Documents read from one folder hold one copy of its name.
    thread_local QString lastFolder;
    // QString copies share their text, so documents read in a row from one folder point to the
    // same buffer. Only the latest name is remembered: reading from folders A, B, A makes a second
    // copy of A.
    if (folder != lastFolder)
        lastFolder = folder;
    m_read.emplace(ReadContent{read, {}, false, title, lastFolder});
    m_saved = {};
    m_modified = false;
    m_changesSaved = m_changes;
}

void ModelDoc::KeepReadBytes(const QByteArray& bytes)
{
    // MarkSavedAsRead has to come first, as it creates m_read; after a save there is none and the
    // bytes are not kept. Dropping the JSON leaves one form, and the comparisons tell which by
    // whether bytes is empty.
    if (!m_read)
        return;
    m_read->json = {};
    // A file of 1048576 bytes is compressed, one of 1048575 is kept as read. Level 1 favours speed
    // over size.
    m_read->compressed = bytes.size() >= kCompressedFrom;
    m_read->bytes = m_read->compressed ? qCompress(bytes, 1) : bytes;
}

QByteArray ModelDoc::ReadContent::BytesAsRead() const
{
    if (!compressed)
        return bytes;
    // Raises for want of memory, which leaves no bytes to compare.
    QByteArray read = qUncompress(bytes);
    // Both callers unpack before they touch m_saved or m_read, so after this exception a later
    // comparison can try again.
    if (read.isEmpty())
        throw std::bad_alloc();
    return read;
}

void ModelDoc::NoteChange()
{
    ++m_changes;
    // A virtual part passes the change up through its containers, each counting it, until a
    // document that is not virtual asks for the write-back.
    if (!m_virtual) {
        WriteBackWhenIdle();
        return;
    }
    if (const std::shared_ptr<DocLink> assembly = m_container.lock(); assembly && assembly->doc)
        assembly->doc->NoteChange();
}

bool ModelDoc::UnchangedSinceSaved() const
{
    return !m_modified && m_changes == m_changesSaved;
}

bool ModelDoc::KnownUnchanged(QJsonObject* content) const
{
    if (UnchangedSinceSaved())
        return true;
    // The flag already settles the answer, or there are no bytes to compare with. The caller then
    // gets the full content, and ChangedFromSaved does the comparing.
    if (m_modified || !m_read || m_read->bytes.isEmpty()) {
        if (content)
            *content = DocumentToJson(*this);
        return false;
    }
    // A drawing's notes are compared one at a time: a large drawing's are
    // made into JSON whole only when it is changed.
    QJsonObject json = DocumentToJson(*this, FileFolder(), NoteLists::Empty);
    const QByteArray read = m_read->BytesAsRead();
    if (BytesHoldDocument(read, *this, json)) {
        m_changesSaved = m_changes;
        return true;
    }
    if (content) {
        // The content is to be compared with the saved one (ChangedFromSaved),
        // made while the bytes are at hand rather than unpacked again.
        MakeSavedFromRead(read);
        // json was made with its note lists empty, and ChangedFromSaved compares whole content, so
        // they are filled in before it is handed over. MakeSavedFromRead has by then replaced
        // m_read with m_saved, which that comparison uses.
        WriteNoteLists(*this, json);
        *content = std::move(json);
    }
    return false;
}

bool ModelDoc::ChangedFromSaved(const QJsonObject& content) const
{
    if (m_modified)
        return true;
    if (m_read) {
        if (m_read->bytes.isEmpty() && content == m_read->json) {
            // Content that serialises to the JSON read is what was read.
            m_changesSaved = m_changes;
            return false;
        }
        // Where the JSON was kept, BytesAsRead returns an empty array, which MakeSavedFromRead
        // does not use.
        MakeSavedFromRead(m_read->BytesAsRead());
    }
    if (content != m_saved)
        return true;
    // Edits that were undone end here: with 7 changes counted and 4 saved, equal content moves the
    // saved count to 7, and the next check stops at UnchangedSinceSaved.
    m_changesSaved = m_changes;
    return false;
}

void ModelDoc::MakeSavedFromRead(const QByteArray& bytes) const
{
    // Content is compared with what was read as a document serialises it.
    // The file's bytes are read again as a file is: the usual forms without
    // a JSON tree, which takes far more memory and whose parser aborts the
    // process when memory runs short.
    const ReadContent& kept = *m_read;
    const ModelDocPtr saved = kept.bytes.isEmpty()
                                  ? DocumentFromJson(kept.json, m_type, kept.title, kept.folder, nullptr)
                                  : DocumentFromBytes(m_path, bytes, nullptr);
    // The folder is the one at reading, not the current one, so relative file names come out as
    // they did then. If the document cannot be read again the saved content is empty, and other
    // content counts as changed. kept refers into m_read, so the reset has to come last.
    m_saved = saved ? DocumentToJson(*saved, kept.folder) : QJsonObject();
    m_read.reset();
}

} // namespace cadhost
