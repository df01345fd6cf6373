#include "platform/cadhost/Feature.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

QString Feature::GetTypeName() const
{
    if (Failing("Feature.GetTypeName"))
        return {};
    return m_typeName;
}

QString Feature::ReferencedFile() const
{
    if (Failing("Feature.ReferencedFile"))
        return {};
    return m_referencedFile;
}

Feature* Feature::GetNextFeature() const
{
    if (Failing("Feature.GetNextFeature"))
        return nullptr;
    return m_tree->NextAfter(this);
}

Feature* FeatureTree::Add(const QString& name, const QString& typeName, const QString& referencedFile)
{
    return m_items.Add(std::make_unique<Feature>(this, name, typeName, referencedFile));
}

Feature* FeatureTree::FirstFeature() const
{
    if (Failing("FeatureTree.FirstFeature"))
        return nullptr;
    return m_items.At(0);
}

Feature* FeatureTree::NextAfter(const Feature* feature) const
{
    const int index = m_items.IndexOf(feature);
    return index < 0 ? nullptr : m_items.At(index + 1);
}

} // namespace cadhost
