/*
 * Turns the JSON list of a feature tree into a document's tree and back. Reading adds features and
 * folders as it meets them, notes the order the list gives, and arranges the tree by it at the
 * end; entries that refer to components place features already in the tree. Writing walks the flat
 * tree, where a folder is a start and an end marker, and nests what lies between.
 */
#include "platform/cadhost/FeatureJson.h"

#include <QJsonObject>
#include <QSet>
#include <functional>

#include "platform/cadhost/AnnotationJson.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/ReadChecks.h"

using namespace Qt::StringLiterals;

namespace cadhost {
void ReadFeatures(const QJsonValue& list, ModelDoc& doc, const QString& folder, ReadChecks& checks)
{
    FeatureTree& tree = doc.Features();
    QList<const Feature*> order;
    QSet<const Feature*> placed;
    // `owner` names the tree or the folder in a reason.
    std::function<void(const QJsonValue&, const QString&)> read = [&](const QJsonValue& features,
                                                                      const QString& owner) {
        const QJsonArray list = checks.Items(features, ListNamed("элементы", owner));
        for (qsizetype at = 0; at < list.size(); ++at) {
            const QJsonObject object = checks.ObjectAt(list, at, ElementNamed("элемент", owner));
            CheckedObject values(object, checks, [&] { return ElementNamed("элемента", owner)(at); });
            const QString name = values.Text("name"_L1, "имя");
            const QString type = values.Text("type"_L1, "тип");
            if (type == kReferenceType) {
                const Feature* feature = tree.Items().Find(name);
                // A reference is passed over without a refusal when its name is not in the tree,
                // is not a component's, or was placed before: of a component named twice the first
                // place holds.
                if (feature && feature->PlacedComponent() && !placed.contains(feature)) {
                    placed.insert(feature);
                    order.append(feature);
                }
            } else if (type == kFolderType) {
                const Feature* added = tree.AddFolder(name);
                order.append(added);
                read(object.value(u"features"), QStringLiteral("папки \"%1\"").arg(name));
                // The end marker goes in after the recursive read: a folder Bolts holding Cut
                // gives the order Bolts, Cut, end of Bolts. Earlier, it would leave Cut outside
                // the folder.
                order.append(added->Pair());
            } else {
                const QString file = values.Text("file"_L1, "файл");
                Feature* added = tree.Add(name, type, FileInFolder(file, folder));
                added->SetReferencedFileRelative(RelativeFileName(file));
                if (BomFeature* bom = added->Bom())
                    ReadBomFeature(object, *bom, ElementNamed("элемента", owner)(at), checks);
                order.append(added);
            }
        }
    };
    read(list, QStringLiteral("дерева конструирования"));
    tree.Items().Arrange(order);
    if (auto* assembly = dynamic_cast<AssemblyDoc*>(&doc))
        assembly->ComponentsFollowTree();
}

QJsonArray FeaturesToJson(const ModelDoc& doc, const QString& folder)
{
    // The arrays of the folders open at each point, the tree's own first.
    QList<QJsonArray> levels{QJsonArray()};
    // One fewer than the levels: the last folder's contents gather in the last level.
    QList<QJsonObject> folders;
    for (const Feature* feature : doc.Features().Items()) {
        if (feature->IsFolderEnd() && !folders.isEmpty()) {
            QJsonObject closed = folders.takeLast();
            // Taking the level off makes the parent's array the last one, where the folder
            // belongs. Insertion copies a JSON value, so a folder is inserted when complete, not
            // at its start.
            closed.insert("features", levels.takeLast());
            levels.last().append(closed);
        } else if (feature->IsFolder()) {
            folders.append(QJsonObject{{"name", feature->Name()}, {"type", kFolderType}});
            levels.append(QJsonArray());
        } else if (feature->PlacedComponent()) {
            levels.last().append(QJsonObject{{"name", feature->Name()}, {"type", kReferenceType}});
        } else {
            QJsonObject object{
                {"name", feature->Name()},
                {"type", feature->GetTypeName()},
                {"file", FileNameInFolder(feature->ReferencedFile(), feature->ReferencedFileRelative(), folder)}};
            if (const BomFeature* bom = feature->Bom())
                BomFeatureToJson(*bom, object);
            levels.last().append(object);
        }
    }
    // Plate, component 1, Cut, component 2 is written as Plate, component 1, Cut; reading puts
    // component 2 after the features again.
    QJsonArray features = levels.first();
    // Components after the last feature follow the features unplaced.
    while (!features.isEmpty() && features.last().toObject().value(u"type").toString() == kReferenceType)
        features.removeLast();
    return features;
}

} // namespace cadhost
