#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "platform/cadhost/CadObject.h"

namespace cadhost {

class Component;
class ModelDoc;
class View;

// An annotation's visibility as set: this state shows it, 0 and 3 hide it;
// no other state is taken.
constexpr int kAnnotationShown = 1;

// An edge (kind 1) or a face (kind 2) of a component as a drawing view
// shows its model: what a balloon is attached to and what a user picks in
// a view. It selects as "<component name>@<view name>", "EDGE" or "FACE".
class Entity : public CadObject, public std::enable_shared_from_this<Entity> {
public:
    Entity(View* view, int kind, QString component) : m_view(view), m_kind(kind), m_component(std::move(component)) {}

    int SelectionType() const override { return m_kind; }
    Component* SelectedComponent() override;
    std::shared_ptr<const void> KeepAlive() const override { return shared_from_this(); }
    SelectionKey KeyForSelection() const override;

    // The component of the view's model that it belongs to; nullptr when
    // the model cannot be read or has no component of that name.
    std::shared_ptr<Component> GetComponent();

    int Kind() const { return m_kind; }
    const QString& ComponentName() const { return m_component; }
    View* GetView() const { return m_view; }
    // Its view is deleted while the entity is still held: it names nothing
    // any more and finds only the component it had found already.
    void DropView() { m_view = nullptr; }

private:
    View* m_view;  // nullptr once the view is gone
    int m_kind;
    QString m_component;
    std::shared_ptr<ModelDoc> m_model;  // held open while the entity is
};

// What notes and tables have as annotations: the visibility as set, the
// view they stand on (none in a sheet format), and the edges and faces of
// the view's model they are attached to.
class Annotation {
public:
    // An edge or face by its kind and the component's name as shown
    // ("Узел-1/Болт-1").
    struct Attachment {
        int kind = SelEdges;
        QString component;
    };

    int GetVisible() const;
    bool SetVisible(int state);
    View* GetView() const;
    int GetAttachedEntityCount() const;
    QList<std::shared_ptr<Entity>> GetAttachedEntities() const;
    // The selection types of the attached entities: 1 edge, 2 face.
    QList<int> GetAttachedEntityTypes() const;

    // --- the stand-in's own
    int Visibility() const { return m_visibility; }
    bool Shown() const { return m_visibility == kAnnotationShown; }
    View* OnView() const { return m_view; }
    void SetView(View* view) { m_view = view; }
    const QList<Attachment>& Attachments() const { return m_attachments; }
    void Attach(const Attachment& attachment) { m_attachments.append(attachment); }

private:
    View* m_view = nullptr;
    int m_visibility = kAnnotationShown;
    QList<Attachment> m_attachments;
};

} // namespace cadhost
