#include "platform/cadhost/SketchJson.h"

#include <QJsonArray>

#include "platform/cadhost/AnnotationJson.h"
#include "platform/cadhost/JsonMaps.h"
#include "platform/cadhost/ModelDoc.h"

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

void ReadSketching(const QJsonObject& json, ModelDoc& document)
{
    ModelSketches& sketching = document.Sketching();
    for (const QString& face : StringsFromJson(json.value("faces")))
        if (!face.isEmpty() && !sketching.faces.Find(face, Qt::CaseInsensitive))
            sketching.faces.Add(std::make_unique<PartFace>(face));
    for (const QJsonValue& value : json.value("sketches").toArray()) {
        const QJsonObject object = value.toObject();
        const QString name = object.value("name").toString();
        if (name.isEmpty() || sketching.sketches.Find(name))
            continue;
        Sketch* sketch = sketching.sketches.Add(std::make_unique<Sketch>(name, object.value("support").toString()));
        for (const QJsonValue& segment : object.value("segments").toArray()) {
            const QJsonArray start = segment.toObject().value("start").toArray();
            const QJsonArray end = segment.toObject().value("end").toArray();
            sketch->AddLine(start.at(0).toDouble(), start.at(1).toDouble(), end.at(0).toDouble(), end.at(1).toDouble(),
                            segment.toObject().value("name").toString());
        }
        for (const QJsonValue& relation : object.value("relations").toArray())
            sketch->Relations().append(
                {relation.toObject().value("type").toString(), StringsFromJson(relation.toObject().value("entities"))});
        for (const QJsonValue& dimension : object.value("dimensions").toArray())
            sketch->Dimensions().append({dimension.toObject().value("name").toString(),
                                         dimension.toObject().value("value").toDouble(),
                                         dimension.toObject().value("horizontal").toBool(true)});
    }
    for (const QJsonValue& value : json.value("sketchTexts").toArray()) {
        const QJsonObject object = value.toObject();
        const QString name = object.value("name").toString();
        if (name.isEmpty() || sketching.texts.Find(name))
            continue;
        SketchText* text =
            sketching.texts.Add(std::make_unique<SketchText>(&document, name, object.value("text").toString()));
        text->SetTextFormat(object.value("useDocumentFormat").toBool(true),
                            TextFormatFromJson(object.value("format").toObject()));
    }
    sketching.documentFormat = TextFormatFromJson(json.value("textFormat").toObject());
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
