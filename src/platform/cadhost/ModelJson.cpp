#include "platform/cadhost/ModelJson.h"

#include <QHash>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CustomProperty.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/PartDoc.h"
#include "platform/cadhost/SketchJson.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// The values of an object's keys, each key taken at most once: once every
// key was found, the rest are absent without a search (a component's object
// has few of its optional keys, and an assembly may have 200,000 of them).
// Texts and flags are read in place, without a QJsonValue made of each; the
// keys are Latin-1 literals, whose length is known without a search.
class ObjectKeys {
public:
    explicit ObjectKeys(const QJsonObject& object) : m_object(object), m_unread(object.size()) {}

    QJsonValue Take(QLatin1StringView key)
    {
        const auto it = Find(key);
        return it == m_object.constEnd() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*it);
    }
    // Absent or not a text: empty.
    QString Text(QLatin1StringView key)
    {
        const auto it = Find(key);
        return it == m_object.constEnd() ? QString() : it->toString();
    }
    // Absent or not a boolean: false.
    bool Flag(QLatin1StringView key)
    {
        const auto it = Find(key);
        return it != m_object.constEnd() && it->toBool();
    }

private:
    QJsonObject::const_iterator Find(QLatin1StringView key)
    {
        if (m_unread == 0)
            return m_object.constEnd();
        const auto it = m_object.constFind(key);
        if (it != m_object.constEnd())
            --m_unread;
        return it;
    }

    const QJsonObject& m_object;
    qsizetype m_unread;
};

int StateFrom(const QJsonValue& value)
{
    return ComponentStateRead(value.toInt(StateResolved));
}

double NonNegative(const QJsonValue& value)
{
    return VolumeRead(value.toDouble());
}

void ReadOverride(const QString& configuration, const QJsonObject& object, ComponentOverride& entry)
{
    entry.configuration = configuration;
    if (object.contains(u"suppression"))
        entry.suppression = StateFrom(object.value(u"suppression"));
    if (object.contains(u"excludeFromBom"))
        entry.excludedFromBom = object.value(u"excludeFromBom").toBool();
    if (object.contains(u"configuration"))
        entry.referencedConfiguration = object.value(u"configuration").toString();
    if (object.contains(u"reference"))
        entry.reference = object.value(u"reference").toString();
}

QJsonObject MaterialToJson(const Material& material)
{
    return {{"name", material.name}, {"database", material.database}, {"density", material.density}};
}

// A part's bodies; none in the file: the one default body.
void ReadBodies(const QJsonObject& json, PartDoc& part, ReadChecks& checks)
{
    if (!json.contains(u"bodies"))
        return;
    part.Bodies().Clear();
    const QJsonArray bodies = checks.Items(json.value(u"bodies"), [] { return QStringLiteral("тела детали"); });
    for (qsizetype at = 0; at < bodies.size(); ++at) {
        const QJsonObject object = checks.ObjectAt(bodies, at, ElementNamed("тело", QStringLiteral("детали")));
        const QString name = object.value(u"name").toString();
        if (!part.Bodies().NameFree(name))
            continue;
        const int type = object.value(u"type").toInt(BodySolid) == BodySheet ? BodySheet : BodySolid;
        Body* body = part.Bodies().Add(std::make_unique<Body>(&part, name, type, object.value(u"hidden").toBool()));
        const QJsonObject materials = object.value(u"materials").toObject();
        if (!checks.TakeItems(materials.size()))
            return;
        for (auto it = materials.begin(); it != materials.end(); ++it)
            body->SetMaterialIn(it.key(), MaterialFromJson(it.value().toObject()));
    }
}

bool DefaultBodies(const PartDoc& part)
{
    const Body* body = part.Bodies().At(0);
    return part.Bodies().Count() == 1 && body->Name() == PartDoc::kDefaultBody && body->Type() == BodySolid
           && !body->Hidden() && body->Materials().isEmpty();
}

QJsonArray BodiesToJson(const PartDoc& part)
{
    QJsonArray array;
    for (const Body* body : part.Bodies()) {
        QJsonObject object{{"name", body->Name()}};
        if (body->Type() != BodySolid)
            object.insert("type", body->Type());
        if (body->Hidden())
            object.insert("hidden", true);
        QJsonObject materials;
        for (auto it = body->Materials().cbegin(); it != body->Materials().cend(); ++it)
            materials.insert(it.key(), MaterialToJson(it.value()));
        if (!materials.isEmpty())
            object.insert("materials", materials);
        array.append(object);
    }
    return array;
}

QJsonObject OverrideToJson(const ComponentOverride& entry)
{
    QJsonObject object;
    if (entry.suppression)
        object.insert("suppression", *entry.suppression);
    if (entry.excludedFromBom)
        object.insert("excludeFromBom", *entry.excludedFromBom);
    if (entry.referencedConfiguration)
        object.insert("configuration", *entry.referencedConfiguration);
    if (entry.reference)
        object.insert("reference", *entry.reference);
    return object;
}

} // namespace

Material MaterialFromJson(const QJsonObject& object)
{
    const double density = NonNegative(object.value(u"density"));
    return {object.value(u"name").toString(), object.value(u"database").toString(),
            density > 0 ? density : Material().density};
}

bool DensityValid(const QJsonObject& material, QString* error)
{
    if (!material.contains(u"density"))
        return true;
    const double density = material.value(u"density").toDouble(-1);
    if (std::isfinite(density) && density > 0)
        return true;
    SetError(error,
             QStringLiteral("плотность материала \"%1\" не больше нуля").arg(material.value(u"name").toString()));
    return false;
}

bool PlainFullPath(const QString& path)
{
    if (!path.startsWith(u'/') || path.endsWith(u'/'))
        return false;
    // One pass: no slash is followed by a slash or a dot.
    const QChar* end = path.constData() + path.size();
    for (const QChar* c = path.constData() + 1; c != end; ++c)
        if (c[-1] == u'/' && (*c == u'/' || *c == u'.'))
            return false;
    return true;
}

QString AbsolutePath(const QString& path)
{
    if (path.isEmpty() || PlainFullPath(path))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

QString FolderOfFile(const QString& path)
{
    if (!PlainFullPath(path))
        return QFileInfo(path).absolutePath();
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOfFile(const QString& path)
{
    if (!PlainFullPath(path))
        return QFileInfo(path).fileName();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FileInFolder(const QString& text, const QString& folder)
{
    if (text.isEmpty() || QDir::isAbsolutePath(text) || folder.isEmpty())
        return text;
    if (PlainFullPath(folder) && PlainFullPath(u'/' + text))
        return folder + u'/' + text;
    return QDir::cleanPath(QDir(folder).filePath(text));
}

bool RelativeFileName(const QString& text)
{
    return !text.isEmpty() && !QDir::isAbsolutePath(text);
}

QString FileNameInFolder(const QString& path, bool relative, const QString& folder)
{
    if (!relative || folder.isEmpty())
        return path;
    if (PlainFullPath(folder) && PlainFullPath(path) && path.size() > folder.size() + 1 && path.startsWith(folder)
        && path.at(folder.size()) == u'/')
        return path.mid(folder.size() + 1);
    return QDir(folder).relativeFilePath(path);
}

bool MaterialsValid(const QJsonObject& json, QString* error)
{
    for (const QJsonValue& configuration : json.value(u"configurations").toArray())
        if (!DensityValid(configuration.toObject().value(u"material").toObject(), error))
            return false;
    for (const QJsonValue& body : json.value(u"bodies").toArray()) {
        const QJsonObject materials = body.toObject().value(u"materials").toObject();
        for (auto it = materials.begin(); it != materials.end(); ++it)
            if (!DensityValid(it.value().toObject(), error))
                return false;
    }
    return true;
}

ComponentPlacing::ComponentPlacing(AssemblyDoc& assembly, const QString& folder, qsizetype count)
    : m_assembly(assembly), m_folder(folder), m_known(m_files.cend())
{
    assembly.ReserveComponents(int(count));
}

Placement& ComponentPlacing::Place(const ComponentEntry& entry, const ModelDocPtr& virtualPart)
{
    ComponentPtr component;
    if (virtualPart) {
        component = m_assembly.AddVirtualComponent(entry.name, virtualPart);
        component->Data()->own.configuration = SharedName(entry.own.configuration);
    } else {
        if (m_known == m_files.cend() || m_known.key() != entry.file)
            m_known = m_files.constFind(entry.file);
        if (m_known == m_files.cend())
            m_known = m_files.insert(entry.file, {FileInFolder(entry.file, m_folder), RelativeFileName(entry.file)});
        component = m_assembly.AddComponent(entry.name, m_known->path, SharedName(entry.own.configuration));
        component->Data()->pathRelative = m_known->relative;
    }
    Placement& placement = *component->Data();
    placement.own.suppression = entry.own.suppression;
    placement.own.excludedFromBom = entry.own.excludedFromBom;
    placement.own.reference = entry.own.reference;
    placement.patternInstance = entry.patternInstance;
    return placement;
}

int ComponentStateRead(int state)
{
    return state == StateSuppressed || state == StateLightweight ? state : static_cast<int>(StateResolved);
}

ModelDocPtr VirtualPartRead(const QJsonObject& json, const QString& folder, ReadChecks& checks)
{
    // A part kept inside the assembly; anything else there is not read.
    ReadChecks inner = checks.Inner();
    ModelDocPtr part = DocumentFromJson(json, DocPart, QString(), folder, inner, nullptr);
    if (part && part->GetType() != DocPart)
        return nullptr;
    checks.TakeInner(inner);
    return part;
}

void ReadComponents(const QJsonValue& list, AssemblyDoc& assembly, const QString& folder, ReadChecks& checks)
{
    const QJsonArray array = checks.Items(list, [] { return QStringLiteral("компоненты сборки"); });
    ComponentPlacing placing(assembly, folder, array.size());
    for (qsizetype at = 0; at < array.size(); ++at) {
        const QJsonObject object =
            checks.Object(array.at(at), [at] { return QStringLiteral("компонент %1 сборки").arg(at + 1); });
        if (checks.Refused())
            return;
        ObjectKeys keys(object);
        ComponentEntry entry;
        entry.name = keys.Text("name"_L1);
        entry.own.configuration = keys.Text("configuration"_L1);
        entry.file = keys.Text("file"_L1);
        ModelDocPtr part;
        if (const QJsonValue virtualPart = keys.Take("virtual"_L1); !virtualPart.isUndefined()) {
            part = VirtualPartRead(virtualPart.toObject(), folder, checks);
            if (!part)
                continue;
        }
        entry.own.suppression = StateFrom(keys.Take("suppression"_L1));
        entry.own.excludedFromBom = keys.Flag("excludeFromBom"_L1);
        entry.own.reference = keys.Text("reference"_L1);
        entry.patternInstance = keys.Flag("patternInstance"_L1);
        ReadOverrides(keys.Take("perConfiguration"_L1).toObject(), placing.Place(entry, part), checks);
    }
}

void ReadOverrides(const QJsonObject& perConfiguration, Placement& placement, ReadChecks& checks)
{
    if (!checks.TakeItems(perConfiguration.size()))
        return;
    for (auto it = perConfiguration.begin(); it != perConfiguration.end(); ++it)
        if (const QString key = it.key(); !key.isEmpty())
            ReadOverride(key, it.value().toObject(), placement.overrides[key.toCaseFolded()]);
}

QJsonArray ComponentsToJson(const AssemblyDoc& assembly, const QString& folder)
{
    QJsonArray array;
    for (const Component* component : assembly.Components()) {
        const Placement& placement = *component->Data();
        // Inserted in the object's own order of keys: each insert appends,
        // which leaves the object smaller than inserts that move keys do (an
        // assembly may serialise hundreds of thousands of them).
        QJsonObject object{{"configuration", placement.own.configuration}};
        if (placement.own.excludedFromBom)
            object.insert("excludeFromBom", true);
        if (!placement.isVirtual)
            object.insert("file", FileNameInFolder(placement.path, placement.pathRelative, folder));
        object.insert("name", placement.name);
        if (placement.patternInstance)
            object.insert("patternInstance", true);
        if (!placement.overrides.isEmpty()) {
            QJsonObject perConfiguration;
            for (const ComponentOverride& entry : placement.overrides)
                perConfiguration.insert(entry.configuration, OverrideToJson(entry));
            object.insert("perConfiguration", perConfiguration);
        }
        if (!placement.own.reference.isEmpty())
            object.insert("reference", placement.own.reference);
        if (placement.own.suppression != StateResolved)
            object.insert("suppression", placement.own.suppression);
        if (placement.isVirtual)
            object.insert("virtual", DocumentToJson(*placement.model.Doc(), folder));
        array.append(object);
    }
    return array;
}

double VolumeRead(double number)
{
    return std::isfinite(number) && number > 0 ? number : 0;
}

void SetConfigurationData(const ConfigurationData& data, Configuration& configuration)
{
    configuration.SetChildComponentDisplayInBom(data.bomChildDisplay);
    configuration.SetBomPartNumberSource(data.partNumberSource);
    configuration.SetParent(data.parent);
    configuration.SetUserBomText(data.userBomText);
    if (data.useUserBomText)
        configuration.SetUseUserBomText(true);
    configuration.SetVolume(data.volume);
    configuration.SetMaterial(data.material);
}

void ReadConfigurationData(const QJsonObject& object, Configuration& configuration)
{
    SetConfigurationData({object.value(u"bomChildDisplay").toInt(BomChildrenShown),
                          object.value(u"partNumberSource").toInt(PartNumberDocumentTitle),
                          object.value(u"parent").toString(), object.value(u"userBomText").toString(),
                          object.value(u"useUserBomText").toBool(), NonNegative(object.value(u"volume")),
                          MaterialFromJson(object.value(u"material").toObject())},
                         configuration);
}

void ConfigurationDataToJson(const Configuration& configuration, QJsonObject& object)
{
    if (configuration.GetChildComponentDisplayInBom() != BomChildrenShown)
        object.insert("bomChildDisplay", configuration.GetChildComponentDisplayInBom());
    if (configuration.StoredPartNumberSource() != PartNumberDocumentTitle)
        object.insert("partNumberSource", configuration.StoredPartNumberSource());
    if (!configuration.ParentName().isEmpty())
        object.insert("parent", configuration.ParentName());
    if (!configuration.GetUserBomText().isEmpty())
        object.insert("userBomText", configuration.GetUserBomText());
    if (configuration.GetUseUserBomText())
        object.insert("useUserBomText", true);
    if (configuration.Volume() > 0)
        object.insert("volume", configuration.Volume());
    const Material& material = configuration.GetMaterial();
    if (!material.name.isEmpty() || !material.database.isEmpty() || material.density != Material().density)
        object.insert("material", MaterialToJson(material));
}

void ReadModelData(const QJsonObject& json, ModelDoc& doc, ReadChecks& checks)
{
    doc.SetToolboxPartType(json.value(u"toolboxPartType").toInt());
    if (auto* part = dynamic_cast<PartDoc*>(&doc); part && json.contains(u"flatPattern")) {
        const QJsonObject flat = json.value(u"flatPattern").toObject();
        part->SetFlatPatternSize(NonNegative(flat.value(u"width")), NonNegative(flat.value(u"height")));
    }
    if (auto* part = dynamic_cast<PartDoc*>(&doc))
        ReadBodies(json, *part, checks);
    if (doc.GetType() != DocDrawing)
        ReadSketching(json, doc, checks);
    const QJsonObject preferences = json.value(u"preferences").toObject();
    qsizetype count = 0;
    for (const QJsonValue& map : preferences)
        count += map.toObject().size();
    if (checks.TakeItems(count))
        doc.SetPreferences(PreferencesFromJson(preferences));
    doc.SetDraftingStandard(json.value(u"draftingStandard").toString());
}

void ModelDataToJson(const ModelDoc& doc, QJsonObject& json)
{
    if (doc.GetToolboxPartType() != 0)
        json.insert("toolboxPartType", doc.GetToolboxPartType());
    if (const auto* part = dynamic_cast<const PartDoc*>(&doc); part && part->FlatPatternWidth() > 0)
        json.insert("flatPattern",
                    QJsonObject{{"width", part->FlatPatternWidth()}, {"height", part->FlatPatternHeight()}});
    if (const auto* part = dynamic_cast<const PartDoc*>(&doc); part && !DefaultBodies(*part))
        json.insert("bodies", BodiesToJson(*part));
    if (doc.GetType() != DocDrawing)
        SketchingToJson(doc, json);
    if (!doc.Preferences().IsEmpty())
        json.insert("preferences", PreferencesToJson(doc.Preferences()));
    if (!doc.DraftingStandard().isEmpty())
        json.insert("draftingStandard", doc.DraftingStandard());
}

} // namespace cadhost
