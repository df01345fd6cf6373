#include "platform/cadhost/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <utility>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/FileReferences.h"
#include "platform/cadhost/Mass.h"
#include "platform/cadhost/ModelJson.h"

namespace cadhost {
namespace {

// The documents kept closed to be opened again are of files that add up to
// no more bytes; the oldest kept goes first.
constexpr qint64 kKeptFileBytes = 16 * 1024 * 1024;

// How long after a change the idle program writes it back at the soonest:
// the changes of one command go in one writing.
constexpr qint64 kWriteBackAfterMs = 200;

// The files of unread documents the watcher follows at most: the system
// gives each user a bounded number of watches. The others are read again
// whenever the instance file or one of those changes.
constexpr qsizetype kWatchedUnread = 64;

std::map<QString, std::weak_ptr<Application>>& Attached()
{
    static std::map<QString, std::weak_ptr<Application>> attached;
    return attached;
}

// The applications still held when the process ends write back what they
// changed.
void WriteBackAll()
{
    for (const auto& [path, weak] : Attached())
        if (const std::shared_ptr<Application> application = weak.lock())
            application->WriteBack();
}

// The paths of the virtual parts a document holds: an assembly's.
QStringList VirtualPathsOf(const ModelDoc& doc)
{
    const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc);
    return assembly ? assembly->VirtualPaths() : QStringList();
}

// The part of a virtual component of the document by its path; none when
// the document holds none there.
ModelDocPtr VirtualPartIn(const ModelDoc& doc, const QString& path)
{
    const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc);
    return assembly ? assembly->VirtualPartAt(path) : nullptr;
}

// While Qt runs (the program, the host tool), at the end of its
// application object; else at exit.
bool WriteBackAtEnd()
{
    if (QCoreApplication::instance())
        qAddPostRoutine(&WriteBackAll);
    else
        std::atexit(&WriteBackAll);
    return true;
}

} // namespace

// --- frame

long long Frame::GetHWnd() const
{
    if (Failing("Frame.GetHWnd"))
        return 0;
    return reinterpret_cast<long long>(this);
}

bool Frame::LockRedraw()
{
    if (Failing("Frame.LockRedraw"))
        return false;
    ++m_locks;
    return true;
}

void Frame::UnlockRedraw()
{
    if (m_locks > 0)
        --m_locks;
}

// --- attaching

std::shared_ptr<Application> Application::Attach(const QString& instancePath)
{
    if (Failing("Application.Attach"))
        return nullptr;
    const SuspendFailures suspended;
    const QString path = InstancePathOf(instancePath.isEmpty() ? DefaultInstancePath() : instancePath);
    QByteArray bytes;
    InstanceState state;
    if (!ReadWholeFile(path, bytes, nullptr) || !InstanceFromJson(bytes, state, nullptr))
        return nullptr;
    auto& attached = Attached();
    [[maybe_unused]] static const bool writesBackAtEnd = WriteBackAtEnd();
    if (auto it = attached.find(path); it != attached.end()) {
        if (auto existing = it->second.lock(); existing && existing->m_state.id == state.id && existing->Sync())
            return existing;
    }
    std::shared_ptr<Application> application(new Application(path));
    application->Take(state);
    application->m_lastBytes = bytes;
    attached[path] = application;
    application->Watch();
    return application;
}

Application::Application(const QString& path) : m_path(path) {}

Application::~Application()
{
    WriteBack();
    // The models its components hold end with the application: assemblies
    // that hold each other (a file placed inside itself) would otherwise
    // keep each other alive.
    QList<ModelDocPtr> docs = m_docs;
    for (const auto& unseen : std::as_const(m_unseen))
        if (ModelDocPtr doc = unseen.lock())
            docs.append(doc);
    for (const ModelDocPtr& doc : std::as_const(docs)) {
        doc->SetApplication({});
        doc->ReleaseComponentModels();
    }
}

void Application::Watch()
{
    m_watcher = std::make_unique<QFileSystemWatcher>();
    m_watcher->addPath(m_path);
    m_watcher->addPath(QFileInfo(m_path).absolutePath());
    auto changed = [this] {
        Sync();
        // A file replaced by rename drops out of the watch list.
        if (m_running && !m_watcher->files().contains(m_path))
            m_watcher->addPath(m_path);
        WatchUnread();
    };
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, m_watcher.get(), changed);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(), changed);
    WatchUnread();
}

void Application::WatchUnread()
{
    if (!m_watcher || !m_running)
        return;
    // The active document's first; a file missing by its folder, where it
    // is to appear.
    QSet<QString> wanted;
    const auto want = [&](const Unread& unread) {
        if (unread.path.isEmpty() || wanted.size() >= kWatchedUnread)
            return;
        const QString path = unread.stamp.bExists ? unread.path : FolderOfFile(unread.path);
        if (QFileInfo::exists(path))
            wanted.insert(path);
    };
    if (const auto active = m_unread.constFind(m_state.active); active != m_unread.cend())
        want(*active);
    for (const Unread& unread : std::as_const(m_unread))
        want(unread);
    // The instance file's own watches stay whatever else is watched.
    const QString instanceFolder = QFileInfo(m_path).absolutePath();
    for (const QString& path : std::as_const(m_watchedUnread))
        if (!wanted.contains(path) && path != m_path && path != instanceFolder)
            m_watcher->removePath(path);
    const QStringList files = m_watcher->files();
    const QStringList folders = m_watcher->directories();
    for (const QString& path : std::as_const(wanted))
        if (!files.contains(path) && !folders.contains(path))
            m_watcher->addPath(path);
    m_watchedUnread = wanted;
}

bool Application::Sync()
{
    const SuspendFailures suspended;
    if (!m_running)
        return false;
    QByteArray bytes;
    if (!ReadWholeFile(m_path, bytes, nullptr)) {
        m_running = false;
        return false;
    }
    if (bytes == m_lastBytes) {
        // A document another process changed while the program was busy is
        // read anew once it is not, and a listed document that could not be
        // read is read again once its file changed, as one another process
        // changed.
        if (((m_takeDue && Idle()) || UnreadFileChanged()) && Take(m_state))
            ActiveDocChangeNotify.Raise();
        return true;
    }
    InstanceState state;
    if (!InstanceFromJson(bytes, state, nullptr))
        return true; // caught half-written; the next change brings the whole file
    if (state.id != m_state.id) {
        m_running = false;
        return false;
    }
    m_lastBytes = bytes;
    if (Take(state))
        ActiveDocChangeNotify.Raise();
    return true;
}

bool Application::Take(const InstanceState& state)
{
    m_state = state;
    m_takeDue = false;
    // A document saved under a new name since is found by it.
    IndexListed();
    QList<ModelDocPtr> docs;
    QList<ModelDocPtr> read;
    QList<std::pair<ModelDocPtr, const InstanceState::Entry*>> arrived;
    QList<std::pair<ModelDocPtr, QList<SelectionKey>>> reselected;
    QSet<const ModelDoc*> listed;
    QSet<const ModelDoc*> retaken;
    const QHash<QString, Unread> unreadBefore = std::exchange(m_unread, {});
    // The holders of virtual parts by the parts' paths: of the documents
    // listed so far, then of the models held unseen. Each document is looked
    // into once, when a path is first looked for, rather than every document
    // for every path listed.
    QHash<QString, ModelDocPtr> listedHolders;
    QHash<QString, ModelDocPtr> unseenHolders;
    qsizetype holdersOfListed = 0;
    bool holdersOfUnseen = false;
    const auto note = [](const ModelDocPtr& doc, QHash<QString, ModelDocPtr>& holders) {
        for (const QString& path : VirtualPathsOf(*doc))
            if (!holders.contains(path))
                holders.insert(path, doc);
    };
    const auto virtualPart = [&](const QString& path) -> ModelDocPtr {
        for (; holdersOfListed < docs.size(); ++holdersOfListed)
            note(docs.at(holdersOfListed), listedHolders);
        if (!std::exchange(holdersOfUnseen, true))
            for (const auto& unseen : std::as_const(m_unseen))
                if (const ModelDocPtr doc = unseen.lock())
                    note(doc, unseenHolders);
        ModelDocPtr holder = listedHolders.value(path);
        if (!holder)
            holder = unseenHolders.value(path);
        ModelDocPtr part = holder ? VirtualPartIn(*holder, path) : nullptr;
        if (part)
            m_virtualHolders.insert(path, holder);
        return part;
    };
    for (const InstanceState::Entry& entry : state.documents) {
        ModelDocPtr doc = DocOfEntry(entry);
        // Changed by another process and not here: read anew as it now is,
        // once no work of the program holds it.
        if (doc && ChangedOutside(*doc, entry)) {
            if (Idle()) {
                retaken.insert(doc.get());
                doc = nullptr;
            } else {
                m_takeDue = true;
                WriteBackWhenIdle();
            }
        }
        const bool known = doc != nullptr;
        const QString path = AbsolutePath(entry.path);
        // A component model the user opens now is shown as it is.
        if (!doc && !path.isEmpty()) {
            doc = Unseen(path);
            if (doc) {
                m_unseen.remove(path);
                m_changedUnseen.remove(path);
            } else
                doc = virtualPart(path);
            if (doc)
                doc->SetVisible(true);
        }
        // A listed file that cannot be read now is not shown, as the
        // application would not show it either; it stays listed and is
        // tried again once it or its entry changed.
        if (!doc) {
            const QString key = entry.path.isEmpty() ? entry.title : entry.path;
            if (const auto before = unreadBefore.constFind(key);
                before != unreadBefore.cend() && before->entry == entry && !UnreadFileChanged(*before)) {
                m_unread.insert(key, *before);
                continue;
            }
            Unread unread{entry, {}, entry.modified ? QString() : path, {}, FileBytes::ClockNs()};
            if (!unread.path.isEmpty())
                FileBytes::StampOf(unread.path, unread.stamp);
            doc = DocumentOfEntry(entry, &unread.reason);
            if (doc)
                read.append(doc);
            else
                m_unread.insert(key, unread);
        }
        if (!doc || listed.contains(doc.get()))
            continue;
        listed.insert(doc.get());
        docs.append(doc);
        if (!known) {
            arrived.append({doc, &entry});
        } else if (const auto mark = m_marks.find(doc.get());
                   mark != m_marks.end() && mark->selection != entry.selection) {
            // Another process selected in the document.
            mark->selection = entry.selection;
            reselected.append({doc, entry.selection});
        }
    }
    const QList<ModelDocPtr> before = m_docs;
    m_docs = docs;
    IndexListed();
    for (const ModelDocPtr& doc : std::as_const(docs))
        doc->SetApplication(weak_from_this());
    for (const ModelDocPtr& doc : before) {
        if (!listed.contains(doc.get())) {
            m_marks.remove(doc.get());
            m_refused.remove(doc.get());
            m_savedUnwritten.remove(doc.get());
            Unlist(doc);
        }
    }
    for (const ModelDocPtr& doc : std::as_const(read))
        LoadModelsOf(*doc);
    for (const auto& [doc, entry] : std::as_const(arrived)) {
        if (!entry->selection.isEmpty())
            doc->SelectKeys(entry->selection, false);
        InstanceState::Entry mark = EntryOf(*doc);
        mark.version = entry->version;
        m_marks.insert(doc.get(), mark);
    }
    const ModelDocPtr active = m_active;
    m_active = DocOfEntry({state.active, state.active, 0, {}, false, {}});
    for (const auto& [doc, keys] : std::as_const(reselected))
        doc->SelectKeys(keys, true);
    WatchUnread();
    // The active document read anew is still the one active.
    if (active && m_active && retaken.contains(active.get()))
        return InstanceKeyOf(*active) != InstanceKeyOf(*m_active);
    return m_active != active;
}

bool Application::UnreadFileChanged(const Unread& unread)
{
    if (unread.path.isEmpty())
        return false;
    // A file missing stays so until it is there; one there is told unchanged
    // by its stamp only when its last change came well before the reading.
    if (!unread.stamp.bExists) {
        FileStamp now;
        return !FileBytes::StampOf(unread.path, now) || now.bExists;
    }
    return !FileBytes::StampShowsUnchanged(unread.path, unread.stamp, unread.triedAtNs);
}

bool Application::UnreadFileChanged() const
{
    return std::any_of(m_unread.cbegin(), m_unread.cend(),
                       [](const Unread& unread) { return UnreadFileChanged(unread); });
}

bool Application::Idle() const
{
    return !m_commandInProgress && m_frame.RedrawLockCount() == 0;
}

ModelDocPtr Application::DocumentOfEntry(const InstanceState::Entry& entry, QString* error) const
{
    ModelDocPtr doc;
    if (entry.path.isEmpty()) {
        doc = DocumentFromJson(entry.document, entry.type, entry.title, QString(), error);
    } else if (!entry.modified) {
        return ReadDocumentFile(entry.path, error);
    } else {
        doc = DocumentAtPath(entry.document, DocTypeOfFile(entry.path), entry.path, error);
    }
    if (doc && entry.modified)
        doc->MarkModified();
    return doc;
}

void Application::Unlist(const ModelDocPtr& doc)
{
    // A virtual part stays with its assembly, where it is found by its path.
    if (doc->ModelOwners() > 0 && doc->IsVirtualPart()) {
        doc->SetVisible(false);
        return;
    }
    if (doc->ModelOwners() > 0 && !doc->GetPathName().isEmpty()) {
        doc->SetVisible(false);
        m_unseen.insert(doc->GetPathName(), doc);
        return;
    }
    CloseUnused(*doc);
}

ModelDocPtr Application::Unseen(const QString& path) const
{
    const auto it = m_unseen.constFind(path);
    return it == m_unseen.cend() ? nullptr : it->lock();
}

bool Application::ShowUnseen(const ModelDocPtr& doc)
{
    if (doc->GetPathName().isEmpty() || Unseen(doc->GetPathName()) != doc)
        return false;
    m_unseen.remove(doc->GetPathName());
    m_changedUnseen.remove(doc->GetPathName());
    doc->SetVisible(true);
    m_docs.append(doc);
    IndexListed(doc);
    return true;
}

ModelDocPtr Application::VirtualPart(const QString& path) const
{
    // Any other path (every file a reference check asks about) is no
    // virtual part: no search of every document for it.
    if (!AssemblyDoc::IsVirtualPath(path))
        return nullptr;
    const auto found = [&](const ModelDocPtr& holder, ModelDocPtr part) {
        m_virtualHolders.insert(path, holder);
        return part;
    };
    if (const auto noted = m_virtualHolders.constFind(path); noted != m_virtualHolders.cend()) {
        const ModelDocPtr holder = noted->lock();
        if (holder && (Unseen(holder->GetPathName()) == holder || m_listed.contains(holder.get())))
            if (ModelDocPtr part = VirtualPartIn(*holder, path))
                return part;
    }
    for (const ModelDocPtr& doc : m_docs)
        if (ModelDocPtr part = VirtualPartIn(*doc, path))
            return found(doc, part);
    for (const auto& unseen : m_unseen)
        if (const ModelDocPtr doc = unseen.lock())
            if (ModelDocPtr part = VirtualPartIn(*doc, path))
                return found(doc, part);
    m_virtualHolders.remove(path);
    return nullptr;
}

void Application::NoteVirtualParts(const ModelDocPtr& doc) const
{
    for (const QString& path : VirtualPathsOf(*doc))
        m_virtualHolders.insert(path, doc);
}

// --- component models

ModelDocPtr Application::LoadModel(const QString& path)
{
    const SuspendFailures suspended;
    const QString fullPath = AbsolutePath(path);
    if (fullPath.isEmpty() || m_loading.contains(fullPath))
        return nullptr;
    if (ModelDoc* listed = m_listedByPath.value(fullPath))
        return listed->shared_from_this();
    if (ModelDocPtr doc = Unseen(fullPath))
        return doc;
    const int type = DocTypeOfFile(fullPath);
    if (type != DocPart && type != DocAssembly)
        return nullptr;
    ModelDocPtr doc = ReadModelFile(fullPath, fullPath, type, nullptr);
    if (!doc)
        return nullptr;
    doc->SetApplication(weak_from_this());
    doc->SetVisible(false);
    m_unseen.insert(fullPath, doc);
    LoadModelsOf(*doc);
    NoteVirtualParts(doc);
    return doc;
}

void Application::LoadModelsOf(ModelDoc& doc)
{
    // Only an assembly has models to load: a part is not marked as loading.
    if (!dynamic_cast<const AssemblyDoc*>(&doc))
        return;
    const SuspendFailures suspended;
    // An assembly met again inside itself is not loaded into itself.
    const QString path = doc.GetPathName();
    m_loading.insert(path);
    doc.LoadComponentModels();
    m_loading.remove(path);
}

ModelDocPtr Application::ReadModelFile(const QString& path, QString* error)
{
    const QString fullPath = AbsolutePath(path);
    return ReadModelFile(path, fullPath, DocTypeOfFile(fullPath), error);
}

ModelDocPtr Application::ReadModelFile(const QString& path, const QString& fullPath, int type, QString* error)
{
    if (type != DocPart && type != DocAssembly)
        return ReadDocumentFile(path, error);
    auto it = m_builtFiles.find(fullPath);
    // A file its stamp shows unchanged is not read again to be compared.
    if (it != m_builtFiles.end() && it->kept && FileBytes::StampShowsUnchanged(fullPath, it->stamp, it->readAtNs))
        if (ModelDocPtr kept = ReopenKept(*it, true))
            return kept;
    QByteArray bytes;
    FileStamp stamp;
    const qint64 readAt = FileBytes::ClockNs();
    if (!ReadWholeFile(fullPath, bytes, nullptr, &stamp))
        return ReadDocumentFile(path, error);
    const size_t hash = qHash(bytes);
    it = m_builtFiles.find(fullPath);
    if (it != m_builtFiles.end() && it->kept)
        if (ModelDocPtr kept = ReopenKept(*it, it->stamp == stamp && it->hash == hash)) {
            it->readAtNs = readAt;
            return kept;
        }
    ModelDocPtr doc = ReadDocumentBytes(path, bytes, error);
    if (doc)
        m_builtFiles.insert(fullPath, {doc, stamp, readAt, hash, doc->ChangeCount(), nullptr, {}, 0});
    else
        m_builtFiles.remove(fullPath);
    return doc;
}

ModelDocPtr Application::ReopenKept(BuiltFile& file, bool unchanged)
{
    ModelDocPtr kept = std::exchange(file.kept, nullptr);
    m_keptBytes -= file.stamp.size;
    const QList<std::pair<Placement*, ModelDocPtr>> parts = std::exchange(file.keptParts, {});
    // Nobody else may hold it or its parts: they saw them closed.
    const auto heldElsewhere = [](const std::pair<Placement*, ModelDocPtr>& part) {
        return part.second.use_count() > 1;
    };
    if (!unchanged || kept.use_count() != 1 || std::any_of(parts.cbegin(), parts.cend(), heldElsewhere))
        return nullptr;
    kept->Reopen();
    for (const auto& [placement, part] : parts) {
        part->Reopen();
        part->SetVisible(false);
        part->SetContainer(kept->Link());
        placement->model.Hold(part);
    }
    file.built = kept;
    file.changes = kept->ChangeCount();
    return kept;
}

void Application::KeepClosed(ModelDoc& doc, const QList<std::pair<Placement*, ModelDocPtr>>& parts)
{
    const SuspendFailures suspended;
    const QString path = doc.GetPathName();
    const auto it = m_builtFiles.find(path);
    if (it == m_builtFiles.end() || it->built.lock().get() != &doc)
        return;
    const bool partMissing =
        std::any_of(parts.cbegin(), parts.cend(), [](const auto& part) { return part.second == nullptr; });
    if (doc.IsVirtualPart() || partMissing || !doc.UnchangedSinceSaved() || doc.ChangeCount() != it->changes
        || it->stamp.size > kKeptFileBytes) {
        m_builtFiles.erase(it);
        return;
    }
    it->kept = doc.shared_from_this();
    it->keptParts = parts;
    it->keptAt = ++m_keeps;
    m_keptBytes += it->stamp.size;
    m_keptOrder.append({path, it->keptAt});
    qsizetype oldest = 0;
    for (; m_keptBytes > kKeptFileBytes && oldest < m_keptOrder.size(); ++oldest) {
        const auto& [keptPath, keptAt] = m_keptOrder.at(oldest);
        const auto old = m_builtFiles.find(keptPath);
        if (old != m_builtFiles.end() && old->kept && old->keptAt == keptAt) {
            m_keptBytes -= old->stamp.size;
            m_builtFiles.erase(old);
        }
    }
    m_keptOrder.remove(0, oldest);
    // Pairs left by documents opened again are let go now and then.
    if (m_keptOrder.size() > 2 * m_builtFiles.size() + 1024)
        m_keptOrder.removeIf([&](const std::pair<QString, quint64>& pair) {
            const auto entry = m_builtFiles.constFind(pair.first);
            return entry == m_builtFiles.cend() || !entry->kept || entry->keptAt != pair.second;
        });
}

void Application::KeepChangedUnseen(ModelDoc& doc)
{
    if (Unseen(doc.GetPathName()).get() == &doc)
        m_changedUnseen.insert(doc.GetPathName(), doc.shared_from_this());
}

void Application::ModelUnused(ModelDoc& doc)
{
    const SuspendFailures suspended;
    if (m_listed.contains(&doc))
        return;
    const QString path = doc.GetPathName();
    if (const auto it = m_unseen.find(path); it != m_unseen.end() && it->lock().get() == &doc) {
        m_unseen.erase(it);
        m_changedUnseen.remove(path);
    }
    CloseUnused(doc);
}

void Application::CloseUnused(ModelDoc& doc)
{
    QList<std::pair<Placement*, ModelDocPtr>> parts;
    if (const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc))
        for (const Component* component : assembly->Components())
            if (component->Data()->isVirtual)
                parts.append({component->Data(), component->Data()->model.Doc()});
    doc.SetApplication({});
    doc.MarkClosed();
    KeepClosed(doc, parts);
}

// --- instance file

QString InstanceKeyOf(const ModelDoc& doc)
{
    const SuspendFailures suspended;
    return doc.GetPathName().isEmpty() ? doc.GetTitle() : doc.GetPathName();
}

namespace {

QString EntryKey(const InstanceState::Entry& entry)
{
    return entry.path.isEmpty() ? entry.title : AbsolutePath(entry.path);
}

bool Lists(const InstanceState::Entry& entry, const QString& key)
{
    return EntryKey(entry) == key;
}

bool Lists(const InstanceState& state, const QString& key)
{
    return std::any_of(state.documents.cbegin(), state.documents.cend(),
                       [&](const InstanceState::Entry& entry) { return Lists(entry, key); });
}

// Why a change of these documents is refused.
QString ChangedOutsideText(const QList<const ModelDoc*>& docs)
{
    QStringList names;
    for (const ModelDoc* doc : docs)
        names.append(QDir::toNativeSeparators(InstanceKeyOf(*doc)));
    return QStringLiteral("документ изменен другой программой после того, как был прочитан здесь: ")
           + names.join(QStringLiteral(", "));
}

// Whether two entries list the same content in the same saved state,
// whatever is selected in it and whichever writing they came with.
bool SameContent(const InstanceState::Entry& a, const InstanceState::Entry& b)
{
    return a.path == b.path && a.title == b.title && a.type == b.type && a.modified == b.modified
           && a.document == b.document;
}

} // namespace

InstanceState::Entry Application::EntryOf(const ModelDoc& doc) const
{
    InstanceState::Entry entry;
    entry.path = doc.GetPathName();
    entry.selection = doc.SelectionKeys();
    // A saved document known unchanged is listed by its file alone.
    QJsonObject content;
    if (entry.path.isEmpty())
        content = DocumentToJson(doc);
    else if (doc.KnownUnchanged(&content))
        return entry;
    entry.modified = doc.ChangedFromSaved(content);
    if (entry.path.isEmpty()) {
        entry.title = doc.GetTitle();
        entry.type = doc.GetType();
    }
    if (entry.path.isEmpty() || entry.modified)
        entry.document = content;
    return entry;
}

QList<std::pair<const ModelDoc*, InstanceState::Entry>> Application::OwnChanges() const
{
    QList<std::pair<const ModelDoc*, InstanceState::Entry>> changes;
    for (const ModelDocPtr& doc : m_docs) {
        if (m_refused.contains(doc.get()))
            continue;
        InstanceState::Entry entry = EntryOf(*doc);
        const auto mark = m_marks.constFind(doc.get());
        if (mark == m_marks.cend() || !SameContent(*mark, entry) || mark->selection != entry.selection
            || m_savedUnwritten.contains(doc.get()))
            changes.append({doc.get(), entry});
    }
    return changes;
}

Application::OwnWriting Application::WriteOwnChanges(InstanceState& state, const OwnEntries& own, bool checked) const
{
    OwnWriting writing;
    if (own.isEmpty())
        return writing;
    // The entries by key, each document's found at once among thousands.
    QMultiHash<QString, qsizetype> entries;
    entries.reserve(state.documents.size());
    for (qsizetype i = 0; i < state.documents.size(); ++i)
        entries.insert(EntryKey(state.documents.at(i)), i);
    for (const auto& [doc, entry] : own) {
        const auto mark = m_marks.constFind(doc);
        const bool content = mark == m_marks.cend() || !SameContent(*mark, entry) || m_savedUnwritten.contains(doc);
        InstanceState::Entry written = entry;
        bool refused = false;
        const QString key = EntryKey(entry);
        for (auto at = entries.constFind(key); at != entries.cend() && at.key() == key; ++at) {
            InstanceState::Entry& listed = state.documents[at.value()];
            if (!content) {
                // Only the selection: what the entry holds stays, whoever wrote it.
                listed.selection = entry.selection;
                written = *mark;
                written.selection = entry.selection;
            } else if (checked && mark != m_marks.cend() && listed.version != mark->version) {
                refused = true;
                continue;
            } else {
                written.version = listed.version + 1;
                listed = written;
            }
            writing.applied = true;
        }
        if (refused)
            writing.refused.append(doc);
        else
            writing.marks.append({doc, written});
    }
    return writing;
}

bool Application::ChangedOutside(const ModelDoc& doc, const InstanceState::Entry& entry) const
{
    const auto mark = m_marks.constFind(&doc);
    // A model an assembly holds stays the one it holds.
    if (mark == m_marks.cend() || mark->version == entry.version || doc.ModelOwners() > 0 || doc.IsVirtualPart())
        return false;
    return m_refused.contains(&doc) || SameContent(*mark, EntryOf(doc));
}

void Application::Marked(const OwnEntries& marks)
{
    for (const auto& [doc, entry] : marks) {
        m_marks.insert(doc, entry);
        m_savedUnwritten.remove(doc);
    }
}

void Application::Refuse(const QList<const ModelDoc*>& refused, const InstanceState& state, QString* error)
{
    for (const ModelDoc* doc : refused)
        m_refused.insert(doc);
    const QString why = ChangedOutsideText(refused);
    SetError(error, why);
    if (Take(state))
        ActiveDocChangeNotify.Raise();
    // Told once the program is idle again, not inside the work that wrote.
    if (m_watcher)
        QTimer::singleShot(0, m_watcher.get(), [this, why] { ChangeRefusedNotify.Raise(why); });
}

ModelDocPtr Application::DocOfEntry(const InstanceState::Entry& entry) const
{
    ModelDoc* doc = entry.path.isEmpty() ? nullptr : m_listedByPath.value(AbsolutePath(entry.path));
    if (!doc && !entry.title.isEmpty())
        doc = m_listedByTitle.value(entry.title);
    return doc ? doc->shared_from_this() : nullptr;
}

void Application::IndexListed()
{
    m_listed.clear();
    m_listedByPath.clear();
    m_listedByTitle.clear();
    for (const ModelDocPtr& doc : std::as_const(m_docs))
        IndexListed(doc);
}

void Application::IndexListed(const ModelDocPtr& doc)
{
    m_listed.insert(doc.get());
    const QString path = doc->GetPathName();
    QHash<QString, ModelDoc*>& index = path.isEmpty() ? m_listedByTitle : m_listedByPath;
    const QString key = path.isEmpty() ? doc->GetTitle() : path;
    if (!index.contains(key))
        index.insert(key, doc.get());
}

void Application::Change(const std::function<bool(InstanceState&)>& change)
{
    const SuspendFailures suspended;
    const auto own = OwnChanges();
    OwnWriting writing;
    const auto apply = [&](InstanceState& state, bool checked) {
        const bool changed = change(state);
        writing = WriteOwnChanges(state, own, checked);
        return writing.applied || changed;
    };
    InstanceState state;
    bool written = false;
    bool inFile = false; // state is what the file holds
    if (m_running) {
        QByteArray bytes;
        bool replaced = false;
        InstanceState seen;
        QString why;
        const InstanceUpdate update = UpdateInstanceFile(
            m_path,
            [&](InstanceState& onDisk) {
                replaced = onDisk.id != m_state.id;
                if (replaced)
                    return false;
                const bool changed = apply(onDisk, true);
                seen = onDisk;
                return changed;
            },
            state, bytes, &why);
        written = update == InstanceUpdate::Written;
        inFile = written || (update == InstanceUpdate::Declined && !replaced);
        if (update == InstanceUpdate::Declined && !replaced)
            state = seen;
        if (written)
            m_changeFailure.clear();
        else if (update == InstanceUpdate::Failed)
            m_changeFailure = why;
        if (written)
            m_lastBytes = bytes;
        // The program never creates an instance: one that has stopped, or
        // was replaced by another, is left alone.
        if (update == InstanceUpdate::NoInstance || replaced)
            m_running = false;
    }
    if (!inFile) {
        state = m_state;
        apply(state, false);
    }
    // A write that failed is tried again with the next change.
    if (written || !m_running)
        Marked(writing.marks);
    if (inFile && !writing.refused.isEmpty())
        Refuse(writing.refused, state, nullptr);
    else if (Take(state))
        ActiveDocChangeNotify.Raise();
}

bool Application::WriteBack(QString* error)
{
    const SuspendFailures suspended;
    if (!m_running)
        return true;
    bool written = true;
    QElapsedTimer timer;
    timer.start();
    // Also called on the way out of the process, which a lack of memory
    // must not end otherwise: what could not be written stays unwritten.
    try {
        const auto own = OwnChanges();
        if (!own.isEmpty()) {
            InstanceState state;
            QByteArray bytes;
            OwnWriting writing;
            const InstanceUpdate update = UpdateInstanceFile(
                m_path,
                [&](InstanceState& onDisk) {
                    if (onDisk.id != m_state.id)
                        return false;
                    writing = WriteOwnChanges(onDisk, own, true);
                    state = onDisk;
                    return writing.applied;
                },
                state, bytes, error);
            written = update != InstanceUpdate::Failed;
            // What others wrote meanwhile is taken in on the next change or look.
            if (update == InstanceUpdate::Written)
                Marked(writing.marks);
            if (written && !writing.refused.isEmpty()) {
                Refuse(writing.refused, state, error);
                written = false;
            }
        }
        // A change of the documents' list that could not be written is
        // still missing from the file.
        if (written && !m_changeFailure.isEmpty()) {
            SetError(error, m_changeFailure);
            written = false;
        }
    } catch (const std::bad_alloc&) {
        // Short of memory to tell what changed: nothing is known unwritten.
    }
    m_writeBackMs = timer.elapsed();
    return written;
}

void Application::WriteBackWhenIdle()
{
    // Without a watcher (no Qt application) the end of the process writes.
    if (m_writeBackDue || !m_running || !m_watcher)
        return;
    m_writeBackDue = true;
    QTimer::singleShot(std::max(kWriteBackAfterMs, 10 * m_writeBackMs), m_watcher.get(), [this] {
        m_writeBackDue = false;
        // A command in progress or a window whose redraw is locked shows a
        // state about to change again: written once they are over.
        if (!Idle()) {
            WriteBackWhenIdle();
            return;
        }
        // Nothing waits for it: while another process has its turn, or a
        // command of this one waits for its own, it is tried again later.
        using Outcome = InstanceLock::Outcome;
        const InstanceLock turn(m_path, false);
        if (turn.Result() == Outcome::Busy || turn.Result() == Outcome::Waiting) {
            WriteBackWhenIdle();
            return;
        }
        WriteBack();
        // What another process changed meanwhile is taken in now.
        if (m_takeDue)
            Sync();
    });
}

void Application::BringToFront(const ModelDocPtr& doc)
{
    const QString key = InstanceKeyOf(*doc);
    // A document listed and active already leaves the file as it is. One
    // this process lists is entered as it last wrote it, or by its key alone
    // when never written: its own change written along fills in the rest.
    const bool inOwnList = m_listed.contains(doc.get());
    Change([&](InstanceState& state) {
        const bool listed = Lists(state, key);
        if (!listed && !inOwnList) {
            state.documents.append(EntryOf(*doc));
        } else if (!listed) {
            InstanceState::Entry entry = m_marks.value(doc.get());
            entry.path = doc->GetPathName();
            if (entry.path.isEmpty()) {
                entry.title = doc->GetTitle();
                entry.type = doc->GetType();
            }
            state.documents.append(entry);
        }
        const bool activated = state.active != key;
        state.active = key;
        return !listed || activated;
    });
}

bool Application::SaveDocument(const ModelDoc& doc, const std::function<bool()>& save, QString* error)
{
    const SuspendFailures suspended;
    // The check, the file and the writing back under one hold of the lock.
    std::optional<InstanceLock> hold;
    if (const auto mark = m_marks.constFind(&doc); m_running && mark != m_marks.cend()) {
        hold.emplace(m_path);
        // Never saved without the turn, nor the wait had twice.
        if (!hold->Locked()) {
            SetError(error, hold->Refusal());
            return false;
        }
        const QString key = InstanceKeyOf(doc);
        bool changedOutside = false;
        InstanceState state;
        QByteArray bytes;
        const auto changedSinceRead = [&](const InstanceState::Entry& entry) {
            return Lists(entry, key) && entry.version != mark->version;
        };
        const InstanceUpdate update = UpdateInstanceFile(
            m_path,
            [&](InstanceState& onDisk) {
                changedOutside = onDisk.id == m_state.id
                                 && std::any_of(onDisk.documents.cbegin(), onDisk.documents.cend(), changedSinceRead);
                return false;
            },
            state, bytes, error);
        if (update == InstanceUpdate::Failed)
            return false;
        if (changedOutside) {
            SetError(error, ChangedOutsideText({&doc}));
            return false;
        }
    }
    const bool listed = hold.has_value();
    if (!save())
        return false;
    // The instance no longer keeps the changes of a saved document, and
    // every other process reads it again.
    if (listed)
        m_savedUnwritten.insert(&doc);
    WriteBack();
    return true;
}

void Application::DocumentRenamed(const ModelDoc& doc, const QString& oldKey)
{
    const QString key = InstanceKeyOf(doc);
    Change([&](InstanceState& state) {
        for (InstanceState::Entry& entry : state.documents) {
            if (!Lists(entry, oldKey))
                continue;
            // The same document: its own writing counts on.
            const qint64 version = entry.version;
            entry = EntryOf(doc);
            entry.version = version;
        }
        if (state.active == oldKey)
            state.active = key;
        return true;
    });
}

// --- version and preferences

QString Application::RevisionNumber() const
{
    if (Failing("Application.RevisionNumber"))
        return {};
    return m_state.revision;
}

bool Application::GetBuildNumbers(QString& base, QString& current, QString& hotFixes) const
{
    base.clear();
    current.clear();
    hotFixes.clear();
    if (Failing("Application.GetBuildNumbers"))
        return false;
    base = m_state.builds.value(0);
    current = m_state.builds.value(1);
    hotFixes = m_state.builds.value(2);
    return true;
}

int Application::GetUserPreferenceIntegerValue(int preference) const
{
    if (Failing("Application.GetUserPreferenceIntegerValue"))
        return 0;
    return m_state.integers.value(preference);
}

bool Application::SetUserPreferenceIntegerValue(int preference, int value)
{
    if (Failing("Application.SetUserPreferenceIntegerValue"))
        return false;
    Change([&](InstanceState& state) {
        state.integers.insert(preference, value);
        return true;
    });
    return true;
}

bool Application::GetUserPreferenceToggle(int preference) const
{
    if (Failing("Application.GetUserPreferenceToggle"))
        return false;
    return m_state.toggles.value(preference);
}

bool Application::SetUserPreferenceToggle(int preference, bool value)
{
    if (Failing("Application.SetUserPreferenceToggle"))
        return false;
    Change([&](InstanceState& state) {
        state.toggles.insert(preference, value);
        return true;
    });
    return true;
}

QString Application::GetUserPreferenceStringValue(int preference) const
{
    if (Failing("Application.GetUserPreferenceStringValue"))
        return {};
    return m_state.strings.value(preference);
}

bool Application::SetUserPreferenceStringValue(int preference, const QString& value)
{
    if (Failing("Application.SetUserPreferenceStringValue"))
        return false;
    Change([&](InstanceState& state) {
        state.strings.insert(preference, value);
        return true;
    });
    return true;
}

QStringList Application::MaterialDatabases() const
{
    if (Failing("Application.MaterialDatabases"))
        return {};
    return m_state.materialDatabases;
}

ExportPdfData* Application::GetExportFileData(int kind)
{
    if (Failing("Application.GetExportFileData") || kind != 1)
        return nullptr;
    return &m_pdfData;
}

bool Application::GetCommandInProgress() const
{
    if (Failing("Application.GetCommandInProgress"))
        return false;
    return m_commandInProgress;
}

bool Application::SetCommandInProgress(bool value)
{
    if (Failing("Application.SetCommandInProgress"))
        return false;
    m_commandInProgress = value;
    return true;
}

Frame* Application::GetFrame()
{
    if (Failing("Application.GetFrame"))
        return nullptr;
    return &m_frame;
}

// --- documents

QList<ModelDocPtr> Application::GetDocuments() const
{
    if (Failing("Application.GetDocuments"))
        return {};
    return m_docs;
}

int Application::GetDocumentCount() const
{
    if (Failing("Application.GetDocumentCount"))
        return 0;
    return static_cast<int>(m_docs.size());
}

ModelDocPtr Application::ActiveDoc() const
{
    if (Failing("Application.ActiveDoc"))
        return nullptr;
    return m_active;
}

bool Application::UnreadActiveDoc(QString& path, QString& reason) const
{
    const auto unread = m_unread.constFind(m_state.active);
    if (m_active || unread == m_unread.cend())
        return false;
    path = unread.key();
    reason = unread->reason;
    return true;
}

QList<std::pair<QString, QString>> Application::UnreadDocs() const
{
    QList<std::pair<QString, QString>> unread;
    for (const InstanceState::Entry& entry : m_state.documents) {
        const QString key = entry.path.isEmpty() ? entry.title : entry.path;
        if (const auto it = m_unread.constFind(key); it != m_unread.cend())
            unread.append({key, it->reason});
    }
    return unread;
}

ModelDocPtr Application::GetOpenDocumentByName(const QString& name) const
{
    if (Failing("Application.GetOpenDocumentByName") || name.isEmpty())
        return nullptr;
    const SuspendFailures suspended;
    const QString path = AbsolutePath(name);
    if (ModelDoc* listed = m_listedByPath.value(path))
        return listed->shared_from_this();
    if (ModelDocPtr doc = Unseen(path))
        return doc;
    if (ModelDocPtr doc = VirtualPart(path))
        return doc;
    // A saved document's or a model's title is its file's name: a name with
    // a folder in it can be only the title of one never saved, and a search
    // of every document for each referenced file would grow with the square.
    if (name.contains(u'/')) {
        ModelDoc* unsaved = m_listedByTitle.value(name);
        return unsaved ? unsaved->shared_from_this() : nullptr;
    }
    for (const ModelDocPtr& doc : m_docs)
        if (doc->GetTitle() == name)
            return doc;
    for (const auto& unseen : m_unseen)
        if (const ModelDocPtr doc = unseen.lock(); doc && doc->GetTitle() == name)
            return doc;
    return nullptr;
}

void Application::Adopt(const ModelDocPtr& doc)
{
    doc->SetApplication(weak_from_this());
    m_docs.append(doc);
    IndexListed(doc);
}

ModelDocPtr Application::OpenDoc(const QString& path, int type, int options, const QString& configuration)
{
    m_lastError.clear();
    if (Failing("Application.OpenDoc"))
        return nullptr;
    const SuspendFailures suspended;
    if (path.isEmpty()) {
        m_lastError = QStringLiteral("не задано имя файла");
        return nullptr;
    }
    if (ModelDocPtr open = GetOpenDocumentByName(AbsolutePath(path)); open && !open->GetPathName().isEmpty()) {
        ShowUnseen(open);
        BringToFront(open);
        return open;
    }
    if (type != DocTypeOfFile(path)) {
        m_lastError = QStringLiteral("файл другого типа документа");
        return nullptr;
    }
    ModelDocPtr doc = ReadModelFile(path, &m_lastError);
    if (!doc)
        return nullptr;
    // Opened in a configuration, the document is not changed.
    if (!configuration.isEmpty() && doc->Configurations().ShowConfiguration(configuration))
        doc->MarkSaved();
    doc->SetReadOnly((options & OpenReadOnly) != 0);
    Adopt(doc);
    LoadModelsOf(*doc);
    BringToFront(doc);
    return doc;
}

ModelDocPtr Application::ActivateDoc(const QString& name)
{
    if (Failing("Application.ActivateDoc"))
        return nullptr;
    ModelDocPtr doc = GetOpenDocumentByName(name);
    if (doc)
        BringToFront(doc);
    return doc;
}

ModelDocPtr Application::ActivateDoc(const ModelDocPtr& doc)
{
    if (Failing("Application.ActivateDoc") || !doc)
        return nullptr;
    if (!m_listed.contains(doc.get()) && !ShowUnseen(doc))
        return nullptr;
    BringToFront(doc);
    return doc;
}

bool Application::CloseDoc(const QString& name)
{
    if (Failing("Application.CloseDoc"))
        return false;
    if (const ModelDocPtr doc = GetOpenDocumentByName(name))
        return Close(doc);
    // A listed document that could not be read (its file gone or damaged)
    // is closed all the same: closing needs no reading.
    for (const QString& key : {name, AbsolutePath(name)})
        if (const auto unread = m_unread.constFind(key); !key.isEmpty() && unread != m_unread.cend()) {
            CloseListed(EntryKey(unread->entry));
            return true;
        }
    return false;
}

bool Application::CloseDoc(const ModelDocPtr& doc)
{
    if (Failing("Application.CloseDoc"))
        return false;
    return Close(doc);
}

bool Application::Close(const ModelDocPtr& doc)
{
    if (!doc || !m_listed.contains(doc.get()))
        return false;
    CloseListed(InstanceKeyOf(*doc));
    return true;
}

void Application::CloseListed(const QString& key)
{
    Change([&](InstanceState& state) {
        state.documents.removeIf([&](const InstanceState::Entry& entry) { return Lists(entry, key); });
        // The document opened last before it comes to the front.
        if (state.active == key)
            state.active = state.documents.isEmpty() ? QString() : EntryKey(state.documents.last());
        return true;
    });
}

ModelDocPtr Application::NewDocument(int type, const QString& templatePath)
{
    if (Failing("Application.NewDocument"))
        return nullptr;
    const SuspendFailures suspended;
    return CreateDocument(type, templatePath, [](ModelDoc&) {});
}

ModelDocPtr Application::NewDocument(const QString& templatePath, int paperSize, double width, double height)
{
    if (Failing("Application.NewDocument"))
        return nullptr;
    const SuspendFailures suspended;
    ModelDocPtr content = ReadDocumentFile(templatePath, &m_lastError);
    if (!content)
        return nullptr;
    return CreateDocument(content->GetType(), templatePath, [&](ModelDoc& doc) {
        auto* drawing = dynamic_cast<DrawingDoc*>(&doc);
        if (!drawing || paperSize != PaperUserDefined)
            return;
        if (Sheet* sheet = drawing->GetCurrentSheet())
            sheet->SetSize(width, height);
    });
}

ModelDocPtr Application::CreateDocument(int type, const QString& templatePath,
                                        const std::function<void(ModelDoc&)>& setUp)
{
    QString title;
    switch (type) {
    case DocPart: title = QStringLiteral("Part%1"); break;
    case DocAssembly: title = QStringLiteral("Assem%1"); break;
    case DocDrawing: title = QStringLiteral("Draw%1"); break;
    default: return nullptr;
    }
    title = title.arg(++m_newDocs);
    ModelDocPtr doc;
    if (templatePath.isEmpty()) {
        doc = NewModelDoc(type, title);
        // A drawing always has a sheet, a part and an assembly their planes.
        if (auto* drawing = dynamic_cast<DrawingDoc*>(doc.get()))
            drawing->AddSheet(QStringLiteral("Лист1"));
        if (type == DocAssembly || type == DocPart)
            for (const char* plane : {"Спереди", "Сверху", "Справа"})
                doc->Features().Add(QString::fromUtf8(plane), QStringLiteral("RefPlane"));
    } else {
        ModelDocPtr content = ReadDocumentFile(templatePath, &m_lastError);
        if (!content)
            return nullptr;
        // The new document has no folder yet: its files go by their full paths.
        QJsonObject json = DocumentToJson(*content, QString());
        json.remove(QStringLiteral("type"));
        doc = DocumentFromJson(json, type, title, QString(), &m_lastError);
        if (!doc)
            return nullptr;
    }
    setUp(*doc);
    doc->MarkSaved();
    Adopt(doc);
    LoadModelsOf(*doc);
    BringToFront(doc);
    return doc;
}

// --- document files as saved

QStringList Application::GetDocumentDependencies(const QString& path) const
{
    if (Failing("Application.GetDocumentDependencies"))
        return {};
    return ReadDocumentDependencies(path, nullptr);
}

QStringList Application::GetDocumentDependencies2(const QString& path) const
{
    if (Failing("Application.GetDocumentDependencies2"))
        return {};
    QStringList pairs;
    for (const QString& file : ReadDocumentDependencies(path, nullptr))
        pairs << QFileInfo(file).fileName() << file;
    return pairs;
}

int Application::GetDocumentDependenciesCount(const QString& path) const
{
    if (Failing("Application.GetDocumentDependenciesCount"))
        return 0;
    return 2 * static_cast<int>(ReadDocumentDependencies(path, nullptr).size());
}

QStringList Application::GetConfigurationNames(const QString& path) const
{
    if (Failing("Application.GetConfigurationNames"))
        return {};
    const SuspendFailures suspended;
    const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
    return doc ? doc->Configurations().Items().Names() : QStringList();
}

QString Application::GetActiveConfigurationName(const QString& path) const
{
    if (Failing("Application.GetActiveConfigurationName"))
        return {};
    const SuspendFailures suspended;
    const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
    const Configuration* active = doc ? doc->Configurations().Active() : nullptr;
    return active ? active->Name() : QString();
}

QList<double> Application::GetMassProperties(const QString& path, const QString& configuration) const
{
    if (Failing("Application.GetMassProperties"))
        return {};
    const SuspendFailures suspended;
    const ModelDocPtr doc = ReadDocumentFile(path, nullptr);
    return doc ? MassProperties(*doc, configuration) : QList<double>();
}

bool Application::ReplaceReferencedDocument(const QString& container, const QString& present,
                                            const QString& replacement)
{
    m_lastError.clear();
    if (Failing("Application.ReplaceReferencedDocument"))
        return false;
    const SuspendFailures suspended;
    if (GetOpenDocumentByName(AbsolutePath(container))) {
        m_lastError = QStringLiteral("документ со ссылками открыт");
        return false;
    }
    return ReplaceDocumentReference(container, present, replacement, &m_lastError);
}

} // namespace cadhost
