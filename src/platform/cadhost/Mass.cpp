/*
 * Adds up the volume and mass of a part or of a whole assembly tree. MassProperties starts one
 * MassSum, whose Add calls itself for each component that is not suppressed, in the configuration
 * its placement gives, until it reaches documents that are not assemblies. Models read on the way
 * are kept for that one computation.
 */
#include "platform/cadhost/Mass.h"

#include <QHash>
#include <QSet>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocumentJson.h"

namespace cadhost {
namespace {

// Sums over one computation; each model file is read at most once, through
// the application when the document belongs to one.
class MassSum {
public:
    explicit MassSum(std::shared_ptr<Application> application) : m_application(std::move(application)) {}

    void Add(const ModelDoc& doc, const QString& configurationName)
    {
        const ConfigurationManager& configurations = doc.Configurations();
        const Configuration* configuration = configurationName.isEmpty()
                                                 ? configurations.Active()
                                                 : configurations.Items().Find(configurationName, Qt::CaseInsensitive);
        // A name the document does not have falls back to the active configuration, as an empty
        // one does.
        if (!configuration)
            configuration = configurations.Active();
        const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc);
        if (!assembly) {
            if (configuration && configuration->Volume() > 0) {
                volume += configuration->Volume();
                // A volume of 0.002 with a density of 7800 adds 15.6; a second instance of the
                // part brings the sum to 31.2.
                mass += configuration->Volume() * configuration->GetMaterial().density;
            }
            return;
        }
        // An assembly met inside itself adds nothing more.
        if (m_visiting.contains(&doc))
            return;
        m_visiting.insert(&doc);
        const QString shown = configuration ? configuration->Name() : QString();
        for (const Component* component : assembly->Components()) {
            const Placement& placement = *component->Data();
            // The assembly's own configuration decides whether the component is suppressed and
            // which configuration of its model is counted.
            const ComponentSettings settings = placement.In(shown);
            if (settings.suppression == StateSuppressed)
                continue;
            if (const ModelDocPtr model = Model(placement))
                Add(*model, settings.configuration);
        }
        // Taken out again so that a further instance of this subassembly elsewhere in the tree is
        // counted too; only nesting inside itself is cut off.
        m_visiting.remove(&doc);
    }

    double volume = 0;
    double mass = 0;

private:
    ModelDocPtr Model(const Placement& placement)
    {
        if (const ModelDocPtr& held = placement.model.Doc())
            return held;
        // Kept to the end, so that further instances of a lightweight or
        // unloaded model do not read it again.
        const auto it = m_read.constFind(placement.path);
        if (it != m_read.cend())
            return *it;
        ModelDocPtr model =
            m_application ? m_application->LoadModel(placement.path) : ReadDocumentFile(placement.path, nullptr);
        // A null result is kept as well, so a model that could not be had is not tried again for
        // its next instance.
        m_read.insert(placement.path, model);
        return model;
    }

    std::shared_ptr<Application> m_application;
    QHash<QString, ModelDocPtr> m_read;
    QSet<const ModelDoc*> m_visiting;
};

} // namespace

QList<double> MassProperties(const ModelDoc& doc, const QString& configuration)
{
    const SuspendFailures suspended;
    MassSum sum(doc.OwningApplication());
    sum.Add(doc, configuration);
    if (sum.volume <= 0)
        return {};
    // Volume stands at index 3 and mass at index 5; the other places are always zero.
    return {0, 0, 0, sum.volume, 0, sum.mass};
}

} // namespace cadhost
