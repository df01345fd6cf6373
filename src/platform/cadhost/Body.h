#pragma once
#include <QMap>
#include <QString>

#include "platform/cadhost/Configuration.h"

namespace cadhost {

class PartDoc;

// Kinds of a part's bodies; BodyAll asks for every kind.
enum BodyType : int { BodyAll = -1, BodySolid = 0, BodySheet = 1 };

// What assigning a material answers.
enum MaterialResult : int {
    MaterialDone = 1,
    MaterialReadOnly = 2, // the part's file may not be written
    MaterialUnknownConfiguration = 5,
    MaterialUnknownName = 6, // no such material or database
};

// A body of a part: solid or sheet, shown or hidden, and the material it was
// given in each configuration of its part (the part's mass does not follow
// it).
class Body {
public:
    Body(PartDoc* part, QString name, int type, bool hidden)
        : m_part(part), m_name(std::move(name)), m_type(type), m_hidden(hidden)
    {
    }

    const QString& Name() const { return m_name; }
    QString GetName() const;
    int GetType() const;
    int Type() const { return m_type; }
    bool Hidden() const { return m_hidden; }
    // A MaterialResult, as for the part (PartDoc::SetMaterialPropertyName2).
    int SetMaterialPropertyName2(const QString& configuration, const QString& database, const QString& material);
    // The material given in the configuration and its database; empty for none.
    QString GetMaterialPropertyName2(const QString& configuration, QString& database) const;

    // By configuration name.
    const QMap<QString, Material>& Materials() const { return m_materials; }
    void SetMaterialIn(const QString& configuration, const Material& material)
    {
        m_materials.insert(configuration, material);
    }

private:
    PartDoc* m_part;
    QString m_name;
    int m_type;
    bool m_hidden;
    QMap<QString, Material> m_materials;
};

} // namespace cadhost
