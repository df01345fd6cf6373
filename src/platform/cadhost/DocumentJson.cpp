#include "platform/cadhost/DocumentJson.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <array>

#include "platform/cadhost/AnnotationJson.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/CompactJson.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FeatureJson.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/PlainDocumentReader.h"

namespace cadhost {
namespace {

// The JSON object of a document file's bytes.
bool ParseDocumentBytes(const QByteArray& bytes, QJsonObject& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject()) {
        SetError(error, parseError.error != QJsonParseError::NoError ? DamagedAt(parseError.offset)
                                                                     : QStringLiteral("не документ SOLIDWORKS"));
        return false;
    }
    json = document.object();
    return true;
}

// --- reading

void ReadProperties(const QJsonArray& array, CustomPropertyManager& properties)
{
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        AddReadProperty(properties, object.value(u"name").toString(), object.value(u"type").toInt(PropertyTypeText),
                        object.value(u"value").toString(), object.value(u"linked").toBool());
    }
}

void ReadScale(const QJsonValue& value, double& numerator, double& denominator)
{
    const QJsonArray scale = value.toArray();
    numerator = scale.size() == 2 ? scale.at(0).toDouble(1) : 1;
    denominator = scale.size() == 2 ? scale.at(1).toDouble(1) : 1;
}

// A scale written is two numbers above zero; none written is 1 : 1.
bool ScaleValid(const QJsonObject& object)
{
    if (!object.contains(u"scale"))
        return true;
    const QJsonArray scale = object.value(u"scale").toArray();
    return scale.size() == 2 && scale.at(0).isDouble() && scale.at(1).isDouble() && scale.at(0).toDouble() > 0
           && scale.at(1).toDouble() > 0;
}

// The scales of the sheet and of its views.
bool SheetScalesValid(const QJsonObject& object, const QString& sheet, QString* error)
{
    if (!ScaleValid(object)) {
        SetError(error, QStringLiteral("масштаб листа \"%1\" не из двух чисел больше нуля").arg(sheet));
        return false;
    }
    for (const QJsonValue& value : object.value(u"views").toArray())
        if (!ScaleValid(value.toObject())) {
            SetError(error, QStringLiteral("масштаб вида \"%1\" листа \"%2\" не из двух чисел больше нуля")
                                .arg(value.toObject().value(u"name").toString(), sheet));
            return false;
        }
    return true;
}

// --- sheets

bool ReadSheets(const QJsonObject& json, DrawingDoc& drawing, const QString& folder, QString* error)
{
    for (const QJsonValue& sheetValue : json.value(u"sheets").toArray()) {
        const QJsonObject object = sheetValue.toObject();
        const auto notes = [&object](int place, const AddNote& add) {
            if (place == kFormatNotes)
                ReadNotes(object.value(u"formatNotes").toArray(), add);
            else if (place == kSheetNotes)
                ReadNotes(object.value(u"notes").toArray(), add);
            else
                ReadNotes(object.value(u"views").toArray().at(place).toObject().value(u"notes").toArray(), add);
        };
        if (!ReadSheet(object, notes, drawing, folder, error))
            return false;
    }
    ReadDrawingData(json, drawing);
    return true;
}

// --- writing

QJsonArray PropertiesToJson(const CustomPropertyManager& properties)
{
    QJsonArray array;
    for (const CustomProperty* property : properties.Items()) {
        QJsonObject object{{"name", property->Name()}, {"type", property->Type()}, {"value", property->Value()}};
        if (property->Linked())
            object.insert("linked", true);
        array.append(object);
    }
    return array;
}

// The sheets with empty lists of notes, which WriteNoteLists fills.
QJsonArray SheetsToJson(const DrawingDoc& drawing, const QString& folder)
{
    QJsonArray sheets;
    for (const Sheet* sheet : drawing.Sheets()) {
        double width = 0, height = 0;
        sheet->GetSize(width, height);
        QJsonArray views;
        for (const View* view : WrittenViews(*sheet)) {
            QJsonObject object{
                {"name", view->Name()},
                {"type", view->GetType()},
                {"typeName", view->GetTypeName()},
                {"x", view->X()},
                {"y", view->Y()},
                {"scale", QJsonArray{view->ScaleNumerator(), view->ScaleDenominator()}},
                {"model", FileNameInFolder(view->GetReferencedModelName(), view->ReferencedModelRelative(), folder)},
                {"configuration", view->GetReferencedConfiguration()},
                {"baseView", view->BaseViewName()},
                {"displayMode", view->GetDisplayMode()},
                {"notes", QJsonArray()}};
            if (!view->Shown())
                object.insert("shown", false);
            ViewAnnotationsToJson(*view, object);
            views.append(object);
        }
        QJsonObject object{{"name", sheet->Name()},
                           {"width", width},
                           {"height", height},
                           {"scale", QJsonArray{sheet->ScaleNumerator(), sheet->ScaleDenominator()}},
                           {"firstAngle", sheet->FirstAngle()},
                           {"template", sheet->GetTemplateName()},
                           {"formatNotes", QJsonArray()},
                           {"notes", QJsonArray()},
                           {"views", views}};
        if (!sheet->OwnFormatName().isEmpty())
            object.insert("formatName", sheet->OwnFormatName());
        QJsonObject formatDrawing;
        FormatGeometryToJson(sheet->Format(), formatDrawing);
        if (!formatDrawing.isEmpty())
            object.insert("formatDrawing", formatDrawing);
        if (const QJsonArray tables = TablesToJson(*sheet, folder); !tables.isEmpty())
            object.insert("tables", tables);
        ViewAnnotationsToJson(*sheet->SheetView(), object);
        sheets.append(object);
    }
    return sheets;
}

} // namespace

void AddReadProperty(CustomPropertyManager& properties, const QString& name, int type, const QString& value,
                     bool linked)
{
    if (properties.Add(name, type, value) && linked)
        properties.Items().Find(name)->SetLinked(true);
}

void ReadNotes(const QJsonArray& array, const AddNote& add)
{
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        if (Note* note = add(object.value(u"name").toString(), object.value(u"text").toString()))
            SetReadNote(*note, object.value(u"x").toDouble(), object.value(u"y").toDouble(),
                        object.value(u"height").toDouble(note->Height()), object.value(u"angle").toDouble(), object);
    }
}

void SetReadNote(Note& note, double x, double y, double height, double angle, const QJsonObject& annotation)
{
    note.SetPosition(x, y);
    note.SetHeight(height);
    note.SetAngle(angle);
    ReadNoteAnnotation(annotation, note);
}

bool ReadSheet(const QJsonObject& object, const PlaceNotes& notes, DrawingDoc& drawing, const QString& folder,
               QString* error)
{
    Sheet* sheet = drawing.AddSheet(object.value(u"name").toString());
    if (!sheet) {
        SetError(error, QStringLiteral("лист без имени или с именем другого листа"));
        return false;
    }
    if (!sheet->SetSize(object.value(u"width").toDouble(0.297), object.value(u"height").toDouble(0.21))) {
        SetError(error, QStringLiteral("размер листа \"%1\" нулевой или отрицательный").arg(sheet->Name()));
        return false;
    }
    if (!SheetScalesValid(object, sheet->Name(), error))
        return false;
    double n = 1, d = 1;
    ReadScale(object.value(u"scale"), n, d);
    sheet->SetScale(n, d);
    sheet->SetFirstAngle(object.value(u"firstAngle").toBool(true));
    sheet->SetTemplateName(object.value(u"template").toString());
    sheet->SetSheetFormatName(object.value(u"formatName").toString());
    notes(kFormatNotes, [sheet](const QString& name, const QString& text) { return sheet->AddFormatNote(name, text); });
    sheet->Format() = FormatGeometryFromJson(object.value(u"formatDrawing").toObject());
    notes(kSheetNotes,
          [sheet](const QString& name, const QString& text) { return sheet->SheetView()->AddNote(name, text); });
    ReadViewAnnotations(object, *sheet->SheetView());
    const QJsonArray views = object.value(u"views").toArray();
    for (int place = 0; place < views.size(); ++place) {
        const QJsonObject viewObject = views.at(place).toObject();
        View* view = sheet->AddView(viewObject.value(u"name").toString(), viewObject.value(u"type").toInt(ViewNamed),
                                    viewObject.value(u"typeName").toString());
        if (!view) {
            SetError(error, QStringLiteral("вид чертежа без имени или с типом листа"));
            return false;
        }
        view->SetPosition(viewObject.value(u"x").toDouble(), viewObject.value(u"y").toDouble());
        ReadScale(viewObject.value(u"scale"), n, d);
        view->SetScale(n, d);
        const QString model = viewObject.value(u"model").toString();
        view->SetReferencedModel(FileInFolder(model, folder), viewObject.value(u"configuration").toString());
        view->SetReferencedModelRelative(RelativeFileName(model));
        view->SetBaseViewName(viewObject.value(u"baseView").toString());
        view->SetDisplayMode(viewObject.value(u"displayMode").toInt());
        view->SetVisible(viewObject.value(u"shown").toBool(true));
        ReadViewAnnotations(viewObject, *view);
        notes(place, [view](const QString& name, const QString& text) { return view->AddNote(name, text); });
    }
    ReadTables(object.value(u"tables").toArray(), *sheet, folder);
    return true;
}

void ReadDrawingData(const QJsonObject& json, DrawingDoc& drawing)
{
    if (json.contains(u"activeSheet"))
        drawing.ActivateSheet(json.value(u"activeSheet").toString());
    for (const QJsonValue& value : json.value(u"layers").toArray())
        drawing.Layers().AddLayer(value.toString());
    drawing.SetLineColor(json.value(u"lineColor").toInt(-1));
    ReadBlocks(json.value(u"blocks").toArray(), drawing);
}

QJsonArray NotesToJson(const Collection<Note>& notes)
{
    QJsonArray array;
    for (const Note* note : notes)
        array.append(NoteToJson(*note));
    return array;
}

QJsonObject NoteToJson(const Note& note)
{
    QJsonObject object{{"name", note.Name()}, {"text", note.GetTextRaw()}, {"x", note.X()},
                       {"y", note.Y()},       {"height", note.Height()},   {"angle", note.Angle()}};
    NoteAnnotationToJson(note, object);
    return object;
}

std::shared_ptr<ModelDoc> DocumentFromJson(const QJsonObject& json, int type, const QString& title,
                                           const QString& folder, QString* error)
{
    const SuspendFailures suspended;
    if (json.value(u"format").toString() != kDocumentFormat) {
        SetError(error, QStringLiteral("не документ SOLIDWORKS"));
        return nullptr;
    }
    if (!MaterialsValid(json, error))
        return nullptr;
    if (json.contains(u"type"))
        type = json.value(u"type").toInt();
    const ModelDocPtr doc = NewModelDoc(type, title);
    if (!doc) {
        SetError(error, QStringLiteral("неизвестный тип документа"));
        return nullptr;
    }
    ReadProperties(json.value(u"properties").toArray(), doc->CustomProperties());
    ConfigurationManager& configurations = doc->Configurations();
    for (const QJsonValue& value : json.value(u"configurations").toArray()) {
        const QJsonObject object = value.toObject();
        if (Configuration* configuration = configurations.Add(object.value(u"name").toString())) {
            ReadProperties(object.value(u"properties").toArray(), configuration->CustomProperties());
            ReadConfigurationData(object, *configuration);
        }
    }
    if (json.contains(u"activeConfiguration"))
        configurations.ShowConfiguration(json.value(u"activeConfiguration").toString());
    ReadModelData(json, *doc);
    if (auto* assembly = dynamic_cast<AssemblyDoc*>(doc.get()))
        ReadComponents(json.value(u"components").toArray(), *assembly, folder);
    ReadFeatures(json.value(u"features").toArray(), *doc, folder);
    if (auto* drawing = dynamic_cast<DrawingDoc*>(doc.get()); drawing && !ReadSheets(json, *drawing, folder, error))
        return nullptr;
    doc->MarkSavedAsRead(json, title, folder);
    return doc;
}

std::shared_ptr<ModelDoc> ReadDocumentFile(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return nullptr;
    return ReadDocumentBytes(path, bytes, error);
}

std::shared_ptr<ModelDoc> ReadDocumentBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    auto doc = DocumentFromBytes(path, bytes, error);
    if (doc)
        doc->KeepReadBytes(bytes);
    return doc;
}

std::shared_ptr<ModelDoc> DocumentFromBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    const int extensionType = DocTypeOfFile(path);
    // Most files are read without a JSON tree of them.
    if (auto doc = PlainDocumentAtPath(bytes, extensionType, path))
        return doc;
    QJsonObject json;
    if (!ParseDocumentBytes(bytes, json, error))
        return nullptr;
    const int type = json.value(u"type").toInt(extensionType);
    if (extensionType != DocNone && type != extensionType) {
        SetError(error, QStringLiteral("тип документа не совпадает с расширением файла"));
        return nullptr;
    }
    return DocumentAtPath(json, type, path, error);
}

std::shared_ptr<ModelDoc> DocumentAtPath(const QJsonObject& json, int type, const QString& path, QString* error)
{
    const QString fullPath = AbsolutePath(path);
    auto doc = DocumentFromJson(json, type, NameOfFile(fullPath), FolderOfFile(fullPath), error);
    if (doc)
        doc->SetPathName(fullPath);
    return doc;
}

QJsonObject DocumentToJson(const ModelDoc& doc)
{
    return DocumentToJson(doc, doc.FileFolder());
}

QJsonObject DocumentToJson(const ModelDoc& doc, const QString& folder, NoteLists notes)
{
    const SuspendFailures suspended;
    QJsonObject json{
        {"format", kDocumentFormat}, {"type", doc.GetType()}, {"properties", PropertiesToJson(doc.CustomProperties())}};
    const ConfigurationManager& configurations = doc.Configurations();
    if (!configurations.Items().IsEmpty()) {
        QJsonArray array;
        for (const Configuration* configuration : configurations.Items()) {
            QJsonObject object{{"name", configuration->Name()},
                               {"properties", PropertiesToJson(configuration->CustomProperties())}};
            ConfigurationDataToJson(*configuration, object);
            array.append(object);
        }
        json.insert("configurations", array);
        if (const Configuration* active = configurations.GetActiveConfiguration())
            json.insert("activeConfiguration", active->Name());
    }
    if (const QJsonArray features = FeaturesToJson(doc, folder); !features.isEmpty())
        json.insert("features", features);
    ModelDataToJson(doc, json);
    if (const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc))
        json.insert("components", ComponentsToJson(*assembly, folder));
    if (const auto* drawing = dynamic_cast<const DrawingDoc*>(&doc)) {
        json.insert("sheets", SheetsToJson(*drawing, folder));
        if (const Sheet* current = drawing->GetCurrentSheet())
            json.insert("activeSheet", current->Name());
        if (const QStringList layers = drawing->Layers().GetLayerList(); !layers.isEmpty())
            json.insert("layers", QJsonArray::fromStringList(layers));
        if (drawing->LineColor() != -1)
            json.insert("lineColor", drawing->LineColor());
        if (const QJsonArray blocks = BlocksToJson(*drawing); !blocks.isEmpty())
            json.insert("blocks", blocks);
        if (notes == NoteLists::Written)
            WriteNoteLists(doc, json);
    }
    return json;
}

void WriteNoteLists(const ModelDoc& doc, QJsonObject& json)
{
    const auto* drawing = dynamic_cast<const DrawingDoc*>(&doc);
    if (!drawing)
        return;
    const SuspendFailures suspended;
    // Taken out, the lists are changed in place: each sheet and view object
    // is copied once, what it holds is shared.
    QJsonArray sheets = json.take(u"sheets").toArray();
    qsizetype at = 0;
    for (const Sheet* sheet : drawing->Sheets()) {
        QJsonObject object = sheets.at(at).toObject();
        object.insert("formatNotes", NotesToJson(sheet->FormatNotes()));
        object.insert("notes", NotesToJson(sheet->SheetView()->Notes()));
        QJsonArray views = object.take(u"views").toArray();
        qsizetype place = 0;
        for (const View* view : WrittenViews(*sheet)) {
            QJsonObject viewObject = views.at(place).toObject();
            viewObject.insert("notes", NotesToJson(view->Notes()));
            views.replace(place++, viewObject);
        }
        object.insert("views", views);
        sheets.replace(at++, object);
    }
    json.insert("sheets", sheets);
}

QList<const View*> WrittenViews(const Sheet& sheet)
{
    QList<const View*> views;
    for (const View* view : sheet.Views())
        if (view->GetType() != ViewSheet)
            views.append(view);
    return views;
}

bool DocumentText(const QJsonObject& json, QByteArray& text, QString* error)
{
    // Indented, a drawing's file was 2.3 times as large.
    text = CompactJson(json);
    if (text.size() <= kMaxFileSize)
        return true;
    text.clear();
    SetError(error, QStringLiteral("файл документа был бы больше %1, а больший файл не открывается")
                        .arg(FileBytes::SizeText(kMaxFileSize)));
    return false;
}

bool WriteDocumentFile(const ModelDoc& doc, const QString& path, QString* error)
{
    QByteArray text;
    return DocumentText(DocumentToJson(doc, QFileInfo(path).absolutePath()), text, error)
           && FileBytes::WriteAtomically(path, text, error);
}

} // namespace cadhost
