#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace cadhost {
class AssemblyDoc;
class Component;
class Feature;
class FeatureManager;
class ModelDoc;
} // namespace cadhost

namespace cad {

// What the arrangement of an assembly into section folders changes, so that
// an arrangement failing midway can put the feature tree back as it found
// it: the top-level order it found (components, folders and their ends, the
// features that never move), the folders it deleted and those it made.
class ReorderUndo {
public:
    // Records the tree as it stands; an assembly of null records nothing.
    ReorderUndo(cadhost::ModelDoc& doc, cadhost::AssemblyDoc* assembly, cadhost::FeatureManager& manager);

    // Called before each change of the tree.
    void Changing() { m_bChanged = true; }
    // Called once the old folders of these names are deleted.
    void Deleted(const QStringList& folderNames);
    void Made(cadhost::Feature* folder) { m_made.append(folder); }
    // After a change: the folders made deleted, the folders deleted made
    // again, every component at its place. Raises what a failing call raises.
    void PutBack();

private:
    enum class Kind { Fixed, Component, Folder, FolderEnd };
    struct Entry {
        Kind kind = Kind::Fixed;
        QString name; // a folder's, or the folder an end closes
        cadhost::Feature* feature = nullptr;
        std::shared_ptr<cadhost::Component> component;
    };
    // Where the next entry goes: after this feature or component.
    struct Anchor {
        Kind kind = Kind::Fixed;
        cadhost::Feature* feature = nullptr; // a folder's start also for its end
        std::shared_ptr<cadhost::Component> component;
    };
    cadhost::Feature* FeatureAfter(const Anchor& anchor, cadhost::Feature** folderOfEnd) const;
    void PlaceAfter(const std::shared_ptr<cadhost::Component>& component, const Anchor& anchor);
    cadhost::Feature* FolderAfter(const Anchor& anchor);

    cadhost::ModelDoc& m_doc;
    cadhost::AssemblyDoc* m_assembly;
    cadhost::FeatureManager& m_manager;
    QList<Entry> m_entries;
    QSet<QString> m_deleted;
    QList<cadhost::Feature*> m_made;
    bool m_bChanged = false;
};

} // namespace cad
