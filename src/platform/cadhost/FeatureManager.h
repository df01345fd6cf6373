#pragma once
#include <QList>

namespace cadhost {

class Feature;
class ModelDoc;

// A document's feature manager: the switches of the feature tree's updating
// and of its window, which programs turn off while they work on a document
// and give back, the grouping of component instances in the tree, new
// folders, and the tree's features.
class FeatureManager {
public:
    explicit FeatureManager(ModelDoc& doc) : m_doc(doc) {}

    bool EnableFeatureTree() const;
    bool SetEnableFeatureTree(bool on);
    bool EnableFeatureTreeWindow() const;
    bool SetEnableFeatureTreeWindow(bool on);
    bool GroupComponentInstances() const;
    bool SetGroupComponentInstances(bool on);

    // Kind 1: a new empty folder "Папка<n>" in front of the first selected
    // object, a feature of the tree or a top-level component. Nothing when
    // no such object is selected, and for other kinds.
    Feature* InsertFeatureTreeFolder(int kind);
    // The features in tree order, each folder followed by what it holds and
    // its end marker; below each feature its sub-features unless topLevelOnly.
    QList<Feature*> GetFeatures(bool topLevelOnly) const;
    int GetFeatureCount(bool topLevelOnly) const;

private:
    ModelDoc& m_doc;
    bool m_featureTree = true;
    bool m_featureTreeWindow = true;
    bool m_groupComponentInstances = true;
};

} // namespace cadhost
