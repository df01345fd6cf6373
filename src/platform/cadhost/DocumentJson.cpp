/*
 * Builds documents from their JSON files and writes them back. Reading goes from a path to bytes,
 * then either through the plain reader or through a JSON tree that DocumentFromJson turns into a
 * document step by step. A single ReadChecks travels through those steps and collects refusals,
 * and a document is handed out only if it passes at the end. Writing runs the other way: one JSON
 * object, compact text held to a size limit, then an atomic write. A drawing's notes are kept
 * apart from the rest, read through a callback and written by WriteNoteLists, so both sides must
 * agree on the order of sheets and views.
 */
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

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// The JSON object of a document file's bytes.
bool ParseDocumentBytes(const QByteArray& bytes, QJsonObject& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Two failures end here. Broken JSON is reported with the offset where parsing stopped; sound
    // JSON whose root is an array has no parse error and is reported as not being a document.
    if (!document.isObject()) {
        SetError(error, parseError.error != QJsonParseError::NoError ? DamagedAt(parseError.offset)
                                                                     : QStringLiteral("не документ SOLIDWORKS"));
        return false;
    }
    json = document.object();
    return true;
}

// --- reading

// `owner` names them in a reason ("документа").
void ReadProperties(const QJsonArray& array, const QString& owner, CustomPropertyManager& properties,
                    ReadChecks& checks)
{
    // Reasons count from one, so the entry at index 0 is reported as property 1. A refusal does
    // not end the loop; it stays in the checks for the caller to find.
    for (qsizetype at = 0; at < array.size(); ++at) {
        CheckedObject values(
            checks.Object(array.at(at), [&] { return QStringLiteral("свойство %1 ").arg(at + 1) + owner; }), checks,
            [&] { return QStringLiteral("свойства %1 ").arg(at + 1) + owner; });
        const QString name = values.Text("name"_L1, "имя");
        const int type = values.Integer("type"_L1, "тип", PropertyTypeText);
        const QString value = values.Text("value"_L1, "значение");
        AddReadProperty(properties, name, type, value, values.Flag("linked"_L1, "признак связи"));
    }
}

// A scale: two numbers above zero whose ratio lies within kMaxScaleRatio
// either way; none written is 1 : 1. False (refused) for any other.
bool ReadScale(const QJsonObject& object, const QString& owner, double& numerator, double& denominator,
               ReadChecks& checks)
{
    // Both results are reset before the key is looked for. ReadSheet passes the same two variables
    // for a sheet and then for its views, so a view without a scale on a 1 : 2 sheet gets 1 : 1
    // and not the sheet's scale.
    numerator = denominator = 1;
    if (!object.contains(u"scale"))
        return true;
    // Anything but an array turns into an empty one here and fails the count below, so "scale": 2
    // is refused and not taken as left out.
    const QJsonArray scale = object.value(u"scale").toArray();
    if (scale.size() != 2 || !scale.at(0).isDouble() || !scale.at(1).isDouble() || !(scale.at(0).toDouble() > 0)
        || !(scale.at(1).toDouble() > 0)) {
        checks.Refuse(QStringLiteral("масштаб %1 не из двух чисел больше нуля").arg(owner));
        return false;
    }
    numerator = scale.at(0).toDouble();
    denominator = scale.at(1).toDouble();
    // The limit is on the ratio, not on the numbers themselves: [100, 200] and [1, 2] both give
    // 0.5 and are judged alike.
    const double ratio = numerator / denominator;
    if (ratio >= 1 / kMaxScaleRatio && ratio <= kMaxScaleRatio)
        return true;
    checks.Refuse(QStringLiteral("масштаб %1 не от 1 : %2 до %2 : 1").arg(owner).arg(kMaxScaleRatio));
    return false;
}

// A sheet's width and height: numbers (left out: A4 across) of a page
// that can be printed.
bool ReadSheetSize(const QJsonObject& object, Sheet& sheet, const QString& owner, ReadChecks& checks)
{
    const double width =
        checks.Number(object.value(u"width"), 0.297, [&] { return QStringLiteral("ширина ") + owner; });
    const double height =
        checks.Number(object.value(u"height"), 0.21, [&] { return QStringLiteral("высота ") + owner; });
    // The reason for a bad width or height is already recorded, so the size tests below must not
    // judge what came back in its place.
    if (checks.Refused())
        return false;
    if (width <= 0 || height <= 0) {
        checks.Refuse(QStringLiteral("размер %1 нулевой или отрицательный").arg(owner));
        return false;
    }
    // Sizes are in metres and the reason gives millimetres, hence the factor of 1000: a width of
    // 0.297 is 297 mm. Zero and negative sizes were caught above with a reason of their own.
    if (width < kMinSheetSize || height < kMinSheetSize || width > kMaxSheetSize || height > kMaxSheetSize) {
        checks.Refuse(QStringLiteral("размер %1 не от %2 до %3 мм: такой лист не печатается")
                          .arg(owner)
                          .arg(kMinSheetSize * 1000)
                          .arg(kMaxSheetSize * 1000));
        return false;
    }
    sheet.SetSize(width, height);
    return true;
}

// A value of a note in a reason: "высота заметки \"N1\" листа \"Лист1\"".
QString NoteValue(const char* value, const Note& note, const QString& owner)
{
    return QStringLiteral("%1 заметки \"%2\" ").arg(QString::fromUtf8(value), note.Name()) + owner;
}

// --- sheets

bool ReadSheets(const QJsonObject& json, DrawingDoc& drawing, const QString& folder, ReadChecks& checks)
{
    const QJsonArray sheets = checks.Items(json.value(u"sheets"), [] { return QStringLiteral("листы чертежа"); });
    for (qsizetype at = 0; at < sheets.size() && !checks.Refused(); ++at) {
        const QJsonObject object =
            checks.Object(sheets.at(at), [at] { return QStringLiteral("лист %1 чертежа").arg(at + 1); });
        // Tells ReadSheet where the notes of each place lie in this sheet's object. A place is one
        // of the two constants or the index of a view in "views", so 2 means the notes of the
        // third view. The constants must therefore never equal a view's index.
        const auto notes = [&object, &checks](int place, const QString& owner, const AddNote& add) {
            if (place == kFormatNotes)
                ReadNotes(object.value(u"formatNotes"), owner, add, checks);
            else if (place == kSheetNotes)
                ReadNotes(object.value(u"notes"), owner, add, checks);
            else
                ReadNotes(object.value(u"views").toArray().at(place).toObject().value(u"notes"), owner, add, checks);
        };
        if (!ReadSheet(object, notes, drawing, folder, checks))
            return false;
    }
    // Comes after the sheets because "activeSheet" refers to one of them by name.
    ReadDrawingData(json, drawing, checks);
    return !checks.Refused();
}

// --- writing

QJsonArray PropertiesToJson(const CustomPropertyManager& properties)
{
    QJsonArray array;
    for (const CustomProperty* property : properties.Items()) {
        QJsonObject object{{"name", property->Name()}, {"type", property->Type()}, {"value", property->Value()}};
        // Written only when set, so an unlinked property carries no such key.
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
        // The view of type ViewSheet is left out here; its annotations go into the sheet's own
        // object further down. WriteNoteLists walks the same list and relies on its order.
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
            // Only a hidden view gets the key, as ReadSheet takes a missing one to mean shown.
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
        // This and the two keys below are left out when there is nothing to write, which keeps
        // plain sheets short.
        if (!sheet->OwnFormatName().isEmpty())
            object.insert("formatName", sheet->OwnFormatName());
        QJsonObject formatDrawing;
        FormatGeometryToJson(sheet->Format(), formatDrawing);
        if (!formatDrawing.isEmpty())
            object.insert("formatDrawing", formatDrawing);
        if (const QJsonArray tables = TablesToJson(*sheet, folder); !tables.isEmpty())
            object.insert("tables", tables);
        // The sheet's own view has no entry among the views, so its annotations are stored next to
        // the sheet's name and size.
        ViewAnnotationsToJson(*sheet->SheetView(), object);
        sheets.append(object);
    }
    return sheets;
}

} // namespace

void AddReadProperty(CustomPropertyManager& properties, const QString& name, int type, const QString& value,
                     bool linked)
{
    // The link is set only when Add took the property. After a failed Add, Find could return
    // nothing or a different property that already has the name.
    if (properties.Add(name, type, value) && linked)
        properties.Items().Find(name)->SetLinked(true);
}

// Does not know what it fills: `add` creates the note in a format, a sheet or a view and returns
// it, or null if there is none to fill.
void ReadNotes(const QJsonValue& list, const QString& owner, const AddNote& add, ReadChecks& checks)
{
    const QJsonArray array = checks.Items(list, [&] { return QStringLiteral("заметки ") + owner; });
    for (qsizetype at = 0; at < array.size(); ++at) {
        const QJsonObject object =
            checks.Object(array.at(at), [&] { return QStringLiteral("заметка %1 ").arg(at + 1) + owner; });
        CheckedObject values(object, checks, [&] { return QStringLiteral("заметки %1 ").arg(at + 1) + owner; });
        const QString name = values.Text("name"_L1, "имя");
        Note* note = add(name, values.Text("text"_L1, "текст"));
        // A note that could not be added is skipped without a refusal, and the rest of the list is
        // still read.
        if (!note)
            continue;
        const auto number = [&](QLatin1StringView key, double absent, const char* value) {
            return checks.Number(object.value(key), absent, [&] { return NoteValue(value, *note, owner); });
        };
        const double x = number("x"_L1, 0, "x");
        const double y = number("y"_L1, 0, "y");
        // A missing height falls back to the one the new note already has, while a missing
        // position or angle falls back to 0.
        const double height = number("height"_L1, note->Height(), "высота");
        const double angle = number("angle"_L1, 0, "угол");
        SetReadNote(*note, x, y, height, angle, object, owner, checks);
    }
}

void SetReadNote(Note& note, double x, double y, double height, double angle, const QJsonObject& annotation,
                 const QString& owner, ReadChecks& checks)
{
    // Puts a number through the range check, with a reason that names the note and its owner. The
    // text of the reason is built by a callback passed to the check.
    const auto bounded = [&](double number, double low, double high, const char* value) {
        return checks.InRange(number, low, high, [&] { return NoteValue(value, note, owner); });
    };
    x = bounded(x, -kMaxPosition, kMaxPosition, "x");
    y = bounded(y, -kMaxPosition, kMaxPosition, "y");
    note.SetPosition(x, y);
    // A height of 0 keeps the note's own, as one left out.
    note.SetHeight(bounded(height, 0, kMaxTextHeight, "высота"));
    note.SetAngle(angle);
    // Reads the rest of the note's data from the same object that held its numbers, after
    // position, height and angle have been set.
    ReadNoteAnnotation(annotation, note, checks);
}

bool ReadSheet(const QJsonObject& object, const PlaceNotes& notes, DrawingDoc& drawing, const QString& folder,
               ReadChecks& checks)
{
    // Taken before the sheet is added, so it is the number the new sheet will have: with two
    // sheets present, a bad name is reported for sheet 3.
    const int place = drawing.Sheets().Count() + 1;
    Sheet* sheet = drawing.AddSheet(checks.Text(object.value(u"name"), QString(),
                                                [place] { return QStringLiteral("имя листа %1 чертежа").arg(place); }));
    // The name is the sheet's key in the drawing, so a sheet that cannot be added under it refuses
    // the whole document and is not skipped as a note would be.
    if (!sheet) {
        checks.Refuse(QStringLiteral("лист без имени или с именем другого листа"));
        return false;
    }
    const QString owner = QStringLiteral("листа \"%1\"").arg(sheet->Name());
    double n = 1, d = 1;
    if (!ReadSheetSize(object, *sheet, owner, checks) || !ReadScale(object, owner, n, d, checks))
        return false;
    sheet->SetScale(n, d);
    CheckedObject values(object, checks, [&owner] { return owner; });
    // A sheet that says nothing of its projection is a first angle one.
    sheet->SetFirstAngle(values.Flag("firstAngle"_L1, "признак первого угла", true));
    sheet->SetTemplateName(values.Text("template"_L1, "шаблон"));
    sheet->SetSheetFormatName(values.Text("formatName"_L1, "имя формата"));
    // The notes are asked for in a fixed order: the format's, the sheet's, then each view's in
    // turn. A callback that takes them from a sequence can count on it.
    notes(kFormatNotes, QStringLiteral("формата ") + owner,
          [sheet](const QString& name, const QString& text) { return sheet->AddFormatNote(name, text); });
    sheet->Format() = FormatGeometryFromJson(values.Object("formatDrawing"_L1, "геометрия формата"),
                                             QStringLiteral("формата ") + owner, checks);
    notes(kSheetNotes, owner,
          [sheet](const QString& name, const QString& text) { return sheet->SheetView()->AddNote(name, text); });
    ReadViewAnnotations(object, *sheet->SheetView(), owner, checks);
    const QJsonArray views = checks.Items(object.value(u"views"), [&] { return QStringLiteral("виды ") + owner; });
    // Counts from zero, unlike the sheet number of the same name above, because the index is also
    // what the callback uses to find the view's notes.
    for (int place = 0; place < views.size() && !checks.Refused(); ++place) {
        const QJsonObject viewObject =
            checks.Object(views.at(place), [&] { return QStringLiteral("вид %1 ").arg(place + 1) + owner; });
        // Until the view exists, reasons can name it only by its number on the sheet; once it has
        // been added, viewValues names it by its name.
        CheckedObject placed(viewObject, checks, [&] { return QStringLiteral("вида %1 ").arg(place + 1) + owner; });
        const QString name = placed.Text("name"_L1, "имя");
        // A view without a type is taken as ViewNamed.
        const int type = placed.Integer("type"_L1, "тип", ViewNamed);
        View* view = sheet->AddView(name, type, placed.Text("typeName"_L1, "имя типа"));
        if (!view) {
            checks.Refuse(QStringLiteral("вид чертежа без имени или с типом листа"));
            return false;
        }
        const QString viewOwner = QStringLiteral("вида \"%1\" ").arg(view->Name()) + owner;
        CheckedObject viewValues(viewObject, checks, [&viewOwner] { return viewOwner; });
        const auto position = [&](QLatin1StringView key) {
            return checks.Number(viewObject.value(key), 0, -kMaxPosition, kMaxPosition,
                                 [&] { return QString(key) + u' ' + viewOwner; });
        };
        // Read ahead of the call because C++ leaves the order in which arguments are evaluated
        // open; this way x is checked before y.
        const double x = position("x"_L1);
        view->SetPosition(x, position("y"_L1));
        if (!ReadScale(viewObject, viewOwner, n, d, checks))
            return false;
        view->SetScale(n, d);
        const QString model = viewValues.Text("model"_L1, "модель");
        // The reference is kept in two forms: the file found from the document's folder, and below
        // it the relative name as written. SheetsToJson gives both to FileNameInFolder when the
        // view is saved.
        view->SetReferencedModel(FileInFolder(model, folder), viewValues.Text("configuration"_L1, "конфигурация"));
        view->SetReferencedModelRelative(RelativeFileName(model));
        view->SetBaseViewName(viewValues.Text("baseView"_L1, "исходный вид"));
        view->SetDisplayMode(viewValues.Integer("displayMode"_L1, "режим отображения"));
        view->SetVisible(viewValues.Flag("shown"_L1, "видимость", true));
        ReadViewAnnotations(viewObject, *view, viewOwner, checks);
        // Matches the view by its place in the array, so the callback must see the same list of
        // views as this loop.
        notes(place, viewOwner, [view](const QString& name, const QString& text) { return view->AddNote(name, text); });
    }
    ReadTables(object.value(u"tables"), *sheet, folder, owner, checks);
    return !checks.Refused();
}

void ReadDrawingData(const QJsonObject& json, DrawingDoc& drawing, ReadChecks& checks)
{
    CheckedObject values(json, checks, [] { return QStringLiteral("чертежа"); });
    // Without the key no sheet is activated, and the drawing keeps the current sheet it has. A
    // plain read of the missing value would try to activate a sheet with an empty name.
    if (values.Has("activeSheet"_L1))
        drawing.ActivateSheet(values.Text("activeSheet"_L1, "активный лист"));
    for (const QString& layer : checks.Texts(
             json.value(u"layers"), [] { return QStringLiteral("слои чертежа"); },
             ElementNamed("слой", QStringLiteral("чертежа"))))
        drawing.Layers().AddLayer(layer);
    // -1 means that no colour is set; DocumentToJson leaves the key out for that value, so it
    // survives a save and a reading.
    drawing.SetLineColor(values.Integer("lineColor"_L1, "цвет линий", -1));
    ReadBlocks(json.value(u"blocks"), drawing, checks);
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
    // The checks live for this one document, so counts and refusals do not carry over to the next.
    // A caller that wants to share or inspect them uses the overload below.
    ReadChecks checks;
    return DocumentFromJson(json, type, title, folder, checks, error);
}

std::shared_ptr<ModelDoc> DocumentFromJson(const QJsonObject& json, int type, const QString& title,
                                           const QString& folder, ReadChecks& checks, QString* error)
{
    // Stays in force until the function returns, and so covers each call made on the model while
    // it is being built.
    const SuspendFailures suspended;
    // Asked first, so that a JSON object of some other kind is turned away before a document is
    // created for it.
    if (json.value(u"format").toString() != kDocumentFormat) {
        SetError(error, QStringLiteral("не документ SOLIDWORKS"));
        return nullptr;
    }
    if (!MaterialsValid(json, error))
        return nullptr;
    const QString ofDocument = QStringLiteral("документа");
    CheckedObject values(json, checks, [&ofDocument] { return ofDocument; });
    // The type in the file wins; the argument only fills in for a missing one.
    type = values.Integer("type"_L1, "тип", type);
    // Checked here and not only at the end, because a refused type must be reported as such and
    // not go on to NewModelDoc, where the reason would be an unknown type.
    if (!checks.Passed(error))
        return nullptr;
    const ModelDocPtr doc = NewModelDoc(type, title);
    if (!doc) {
        SetError(error, QStringLiteral("неизвестный тип документа"));
        return nullptr;
    }
    ReadProperties(checks.Items(json.value(u"properties"), [&] { return QStringLiteral("свойства ") + ofDocument; }),
                   ofDocument, doc->CustomProperties(), checks);
    ConfigurationManager& configurations = doc->Configurations();
    const QJsonArray configurationList =
        checks.Items(json.value(u"configurations"), [] { return QStringLiteral("конфигурации документа"); });
    for (qsizetype at = 0; at < configurationList.size(); ++at) {
        const QJsonObject object = checks.Object(
            configurationList.at(at), [at] { return QStringLiteral("конфигурация %1 документа").arg(at + 1); });
        const QString name = checks.Text(object.value(u"name"), QString(),
                                         [at] { return QStringLiteral("имя конфигурации %1 документа").arg(at + 1); });
        const QString owner = QStringLiteral("конфигурации \"%1\"").arg(name);
        const QJsonArray properties =
            checks.Items(object.value(u"properties"), [&] { return QStringLiteral("свойства ") + owner; });
        // Properties and data are taken from the JSON before the configuration is added, so that
        // bad values are refused even when Add returns null and the entry is skipped.
        const ConfigurationData data = ReadConfigurationData(object, owner, checks);
        if (Configuration* configuration = configurations.Add(name)) {
            ReadProperties(properties, owner, configuration->CustomProperties(), checks);
            SetConfigurationData(data, *configuration);
        }
    }
    // Has to follow the loop, since the configuration to show is looked up by name among those
    // just added.
    if (values.Has("activeConfiguration"_L1))
        configurations.ShowConfiguration(values.Text("activeConfiguration"_L1, "активная конфигурация"));
    ReadModelData(json, *doc, checks);
    // The kind is asked of the object that was created, so components are read for assemblies and,
    // below, sheets for drawings, whatever keys the file holds.
    if (auto* assembly = dynamic_cast<AssemblyDoc*>(doc.get()))
        ReadComponents(json.value(u"components"), *assembly, folder, checks);
    ReadFeatures(json.value(u"features"), *doc, folder, checks);
    if (auto* drawing = dynamic_cast<DrawingDoc*>(doc.get()))
        ReadSheets(json, *drawing, folder, checks);
    // The steps above may go on after a refusal, so this is where it takes effect: the partly
    // filled document is dropped and the caller gets null with the reason.
    if (!checks.Passed(error))
        return nullptr;
    // Must stay last: the steps above change the document, and it is to count as saved in the
    // state they leave it in.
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
    // The bytes are kept only with a document that was actually read from them; on failure there
    // is nothing to attach them to.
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
    // A type left out of the file is taken from the extension. A .SLDPRT file holding "type": 2 is
    // refused, as 1 is expected, while a file with an unknown extension may hold whichever type it
    // states.
    const int type = json.value(u"type").toInt(extensionType);
    if (extensionType != DocNone && type != extensionType) {
        SetError(error, QStringLiteral("тип документа не совпадает с расширением файла"));
        return nullptr;
    }
    return DocumentAtPath(json, type, path, error);
}

std::shared_ptr<ModelDoc> DocumentAtPath(const QJsonObject& json, int type, const QString& path, QString* error)
{
    // Made absolute first, since the folder taken from it is what references to other files are
    // resolved against.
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
    // A document without configurations gets neither the list nor the name of an active one.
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
        // The note lists inside are still empty at this point. They are filled at the end of this
        // block if the caller asked for them, and otherwise stay empty for the caller to deal
        // with.
        json.insert("sheets", SheetsToJson(*drawing, folder));
        if (const Sheet* current = drawing->GetCurrentSheet())
            json.insert("activeSheet", current->Name());
        if (const QStringList layers = drawing->Layers().GetLayerList(); !layers.isEmpty())
            json.insert("layers", QJsonArray::fromStringList(layers));
        // Written only when a colour is set, matching the -1 that ReadDrawingData assumes for a
        // missing key.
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
    // Other kinds of documents have no sheets, so the JSON is left as it is.
    const auto* drawing = dynamic_cast<const DrawingDoc*>(&doc);
    if (!drawing)
        return;
    const SuspendFailures suspended;
    // Taken out, the lists are changed in place: each sheet and view object
    // is copied once, what it holds is shared.
    QJsonArray sheets = json.take(u"sheets").toArray();
    // Sheets and their JSON are paired by position, not by name. The object must come from
    // DocumentToJson for this same drawing, with no sheet or view added, removed or moved in
    // between.
    qsizetype at = 0;
    for (const Sheet* sheet : drawing->Sheets()) {
        QJsonObject object = sheets.at(at).toObject();
        object.insert("formatNotes", NotesToJson(sheet->FormatNotes()));
        object.insert("notes", NotesToJson(sheet->SheetView()->Notes()));
        QJsonArray views = object.take(u"views").toArray();
        qsizetype place = 0;
        // Goes through the same filtered list that SheetsToJson wrote, so the first entry of
        // "views" meets the first view that is not the sheet's own. Walking sheet.Views() here
        // would shift the notes to the wrong views.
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

// Sets which views count as entries of "views" and in what order; the writing of sheets and the
// filling in of notes both depend on it.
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
    // A text of exactly the limit still passes. Testing before the write keeps a document from
    // being saved to a file that could not be opened again.
    if (text.size() <= kMaxFileSize)
        return true;
    // Leaves the caller with no text that could be written by mistake after a false result.
    text.clear();
    SetError(error, QStringLiteral("файл документа был бы больше %1, а больший файл не открывается")
                        .arg(FileBytes::SizeText(kMaxFileSize)));
    return false;
}

bool WriteDocumentFile(const ModelDoc& doc, const QString& path, QString* error)
{
    QByteArray text;
    // References are written for the folder of the target path, not for the one the document came
    // from, which matters when saving elsewhere. If the text is too large the write is never
    // started, so a file already at the path stays untouched.
    return DocumentText(DocumentToJson(doc, QFileInfo(path).absolutePath()), text, error)
           && FileBytes::WriteAtomically(path, text, error);
}

} // namespace cadhost
