#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "platform/cadhost/CadEvent.h"
#include "platform/cadhost/ExportPdfData.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/InstanceFile.h"
#include "platform/cadhost/ModelDoc.h"

class QFileSystemWatcher;

namespace cadhost {

// Open options: read-only.
constexpr int OpenReadOnly = 2;

// The application's main window: its redraw lock is counted so that tests
// can see every lock given back.
class Frame {
public:
    long long GetHWnd() const;
    bool LockRedraw();
    // Releases the lock (whatever window holds it, as the system does).
    void UnlockRedraw();
    int RedrawLockCount() const { return m_locks; }

private:
    int m_locks = 0;
};

// A running CAD application: the instance file it was attached from, its
// version texts, preferences, open documents and events. Changes the
// program makes are written back to the instance file; changes made there by
// another process are taken in by Sync (run by a file watcher).
class Application : public std::enable_shared_from_this<Application> {
public:
    // The running application of the instance file (the default one for an
    // empty path); nullptr when none runs. Attaching again to the same running
    // instance gives the same object; a new instance gives a new object.
    static std::shared_ptr<Application> Attach(const QString& instancePath = {});

    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const QString& InstancePath() const { return m_path; }
    // Reads the instance file again; false when the instance has stopped.
    bool Sync();

    QString RevisionNumber() const;
    bool GetBuildNumbers(QString& base, QString& current, QString& hotFixes) const;

    int GetUserPreferenceIntegerValue(int preference) const;
    bool SetUserPreferenceIntegerValue(int preference, int value);
    bool GetUserPreferenceToggle(int preference) const;
    bool SetUserPreferenceToggle(int preference, bool value);
    QString GetUserPreferenceStringValue(int preference) const;
    bool SetUserPreferenceStringValue(int preference, const QString& value);
    QStringList MaterialDatabases() const;

    // The settings of an export kind: 1 PDF; nullptr for others.
    ExportPdfData* GetExportFileData(int kind);

    bool GetCommandInProgress() const;
    bool SetCommandInProgress(bool value);
    // Runs a command by number on the active document's selection (the
    // title is not used). 1811 on a selected label note makes its next text
    // its view's label (LabelNote.cpp); false for any other command.
    bool RunCommand(int command, const QString& title);
    Frame* GetFrame();

    QList<ModelDocPtr> GetDocuments() const;
    int GetDocumentCount() const;
    ModelDocPtr ActiveDoc() const;
    // The active document listed in the instance file that could not be
    // read, and why; false when the active document was read or none is
    // listed.
    bool UnreadActiveDoc(QString& path, QString& reason) const;
    // Every document listed in the instance file that could not be read
    // (its path, or the title of one never saved) and why, in the file's
    // order; none of them is open.
    QList<std::pair<QString, QString>> UnreadDocs() const;
    // An open document by full path or by title, the models of components
    // included.
    ModelDocPtr GetOpenDocumentByName(const QString& name) const;
    // Opens a document file of the given type, showing the configuration when
    // one is named, read-only with the option OpenReadOnly; an open document is made active and returned as it is.
    // nullptr when the file cannot be read or is of another type (LastError).
    ModelDocPtr OpenDoc(const QString& path, int type, int options, const QString& configuration);
    // Make active or close the document named by full path or title, or
    // the open document itself (two open documents may share a title). A
    // listed document that could not be read is closed by its name too.
    ModelDocPtr ActivateDoc(const QString& name);
    ModelDocPtr ActivateDoc(const ModelDocPtr& doc);
    bool CloseDoc(const QString& name);
    bool CloseDoc(const ModelDocPtr& doc);
    // A new document never saved, empty or with the content of a template.
    ModelDocPtr NewDocument(int type, const QString& templatePath = {});
    // A new document of the template's type and content; a drawing's
    // current sheet takes the width and height (metres) when the paper size
    // is the user-defined one. nullptr when the template cannot be read.
    ModelDocPtr NewDocument(const QString& templatePath, int paperSize, double width, double height);
    QString LastError() const { return m_lastError; }

    // --- document files as saved, read without opening them
    // The files a document file refers to directly, each once.
    QStringList GetDocumentDependencies(const QString& path) const;
    // The same as file name and full path of each, one after the other;
    // nothing for a file without references or that is no document.
    QStringList GetDocumentDependencies2(const QString& path) const;
    // Two for each file a document file refers to directly.
    int GetDocumentDependenciesCount(const QString& path) const;
    QStringList GetConfigurationNames(const QString& path) const;
    QString GetActiveConfigurationName(const QString& path) const;
    // {0, 0, 0, volume in m³, 0, mass in kg} in the configuration (empty:
    // the active one); empty without a volume.
    QList<double> GetMassProperties(const QString& path, const QString& configuration) const;
    // Points the references of a container file to `present` at
    // `replacement`, rewriting the file atomically. False for a container
    // that is open, refers to no such file, or cannot be written.
    bool ReplaceReferencedDocument(const QString& container, const QString& present, const QString& replacement);

    // Raised whenever another document becomes active (or none).
    CadEvent<> ActiveDocChangeNotify;
    // Raised, once the program is idle again, when changes this process made
    // to documents another process changed since this one read them were
    // not written back (the documents are read anew): why, naming them.
    CadEvent<const QString&> ChangeRefusedNotify;

    // A document changed its file (save as); oldKey is how the instance
    // file named it before.
    void DocumentRenamed(const ModelDoc& doc, const QString& oldKey);
    // Saves a document of this application through `save` (which writes its
    // file), while no other process changes the instance file, then writes
    // back, in the same turn, that the instance no longer keeps its changes
    // and that the document was written: its entry's version goes up, so
    // that every other process reads it again before it changes it, or has
    // its change refused. Refused, the file
    // left as it was, when another process changed the document in the
    // instance since this one read it, or the instance file stays locked:
    // false, the reason in error.
    bool SaveDocument(const ModelDoc& doc, const std::function<bool()>& save, QString* error);

    // The model of a component: the open document of the file, else the
    // file read once and held open without being shown or listed in the
    // instance file, its own components' models loaded. nullptr when the file
    // cannot be read, is no part or assembly, or is being loaded (an assembly
    // inside itself).
    ModelDocPtr LoadModel(const QString& path);
    // No component holds the document as its model any more: unless it is
    // listed, it is closed.
    void ModelUnused(ModelDoc& doc);
    // A model loaded unseen was changed: it is held until it is shown or closed.
    void KeepChangedUnseen(ModelDoc& doc);

    // Writes into the instance file what this process changed of its listed
    // documents and not yet wrote there: the content of those changed and not
    // saved, the saved state of those saved since (a writing of each, even
    // where the entry reads as before), and their selections. Every
    // change of the instance file writes it too, and so does the end of the
    // process or of the last holder of the application. False, with the
    // reason in error, when the instance file could not be written: the
    // changes are then tried again with the next writing. A document another
    // process changed since this one read it is never written over: its
    // change here is refused (false, the reason naming it) and the document
    // read anew as the other left it.
    bool WriteBack(QString* error = nullptr);
    // A document or its selection changed: written back once the program is
    // idle again (its event loop runs, no command is in progress, the redraw
    // is not locked), so that other processes see it. A long run of changes
    // is written no more often than ten times the last writing took, so that
    // a large document does not slow it.
    void WriteBackWhenIdle();

private:
    explicit Application(const QString& path);
    // Takes in what the instance file holds: its documents (those open
    // already kept as they are) and the active one. True when another
    // document became active.
    bool Take(const InstanceState& state);
    // Applies this process's change to the instance file as it stands, under
    // its lock, and takes in the result, raising the active-document event
    // when another document became active. The change answers whether it
    // changed anything: the file is rewritten only then, or when a listed
    // document of this process changed. A stopped instance keeps the change
    // in this process alone.
    void Change(const std::function<bool(InstanceState&)>& change);
    using OwnEntries = QList<std::pair<const ModelDoc*, InstanceState::Entry>>;
    // The entries of listed documents that differ from what this process
    // last took in or wrote of them, or that it saved since (none of those
    // whose change was refused).
    OwnEntries OwnChanges() const;
    // Own changes put into a state of the instance in the place of their
    // documents' entries, where these are still listed, each a new writing
    // of its document but for a change of the selection alone; `checked`, those of
    // documents another process changed since (their entry's version is no
    // longer the one this process took or wrote) are refused.
    struct OwnWriting {
        bool applied = false;
        OwnEntries marks; // what this process wrote of each document
        QList<const ModelDoc*> refused;
    };
    OwnWriting WriteOwnChanges(InstanceState& state, const OwnEntries& own, bool checked) const;
    // What this process wrote of each document, now in the instance file.
    void Marked(const OwnEntries& marks);
    // The document, listed by the entry, was changed by another process and
    // not here (or its change here was refused): it is to be read anew.
    bool ChangedOutside(const ModelDoc& doc, const InstanceState::Entry& entry) const;
    // The changes of the documents were refused: they are read anew from the
    // state the file holds, and why is told.
    void Refuse(const QList<const ModelDoc*>& refused, const InstanceState& state, QString* error);
    // No command in progress, the redraw not locked: no work of the program
    // holds a document it would lose to a reading anew.
    bool Idle() const;
    // An entry of the instance file as a document: its file, else the
    // content it holds (a document never saved, or one changed and not
    // saved), with its selection.
    ModelDocPtr DocumentOfEntry(const InstanceState::Entry& entry, QString* error) const;
    // A new document, set up before it is listed.
    ModelDocPtr CreateDocument(int type, const QString& templatePath, const std::function<void(ModelDoc&)>& setUp);
    void Adopt(const ModelDocPtr& doc);
    // Lists the document when it is not and makes it the active one.
    void BringToFront(const ModelDocPtr& doc);
    bool Close(const ModelDocPtr& doc);
    // Takes the document listed under the key out of the list; the one
    // opened last before it comes to the front when it was active.
    void CloseListed(const QString& key);
    // A document no longer listed: a component model stays open unseen,
    // any other is closed.
    void Unlist(const ModelDocPtr& doc);
    ModelDocPtr Unseen(const QString& path) const;
    // Shows a model held unseen, as activating or opening it does; false
    // when the document is not one held unseen.
    bool ShowUnseen(const ModelDocPtr& doc);
    // The part of a virtual component of a listed document or of a component
    // model, by its path.
    ModelDocPtr VirtualPart(const QString& path) const;
    // Notes which document holds each virtual part of an assembly model.
    void NoteVirtualParts(const ModelDocPtr& doc) const;
    void LoadModelsOf(ModelDoc& doc);
    // A part or an assembly from its file: the one closed last of that file
    // opened again when the file is as it was read for it, else read anew.
    // Other documents are read anew.
    ModelDocPtr ReadModelFile(const QString& path, QString* error);
    // The same with the file's full path and type known already.
    ModelDocPtr ReadModelFile(const QString& path, const QString& fullPath, int type, QString* error);
    // A document just closed is kept to be opened again while it is still
    // what its file holds: read by ReadModelFile and changed in no way
    // since. An assembly keeps the virtual parts its components held.
    void KeepClosed(ModelDoc& doc, const QList<std::pair<Placement*, ModelDocPtr>>& parts);
    // Closes a document that is no longer listed nor held.
    void CloseUnused(ModelDoc& doc);
    void Watch();
    InstanceState::Entry EntryOf(const ModelDoc& doc) const;
    // The listed document of the entry (its file's, else its title's).
    ModelDocPtr DocOfEntry(const InstanceState::Entry& entry) const;
    // The listed documents looked up again: as the list is taken in (a
    // document may have been saved under a new name since) or grows by the
    // document.
    void IndexListed();
    void IndexListed(const ModelDocPtr& doc);
    // Whether the file of any listed document that could not be read has
    // changed since (UnreadFileChanged of each).
    bool UnreadFileChanged() const;
    // The file watcher follows the files of documents that could not be
    // read (their folders, where a file is missing).
    void WatchUnread();

    QString m_path;
    InstanceState m_state;
    QByteArray m_lastBytes;
    bool m_running = true;
    bool m_commandInProgress = false;
    ExportPdfData m_pdfData;
    Frame m_frame;
    QList<ModelDocPtr> m_docs;
    // The listed documents, by full path and (those never saved) by title,
    // the first listed of each: looking a document up among thousands open
    // is one step, so that taking in the list grows with its length.
    QSet<const ModelDoc*> m_listed;
    QHash<QString, ModelDoc*> m_listedByPath;
    QHash<QString, ModelDoc*> m_listedByTitle;
    QHash<QString, std::weak_ptr<ModelDoc>> m_unseen; // component models not listed, by full path
    QHash<QString, ModelDocPtr> m_changedUnseen;      // those changed, held by full path
    // The document last seen holding the virtual part of each path, tried
    // before all documents are searched: a walk asks for the virtual parts
    // of every sub-assembly it loads, and a search of every model for each
    // grows with the square of the product.
    mutable QHash<QString, std::weak_ptr<ModelDoc>> m_virtualHolders;
    // What this process last took in or wrote of each listed document.
    QHash<const ModelDoc*, InstanceState::Entry> m_marks;
    // Listed documents whose change here was refused, till they are read anew.
    QSet<const ModelDoc*> m_refused;
    // Listed documents this process saved since it last wrote their entries:
    // a save is a writing of the document for every other process, even
    // where the entry it leaves reads as the one before (a file unchanged
    // since it was read, saved with a change).
    QSet<const ModelDoc*> m_savedUnwritten;
    bool m_takeDue = false;  // a document changed outside waits to be read anew
    QSet<QString> m_loading; // assemblies whose models are being loaded
    // A part's or an assembly's file as it was read for the document built
    // from it last, and that document while it is kept closed.
    struct BuiltFile {
        std::weak_ptr<ModelDoc> built;
        FileStamp stamp;
        qint64 readAtNs = 0; // when it was read, by the system's clock
        size_t hash = 0;
        quint64 changes = 0; // the document's change count when built
        ModelDocPtr kept;
        QList<std::pair<Placement*, ModelDocPtr>> keptParts; // its virtual parts
        quint64 keptAt = 0;                                  // when it was kept, in the order of m_keptOrder
    };
    // A kept document taken out of the keeping, and opened again when its
    // file is unchanged and nobody else holds it or its parts.
    ModelDocPtr ReopenKept(BuiltFile& file, bool unchanged);
    QHash<QString, BuiltFile> m_builtFiles;         // by full path
    QList<std::pair<QString, quint64>> m_keptOrder; // oldest first; stale pairs are skipped
    quint64 m_keeps = 0;
    qint64 m_keptBytes = 0; // the sizes of the files of the documents kept
    ModelDocPtr m_active;
    // A listed document the last taking in of the instance file could not
    // read: its entry, why, and the file's stamp as it was tried, so that it
    // is read again when its file or its entry changed, and only then.
    struct Unread {
        InstanceState::Entry entry;
        QString reason;
        QString path; // the full path of its file; empty for a content the entry holds
        FileStamp stamp;
        qint64 triedAtNs = 0;
    };
    // Whether its file changed since, or its reading came too soon after a
    // change for the stamp to tell; false for a content the entry holds.
    static bool UnreadFileChanged(const Unread& unread);
    // By the name the file lists them under.
    QHash<QString, Unread> m_unread;
    QSet<QString> m_watchedUnread; // the paths watched for them
    int m_newDocs = 0;
    QString m_lastError;
    QString m_changeFailure; // why the last change could not be written, till one is
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    bool m_writeBackDue = false;
    qint64 m_writeBackMs = 0; // how long the last writing back took
};

using ApplicationPtr = std::shared_ptr<Application>;

// How the instance file names an open document: its full path, or the title
// of a document never saved.
QString InstanceKeyOf(const ModelDoc& doc);

} // namespace cadhost
