#pragma once
#include <QString>
#include <functional>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

class FeatureTree;
class Sheet;
class View;

// A feature of a document's tree: its name, its type name and, for features
// that refer to another file (a stock part), that file's full path.
// A drawing's tree goes on after its own features with one "DrSheet" feature
// per sheet, whose sub-features are the sheet's views under their feature
// type names; those features stand for their sheet or view. A part's
// features can be selected by name as body features.
class Feature : public CadObject {
public:
    Feature(FeatureTree* tree, QString name, QString typeName, QString referencedFile = {})
        : m_tree(tree), m_name(std::move(name)), m_typeName(std::move(typeName)),
          m_referencedFile(std::move(referencedFile)) {}
    explicit Feature(Sheet* sheet) : m_sheet(sheet) {}
    explicit Feature(View* view) : m_view(view) {}
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    int SelectionType() const override { return SelBodyFeatures; }

    const QString& Name() const;
    QString GetTypeName() const;
    // The file the feature's definition refers to; empty for none.
    QString ReferencedFile() const;
    Feature* GetNextFeature() const;
    Feature* GetFirstSubFeature() const;
    Feature* GetNextSubFeature() const;
    // The sheet or drawing view the feature stands for; nullptr for others.
    Sheet* GetSpecificSheet() const;
    View* GetSpecificView() const;

private:
    FeatureTree* m_tree = nullptr;
    Sheet* m_sheet = nullptr;
    View* m_view = nullptr;
    QString m_name;
    QString m_typeName;
    QString m_referencedFile;
};

// A document's features in tree order.
class FeatureTree {
public:
    Feature* Add(const QString& name, const QString& typeName, const QString& referencedFile = {});
    Feature* FirstFeature() const;
    Feature* NextAfter(const Feature* feature) const;
    const Collection<Feature>& Items() const { return m_items; }
    Collection<Feature>& Items() { return m_items; }
    // What follows the tree's own features (a drawing's first sheet).
    void SetFollowedBy(std::function<Feature*()> next) { m_followedBy = std::move(next); }

private:
    Feature* Following() const { return m_followedBy ? m_followedBy() : nullptr; }

    Collection<Feature> m_items;
    std::function<Feature*()> m_followedBy;
};

} // namespace cadhost
