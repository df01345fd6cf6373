#pragma once
#include <QString>
#include <QStringList>

#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;
class Configuration;

// One custom property: the text as typed, its type code.
class CustomProperty {
public:
    CustomProperty(QString name, int type, QString value)
        : m_name(std::move(name)), m_type(type), m_value(std::move(value)) {}
    const QString& Name() const { return m_name; }
    int Type() const { return m_type; }
    const QString& Value() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }

private:
    QString m_name;
    int m_type;
    QString m_value;
};

// The custom properties of a document (no configuration) or of one of its
// configurations. Names are unique ignoring case.
class CustomPropertyManager {
public:
    CustomPropertyManager(ModelDoc* doc, Configuration* configuration) : m_doc(doc), m_configuration(configuration) {}

    int Count() const;
    QStringList GetNames() const;
    // False when the name exists: the property is left as it is.
    bool Add(const QString& name, int type, const QString& value);
    // False when there is no such property.
    bool Set(const QString& name, const QString& value);
    bool Delete(const QString& name);
    // The text as typed and the value with its links resolved; false (both
    // empty) when there is no such property.
    bool Get(const QString& name, QString& raw, QString& resolved) const;
    // 0 when there is no such property.
    int GetType(const QString& name) const;

    const Collection<CustomProperty>& Items() const { return m_items; }

private:
    ModelDoc* m_doc;
    Configuration* m_configuration;
    Collection<CustomProperty> m_items;
};

// Replaces each $PRP:"name" in the text by that property's value: the
// configuration's property first, then the document's, then the document's
// own values ("SW-Total Sheets"). Unknown names give an empty text, and so
// does a property met again inside its own value (a cycle).
QString ResolvePropertyLinks(const QString& text, const ModelDoc& doc, const Configuration* configuration);
// A property's value with its links replaced; links back to it are empty.
QString ResolvePropertyValue(const CustomProperty& property, const ModelDoc& doc, const Configuration* configuration);

} // namespace cadhost
