#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/cadhost/Component.h"
#include "platform/cadhost/Configuration.h"
#include "platform/cadhost/CustomProperty.h"
#include "platform/cadhost/DocLink.h"
#include "platform/cadhost/DocPreferences.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/FeatureManager.h"
#include "platform/cadhost/SelectionManager.h"
#include "platform/cadhost/Sketch.h"

namespace cadhost {

class Application;
class Sheet;

// A document's window view: its frame state, the standard view it shows
// (7 isometric), zooms to fit counted, and whether it redraws.
class ModelView {
public:
    int FrameState() const { return m_frameState; }
    void SetFrameState(int state) { m_frameState = state; }
    int NamedView() const { return m_namedView; }
    void ShowNamedView(int view) { m_namedView = view; }
    int ZoomToFitCount() const { return m_zoomsToFit; }
    void ZoomToFit() { ++m_zoomsToFit; }
    bool EnableGraphicsUpdate() const { return m_graphicsUpdate; }
    void SetEnableGraphicsUpdate(bool on) { m_graphicsUpdate = on; }

private:
    int m_frameState = 0;
    int m_namedView = 0;
    int m_zoomsToFit = 0;
    bool m_graphicsUpdate = true;
};

// Any open document: part, assembly or drawing.
class ModelDoc : public std::enable_shared_from_this<ModelDoc> {
public:
    ModelDoc(int type, const QString& title);
    virtual ~ModelDoc();
    ModelDoc(const ModelDoc&) = delete;
    ModelDoc& operator=(const ModelDoc&) = delete;

    int GetType() const;
    // Full path; empty until first saved.
    QString GetPathName() const;
    QString GetTitle() const;
    // Sets the file behind the document; the title becomes its file name.
    void SetPathName(const QString& path);
    // Where the file names the document was given relative are taken from:
    // its file's folder, a virtual part's its assembly's; empty for none.
    QString FileFolder() const;
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // Opened read-only (open option 2): it is never saved to its file.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool Lightweight() const { return m_lightweight; }
    bool SetLightweight(bool on);
    ModelView* GetActiveView();

    ConfigurationManager* GetConfigurationManager();
    ConfigurationManager& Configurations() { return m_configurations; }
    const ConfigurationManager& Configurations() const { return m_configurations; }
    // The document's own properties.
    CustomPropertyManager& CustomProperties() { return m_properties; }
    const CustomPropertyManager& CustomProperties() const { return m_properties; }
    // The document's properties for an empty name, else the configuration's;
    // nullptr for a configuration the document does not have.
    CustomPropertyManager* GetCustomPropertyManager(const QString& configuration);
    // Values the application itself supplies to property links, for a text
    // shown on that sheet (none: not on a sheet); empty for names it does
    // not know.
    virtual QString SystemPropertyValue(const QString& name, const Sheet* shownOn) const;

    FeatureTree& Features() { return m_features; }
    const FeatureTree& Features() const { return m_features; }
    Feature* FirstFeature() const;
    FeatureManager* GetFeatureManager();
    // Parts and assemblies; nullptr for a drawing.
    ComponentPtr RootComponent() const { return m_root; }
    // The components an assembly file places; none for other documents.
    virtual QList<ComponentPtr> TopLevelComponents() const { return {}; }

    // {0, 0, 0, volume in m³, 0, mass in kg} of the active configuration;
    // empty without a volume.
    QList<double> GetMassProperties() const;
    // 0 an ordinary part, 1 a Toolbox part; other documents are ordinary.
    int GetToolboxPartType() const;
    bool SetToolboxPartType(int type);

    // --- document preferences by number, kept in the file (DocPreferences.h);
    // a part's double 7 is the density of its active configuration's
    // material, kg/m³, and setting it sets that density.
    int GetUserPreferenceIntegerValue(int preference) const;
    bool SetUserPreferenceIntegerValue(int preference, int value);
    double GetUserPreferenceDoubleValue(int preference) const;
    bool SetUserPreferenceDoubleValue(int preference, double value);
    bool GetUserPreferenceToggle(int preference) const;
    bool SetUserPreferenceToggle(int preference, bool value);
    const DocPreferences& Preferences() const { return m_preferences; }
    void SetPreferences(const DocPreferences& preferences)
    {
        m_preferences = preferences;
        NoteChange();
    }
    // The name of the drafting standard the document follows, kept in its file.
    QString DraftingStandard() const { return m_draftingStandard; }
    void SetDraftingStandard(const QString& name)
    {
        m_draftingStandard = name;
        NoteChange();
    }

    // A member reached only by its name, with one whole-number argument;
    // raises for a member the document does not have.
    virtual void InvokeByName(const QString& member, int argument);

    // Selects "name" or "name@container" of the type word ("NOTE", "SHEET",
    // "DRAWINGVIEW", "COMPONENT", "FTRFOLDER", "PLANE"; any letter case).
    bool SelectByID(const QString& name, const QString& typeWord, bool append = false, int mark = 0);
    // Selects the objects at once, with the mark of data when given; the
    // number selected.
    int MultiSelect(const QList<CadObject*>& objects, bool append, const SelectData* data);
    // A selection made by the user: as SelectByID, then the document's
    // selection event.
    bool UserSelect(const QString& name, const QString& typeWord, bool append = false);
    SelectionManager* GetSelectionManager();
    void ClearSelection();
    // Deletes the selected objects; false when none could be deleted.
    bool DeleteSelection();

    void GraphicsRedraw();
    // Refreshes the display of the document's window, counted for tests.
    void WindowRedraw();
    int RefreshCount() const { return m_refreshes; }
    bool ForceRebuild();
    int RedrawCount() const { return m_redraws; }
    int RebuildCount() const { return m_rebuilds; }

    // Writes the document to its file, atomically. False, with the reason
    // where there is one, for a document never saved, one opened read-only,
    // or when the file is read-only or cannot be written. A virtual part is
    // written into its assembly, which is then changed and not saved; it
    // cannot be saved once its assembly is closed.
    bool Save(QString* error = nullptr);
    // Writes to another file of the same type, which becomes the document's;
    // refused for a virtual part, which has no file of its own. A file that
    // cannot be written is left as it was, the reason in error.
    bool SaveAs(const QString& path, QString* error = nullptr);
    // What the document's window shows (DocumentPicture) as a BMP file of
    // width × height pixels, written atomically; the document is unchanged.
    bool SaveBMP(const QString& path, int width, int height);
    // Whether the document was changed since it was last read or saved:
    // marked so, or its content is no longer what it was then.
    bool GetSaveFlag() const;
    // A model loaded unseen and changed stays loaded, as the application
    // keeps a changed document in memory until it is closed.
    void MarkModified();
    // Its content now is what it was last read or saved as.
    void MarkSaved();
    // Its content now is what the JSON read (with its title and folder)
    // holds: it is turned into the saved content only when first compared,
    // so that a model read and never compared is not serialised.
    void MarkSavedAsRead(const QJsonObject& read, const QString& title, const QString& folder);
    // Read from a file: the file's bytes as read stand in for the JSON read,
    // read again only when first compared (a good deal smaller to hold, and
    // held compressed when large).
    void KeepReadBytes(const QByteArray& bytes);
    // The save flag for the document's content now.
    bool ChangedFromSaved(const QJsonObject& content) const;
    // Every operation that changes what a document's file would hold counts
    // a change (a virtual part's counts for its assembly too; a drawing's
    // sheets, views, notes, annotations, tables, blocks and layers count for
    // their drawing), so that an unchanged one is known without serialising
    // it.
    void NoteChange();
    // The application writes the document back into the instance file once
    // the program is idle again.
    void WriteBackWhenIdle() const;
    // A document neither changed nor marked so since it was read, saved or
    // last found unchanged.
    bool UnchangedSinceSaved() const;
    // The same, or its content still exactly what the bytes of its file as
    // read hold (changes undone), told without serialising it whole. When
    // not known unchanged, `content` (where given) receives the document's
    // JSON (DocumentToJson), for ChangedFromSaved and the instance file: the
    // part the comparison made is not made again, and the content as saved
    // is made from the bytes it compared with.
    bool KnownUnchanged(QJsonObject* content = nullptr) const;
    // The changes counted since the document was made.
    quint64 ChangeCount() const { return m_changes; }

    // --- sketching in parts and assemblies (Sketch.cpp): named faces,
    // sketches, sketch texts. Few documents are ever sketched in: their
    // sketching is made on first change, and read as empty until then.
    ModelSketches& Sketching();
    const ModelSketches& Sketching() const;
    // nullptr for a drawing.
    SketchManager* GetSketchManager();
    // The midpoint of the selected sketch segment takes its place in the
    // selection.
    bool SelectMidpoint();
    // A relation ("sgVERTICALPOINTS2D", "sgHORIZONTALPOINTS2D" between two
    // points, "sgSAMELENGTH" between two lines) on the two selected entities
    // of the sketch being edited; false when they do not fit it.
    bool SketchAddConstraints(const QString& relation);

    // --- the selection by name, as the instance file keeps it
    // The selected objects that can be selected by name again, in order.
    QList<SelectionKey> SelectionKeys() const;
    // Replaces the selection by the objects of these names that the document
    // has; as the user's selection, the document's selection event follows.
    void SelectKeys(const QList<SelectionKey>& keys, bool byUser);

    // --- virtual parts: part documents kept inside an assembly file
    void SetContainer(const std::weak_ptr<DocLink>& assembly)
    {
        m_container = assembly;
        m_virtual = true;
    }
    bool IsVirtualPart() const { return m_virtual; }

    void SetApplication(const std::weak_ptr<Application>& application) { m_application = application; }
    std::shared_ptr<Application> OwningApplication() const { return m_application.lock(); }

    // --- open and closed
    // What objects handed out from the document hold of it.
    std::weak_ptr<DocLink> Link() const { return m_link; }
    bool IsClosed() const { return m_link->closed; }
    // The application has closed the document: what is held from it raises
    // from now on, and the models its components held are let go.
    void MarkClosed();
    // Components hold the documents of their models open; the last one to
    // let go closes a document nobody has open otherwise.
    void AddModelOwner() { ++m_modelOwners; }
    void RemoveModelOwner();
    int ModelOwners() const { return m_modelOwners; }
    // Loads the models of the components resolved in the active
    // configuration; called once the document belongs to an application.
    virtual void LoadComponentModels() {}
    // Another configuration is shown.
    virtual void ConfigurationShown() {}
    // Lets go of the models its components hold.
    virtual void ReleaseComponentModels() {}
    // A closed document whose content is still that of its file is open
    // again as reading the file would give it: objects handed out before
    // stay closed (a new link, new components), and its window, display,
    // selection and sketch editing start as they do after a read.
    void Reopen();

protected:
    virtual void OnClosed() {}
    // Its own objects handed out while it was open are made anew.
    virtual void OnReopened() {}
    virtual CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord);
    virtual bool DeleteObject(CadObject* object);
    virtual void RaiseUserSelection() {}
    void CreateRootComponent();
    SelectionManager& Selection() { return m_selection; }

private:
    // "FACE", "SKETCHTEXT", "SKETCHSEGMENT" ("Line1" of the sketch edited,
    // "Line1@Эскиз1") and "EXTSKETCHPOINT" (the origin, while sketching).
    CadObject* FindSketchSelectable(const QString& name, const QString& container, const QString& typeWord);
    // The saved content made from what was read, `bytes` being
    // m_read->BytesAsRead() (none where the JSON read is kept).
    void MakeSavedFromRead(const QByteArray& bytes) const;

    int m_type;
    QString m_path;
    QString m_title;
    bool m_visible = true;
    bool m_lightweight = false;
    bool m_readOnly = false;
    bool m_modified = false;
    quint64 m_changes = 0;
    mutable quint64 m_changesSaved = 0; // m_changes when the content was last known saved
    mutable QJsonObject m_saved;        // the content as last read or saved
    // Until first compared: the JSON it was read from (or its file's bytes,
    // read again as a file is, and compressed from 1 MiB), its title and
    // folder.
    struct ReadContent {
        QJsonObject json;
        QByteArray bytes;
        bool compressed = false;
        QString title;
        QString folder;
        QByteArray BytesAsRead() const;
    };
    mutable std::optional<ReadContent> m_read;
    bool m_virtual = false;
    std::weak_ptr<DocLink> m_container;
    ModelView m_view;
    ConfigurationManager m_configurations;
    CustomPropertyManager m_properties;
    QString m_draftingStandard;
    FeatureTree m_features;
    FeatureManager m_featureManager;
    std::shared_ptr<DocLink> m_link;
    ComponentPtr m_root;
    int m_modelOwners = 0;
    int m_toolboxPartType = 0;
    DocPreferences m_preferences;
    SelectionManager m_selection;
    std::unique_ptr<ModelSketches> m_sketching;
    SketchManager m_sketchManager{*this};
    int m_redraws = 0;
    int m_refreshes = 0;
    int m_rebuilds = 0;
    std::weak_ptr<Application> m_application;
};

using ModelDocPtr = std::shared_ptr<ModelDoc>;

// An empty part, assembly or drawing; nullptr for other types.
ModelDocPtr NewModelDoc(int type, const QString& title);

} // namespace cadhost
