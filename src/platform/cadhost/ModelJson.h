#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>

#include "platform/cadhost/Component.h"
#include "platform/cadhost/Configuration.h"
#include "platform/cadhost/ReadChecks.h"

// JSON of what parts and assemblies hold besides properties and features:
// components, the options and mass data of configurations, the Toolbox part
// type, a part's flat pattern and bodies, and any document's preferences
// (FORMAT.md, "Parts and assemblies"). Readers leave defaults for values
// left out and refuse, through ReadChecks, values of another type.
namespace cadhost {

class AssemblyDoc;
class ModelDoc;

// A full path plainly absolute and clean (no "." or ".." parts, no doubled
// or trailing slash): taken as it is, its folder and name split off without
// a look at the file system's rules (large assemblies name many files).
bool PlainFullPath(const QString& path);
// The full path of a file name, its folder and its name, as QFileInfo gives
// them (an empty name stays empty).
QString AbsolutePath(const QString& path);
QString FolderOfFile(const QString& path);
QString NameOfFile(const QString& path);
// A file name from a document: relative ones are taken from its folder.
QString FileInFolder(const QString& text, const QString& folder);
// Whether a document gives the file name relative to its folder.
bool RelativeFileName(const QString& text);
// The full path as a document in the folder writes it: relative to the
// folder where the document was given it so (and has a folder), else whole.
QString FileNameInFolder(const QString& path, bool relative, const QString& folder);

// False, with the reason, when a material of the document (of a
// configuration or a body) gives a density that is not above zero: no mass
// is shown from a density made up.
bool MaterialsValid(const QJsonObject& json, QString* error);
// The same for one material's object.
bool DensityValid(const QJsonObject& material, QString* error);
// `owner` names the material in a reason.
Material MaterialFromJson(const QJsonObject& object, const QString& owner, ReadChecks& checks);

// What a component's object in an assembly file gives besides its
// overrides by configuration and a virtual part.
struct ComponentEntry {
    QString name;
    QString file; // as the file gives it (relative ones from its folder)
    ComponentSettings own;
    bool patternInstance = false;
};

// Places the components an assembly file gives, in its order. Components of
// one file share the path's text: a large assembly places few files many
// times, mostly in a row, so the file of the component before is tried
// first. Their configurations' names are shared as other names are
// (SharedName).
class ComponentPlacing {
public:
    ComponentPlacing(AssemblyDoc& assembly, const QString& folder, qsizetype count);
    // The placement made, for the overrides to go into; with a part the
    // component is a virtual one holding it.
    Placement& Place(const ComponentEntry& entry, const ModelDocPtr& virtualPart);

private:
    struct File {
        QString path;
        bool relative = false;
    };

    AssemblyDoc& m_assembly;
    const QString m_folder;
    QHash<QString, File> m_files;
    QHash<QString, File>::const_iterator m_known;
};

// The suppression state a file gives, any other number as resolved.
int ComponentStateRead(int state);
// The part the object of a virtual component (its name, its place from 0)
// gives. What its lists make counts against the assembly's bounds. A part
// that cannot be read refuses the assembly, naming the component and why,
// so that an assembly is never read, nor saved, without it: nullptr then.
ModelDocPtr VirtualPartRead(const QJsonObject& json, const QString& name, qsizetype at, const QString& folder,
                            ReadChecks& checks);
// The list of components: each an object, else the document is refused.
void ReadComponents(const QJsonValue& list, AssemblyDoc& assembly, const QString& folder, ReadChecks& checks);
// The overrides by configuration of the component at a place from 0,
// keyed by the configuration; each counts as an object of the document.
void ReadOverrides(const QJsonObject& perConfiguration, Placement& placement, qsizetype component, ReadChecks& checks);
// Relative file names are written from `folder` (see FileNameInFolder).
QJsonArray ComponentsToJson(const AssemblyDoc& assembly, const QString& folder);
// What a configuration of a file gives besides its name and properties.
struct ConfigurationData {
    int bomChildDisplay = BomChildrenShown;
    int partNumberSource = PartNumberDocumentTitle;
    QString parent;
    QString userBomText;
    bool useUserBomText = false;
    double volume = 0;
    Material material;
};
void SetConfigurationData(const ConfigurationData& data, Configuration& configuration);
// `owner` names the configuration in a reason; a `volume` of 0 is none.
ConfigurationData ReadConfigurationData(const QJsonObject& object, const QString& owner, ReadChecks& checks);
void ConfigurationDataToJson(const Configuration& configuration, QJsonObject& object);
void ReadModelData(const QJsonObject& json, ModelDoc& doc, ReadChecks& checks);
void ModelDataToJson(const ModelDoc& doc, QJsonObject& json);

} // namespace cadhost
