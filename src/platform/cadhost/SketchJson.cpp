#include "platform/cadhost/SketchJson.h"

#include <QJsonArray>
#include <utility>

#include "platform/cadhost/AnnotationJson.h"
#include "platform/cadhost/JsonMaps.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/ReadChecks.h"

namespace cadhost {
namespace {

QJsonArray PointToJson(const QList<double>& point)
{
    return {point.value(0), point.value(1)};
}

QJsonObject SketchToJson(const Sketch& sketch)
{
    QJsonArray segments;
    for (const SketchSegment* segment : sketch.Segments())
        segments.append(QJsonObject{{"name", segment->Name()},
                                    {"start", PointToJson(segment->GetStartPoint2())},
                                    {"end", PointToJson(segment->GetEndPoint2())}});
    QJsonArray relations;
    for (const SketchRelation& relation : sketch.Relations())
        relations.append(
            QJsonObject{{"type", relation.type}, {"entities", QJsonArray::fromStringList(relation.entities)}});
    QJsonArray dimensions;
    for (const SketchDimension& dimension : sketch.Dimensions())
        dimensions.append(
            QJsonObject{{"name", dimension.name}, {"value", dimension.value}, {"horizontal", dimension.horizontal}});
    return {{"name", sketch.Name()},
            {"support", sketch.Support()},
            {"segments", segments},
            {"relations", relations},
            {"dimensions", dimensions}};
}

} // namespace

void ReadSketching(const QJsonObject& json, ModelDoc& document, ReadChecks& checks)
{
    // A document without sketches keeps none made for it.
    const TextFormat format = TextFormatFromJson(json.value(u"textFormat").toObject());
    if (!json.contains(u"faces") && !json.contains(u"sketches") && !json.contains(u"sketchTexts")
        && std::as_const(document).Sketching().documentFormat == format)
        return;
    ModelSketches& sketching = document.Sketching();
    for (const QJsonValue& value : checks.Items(json.value(u"faces"), [] { return QStringLiteral("грани модели"); }))
        if (const QString face = value.toString(); !face.isEmpty() && !sketching.faces.Find(face, Qt::CaseInsensitive))
            sketching.faces.Add(std::make_unique<PartFace>(face));
    for (const QJsonValue& value :
         checks.Items(json.value(u"sketches"), [] { return QStringLiteral("эскизы модели"); })) {
        const QJsonObject object = value.toObject();
        const QString name = object.value(u"name").toString();
        if (name.isEmpty() || sketching.sketches.Find(name))
            continue;
        Sketch* sketch = sketching.sketches.Add(std::make_unique<Sketch>(name, object.value(u"support").toString()));
        const auto what = [&](const char* list) {
            return [&name, list] { return QStringLiteral("%1 эскиза \"%2\"").arg(QString::fromUtf8(list), name); };
        };
        for (const QJsonValue& segment : checks.Items(object.value(u"segments"), what("отрезки"))) {
            const QJsonArray start = segment.toObject().value(u"start").toArray();
            const QJsonArray end = segment.toObject().value(u"end").toArray();
            sketch->AddLine(start.at(0).toDouble(), start.at(1).toDouble(), end.at(0).toDouble(), end.at(1).toDouble(),
                            segment.toObject().value(u"name").toString());
        }
        for (const QJsonValue& relation : checks.Items(object.value(u"relations"), what("взаимосвязи")))
            sketch->Relations().append({relation.toObject().value(u"type").toString(),
                                        StringsFromJson(relation.toObject().value(u"entities"))});
        for (const QJsonValue& dimension : checks.Items(object.value(u"dimensions"), what("размеры")))
            sketch->Dimensions().append({dimension.toObject().value(u"name").toString(),
                                         dimension.toObject().value(u"value").toDouble(),
                                         dimension.toObject().value(u"horizontal").toBool(true)});
    }
    for (const QJsonValue& value :
         checks.Items(json.value(u"sketchTexts"), [] { return QStringLiteral("тексты эскизов модели"); })) {
        const QJsonObject object = value.toObject();
        const QString name = object.value(u"name").toString();
        if (name.isEmpty() || sketching.texts.Find(name))
            continue;
        SketchText* text =
            sketching.texts.Add(std::make_unique<SketchText>(&document, name, object.value(u"text").toString()));
        text->SetTextFormat(object.value(u"useDocumentFormat").toBool(true),
                            TextFormatFromJson(object.value(u"format").toObject()));
    }
    sketching.documentFormat = format;
}

void SketchingToJson(const ModelDoc& document, QJsonObject& json)
{
    const ModelSketches& sketching = document.Sketching();
    if (!sketching.faces.IsEmpty())
        json.insert("faces", QJsonArray::fromStringList(sketching.faces.Names()));
    QJsonArray sketches;
    for (const Sketch* sketch : sketching.sketches)
        sketches.append(SketchToJson(*sketch));
    if (!sketches.isEmpty())
        json.insert("sketches", sketches);
    QJsonArray texts;
    for (const SketchText* text : sketching.texts) {
        QJsonObject object{{"name", text->Name()}, {"text", text->GetText()}};
        if (!text->UsesDocumentFormat()) {
            object.insert("useDocumentFormat", false);
            object.insert("format", TextFormatToJson(text->OwnFormat()));
        }
        texts.append(object);
    }
    if (!texts.isEmpty())
        json.insert("sketchTexts", texts);
    if (const QJsonObject format = TextFormatToJson(sketching.documentFormat); !format.isEmpty())
        json.insert("textFormat", format);
}

} // namespace cadhost
