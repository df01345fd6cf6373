/*
 * Turns the sketching part of a model's JSON into the document's faces, sketches, sketch texts and
 * text format, and writes it back under the same keys. Reading goes through ReadChecks and
 * CheckedObject, which are handed Russian phrases naming the place of each value. Named objects
 * are looked up in the document's collections before they are added, so what is already there wins
 * over a later entry of that name. Writing leaves out empty lists, and reading takes a missing
 * list as nothing to add.
 */
#include "platform/cadhost/SketchJson.h"

#include <QJsonArray>
#include <QPointF>
#include <utility>

#include "platform/cadhost/AnnotationJson.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/ReadChecks.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// Only x and y are kept, as a sketch is flat; value() gives 0 for an index the list lacks, so a
// short list still yields a pair.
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
    // The genitive, for phrases that name something of the model. The lambda below holds it by
    // reference, so it must outlive values.
    const QString ofModel = QStringLiteral("модели");
    CheckedObject values(json, checks, [&ofModel] { return ofModel; });
    // A document without sketches keeps none made for it.
    const TextFormat format = TextFormatFromJson(values.Object("textFormat"_L1, "формат текста"),
                                                 QStringLiteral("формата текста модели"), checks);
    // std::as_const picks the const Sketching(), so this test only looks. JSON with none of the
    // three lists goes on only if its text format differs from the document's, for instance a
    // charHeight of 0.005 against the default 0.0035.
    if (!json.contains(u"faces") && !json.contains(u"sketches") && !json.contains(u"sketchTexts")
        && std::as_const(document).Sketching().documentFormat == format)
        return;
    ModelSketches& sketching = document.Sketching();
    // Empty names are passed over, and of names that differ only in case the first stays: "Top"
    // then "top" makes one face.
    for (const QString& face :
         checks.Texts(json.value(u"faces"), ListNamed("грани", ofModel), ElementNamed("грань", ofModel)))
        if (!face.isEmpty() && !sketching.faces.Find(face, Qt::CaseInsensitive))
            sketching.faces.Add(std::make_unique<PartFace>(face));
    const QJsonArray sketches = checks.Items(json.value(u"sketches"), ListNamed("эскизы", ofModel));
    for (qsizetype at = 0; at < sketches.size(); ++at) {
        // The phrase lambda reads the loop index by reference; that holds because sketchValues
        // lives only within one turn of the loop.
        CheckedObject sketchValues(checks.ObjectAt(sketches, at, ElementNamed("эскиз", ofModel)), checks,
                                   [&] { return ElementNamed("эскиза", ofModel)(at); });
        const QString name = sketchValues.Text("name"_L1, "имя");
        const QString support = sketchValues.Text("support"_L1, "основа");
        // Name and support are read before this skip, so they are checked even for an entry that
        // is dropped; the segments, relations and dimensions of such an entry are not read.
        if (name.isEmpty() || sketching.sketches.Find(name))
            continue;
        Sketch* sketch = sketching.sketches.Add(std::make_unique<Sketch>(name, support));
        const QString owner = QStringLiteral("эскиза \"%1\"").arg(name);
        const QJsonArray segments = checks.Items(sketchValues.Value("segments"_L1), ListNamed("отрезки", owner));
        for (qsizetype n = 0; n < segments.size(); ++n) {
            CheckedObject segment(checks.ObjectAt(segments, n, ElementNamed("отрезок", owner)), checks,
                                  [&] { return ElementNamed("отрезка", owner)(n); });
            // A point: its x and y.
            const auto point = [&](QLatin1StringView key, const char* name) {
                const QJsonArray xy = segment.Sized(key, name, {2});
                // x has a statement of its own because C++ leaves the order of two function
                // arguments open; this way x is checked before y.
                const double x = checks.Number(xy.at(0), 0, segment.Named(name));
                return QPointF(x, checks.Number(xy.at(1), 0, segment.Named(name)));
            };
            const QPointF start = point("start"_L1, "начало");
            const QPointF end = point("end"_L1, "конец");
            sketch->AddLine(start.x(), start.y(), end.x(), end.y(), segment.Text("name"_L1, "имя"));
        }
        const QJsonArray relations = checks.Items(sketchValues.Value("relations"_L1), ListNamed("взаимосвязи", owner));
        for (qsizetype n = 0; n < relations.size(); ++n) {
            // Kept in a string because it serves both the relation's own values and the phrases
            // for its entities.
            const QString ofRelation = ElementNamed("взаимосвязи", owner)(n);
            CheckedObject relation(checks.ObjectAt(relations, n, ElementNamed("взаимосвязь", owner)), checks,
                                   [&ofRelation] { return ofRelation; });
            const QString type = relation.Text("type"_L1, "тип");
            sketch->Relations().append(
                {type, checks.Texts(relation.Value("entities"_L1), ListNamed("объекты", ofRelation),
                                    ElementNamed("объект", ofRelation))});
        }
        const QJsonArray dimensions = checks.Items(sketchValues.Value("dimensions"_L1), ListNamed("размеры", owner));
        for (qsizetype n = 0; n < dimensions.size(); ++n) {
            CheckedObject dimension(checks.ObjectAt(dimensions, n, ElementNamed("размер", owner)), checks,
                                    [&] { return ElementNamed("размера", owner)(n); });
            // Braces read the values in their order, so the first refused is told.
            sketch->Dimensions().append({dimension.Text("name"_L1, "имя"), dimension.Number("value"_L1, "значение"),
                                         dimension.Flag("horizontal"_L1, "признак горизонтальности", true)});
        }
    }
    const QJsonArray texts =
        checks.Items(json.value(u"sketchTexts"), [] { return QStringLiteral("тексты эскизов модели"); });
    for (qsizetype at = 0; at < texts.size(); ++at) {
        // The phrase counts from 1, so index 0 is "текста эскиза 1 модели". This genitive serves
        // the values inside the entry, while the lambda below gives the nominative for the entry
        // itself.
        const QString ofText = QStringLiteral("текста эскиза %1 модели").arg(at + 1);
        CheckedObject text(
            checks.ObjectAt(texts, at, [](qsizetype n) { return QStringLiteral("текст эскиза %1 модели").arg(n + 1); }),
            checks, [&ofText] { return ofText; });
        const QString name = text.Text("name"_L1, "имя");
        const QString value = text.Text("text"_L1, "текст");
        const bool useDocumentFormat = text.Flag("useDocumentFormat"_L1, "признак формата документа", true);
        const TextFormat own =
            TextFormatFromJson(text.Object("format"_L1, "формат"), QStringLiteral("формата ") + ofText, checks);
        // The flag and the format have been read by now, so even a dropped entry has had its
        // values checked.
        if (name.isEmpty() || sketching.texts.Find(name))
            continue;
        // The text keeps a plain pointer to the document, so it must not outlive it.
        SketchText* made = sketching.texts.Add(std::make_unique<SketchText>(&document, name, value));
        made->SetTextFormat(useDocumentFormat, own);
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
        // Reading passes true as the value for a missing flag, so a text that follows the document
        // needs neither key. OwnFormat is written rather than GetTextFormat, which gives the
        // document's format while that is in use.
        if (!text->UsesDocumentFormat()) {
            object.insert("useDocumentFormat", false);
            object.insert("format", TextFormatToJson(text->OwnFormat()));
        }
        texts.append(object);
    }
    if (!texts.isEmpty())
        json.insert("sketchTexts", texts);
    // An empty object leaves the key out.
    if (const QJsonObject format = TextFormatToJson(sketching.documentFormat); !format.isEmpty())
        json.insert("textFormat", format);
}

} // namespace cadhost
