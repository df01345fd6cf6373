#pragma once
#include <QList>
#include <QString>

#include "platform/cadhost/Body.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

// A part. A sheet-metal part keeps the sizes of its flat pattern; its
// features can be selected by name as body features.
class PartDoc : public ModelDoc {
public:
    explicit PartDoc(const QString& title);

    // The material of the named configuration (empty: the active one) and
    // its database; empty texts without a material or configuration.
    QString GetMaterialPropertyName(const QString& configuration, QString& database) const;

    // --- materials and bodies
    // Gives the configuration (empty: the active one) a material of one of
    // the application's material databases (MaterialDatabase.h): its name,
    // the database's name and the density the file gives. A MaterialResult
    // (Body.h); the part stays as it was unless it is MaterialDone.
    int SetMaterialPropertyName2(const QString& configuration, const QString& database, const QString& material);
    // What assigning answers, with the material found and the configuration meant.
    int MaterialAssignment(const QString& configuration, const QString& database, const QString& material,
                           Material& found, Configuration*& target) const;
    // The configuration of that name (letter case ignored), the active one
    // for an empty name; nullptr for none.
    Configuration* ConfigurationOrActive(const QString& name) const;
    // The bodies of a kind (BodyAll: every kind), hidden ones too unless
    // visibleOnly. A part has one solid body "Тело1" unless its file says
    // otherwise.
    QList<Body*> GetBodies2(int type, bool visibleOnly) const;
    Collection<Body>& Bodies() { return m_bodies; }
    const Collection<Body>& Bodies() const { return m_bodies; }
    static inline const QString kDefaultBody = QStringLiteral("Тело1");

    // Width and height of the flat pattern in metres; 0 for a part without one.
    double FlatPatternWidth() const { return m_flatWidth; }
    double FlatPatternHeight() const { return m_flatHeight; }
    void SetFlatPatternSize(double width, double height);
    // Writes the flat pattern's outline as a DXF file (".dxf"); false for a
    // part without a flat pattern, another extension (DWG cannot be written
    // here) or a file that cannot be written (its reason in error, the
    // file left as it was).
    bool ExportFlatPattern(const QString& path, QString* error = nullptr);

protected:
    CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord) override;

private:
    double m_flatWidth = 0;
    double m_flatHeight = 0;
    Collection<Body> m_bodies;
};

} // namespace cadhost
