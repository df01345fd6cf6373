#pragma once
#include <QString>
#include <QStringList>

#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;
class Configuration;
class Sheet;

// One custom property: the text as typed, its type code, and whether it is
// linked (its value comes from elsewhere and cannot be set).
class CustomProperty {
public:
    CustomProperty(QString name, int type, QString value)
        : m_name(std::move(name)), m_type(type), m_value(std::move(value))
    {
    }
    const QString& Name() const { return m_name; }
    int Type() const { return m_type; }
    const QString& Value() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }
    bool Linked() const { return m_linked; }
    void SetLinked(bool linked) { m_linked = linked; }

private:
    QString m_name;
    int m_type;
    QString m_value;
    bool m_linked = false;
};

// How an add treats a property of that name: add only a new one, delete the
// old one and add, or give the old one the value.
enum PropertyAddOption : int { AddOnlyIfNew = 0, AddDeleteAndAdd = 1, AddReplaceValue = 2 };
// Answers of an add.
enum PropertyAddResult : int {
    AddDone = 0,
    AddFailed = 1,
    AddMismatchExistingType = 2,
    AddMismatchGivenType = 3,
};
// Answers of a set.
enum PropertySetResult : int { SetDone = 0, SetNotPresent = 1, SetTypeMismatch = 2, SetLinked = 3 };
// Answers of a read.
enum PropertyGetResult : int { GetCached = 0, GetNotPresent = 1, GetResolved = 2 };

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

    // The same with result codes. Values must suit their type: 3 a whole
    // number, 5 a number, 11 "Yes" or "No", 30 and 64 any text.
    int AddWithOption(const QString& name, int type, const QString& value, int option);
    int SetWithResult(const QString& name, const QString& value);
    // The value as last worked out (useCached) or worked out now; resolved
    // tells whether links were replaced, linked whether it is a linked one.
    int GetWithResult(const QString& name, bool useCached, QString& value, QString& resolvedValue, bool& resolved,
                      bool& linked) const;

    const Collection<CustomProperty>& Items() const { return m_items; }

private:
    void Changed();

    ModelDoc* m_doc;
    Configuration* m_configuration;
    Collection<CustomProperty> m_items;
};

// Replaces each $PRP:"name" in the text by that property's value: the
// configuration's property first, then the document's, then the document's
// own values ("SW-Total Sheets", and "SW-Current Sheet" for a text shown on
// a sheet). Unknown names give an empty text, and so does a property met
// again inside its own value (a cycle).
QString ResolvePropertyLinks(const QString& text, const ModelDoc& doc, const Configuration* configuration,
                             const Sheet* shownOn = nullptr);
// A property's value with its links replaced; links back to it are empty.
QString ResolvePropertyValue(const CustomProperty& property, const ModelDoc& doc, const Configuration* configuration);

// The name given, as one text shared with the equal names given lately:
// property, configuration and material names repeat from document to
// document.
QString SharedName(const QString& name);

} // namespace cadhost
