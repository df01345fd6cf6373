#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;

// A block placed on a drawing: shown or not (1 shown), how its attribute
// texts show (1 hidden) and its attributes by tag, in order.
class BlockInstance {
public:
    struct Attribute {
        QString tag;
        QString value;
    };

    // drawing: told of a change of what its file holds; none for an
    // instance not yet on a drawing.
    explicit BlockInstance(QString name, ModelDoc* drawing = nullptr) : m_drawing(drawing), m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }
    int GetVisible() const;
    bool SetVisible(int visible);
    int GetTextDisplay() const;
    bool SetTextDisplay(int display);
    int GetAttributeCount() const;
    // The tags in order.
    QStringList GetAttributeTags() const;
    // Empty for a tag it does not have.
    QString GetAttributeValue(const QString& tag) const;
    // False for a tag it does not have.
    bool SetAttributeValue(const QString& tag, const QString& value);

    // --- the stand-in's own
    const QList<Attribute>& Attributes() const { return m_attributes; }
    void AddAttribute(const QString& tag, const QString& value);
    int Visible() const { return m_visible; }
    int TextDisplay() const { return m_textDisplay; }

private:
    void Changed();

    ModelDoc* m_drawing;
    QString m_name;
    int m_visible = 1;
    int m_textDisplay = 0;
    QList<Attribute> m_attributes;
};

// A block definition of a drawing and its instances.
class BlockDefinition {
public:
    explicit BlockDefinition(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }
    int GetInstanceCount() const;
    QList<BlockInstance*> GetInstances() const;
    Collection<BlockInstance>& Instances() { return m_instances; }
    const Collection<BlockInstance>& Instances() const { return m_instances; }

private:
    QString m_name;
    Collection<BlockInstance> m_instances;
};

} // namespace cadhost
