#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/cadhost/Collection.h"

namespace cadhost {

class ModelDoc;

// A drawing's layer: only its name is kept.
class Layer {
public:
    explicit Layer(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};

// The layers of a drawing in order; names are unique ignoring letter case.
class LayerMgr {
public:
    // drawing: told of every layer added or deleted.
    explicit LayerMgr(ModelDoc* drawing) : m_drawing(drawing) {}

    int GetCount() const;
    QStringList GetLayerList() const;
    // nullptr for a name the drawing has no layer of.
    Layer* GetLayer(const QString& name) const;
    // A new layer at the end; nullptr when the name is empty or taken.
    Layer* AddLayer(const QString& name);
    bool DeleteLayer(const QString& name);

private:
    ModelDoc* m_drawing;
    Collection<Layer> m_layers;
};

} // namespace cadhost
