/*
 * Reads, checks, writes and updates the JSON file that holds the state of a running CAD
 * application and that several processes share. Bytes become a state through a format check and a
 * strict reading of the open documents, and a state becomes bytes with default values left out.
 * UpdateInstanceFile joins the steps: under a lock it reads the file afresh, lets the caller
 * change the state, and writes it back whole. The caller's copies are replaced only once the write
 * has succeeded.
 */
#include "platform/cadhost/InstanceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include "platform/cadhost/CompactJson.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/JsonMaps.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/ReadChecks.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// Written as "format" and compared on reading, so a change here makes existing instance files
// unreadable.
const QLatin1String kInstanceFormat("tovrin-cad-instance");

// The open documents' entries, each document once (the first entry of a
// path or a title): a list of objects, of at most kMaxItems objects with
// their selections, as a document's lists; else the reason, and false.
bool ReadDocuments(const QJsonValue& value, QList<InstanceState::Entry>& documents, QString* error)
{
    ReadChecks checks;
    const QJsonArray list = checks.List(value, [] { return QStringLiteral("список открытых документов"); });
    // One count for documents and selected objects together: many documents with moderate
    // selections reach the limit as surely as one huge selection does.
    qsizetype items = list.size();
    // Refuses through the checks as well as returning true, so the outer loop stops too and the
    // function returns false with this reason.
    const auto tooMany = [&] {
        if (items <= kMaxItems)
            return false;
        checks.Refuse(QStringLiteral("в списке открытых документов больше %1 объектов: файл поврежден или "
                                     "составлен так, чтобы исчерпать память")
                          .arg(kMaxItems));
        return true;
    };
    QSet<QString> keys;
    for (qsizetype i = 0; i < list.size() && !tooMany() && !checks.Refused(); ++i) {
        const auto what = [i] { return QStringLiteral("открытый документ %1").arg(i + 1); };
        // An entry names its document by a path or, never saved, a title:
        // every value of its type, or the file is damaged.
        CheckedObject values(checks.Object(list.at(i), what), checks,
                             [i] { return QStringLiteral("открытого документа %1").arg(i + 1); });
        InstanceState::Entry entry;
        entry.path = values.Text("path"_L1, "путь");
        entry.title = values.Text("title"_L1, "заголовок");
        entry.type = values.Integer("type"_L1, "тип");
        entry.modified = values.Flag("modified"_L1, "признак изменения");
        checks.Number(values.Value("version"_L1), 0, values.Named("версия"));
        entry.version = values.Value("version"_L1).toInteger();
        const QJsonObject document = values.Object("document"_L1, "содержимое");
        if (!checks.Refused() && entry.path.isEmpty() && entry.title.isEmpty())
            checks.Refuse(QStringLiteral("файл поврежден (открытый документ %1 без пути и заголовка)").arg(i + 1));
        // Paths are compared in absolute form, so two spellings that AbsolutePath makes equal
        // count as one document. A document never saved has its title alone as key.
        const QString key = entry.path.isEmpty() ? entry.title : AbsolutePath(entry.path);
        // A repeated document is skipped before its selection is read, so that selection is
        // neither checked nor counted.
        if (checks.Refused() || keys.contains(key))
            continue;
        keys.insert(key);
        // A saved document's content stands in for its file only while it is modified.
        if (entry.path.isEmpty() || entry.modified)
            entry.document = document;
        const QJsonArray selection = checks.List(values.Value("selection"_L1), [i] {
            return QStringLiteral("выделенное в открытом документе %1").arg(i + 1);
        });
        // Added before the loop, so an oversized selection is refused before any of its objects is
        // read.
        items += selection.size();
        for (qsizetype k = 0; k < selection.size() && !tooMany() && !checks.Refused(); ++k) {
            const auto ofItem = [&] {
                return QStringLiteral("выделенного объекта %1 открытого документа %2").arg(k + 1).arg(i + 1);
            };
            CheckedObject item(
                checks.Object(
                    selection.at(k),
                    [&] {
                        return QStringLiteral("выделенный объект %1 открытого документа %2").arg(k + 1).arg(i + 1);
                    }),
                checks, ofItem);
            const QString name = item.Text("name"_L1, "имя");
            const QString type = item.Text("type"_L1, "тип");
            entry.selection.append({name, type, item.Integer("mark"_L1, "метка")});
        }
        documents.append(entry);
    }
    return checks.Passed(error);
}

} // namespace

QString DefaultInstancePath()
{
    // A variable set to an empty text counts as not set.
    const QString fromEnvironment = qEnvironmentVariable("TOVRIN_CAD_INSTANCE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
           + QStringLiteral("/tovrin-cad/instance.json");
}

QString InstancePathOf(const QString& path)
{
    if (path.isEmpty())
        return path;
    // Never cleaned as text: "link/.." is the parent of the folder the link
    // leads to, not the folder the link lies in.
    return FileBytes::WriteTarget(path);
}

bool ReadInstanceFile(const QString& path, InstanceState& state, QString* error)
{
    QByteArray bytes;
    // Parsing runs only after a successful read, so the reason given is that of the step that
    // failed.
    return ReadWholeFile(path, bytes, error) && InstanceFromJson(bytes, state, error);
}

QString InstanceFileProblem(const QString& path)
{
    // Filled by the trial read and thrown away; only the success and the reason matter here.
    InstanceState state;
    QString error;
    // No file is no running application, which is no fault of the file.
    if (!QFileInfo::exists(path) || ReadInstanceFile(path, state, &error))
        return {};
    return QStringLiteral("Файл запущенного SOLIDWORKS не читается: %1 — %2")
        .arg(QDir::toNativeSeparators(path), error);
}

bool InstanceFromJson(const QByteArray& bytes, InstanceState& state, QString* error)
{
    QJsonParseError parse{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parse);
    const QJsonObject root = json.object();
    if (bytes.isEmpty()) {
        SetError(error, QStringLiteral("файл пуст"));
        return false;
    }
    // Asked before the format, so a file of this format that breaks off is reported as damaged at
    // a byte and not as a foreign file.
    if (parse.error != QJsonParseError::NoError) {
        SetError(error, DamagedAt(parse.offset));
        return false;
    }
    if (!json.isObject() || root.value("format").toString() != kInstanceFormat) {
        SetError(error, QStringLiteral("не файл запущенного SOLIDWORKS"));
        return false;
    }
    // Up to here the caller's state is untouched. From here on it is overwritten, and a refused
    // document list returns false with the state partly filled, so it may be used only after true.
    state = InstanceState();
    // A missing or wrongly typed text becomes empty here without a refusal, unlike the values of
    // the open documents, which are checked strictly.
    state.id = root.value("id").toString();
    state.revision = root.value("revision").toString();
    state.builds = StringsFromJson(root.value("builds"));
    const QJsonObject preferences = root.value("preferences").toObject();
    state.integers =
        MapFromJson<int>(preferences.value("integers").toObject(), [](const QJsonValue& v) { return v.toInt(); });
    state.toggles =
        MapFromJson<bool>(preferences.value("toggles").toObject(), [](const QJsonValue& v) { return v.toBool(); });
    state.strings =
        MapFromJson<QString>(preferences.value("strings").toObject(), [](const QJsonValue& v) { return v.toString(); });
    if (!ReadDocuments(root.value("documents"), state.documents, error))
        return false;
    state.active = root.value("active").toString();
    state.materialDatabases = StringsFromJson(root.value("materialDatabases"));
    return true;
}

// The counterpart of InstanceFromJson: a member added to the state has to be handled in both, or
// the next update of the file by any process drops it.
QByteArray InstanceToJson(const InstanceState& state)
{
    QJsonArray documents;
    for (const InstanceState::Entry& entry : state.documents) {
        QJsonObject object;
        // A saved document is identified by its path; its title and type are not written and so
        // are not there after reading back.
        if (!entry.path.isEmpty())
            object.insert("path", entry.path);
        else
            object = QJsonObject{{"title", entry.title}, {"type", entry.type}};
        if (entry.modified)
            object.insert("modified", true);
        // Zero is left out because reading a missing version gives zero again.
        if (entry.version != 0)
            object.insert("version", entry.version);
        // The same condition as in ReadDocuments: content written in any other case would be
        // dropped on reading.
        if (entry.path.isEmpty() || entry.modified)
            object.insert("document", entry.document);
        if (!entry.selection.isEmpty()) {
            QJsonArray selection;
            for (const SelectionKey& item : entry.selection)
                selection.append(QJsonObject{{"name", item.name}, {"type", item.type}, {"mark", item.mark}});
            object.insert("selection", selection);
        }
        documents.append(object);
    }
    const QJsonObject preferences{
        {"integers", MapToJson(state.integers, [](int v) { return QJsonValue(v); })},
        {"toggles", MapToJson(state.toggles, [](bool v) { return QJsonValue(v); })},
        {"strings", MapToJson(state.strings, [](const QString& v) { return QJsonValue(v); })}};
    const QJsonObject root{
        {"format", kInstanceFormat},  {"id", state.id},
        {"revision", state.revision}, {"builds", QJsonArray::fromStringList(state.builds)},
        {"preferences", preferences}, {"documents", documents},
        {"active", state.active},     {"materialDatabases", QJsonArray::fromStringList(state.materialDatabases)}};
    return CompactJson(root);
}

bool WriteInstanceFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Makes missing parent folders too, and does nothing when the folder is there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return FileBytes::WriteAtomically(path, bytes, error);
}

InstanceUpdate UpdateInstanceFile(const QString& path, const std::function<bool(InstanceState&)>& change,
                                  InstanceState& state, QByteArray& bytes, QString* error)
{
    // A stopped instance is never brought back by its lock.
    if (!QFileInfo(path).isFile()) {
        SetError(error, QStringLiteral("SOLIDWORKS не запущен"));
        return InstanceUpdate::NoInstance;
    }
    // Held until the function returns, over reading, changing and writing. Without it, two
    // processes could read the same state and the later write would lose the earlier one's change.
    const InstanceLock lock(path);
    if (!lock.Locked()) {
        SetError(error, lock.Refusal());
        return InstanceUpdate::Failed;
    }
    // A state of its own, so that on any result but Written the caller's state and bytes stay as
    // they were.
    InstanceState current;
    // Read again under the lock, since what the caller last saw may be outdated. A file removed
    // after the check above ends here as NoInstance too.
    if (!ReadInstanceFile(path, current, error))
        return InstanceUpdate::NoInstance;
    if (!change(current))
        return InstanceUpdate::Declined;
    const QByteArray written = InstanceToJson(current);
    // A larger file would leave the instance unreadable to every process.
    if (written.size() > kMaxFileSize) {
        SetError(error, QStringLiteral("файл запущенного SOLIDWORKS был бы больше %1, а больший файл не читается")
                            .arg(FileBytes::SizeText(kMaxFileSize)));
        return InstanceUpdate::Failed;
    }
    if (!FileBytes::WriteAtomically(path, written, error))
        return InstanceUpdate::Failed;
    // Both are set together after the write, so they describe the same content of the file.
    state = current;
    bytes = written;
    return InstanceUpdate::Written;
}

InstanceState NewInstanceState(const QString& revision)
{
    InstanceState state;
    state.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    state.revision = revision;
    // The major revision counts releases from 1992; the minor one is the service pack.
    const QStringList parts = revision.split(QLatin1Char('.'));
    // "30.1.0" gives 30 + 1992 = 2022 and service pack 1; the third part is not used. A text such
    // as "30" has no second part, so the conversion fails and the revision text itself serves as
    // the build.
    bool okMajor = false, okMinor = false;
    const int major = parts.value(0).toInt(&okMajor);
    const int minor = parts.value(1).toInt(&okMinor);
    const QString build =
        okMajor && okMinor ? QStringLiteral("SOLIDWORKS %1 SP%2.0").arg(major + 1992).arg(minor) : revision;
    state.builds = {build, build, QString()};
    return state;
}

} // namespace cadhost
