/*
 * Keeps three switches of a document's feature tree, adds folders to the tree and lists its
 * features. Each public method first asks Failing under its own name and, when that says so,
 * returns false, null, zero or an empty list and changes nothing. The methods that go on to call
 * other objects hold a SuspendFailures over those calls.
 */
#include "platform/cadhost/FeatureManager.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Component.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

bool FeatureManager::EnableFeatureTree() const
{
    if (Failing("FeatureManager.EnableFeatureTree"))
        return false;
    return m_featureTree;
}

// The result tells whether the switch was stored, not its earlier value.
bool FeatureManager::SetEnableFeatureTree(bool on)
{
    if (Failing("FeatureManager.SetEnableFeatureTree"))
        return false;
    m_featureTree = on;
    return true;
}

bool FeatureManager::EnableFeatureTreeWindow() const
{
    if (Failing("FeatureManager.EnableFeatureTreeWindow"))
        return false;
    return m_featureTreeWindow;
}

bool FeatureManager::SetEnableFeatureTreeWindow(bool on)
{
    if (Failing("FeatureManager.SetEnableFeatureTreeWindow"))
        return false;
    m_featureTreeWindow = on;
    return true;
}

bool FeatureManager::GroupComponentInstances() const
{
    if (Failing("FeatureManager.GroupComponentInstances"))
        return false;
    return m_groupComponentInstances;
}

bool FeatureManager::SetGroupComponentInstances(bool on)
{
    if (Failing("FeatureManager.SetGroupComponentInstances"))
        return false;
    m_groupComponentInstances = on;
    return true;
}

Feature* FeatureManager::InsertFeatureTreeFolder(int kind)
{
    if (Failing("FeatureManager.InsertFeatureTreeFolder") || kind != 1)
        return nullptr;
    const SuspendFailures suspended;
    FeatureTree& tree = m_doc.Features();
    CadObject* selected = m_doc.GetSelectionManager()->GetSelectedObject(1);
    const Feature* before = dynamic_cast<Feature*>(selected);
    // A selected component stands for its own feature in the tree; one without data leaves nothing
    // to insert before.
    if (const Component* component = selected ? selected->SelectedComponent() : nullptr)
        before = component->Data() ? component->Data()->feature : nullptr;
    // A feature of another document's tree has no position here, so it is refused like no
    // selection at all.
    const int position = before && before->Tree() == &tree ? tree.Items().IndexOf(before) : -1;
    if (position < 0)
        return nullptr;
    // The lowest free number is taken: with 1 and 3 in use the new folder gets 2.
    int number = 1;
    while (!tree.Items().NameFree(QStringLiteral("Папка%1").arg(number)))
        ++number;
    return tree.AddFolder(QStringLiteral("Папка%1").arg(number), position);
}

QList<Feature*> FeatureManager::GetFeatures(bool topLevelOnly) const
{
    if (Failing("FeatureManager.GetFeatures"))
        return {};
    const SuspendFailures suspended;
    const FeatureTree& tree = m_doc.Features();
    QList<Feature*> features;
    const auto take = [&](Feature* feature) {
        features.append(feature);
        // One level deep: sub-features of a sub-feature are not listed.
        if (!topLevelOnly)
            for (Feature* sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature())
                features.append(sub);
    };
    for (Feature* feature : tree.Items())
        take(feature);
    // The features after the tree's own items are in no list and are reached by following the
    // chain from the first of them.
    for (Feature* feature = tree.Following(); feature; feature = feature->GetNextFeature())
        take(feature);
    return features;
}

int FeatureManager::GetFeatureCount(bool topLevelOnly) const
{
    if (Failing("FeatureManager.GetFeatureCount"))
        return 0;
    const SuspendFailures suspended;
    // GetFeatures has a Failing check of its own, which is why the suspension above spans this
    // call.
    return static_cast<int>(GetFeatures(topLevelOnly).size());
}

} // namespace cadhost
