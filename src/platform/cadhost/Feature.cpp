#include "platform/cadhost/Feature.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

namespace cadhost {
namespace {

const QString kSheetType = QStringLiteral("DrSheet");

// The feature of the view after index `index` of the sheet's views.
Feature* ViewFeatureAfter(const Sheet* sheet, int index)
{
    View* view = sheet->Views().At(index + 1);
    return view ? view->TreeFeature() : nullptr;
}

} // namespace

const QString& Feature::Name() const
{
    if (m_sheet)
        return m_sheet->Name();
    if (m_view)
        return m_view->Name();
    return m_name;
}

QString Feature::GetTypeName() const
{
    if (Failing("Feature.GetTypeName"))
        return {};
    if (m_sheet)
        return kSheetType;
    if (m_view)
        return m_view->TypeName();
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
    if (m_sheet) {
        const Collection<Sheet>& sheets = m_sheet->Drawing()->Sheets();
        Sheet* next = sheets.At(sheets.IndexOf(m_sheet) + 1);
        return next ? next->TreeFeature() : nullptr;
    }
    return m_tree ? m_tree->NextAfter(this) : nullptr;
}

Feature* Feature::GetFirstSubFeature() const
{
    if (Failing("Feature.GetFirstSubFeature"))
        return nullptr;
    // Views from the second on: the first is the sheet's own.
    return m_sheet ? ViewFeatureAfter(m_sheet, 0) : nullptr;
}

Feature* Feature::GetNextSubFeature() const
{
    if (Failing("Feature.GetNextSubFeature"))
        return nullptr;
    if (!m_view || !m_view->GetSheet())
        return nullptr;
    const Sheet* sheet = m_view->GetSheet();
    return ViewFeatureAfter(sheet, sheet->Views().IndexOf(m_view));
}

Sheet* Feature::GetSpecificSheet() const
{
    if (Failing("Feature.GetSpecificSheet"))
        return nullptr;
    return m_sheet;
}

View* Feature::GetSpecificView() const
{
    if (Failing("Feature.GetSpecificView"))
        return nullptr;
    return m_view;
}

Feature* FeatureTree::Add(const QString& name, const QString& typeName, const QString& referencedFile)
{
    return m_items.Add(std::make_unique<Feature>(this, name, typeName, referencedFile));
}

Feature* FeatureTree::FirstFeature() const
{
    if (Failing("FeatureTree.FirstFeature"))
        return nullptr;
    Feature* first = m_items.At(0);
    return first ? first : Following();
}

Feature* FeatureTree::NextAfter(const Feature* feature) const
{
    const int index = m_items.IndexOf(feature);
    if (index < 0)
        return nullptr;
    Feature* next = m_items.At(index + 1);
    return next ? next : Following();
}

} // namespace cadhost
