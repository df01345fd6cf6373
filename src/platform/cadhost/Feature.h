#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

class BomFeature;
class Component;
class Feature;
class FeatureTree;
class ModelDoc;
class Sheet;
class View;

// The stored type names of a folder and of a component reference in the tree.
inline const QString kFolderType = QStringLiteral("FTRFOLDER");
inline const QString kReferenceType = QStringLiteral("Reference");

// What a "FTRFOLDER" feature stands for: the features it holds, in order;
// a folder inside it counts as one feature.
class FeatureFolder {
public:
    explicit FeatureFolder(const Feature* feature) : m_feature(feature) {}
    int GetFeatureCount() const;
    QList<Feature*> GetFeatures() const;

private:
    const Feature* m_feature;
};

// What a "RefPlane" feature stands for.
class RefPlane {
public:
    explicit RefPlane(const Feature* feature) : m_feature(feature) {}
    const Feature* PlaneFeature() const { return m_feature; }

private:
    const Feature* m_feature;
};

// A feature of a document's tree: its name, its type name and, for features
// that refer to another file (a stock part), that file's full path.
// A folder ("FTRFOLDER") holds the features that stand between it and its
// end marker, a feature of the same type whose name ends in "___EndTag___";
// the tree lists them all in one row. An assembly's tree places each of its
// top-level components as a "Reference" feature named as the component.
// A drawing's tree goes on after its own features with one "DrSheet" feature
// per sheet, whose sub-features are the sheet's views under their feature
// type names; those features stand for their sheet or view. A "BomFeat"
// feature of a drawing stands for a bill of materials. A part's features
// can be selected by name as body features.
class Feature : public CadObject {
public:
    Feature(FeatureTree* tree, QString name, QString typeName, QString referencedFile = {});
    Feature(FeatureTree* tree, Component* component);
    explicit Feature(Sheet* sheet);
    explicit Feature(View* view);
    ~Feature() override;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    // Folders 94, planes 4, other features body features.
    int SelectionType() const override;
    SelectionKey KeyForSelection() const override;

    const QString& Name() const;
    QString GetName() const;
    // Refused for a name that is empty or that another feature of the
    // document has (ignoring case), and for features named after what they
    // stand for (components, sheets, views) and folder end markers.
    bool SetName(const QString& name);
    QString GetTypeName() const;
    // The file the feature's definition refers to; empty for none.
    QString ReferencedFile() const;
    Feature* GetNextFeature() const;
    Feature* GetFirstSubFeature() const;
    Feature* GetNextSubFeature() const;
    // What the feature stands for; nullptr for features of other kinds.
    Sheet* GetSpecificSheet() const;
    View* GetSpecificView() const;
    std::shared_ptr<Component> GetSpecificComponent() const;
    RefPlane* GetSpecificPlane() const;
    FeatureFolder* GetSpecificFolder() const;
    BomFeature* GetSpecificBomFeature() const;
    // Selects the feature in its document; a component's feature selects
    // the component, a sheet's or a view's selects that.
    bool Select(bool append, int mark);

    // --- the stand-in's own
    FeatureTree* Tree() const { return m_tree; }
    Component* PlacedComponent() const { return m_component; }
    // Its document made its components anew (ModelDoc::Reopen).
    void SetPlacedComponent(Component* component) { m_component = component; }
    bool IsFolder() const { return m_folder != nullptr; }
    bool IsPlane() const { return m_plane != nullptr; }
    BomFeature* Bom() const { return m_bom.get(); }
    bool IsFolderEnd() const { return m_pair && !m_folder; }
    // A folder's end marker, an end marker's folder.
    Feature* Pair() const { return m_pair; }
    void SetReferencedFile(const QString& path);
    // The document file gives the referenced file from its folder.
    bool ReferencedFileRelative() const { return m_referencedFileRelative; }
    void SetReferencedFileRelative(bool relative);

private:
    friend class FeatureTree;

    FeatureTree* m_tree = nullptr;
    Sheet* m_sheet = nullptr;
    View* m_view = nullptr;
    Component* m_component = nullptr;
    QString m_name;
    QString m_typeName;
    QString m_referencedFile;
    bool m_referencedFileRelative = false;
    std::unique_ptr<FeatureFolder> m_folder;
    std::unique_ptr<RefPlane> m_plane;
    std::unique_ptr<BomFeature> m_bom;
    Feature* m_pair = nullptr;
};

// A document's features in tree order.
class FeatureTree {
public:
    explicit FeatureTree(ModelDoc* doc) : m_doc(doc) {}

    ModelDoc* Doc() const { return m_doc; }
    Feature* Add(const QString& name, const QString& typeName, const QString& referencedFile = {});
    // An empty folder in front of the feature at `position` (-1: at the end).
    Feature* AddFolder(const QString& name, int position = -1);
    // The feature of a top-level component, at the end.
    Feature* AddReference(Component* component);
    // A folder goes with its end marker; what it held stays where it stood.
    bool DeleteFolder(const Feature* folder);
    bool Remove(const Feature* feature);
    bool Rename(Feature* feature, const QString& name);
    // The features a folder holds itself, in order.
    QList<Feature*> Contents(const Feature* folder) const;
    Feature* FirstFeature() const;
    Feature* NextAfter(const Feature* feature) const;
    const Collection<Feature>& Items() const { return m_items; }
    Collection<Feature>& Items() { return m_items; }
    // What follows the tree's own features (a drawing's first sheet).
    void SetFollowedBy(std::function<Feature*()> next) { m_followedBy = std::move(next); }
    Feature* Following() const { return m_followedBy ? m_followedBy() : nullptr; }
    // Its document changed (ModelDoc::NoteChange).
    void Changed();

private:
    ModelDoc* m_doc;
    Collection<Feature> m_items;
    std::function<Feature*()> m_followedBy;
};

} // namespace cadhost
