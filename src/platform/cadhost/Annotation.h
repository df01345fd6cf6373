#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/TextFormat.h"

namespace cadhost {

class Component;
class ModelDoc;
class View;

// An annotation's visibility as set: this state shows it, 0 and 3 hide it;
// no other state is taken.
constexpr int kAnnotationShown = 1;

// The kinds of annotation, as GetType reports them.
enum AnnotationType : int {
    AnnotationDatumTag = 2,
    AnnotationDimension = 4,
    AnnotationGTol = 5,
    AnnotationNote = 6,
    AnnotationSFSymbol = 7,
    AnnotationWeld = 8,
    AnnotationTable = 14,
};
// Where an annotation stands: on a drawing view, on the sheet itself, in
// the sheet format.
enum AnnotationOwnerType : int { OwnerView = 0, OwnerSheet = 1, OwnerFormat = 2 };

class Annotation;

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
    View* m_view; // nullptr once the view is gone
    int m_kind;
    QString m_component;
    std::shared_ptr<ModelDoc> m_model; // held open while the entity is
};

// What stands behind an annotation (its specific annotation): a note, a
// dimension, a datum tag, a tolerance frame, a symbol, a table.
class Annotated {
public:
    virtual ~Annotated() = default;
    virtual Annotation* GetAnnotation() = 0;
    // The name the annotation bears; false when the name is refused.
    virtual QString AnnotationName() const = 0;
    virtual bool RenameAnnotation(const QString& name) = 0;
    // What its file holds of the annotation changed: its document counts a
    // change (ModelDoc::NoteChange).
    virtual void AnnotationChanged() = 0;
};

// What every annotation has: its kind, the object behind it, the visibility
// as set, the view it stands on (none in a sheet format), its position in
// metres, its text format, and the edges and faces of the view's model it is
// attached to.
class Annotation {
public:
    Annotation(Annotated* owner, int type) : m_owner(owner), m_type(type) {}
    Annotation(const Annotation&) = delete;
    Annotation& operator=(const Annotation&) = delete;

    // An edge or face by its kind and the component's name as shown
    // ("Узел-1/Болт-1").
    struct Attachment {
        int kind = SelEdges;
        QString component;
    };

    int GetType() const;
    Annotated* GetSpecificAnnotation() const;
    // An AnnotationOwnerType.
    int GetOwnerType() const;
    QString GetName() const;
    bool SetName(const QString& name);
    // x, y, z.
    QList<double> GetPosition() const;
    bool SetPosition(double x, double y, double z = 0);
    // Selects the object behind it in its drawing: alone, or appended with
    // the mark.
    bool Select3(bool append, int mark = 0);
    TextFormat GetTextFormat() const;
    bool SetTextFormat(const TextFormat& format);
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
    void Attach(const Attachment& attachment)
    {
        m_attachments.append(attachment);
        m_owner->AnnotationChanged();
    }
    double X() const { return m_x; }
    double Y() const { return m_y; }
    void Place(double x, double y)
    {
        m_x = x;
        m_y = y;
        m_owner->AnnotationChanged();
    }
    const TextFormat& Format() const;
    void SetFormat(const TextFormat& format);

private:
    Annotated* m_owner;
    View* m_view = nullptr;
    double m_x = 0;
    double m_y = 0;
    // None while it is the default format, as it mostly is: a drawing may
    // hold hundreds of thousands of notes.
    std::unique_ptr<TextFormat> m_format;
    QList<Attachment> m_attachments;
    int m_type;
    int m_visibility = kAnnotationShown;
};

} // namespace cadhost
