#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/DocLink.h"

namespace cadhost {

class Application;
class Feature;
class ModelDoc;
class SelectData;
class SelectionManager;
using ModelDocPtr = std::shared_ptr<ModelDoc>;
using ComponentPtr = std::shared_ptr<Component>;

// Suppression states a component reports.
enum ComponentState : int { StateSuppressed = 0, StateLightweight = 1, StateResolved = 2 };
// Asked of SetSuppression besides 0 (suppress) and 1 (lightweight).
constexpr int kResolve = 3;
// Answers of SetSuppression.
enum SuppressionChange : int { ChangeBadState = 1, ChangeDone = 2, ChangeFailed = 3 };

// What a component has in one configuration of its assembly.
struct ComponentSettings {
    int suppression = StateResolved;
    bool excludedFromBom = false;
    QString configuration; // of the model; empty: the model's active one
    QString reference;     // the component reference text
};

// What one configuration of the assembly gives otherwise than the
// component's own settings.
struct ComponentOverride {
    QString configuration;
    std::optional<int> suppression;
    std::optional<bool> excludedFromBom;
    std::optional<QString> referencedConfiguration;
    std::optional<QString> reference;
};

// A document held open as the model of a component; it is closed when its
// last holder lets it go and nobody has it open otherwise.
class ModelHold {
public:
    ModelHold() = default;
    ~ModelHold() { Release(); }
    ModelHold(const ModelHold&) = delete;
    ModelHold& operator=(const ModelHold&) = delete;

    const ModelDocPtr& Doc() const { return m_doc; }
    void Hold(const ModelDocPtr& doc);
    void Release();

private:
    ModelDocPtr m_doc;
};

// A component as an assembly file places it: a model file, the settings it
// has in every configuration unless one gives its own, and the model held
// while it is resolved. The model of a virtual component is a part kept in
// the assembly file and held as long as the component is there.
struct Placement {
    QString name;
    QString path;
    bool pathRelative = false; // the assembly file gives it from its folder
    ComponentSettings own;
    QHash<QString, ComponentOverride> overrides; // by configuration name, case folded
    bool patternInstance = false;
    bool isVirtual = false;
    bool removed = false;
    Component* topLevel = nullptr; // how its own assembly shows it
    Feature* feature = nullptr;    // its feature in its own assembly's tree
    ModelHold model;

    ComponentSettings In(const QString& configuration) const;
    // Writes one setting for the configuration (for none: the own one).
    template <class V>
    void Set(const QString& configuration, V ComponentSettings::*field, std::optional<V> ComponentOverride::*over,
             const V& value)
    {
        if (configuration.isEmpty()) {
            own.*field = value;
            return;
        }
        ComponentOverride& entry = overrides[configuration.toCaseFolded()];
        entry.configuration = configuration;
        entry.*over = value;
    }
};

// The model a component loaded from its path and holds, handed to the next
// component of a walk: the components of one file mostly stand in a row, and
// the path loads the same model for each while the walk goes on.
struct HeldModel {
    QString path;
    ModelDocPtr doc;
};

// A component as the program sees it: the root component of a document, a
// top-level component of an assembly, or a component below a sub-assembly
// component, seen there in that one's referenced configuration. A top-level
// component is seen in its assembly's active configuration. Calls on a
// component that was removed, or whose document was closed, raise.
class Component : public CadObject, public std::enable_shared_from_this<Component> {
public:
    // The root component of a document.
    explicit Component(std::weak_ptr<DocLink> doc) : m_doc(std::move(doc)) {}
    // The placement of the document, below parent (none at the top level).
    Component(std::weak_ptr<DocLink> doc, std::shared_ptr<Placement> placement, const ComponentPtr& parent)
        : m_doc(std::move(doc)), m_placement(std::move(placement)), m_parent(parent), m_nested(parent != nullptr)
    {
    }

    int SelectionType() const override { return SelComponents; }
    Component* SelectedComponent() override { return this; }
    std::shared_ptr<const void> KeepAlive() const override { return shared_from_this(); }
    SelectionKey KeyForSelection() const override;

    // The name its assembly file gives it.
    const QString& Name() const;
    // As shown: "name-N" at the top level, the names from the top joined by
    // "/" below it.
    QString GetName() const;
    // The name becomes name, "-" and an instance number: its own when no
    // sibling has it, else the lowest free one. Refused while preference
    // toggle 18 keeps component names those of their files, except for a
    // virtual component, which has no file: its name becomes name, "^", its
    // assembly's title without extension, "-" and a number.
    bool SetName(const QString& name);
    // Nothing for a top-level component.
    ComponentPtr GetParent() const;
    QList<ComponentPtr> GetChildren() const;
    QString GetPathName() const;
    // The model of a resolved component; nothing for others.
    ModelDocPtr GetModelDoc() const;

    // 0 suppressed, 1 lightweight, 2 resolved.
    int GetSuppression() const;
    // 0 suppress, 1 lightweight, 3 resolve; a SuppressionChange.
    int SetSuppression(int state);
    QString ReferencedConfiguration() const;
    bool SetReferencedConfiguration(const QString& configuration);
    bool ExcludeFromBom() const;
    bool SetExcludeFromBom(bool excluded);
    QString ComponentReference() const;
    bool SetComponentReference(const QString& reference);
    bool IsPatternInstance() const;
    // Whether its model is a part kept inside the assembly file.
    bool IsVirtual() const;

    // Selects the component in the document it is shown in, with the mark of
    // data when given.
    bool Select(bool append, const SelectData* data, int mark = 0);
    bool DeSelect();

    // --- the stand-in's own
    bool IsRoot() const { return !m_placement; }
    Placement* Data() const { return m_placement.get(); }
    const std::shared_ptr<Placement>& SharedData() const { return m_placement; }
    // The settings in the configuration it is seen in.
    ComponentSettings Settings() const;
    // The model, loaded when resolved (nothing without an application).
    ModelDocPtr ResolvedModel() const;
    // Holds the model while resolved in its assembly's active configuration,
    // lets it go otherwise. A walk over components passes `last` along.
    void KeepModelAsShown(HeldModel* last = nullptr) const;
    // Takes the component and what was seen below it out of a selection.
    void Unselect(SelectionManager& selection) const;

private:
    ModelDoc& LiveDoc() const;
    ModelDoc& ShownIn() const;
    QString ContextConfiguration() const;
    QString ModelConfiguration() const;
    ModelDocPtr HoldModel(HeldModel* last = nullptr) const;
    template <class V>
    bool Write(const char* operation, V ComponentSettings::*field, std::optional<V> ComponentOverride::*over,
               const V& value);

    std::weak_ptr<DocLink> m_doc;
    std::shared_ptr<Placement> m_placement;
    std::weak_ptr<Component> m_parent;
    bool m_nested = false;
    mutable QHash<const Placement*, ComponentPtr> m_children; // as seen below it, by placement
};

} // namespace cadhost
