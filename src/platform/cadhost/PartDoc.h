#pragma once
#include <QString>

#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

// A part. A sheet-metal part keeps the sizes of its flat pattern; its
// features can be selected by name as body features.
class PartDoc : public ModelDoc {
public:
    explicit PartDoc(const QString& title) : ModelDoc(DocPart, title) { CreateRootComponent(); }

    // The material of the named configuration (empty: the active one) and
    // its database; empty texts without a material or configuration.
    QString GetMaterialPropertyName(const QString& configuration, QString& database) const;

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
    double m_flatWidth = 0;
    double m_flatHeight = 0;
};

} // namespace cadhost
