#include "platform/cadhost/SketchJson.h"

#include <QJsonArray>
#include <utility>

#include "platform/cadhost/AnnotationJson.h"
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
    const QString ofModel = QStringLiteral("модели");
    for (const QString& face :
         checks.Texts(json.value(u"faces"), ListNamed("грани", ofModel), ElementNamed("грань", ofModel)))
        if (!face.isEmpty() && !sketching.faces.Find(face, Qt::CaseInsensitive))
            sketching.faces.Add(std::make_unique<PartFace>(face));
    const QJsonArray sketches = checks.Items(json.value(u"sketches"), ListNamed("эскизы", ofModel));
    for (qsizetype at = 0; at < sketches.size(); ++at) {
        const QJsonObject object = checks.ObjectAt(sketches, at, ElementNamed("эскиз", ofModel));
        const QString name = object.value(u"name").toString();
        if (name.isEmpty() || sketching.sketches.Find(name))
            continue;
        Sketch* sketch = sketching.sketches.Add(std::make_unique<Sketch>(name, object.value(u"support").toString()));
        const QString owner = QStringLiteral("эскиза \"%1\"").arg(name);
        const QJsonArray segments = checks.Items(object.value(u"segments"), ListNamed("отрезки", owner));
        for (qsizetype n = 0; n < segments.size(); ++n) {
            const QJsonObject segment = checks.ObjectAt(segments, n, ElementNamed("отрезок", owner));
            const QJsonArray start = segment.value(u"start").toArray();
            const QJsonArray end = segment.value(u"end").toArray();
            sketch->AddLine(start.at(0).toDouble(), start.at(1).toDouble(), end.at(0).toDouble(), end.at(1).toDouble(),
                            segment.value(u"name").toString());
        }
        const QJsonArray relations = checks.Items(object.value(u"relations"), ListNamed("взаимосвязи", owner));
        for (qsizetype n = 0; n < relations.size(); ++n) {
            const QJsonObject relation = checks.ObjectAt(relations, n, ElementNamed("взаимосвязь", owner));
            const QString ofRelation = ElementNamed("взаимосвязи", owner)(n);
            sketch->Relations().append({relation.value(u"type").toString(),
                                        checks.Texts(relation.value(u"entities"), ListNamed("объекты", ofRelation),
                                                     ElementNamed("объект", ofRelation))});
        }
        const QJsonArray dimensions = checks.Items(object.value(u"dimensions"), ListNamed("размеры", owner));
        for (qsizetype n = 0; n < dimensions.size(); ++n) {
            const QJsonObject dimension = checks.ObjectAt(dimensions, n, ElementNamed("размер", owner));
            sketch->Dimensions().append({dimension.value(u"name").toString(), dimension.value(u"value").toDouble(),
                                         dimension.value(u"horizontal").toBool(true)});
        }
    }
    const QJsonArray texts =
        checks.Items(json.value(u"sketchTexts"), [] { return QStringLiteral("тексты эскизов модели"); });
    for (qsizetype at = 0; at < texts.size(); ++at) {
        const QJsonObject object =
            checks.ObjectAt(texts, at, [](qsizetype n) { return QStringLiteral("текст эскиза %1 модели").arg(n + 1); });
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
