/*
 * Turns the model data of a document into JSON and back: components, bodies, materials,
 * configuration data and preferences. Writers leave out most values that equal their defaults, and
 * readers put those defaults back, so both sides must agree on them. Readers pass values through a
 * shared ReadChecks, which collects the refusal that callers then look at. ReadComponents gathers
 * each entry, has ComponentPlacing add it to the assembly and then fills in its overrides; a
 * virtual component carries a whole nested part document. Component paths may be kept relative to
 * the assembly's folder.
 */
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
// keys are Latin-1 literals, whose length is known without a search. A
// value of another type is refused through `checks`, named by its key and
// `owner`, a callable.
template <class Owner>
class ObjectKeys {
public:
    // The object and the checks are held by reference and must outlive this reader. The count
    // starts at the object's size and falls with each key found.
    ObjectKeys(const QJsonObject& object, ReadChecks& checks, Owner owner)
        : m_object(object), m_unread(object.size()), m_checks(checks), m_owner(std::move(owner))
    {
    }

    // An absent key gives Undefined, which differs from a JSON null that the file does contain;
    // ReadComponents relies on this to tell whether a component is virtual.
    QJsonValue Take(QLatin1StringView key)
    {
        const auto it = Find(key);
        return it == m_object.constEnd() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*it);
    }
    // Absent: empty.
    QString Text(QLatin1StringView key, const char* name)
    {
        const auto it = Find(key);
        if (it == m_object.constEnd())
            return {};
        // The right type is read in place. Only a wrong one is turned into a QJsonValue and handed
        // to the checks, which refuse it under the given name.
        return it->isString() ? it->toString() : m_checks.Text(QJsonValue(*it), Named(name));
    }
    // Absent: false.
    bool Flag(QLatin1StringView key, const char* name)
    {
        const auto it = Find(key);
        if (it == m_object.constEnd())
            return false;
        return it->isBool() ? it->toBool() : m_checks.Flag(QJsonValue(*it), false, Named(name));
    }
    // A value of the object as a reason names it.
    auto Named(const char* name) const
    {
        // Returns a callable, so the text is put together only if a reason is needed. It captures
        // this, so it must not be kept longer than the reader.
        return [this, name] { return QString::fromUtf8(name) + u' ' + m_owner(); };
    }

private:
    QJsonObject::const_iterator Find(QLatin1StringView key)
    {
        // For an object with just "name" and "file", the count goes from 2 to 0 once both are
        // found, and later lookups end here. Keys that nobody asks for keep the count above zero,
        // which costs searches but does not change results.
        if (m_unread == 0)
            return m_object.constEnd();
        const auto it = m_object.constFind(key);
        // Taking the same key twice would lower the count twice and could make a key not yet read
        // look absent.
        if (it != m_object.constEnd())
            --m_unread;
        return it;
    }

    const QJsonObject& m_object;
    qsizetype m_unread;
    ReadChecks& m_checks;
    const Owner m_owner;
};

// A component's place in its assembly as a reason names it.
QString ComponentNamed(qsizetype at)
{
    // Positions are 0-based in the code and 1-based in reasons: at 0 gives "компонента 1 сборки".
    return QStringLiteral("компонента %1 сборки").arg(at + 1);
}

// A suppression state a file gives, checked.
template <class What>
int StateFrom(const QJsonValue& value, ReadChecks& checks, const What& what)
{
    // StateResolved is the fallback handed to the checks; ComponentStateRead then folds unknown
    // numbers into it as well.
    return ComponentStateRead(checks.Integer(value, StateResolved, what));
}

// `owner` names the override in a reason.
void ReadOverride(const QString& configuration, const QJsonObject& object, ComponentOverride& entry,
                  const QString& owner, ReadChecks& checks)
{
    // Only keys that are present are assigned. An unset field means the configuration does not
    // override that value, which is different from overriding it with false or an empty text.
    CheckedObject values(object, checks, [&owner] { return owner; });
    entry.configuration = configuration;
    if (values.Has("suppression"_L1))
        entry.suppression = StateFrom(object.value(u"suppression"), checks, values.Named("состояние"));
    if (values.Has("excludeFromBom"_L1))
        entry.excludedFromBom = values.Flag("excludeFromBom"_L1, "исключение из спецификации");
    if (values.Has("configuration"_L1))
        entry.referencedConfiguration = values.Text("configuration"_L1, "конфигурация");
    if (values.Has("reference"_L1))
        entry.reference = values.Text("reference"_L1, "ссылка");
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
    // The default body has to go before the listed ones are added. An empty list therefore leaves
    // the part without bodies, while a missing key keeps the default one.
    part.Bodies().Clear();
    const QJsonArray bodies = checks.Items(json.value(u"bodies"), [] { return QStringLiteral("тела детали"); });
    for (qsizetype at = 0; at < bodies.size(); ++at) {
        const QString owner = ElementNamed("тела", QStringLiteral("детали"))(at);
        CheckedObject values(checks.ObjectAt(bodies, at, ElementNamed("тело", QStringLiteral("детали"))), checks,
                             [&owner] { return owner; });
        const QString name = values.Text("name"_L1, "имя");
        // Any number other than BodySheet is read as a solid body and is not refused.
        const int type = values.Integer("type"_L1, "тип", BodySolid) == BodySheet ? BodySheet : BodySolid;
        const bool hidden = values.Flag("hidden"_L1, "признак скрытия");
        const QJsonObject materials = values.Object("materials"_L1, "материалы");
        // A body whose name is not free is skipped without a refusal, so of two bodies with the
        // same name the first stays. Its values were already read above, so a wrong type in it is
        // still refused.
        if (!part.Bodies().NameFree(name))
            continue;
        Body* body = part.Bodies().Add(std::make_unique<Body>(&part, name, type, hidden));
        // The materials are counted before the loop over them. When the count is turned down,
        // reading ends with the bodies added so far, the current one included.
        if (!checks.TakeItems(materials.size()))
            return;
        for (auto it = materials.begin(); it != materials.end(); ++it) {
            const QString ofMaterial = QStringLiteral("материала \"%1\" ").arg(it.key()) + owner;
            const QJsonObject material =
                checks.Object(it.value(), [&] { return QStringLiteral("материал \"%1\" ").arg(it.key()) + owner; });
            body->SetMaterialIn(it.key(), MaterialFromJson(material, ofMaterial, checks));
        }
    }
}

// Tells whether the bodies can be left out of the file, because ReadBodies leaves a new part as it
// is when the key is missing. The count is tested first, so body is dereferenced only when there
// is exactly one. A body property added to the file needs a test here too, or a change to it on
// the default body would not be saved.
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
        // Type, hidden and materials are written only when they differ from what ReadBodies
        // assumes for a missing key.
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
    // These tests ask whether an override exists, not what it holds: an excludeFromBom of false is
    // written, as it may go against a component that is itself excluded.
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

// Name, database and density are read in this order, as braces evaluate left to right. The density
// falls back to that of a default Material.
Material MaterialFromJson(const QJsonObject& object, const QString& owner, ReadChecks& checks)
{
    CheckedObject values(object, checks, [&owner] { return owner; });
    return {values.Text("name"_L1, "имя"), values.Text("database"_L1, "база материалов"),
            values.Positive("density"_L1, "плотность", Material().density)};
}

// Works on raw JSON without a ReadChecks. A missing density is accepted, since reading then takes
// the default.
bool DensityValid(const QJsonObject& material, QString* error)
{
    if (!material.contains(u"density"))
        return true;
    // The fallback of -1 makes a value that is no number fail the same test as a negative one: the
    // text "7850" gives -1 and is refused, as is 0.
    const double density = material.value(u"density").toDouble(-1);
    if (std::isfinite(density) && density > 0)
        return true;
    SetError(error,
             QStringLiteral("плотность материала \"%1\" не больше нуля").arg(material.value(u"name").toString()));
    return false;
}

// Tells whether a path can be split and joined by plain text operations, without QFileInfo or
// QDir. It is strict: "/a/b.x" passes, while "/", "/a/", "/a//b" and "/a/../b" do not. A hidden
// name such as "/a/.b" fails too, which only sends the caller the slower way.
bool PlainFullPath(const QString& path)
{
    if (!path.startsWith(u'/') || path.endsWith(u'/'))
        return false;
    // One pass: no slash is followed by a slash or a dot.
    const QChar* end = path.constData() + path.size();
    // The path is known to start with a slash, so starting at the second character keeps c[-1]
    // inside the text.
    for (const QChar* c = path.constData() + 1; c != end; ++c)
        if (c[-1] == u'/' && (*c == u'/' || *c == u'.'))
            return false;
    return true;
}

// An empty path stays empty; a relative one is resolved against the current directory of the
// process.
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
    // For "/a.x" the only slash is at 0 and the text before it would be empty, so the root is
    // given by name; "/d/a.x" gives "/d".
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOfFile(const QString& path)
{
    if (!PlainFullPath(path))
        return QFileInfo(path).fileName();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Makes a file name from a document absolute. Empty or absolute texts, and any text when no folder
// is known, come back unchanged.
QString FileInFolder(const QString& text, const QString& folder)
{
    if (text.isEmpty() || QDir::isAbsolutePath(text) || folder.isEmpty())
        return text;
    // The slash put before the text lets the same test judge a relative name. With the folder
    // "/a/b", "x.p" is simply joined to "/a/b/x.p", while "../x.p" fails the test and is cleaned
    // below to "/a/x.p".
    if (PlainFullPath(folder) && PlainFullPath(u'/' + text))
        return folder + u'/' + text;
    return QDir::cleanPath(QDir(folder).filePath(text));
}

bool RelativeFileName(const QString& text)
{
    return !text.isEmpty() && !QDir::isAbsolutePath(text);
}

// The reverse of FileInFolder: relative says whether the name was relative when read, and an
// absolute one is written back as it was.
QString FileNameInFolder(const QString& path, bool relative, const QString& folder)
{
    if (!relative || folder.isEmpty())
        return path;
    // Checking for the slash after the folder keeps "/a/bc/x" from passing as a file in "/a/b"; it
    // goes to relativeFilePath and becomes "../bc/x". For "/a/b/x" the text after position 4 is
    // taken, "x". The size test keeps at() in range and the result from being empty.
    if (PlainFullPath(folder) && PlainFullPath(path) && path.size() > folder.size() + 1 && path.startsWith(folder)
        && path.at(folder.size()) == u'/')
        return path.mid(folder.size() + 1);
    return QDir(folder).relativeFilePath(path);
}

// Goes over the materials of the configurations and then of the bodies and stops at the first bad
// density, whose reason is left in error. Missing or mistyped lists and objects convert to empty
// ones and so pass.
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

// Room for the components is reserved at once, before the first is added. m_known starts at the
// end of m_files, meaning that no file has been looked up yet.
ComponentPlacing::ComponentPlacing(AssemblyDoc& assembly, const QString& folder, qsizetype count)
    : m_assembly(assembly), m_folder(folder), m_known(m_files.cend())
{
    assembly.ReserveComponents(int(count));
}

// Adds the component and returns its placement, so that the caller can add the overrides. A
// virtual part takes precedence over a file name given in the same entry.
Placement& ComponentPlacing::Place(const ComponentEntry& entry, const ModelDocPtr& virtualPart)
{
    ComponentPtr component;
    if (virtualPart) {
        component = m_assembly.AddVirtualComponent(entry.name, virtualPart);
        component->Data()->own.configuration = SharedName(entry.own.configuration);
    } else {
        // Remembers the last file, so a run of components with the same file needs no lookup. For
        // files a, a, b, a the path of a is worked out once: the second reuses m_known, and the
        // last finds it in m_files.
        if (m_known == m_files.cend() || m_known.key() != entry.file)
            m_known = m_files.constFind(entry.file);
        if (m_known == m_files.cend())
            m_known = m_files.insert(entry.file, {FileInFolder(entry.file, m_folder), RelativeFileName(entry.file)});
        component = m_assembly.AddComponent(entry.name, m_known->path, SharedName(entry.own.configuration));
        // Kept so that ComponentsToJson can write the name relative again, although the path is
        // absolute in memory when a folder is known.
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

// Reads the part with checks of its own, then hands their result to the checks of the assembly.
// Returns null after a refusal that names the component, or gives its 1-based number when it has
// no name.
ModelDocPtr VirtualPartRead(const QJsonObject& json, const QString& name, qsizetype at, const QString& folder,
                            ReadChecks& checks)
{
    // A part kept inside the assembly.
    ReadChecks inner = checks.Inner();
    QString why;
    ModelDocPtr part = DocumentFromJson(json, DocPart, QString(), folder, inner, &why);
    // Past the bounds of the whole assembly, its reason is the assembly's.
    checks.TakeInner(inner);
    // Asking for DocPart does not settle the type of the result, so it is tested here, and another
    // kind of document is dropped with a reason of its own.
    if (part && part->GetType() != DocPart) {
        part = nullptr;
        why = QStringLiteral("не деталь");
    }
    if (!part)
        checks.Refuse((name.isEmpty() ? QStringLiteral("виртуальный компонент %1 сборки").arg(at + 1)
                                      : QStringLiteral("виртуальный компонент \"%1\"").arg(name))
                      + QStringLiteral(": ") + why);
    return part;
}

void ReadComponents(const QJsonValue& list, AssemblyDoc& assembly, const QString& folder, ReadChecks& checks)
{
    const QJsonArray array = checks.Items(list, [] { return QStringLiteral("компоненты сборки"); });
    // One object serves the whole list, so the paths it has worked out are shared by all
    // components.
    ComponentPlacing placing(assembly, folder, array.size());
    for (qsizetype at = 0; at < array.size(); ++at) {
        const QJsonObject object =
            checks.Object(array.at(at), [at] { return QStringLiteral("компонент %1 сборки").arg(at + 1); });
        // Also catches a refusal left by the previous component. That component was still placed,
        // so after a refusal the assembly may be partly filled, and the caller has to look at the
        // checks.
        if (checks.Refused())
            return;
        ObjectKeys keys(object, checks, [at] { return ComponentNamed(at); });
        ComponentEntry entry;
        entry.name = keys.Text("name"_L1, "имя");
        entry.own.configuration = keys.Text("configuration"_L1, "конфигурация");
        entry.file = keys.Text("file"_L1, "файл");
        ModelDocPtr part;
        if (const QJsonValue virtualPart = keys.Take("virtual"_L1); !virtualPart.isUndefined()) {
            part = VirtualPartRead(checks.Object(virtualPart, keys.Named("виртуальная деталь")), entry.name, at, folder,
                                   checks);
            // VirtualPartRead has already given the reason. Going on would place the entry as an
            // ordinary component from a file.
            if (!part)
                return;
        }
        entry.own.suppression = StateFrom(keys.Take("suppression"_L1), checks, keys.Named("состояние"));
        entry.own.excludedFromBom = keys.Flag("excludeFromBom"_L1, "исключение из спецификации");
        entry.own.reference = keys.Text("reference"_L1, "ссылка");
        entry.patternInstance = keys.Flag("patternInstance"_L1, "признак экземпляра массива");
        const QJsonObject perConfiguration =
            checks.OptionalObject(keys.Take("perConfiguration"_L1), keys.Named("настройки по конфигурациям"));
        // The component is placed first because the overrides are written straight into the
        // placement that Place returns.
        ReadOverrides(perConfiguration, placing.Place(entry, part), at, checks);
    }
}

void ReadOverrides(const QJsonObject& perConfiguration, Placement& placement, qsizetype component, ReadChecks& checks)
{
    if (!checks.TakeItems(perConfiguration.size()))
        return;
    for (auto it = perConfiguration.begin(); it != perConfiguration.end(); ++it) {
        const QString key = it.key();
        const QString owner = QStringLiteral("конфигурации \"%1\" ").arg(key) + ComponentNamed(component);
        const QJsonObject object = checks.Object(
            it.value(), [&] { return QStringLiteral("конфигурация \"%1\" ").arg(key) + ComponentNamed(component); });
        // Overrides are keyed without regard to letter case, so "DEFAULT" and "Default" share one
        // entry: if one gives a suppression and the other a reference, the entry holds both, with
        // the spelling read last. An empty key is skipped, though its value must still be an
        // object.
        if (!key.isEmpty())
            ReadOverride(key, object, placement.overrides[key.toCaseFolded()], owner, checks);
    }
}

// Configuration, file and name are written even when empty, except that a virtual component has no
// file; the other keys appear only when they differ from the defaults of ReadComponents.
QJsonArray ComponentsToJson(const AssemblyDoc& assembly, const QString& folder)
{
    QJsonArray array;
    for (const Component* component : assembly.Components()) {
        const Placement& placement = *component->Data();
        // Inserted in the object's own order of keys: each insert appends,
        // which leaves the object smaller than inserts that move keys do (an
        // assembly may serialise hundreds of thousands of them).
        QJsonObject object{{"configuration", placement.own.configuration}};
        // A new key belongs at its alphabetical place among these inserts, or it will move the
        // keys that follow it.
        if (placement.own.excludedFromBom)
            object.insert("excludeFromBom", true);
        if (!placement.isVirtual)
            object.insert("file", FileNameInFolder(placement.path, placement.pathRelative, folder));
        object.insert("name", placement.name);
        if (placement.patternInstance)
            object.insert("patternInstance", true);
        if (!placement.overrides.isEmpty()) {
            QJsonObject perConfiguration;
            // Uses the configuration name as it was spelled, not the case-folded key of the map.
            for (const ComponentOverride& entry : placement.overrides)
                perConfiguration.insert(entry.configuration, OverrideToJson(entry));
            object.insert("perConfiguration", perConfiguration);
        }
        if (!placement.own.reference.isEmpty())
            object.insert("reference", placement.own.reference);
        if (placement.own.suppression != StateResolved)
            object.insert("suppression", placement.own.suppression);
        // The nested document is given the same folder, matching VirtualPartRead, so relative
        // names inside it resolve as they did before.
        if (placement.isVirtual)
            object.insert("virtual", DocumentToJson(*placement.model.Doc(), folder));
        array.append(object);
    }
    return array;
}

void SetConfigurationData(const ConfigurationData& data, Configuration& configuration)
{
    configuration.SetChildComponentDisplayInBom(data.bomChildDisplay);
    configuration.SetBomPartNumberSource(data.partNumberSource);
    configuration.SetParent(data.parent);
    configuration.SetUserBomText(data.userBomText);
    // A false flag is not passed on, so the configuration then keeps whatever it had.
    if (data.useUserBomText)
        configuration.SetUseUserBomText(true);
    configuration.SetVolume(data.volume);
    configuration.SetMaterial(data.material);
}

// The values fill ConfigurationData by position, so their order here must follow the order of its
// fields.
ConfigurationData ReadConfigurationData(const QJsonObject& object, const QString& owner, ReadChecks& checks)
{
    CheckedObject values(object, checks, [&owner] { return owner; });
    // Braces read the values in their order, so the first refused is told.
    return {values.Integer("bomChildDisplay"_L1, "показ составных частей в спецификации", BomChildrenShown),
            values.Integer("partNumberSource"_L1, "источник обозначения", PartNumberDocumentTitle),
            values.Text("parent"_L1, "родительская конфигурация"),
            values.Text("userBomText"_L1, "текст для спецификации"),
            values.Flag("useUserBomText"_L1, "признак текста для спецификации"),
            values.NotNegative("volume"_L1, "объем"),
            MaterialFromJson(values.Object("material"_L1, "материал"), QStringLiteral("материала ") + owner, checks)};
}

// The conditions mirror the fallbacks in ReadConfigurationData. Changing a default on one side
// only would make omitted values read back differently.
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
    // If any one of the three differs from a default Material, all three are written.
    if (!material.name.isEmpty() || !material.database.isEmpty() || material.density != Material().density)
        object.insert("material", MaterialToJson(material));
}

// Does not stop at a refusal, so the document may be partly filled when it returns; the caller has
// to look at the checks.
void ReadModelData(const QJsonObject& json, ModelDoc& doc, ReadChecks& checks)
{
    CheckedObject values(json, checks, [] { return QStringLiteral("документа"); });
    doc.SetToolboxPartType(values.Integer("toolboxPartType"_L1, "тип библиотечной детали"));
    if (auto* part = dynamic_cast<PartDoc*>(&doc); part && values.Has("flatPattern"_L1)) {
        CheckedObject flat(values.Object("flatPattern"_L1, "развертка"), checks,
                           [] { return QStringLiteral("развертки детали"); });
        // Read in a statement of its own because the order of evaluating call arguments is not
        // fixed; this way a bad width is reported before a bad height.
        const double width = flat.NotNegative("width"_L1, "ширина");
        part->SetFlatPatternSize(width, flat.NotNegative("height"_L1, "высота"));
    }
    if (auto* part = dynamic_cast<PartDoc*>(&doc))
        ReadBodies(json, *part, checks);
    if (doc.GetType() != DocDrawing)
        ReadSketching(json, doc, checks);
    const QJsonObject preferences = values.Object("preferences"_L1, "настройки");
    // The preferences are taken as a whole or not at all: if the check fails, the document keeps
    // those it had.
    if (CheckPreferences(preferences, checks, "документа"))
        doc.SetPreferences(PreferencesFromJson(preferences));
    doc.SetDraftingStandard(values.Text("draftingStandard"_L1, "стандарт оформления"));
}

void ModelDataToJson(const ModelDoc& doc, QJsonObject& json)
{
    if (doc.GetToolboxPartType() != 0)
        json.insert("toolboxPartType", doc.GetToolboxPartType());
    // The width alone decides whether the size is written; the height goes with it, even when it
    // is zero.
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
