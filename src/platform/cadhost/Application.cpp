#include "platform/cadhost/Application.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <map>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FileBytes.h"

namespace cadhost {
namespace {

std::map<QString, std::weak_ptr<Application>>& Attached()
{
    static std::map<QString, std::weak_ptr<Application>> attached;
    return attached;
}

QString AbsolutePath(const QString& path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); }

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
    const QString path = AbsolutePath(instancePath.isEmpty() ? DefaultInstancePath() : instancePath);
    QByteArray bytes;
    InstanceState state;
    if (!ReadWholeFile(path, bytes, nullptr) || !InstanceFromJson(bytes, state, nullptr))
        return nullptr;
    auto& attached = Attached();
    if (auto it = attached.find(path); it != attached.end()) {
        if (auto existing = it->second.lock(); existing && existing->m_state.id == state.id && existing->Sync())
            return existing;
    }
    std::shared_ptr<Application> application(new Application(path));
    application->Take(state, bytes);
    attached[path] = application;
    application->Watch();
    return application;
}

Application::Application(const QString& path) : m_path(path) {}

Application::~Application()
{
    for (const ModelDocPtr& doc : m_docs)
        doc->SetApplication({});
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
    };
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, m_watcher.get(), changed);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(), changed);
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
    if (bytes == m_lastBytes)
        return true;
    InstanceState state;
    if (!InstanceFromJson(bytes, state, nullptr))
        return true;  // caught half-written; the next change brings the whole file
    if (state.id != m_state.id) {
        m_running = false;
        return false;
    }
    if (Take(state, bytes))
        ActiveDocChangeNotify.Raise();
    return true;
}

bool Application::Take(const InstanceState& state, const QByteArray& bytes)
{
    m_lastBytes = bytes;
    m_state = state;
    QList<ModelDocPtr> docs;
    for (const InstanceState::Entry& entry : state.documents) {
        ModelDocPtr doc = DocOfEntry(entry);
        // A listed file that cannot be read is left out, as the
        // application would not show it either.
        if (!doc)
            doc = entry.path.isEmpty() ? DocumentFromJson(entry.document, entry.type, entry.title, QString(), nullptr)
                                       : ReadDocumentFile(entry.path, nullptr);
        if (doc && !docs.contains(doc))
            docs.append(doc);
    }
    for (const ModelDocPtr& doc : std::as_const(m_docs))
        if (!docs.contains(doc))
            Release(doc);
    m_docs.clear();
    for (const ModelDocPtr& doc : docs)
        Adopt(doc);
    const ModelDocPtr before = m_active;
    m_active = DocOfEntry({state.active, state.active, 0, {}});
    return m_active != before;
}

// --- instance file

InstanceState::Entry Application::EntryOf(const ModelDoc& doc) const
{
    InstanceState::Entry entry;
    entry.path = doc.GetPathName();
    if (entry.path.isEmpty()) {
        entry.title = doc.GetTitle();
        entry.type = doc.GetType();
        entry.document = DocumentToJson(doc);
    }
    return entry;
}

ModelDocPtr Application::DocOfEntry(const InstanceState::Entry& entry) const
{
    for (const ModelDocPtr& doc : m_docs) {
        if (!entry.path.isEmpty() && doc->GetPathName() == AbsolutePath(entry.path))
            return doc;
        if (doc->GetPathName().isEmpty() && !entry.title.isEmpty() && doc->GetTitle() == entry.title)
            return doc;
    }
    return nullptr;
}

QString Application::ActiveKey() const
{
    if (!m_active)
        return {};
    return m_active->GetPathName().isEmpty() ? m_active->GetTitle() : m_active->GetPathName();
}

void Application::WriteBack()
{
    const SuspendFailures suspended;
    if (!m_running)
        return;
    // The program never creates an instance: one that has stopped, or was
    // replaced by another, is left alone.
    InstanceState onDisk;
    if (!ReadInstanceFile(m_path, onDisk, nullptr) || onDisk.id != m_state.id) {
        m_running = false;
        return;
    }
    m_state.documents.clear();
    for (const ModelDocPtr& doc : m_docs)
        m_state.documents.append(EntryOf(*doc));
    m_state.active = ActiveKey();
    const QByteArray bytes = InstanceToJson(m_state);
    if (WriteInstanceFile(m_path, bytes, nullptr))
        m_lastBytes = bytes;
}

void Application::DocumentRenamed() { WriteBack(); }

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
    m_state.integers.insert(preference, value);
    WriteBack();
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
    m_state.toggles.insert(preference, value);
    WriteBack();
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
    m_state.strings.insert(preference, value);
    WriteBack();
    return true;
}

QStringList Application::MaterialDatabases() const
{
    if (Failing("Application.MaterialDatabases"))
        return {};
    return m_state.materialDatabases;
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

ModelDocPtr Application::GetOpenDocumentByName(const QString& name) const
{
    if (Failing("Application.GetOpenDocumentByName") || name.isEmpty())
        return nullptr;
    const SuspendFailures suspended;
    const QString path = AbsolutePath(name);
    for (const ModelDocPtr& doc : m_docs)
        if (!doc->GetPathName().isEmpty() && doc->GetPathName() == path)
            return doc;
    for (const ModelDocPtr& doc : m_docs)
        if (doc->GetTitle() == name)
            return doc;
    return nullptr;
}

void Application::Adopt(const ModelDocPtr& doc)
{
    doc->SetApplication(weak_from_this());
    m_docs.append(doc);
}

void Application::Release(const ModelDocPtr& doc)
{
    doc->SetApplication({});
    m_docs.removeAll(doc);
}

void Application::SetActive(const ModelDocPtr& doc)
{
    const bool changed = doc != m_active;
    m_active = doc;
    WriteBack();
    if (changed)
        ActiveDocChangeNotify.Raise();
}

ModelDocPtr Application::OpenDoc(const QString& path, int type, int, const QString& configuration)
{
    m_lastError.clear();
    if (Failing("Application.OpenDoc"))
        return nullptr;
    const SuspendFailures suspended;
    if (path.isEmpty()) {
        m_lastError = QStringLiteral("no file name");
        return nullptr;
    }
    if (ModelDocPtr open = GetOpenDocumentByName(AbsolutePath(path)); open && !open->GetPathName().isEmpty()) {
        SetActive(open);
        return open;
    }
    if (type != DocTypeOfFile(path)) {
        m_lastError = QStringLiteral("the file is not of the requested document type");
        return nullptr;
    }
    ModelDocPtr doc = ReadDocumentFile(path, &m_lastError);
    if (!doc)
        return nullptr;
    if (!configuration.isEmpty())
        doc->Configurations().ShowConfiguration(configuration);
    Adopt(doc);
    SetActive(doc);
    return doc;
}

ModelDocPtr Application::ActivateDoc(const QString& name)
{
    if (Failing("Application.ActivateDoc"))
        return nullptr;
    ModelDocPtr doc = GetOpenDocumentByName(name);
    if (doc)
        SetActive(doc);
    return doc;
}

bool Application::CloseDoc(const QString& name)
{
    if (Failing("Application.CloseDoc"))
        return false;
    ModelDocPtr doc = GetOpenDocumentByName(name);
    if (!doc)
        return false;
    Release(doc);
    // The document opened last before it comes to the front.
    SetActive(doc == m_active ? (m_docs.isEmpty() ? nullptr : m_docs.last()) : m_active);
    return true;
}

ModelDocPtr Application::NewDocument(int type, const QString& templatePath)
{
    if (Failing("Application.NewDocument"))
        return nullptr;
    const SuspendFailures suspended;
    QString title;
    switch (type) {
    case DocPart:
        title = QStringLiteral("Part%1");
        break;
    case DocAssembly:
        title = QStringLiteral("Assem%1");
        break;
    case DocDrawing:
        title = QStringLiteral("Draw%1");
        break;
    default:
        return nullptr;
    }
    title = title.arg(++m_newDocs);
    ModelDocPtr doc;
    if (templatePath.isEmpty()) {
        doc = NewModelDoc(type, title);
        // A drawing always has a sheet.
        if (auto* drawing = dynamic_cast<DrawingDoc*>(doc.get()))
            drawing->AddSheet(QStringLiteral("Лист1"));
    } else {
        ModelDocPtr content = ReadDocumentFile(templatePath, &m_lastError);
        if (!content)
            return nullptr;
        QJsonObject json = DocumentToJson(*content);
        json.remove(QStringLiteral("type"));
        doc = DocumentFromJson(json, type, title, QString(), &m_lastError);
        if (!doc)
            return nullptr;
    }
    Adopt(doc);
    SetActive(doc);
    return doc;
}

QStringList Application::GetDocumentDependencies(const QString& path) const
{
    if (Failing("Application.GetDocumentDependencies"))
        return {};
    return ReadDocumentDependencies(path, nullptr);
}

} // namespace cadhost
