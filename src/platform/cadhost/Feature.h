#pragma once
#include <QString>

#include "platform/cadhost/Collection.h"

namespace cadhost {

class FeatureTree;

// A feature of a document's tree: its name, its type name and, for features
// that refer to another file (a stock part), that file's full path.
class Feature {
public:
    Feature(FeatureTree* tree, QString name, QString typeName, QString referencedFile = {})
        : m_tree(tree), m_name(std::move(name)), m_typeName(std::move(typeName)),
          m_referencedFile(std::move(referencedFile)) {}

    const QString& Name() const { return m_name; }
    QString GetTypeName() const;
    // The file the feature's definition refers to; empty for none.
    QString ReferencedFile() const;
    Feature* GetNextFeature() const;

private:
    FeatureTree* m_tree;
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

private:
    Collection<Feature> m_items;
};

} // namespace cadhost
