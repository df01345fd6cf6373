#pragma once
#include <QString>

#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

// A part's feature manager: whether the feature tree and its window update.
class FeatureManager {
public:
    bool EnableFeatureTree() const { return m_tree; }
    void SetEnableFeatureTree(bool on) { m_tree = on; }
    bool EnableFeatureTreeWindow() const { return m_window; }
    void SetEnableFeatureTreeWindow(bool on) { m_window = on; }

private:
    bool m_tree = true;
    bool m_window = true;
};

// A part. A sheet-metal part keeps the sizes of its flat pattern; its
// features can be selected by name as body features.
class PartDoc : public ModelDoc {
public:
    explicit PartDoc(const QString& title) : ModelDoc(DocPart, title) { CreateRootComponent(); }

    // The material of the named configuration (empty: the active one) and
    // its database; empty texts without a material or configuration.
    QString GetMaterialPropertyName(const QString& configuration, QString& database) const;

    FeatureManager* GetFeatureManager();
    // Width and height of the flat pattern in metres; 0 for a part without one.
    double FlatPatternWidth() const { return m_flatWidth; }
    double FlatPatternHeight() const { return m_flatHeight; }
    void SetFlatPatternSize(double width, double height);
    // Writes the flat pattern's outline as a DXF file (".dxf"); false for a
    // part without a flat pattern, another extension (DWG cannot be written
    // here) or a file that cannot be written.
    bool ExportFlatPattern(const QString& path);

protected:
    CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord) override;

private:
    FeatureManager m_featureManager;
    double m_flatWidth = 0;
    double m_flatHeight = 0;
};

} // namespace cadhost
