/*
 * Turns notes, BOM features, a sheet's BOM tables and a drawing's blocks into JSON and back.
 * Readers and writers come in pairs: where a writer leaves out a value at its default, the reader
 * supplies that same default, so the two must change together. Readers pass what they take through
 * one shared ReadChecks, with callables that name the place for a reason. A BOM table is built
 * whole and then handed to its feature, while notes, features and blocks are filled in place.
 * Model files are kept both as resolved against the folder and as given, and writing uses both
 * forms.
 */
#include "platform/cadhost/AnnotationJson.h"

#include <QJsonDocument>
#include <QVariant>
#include <algorithm>

#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/ModelJson.h"
#include "platform/cadhost/ReadChecks.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// `owner` is a callable naming the annotation in a reason.
template <class Owner>
void ReadVisibility(const QJsonObject& object, Annotation& annotation, ReadChecks& checks, const Owner& owner)
{
    // An object without "visibility" reads as shown, which is what VisibilityToJson relies on when
    // it leaves the key out. The name is passed as a callable, so no text is put together here.
    annotation.SetVisible(checks.Integer(object.value("visibility"), kAnnotationShown,
                                         [&] { return QStringLiteral("видимость ") + owner(); }));
}

// Counterpart of ReadVisibility, shared by notes and BOM tables. The key appears only for a value
// other than kAnnotationShown.
void VisibilityToJson(const Annotation& annotation, QJsonObject& object)
{
    if (annotation.Visibility() != kAnnotationShown)
        object.insert("visibility", annotation.Visibility());
}

// A BOM table's row: a text for each of its columns (counted as cells, more
// are not kept), and the components it lists with their model files (each
// counted as an object). `name` names the row in a reason ("строки 2
// таблицы ...").
TableRow ReadRow(const QJsonObject& object, qsizetype columns, const QString& name, const QString& folder,
                 ReadChecks& checks)
{
    TableRow row;
    row.texts = checks.TextsOf(checks.List(object.value("texts"), ListNamed("тексты", name)), columns,
                               ElementNamed("текст", name));
    // The callable refers to `name` rather than copying it, so `name` has to outlive `values`. The
    // other CheckedObject readers here depend on their owner texts in the same way.
    CheckedObject values(object, checks, [&name] { return name; });
    row.height = values.Positive("height"_L1, "высота", TableRow::kDefaultHeight);
    row.heightLocked = values.Flag("heightLocked"_L1, "фиксация высоты");
    row.components =
        checks.Texts(object.value("components"), ListNamed("компоненты", name), ElementNamed("компонент", name));
    for (const QString& path :
         checks.Texts(object.value("paths"), ListNamed("пути", name), ElementNamed("путь", name))) {
        // Both lists grow together, so index i means the same file in each. RowToJson pairs them
        // by index when it writes the path back.
        row.paths.append(FileInFolder(path, folder));
        row.relativePaths.append(RelativeFileName(path));
    }
    return row;
}

// Texts put straight into an array's storage, as Qt reads a string list
// into a document: QJsonArray::fromStringList makes a value of each text and
// converts it again on the way in, seven allocations a text.
QJsonArray StringsToJson(const QStringList& texts)
{
    return QJsonDocument::fromVariant(QVariant(texts)).array();
}

// One per BOM row: the keys go in as Latin-1 and in the object's own (sorted)
// order, which spares a text made per key and a shift per insert.
QJsonObject RowToJson(const TableRow& row, const QString& folder)
{
    QJsonObject object;
    if (!row.components.isEmpty())
        object.insert("components"_L1, StringsToJson(row.components));
    object.insert("height"_L1, row.height);
    if (row.heightLocked)
        object.insert("heightLocked"_L1, true);
    // Asks about the components a second time because "paths" sorts after the height keys: joining
    // this with the first test would break the insertion order.
    if (!row.components.isEmpty()) {
        // The components of a row mostly share one file: its name is made
        // once.
        QStringList paths;
        paths.reserve(row.paths.size());
        for (qsizetype i = 0; i < row.paths.size(); ++i) {
            // The written name depends on the resolved path, the relative path and the folder, and
            // the folder is fixed for the row, so both paths must match before the last name is
            // reused. For files A, A, B the name is made at 0 and 2 and copied at 1. The i > 0
            // test also keeps paths.last() off an empty list.
            const bool same = i > 0 && row.paths.at(i) == row.paths.at(i - 1)
                              && row.relativePaths.value(i) == row.relativePaths.value(i - 1);
            paths.append(same ? paths.last() : FileNameInFolder(row.paths.at(i), row.relativePaths.value(i), folder));
        }
        object.insert("paths"_L1, StringsToJson(paths));
    }
    object.insert("texts"_L1, StringsToJson(row.texts));
    return object;
}

// `owner` names the sort in a reason.
BomSortData ReadSort(const QJsonObject& object, const QString& owner, ReadChecks& checks)
{
    BomSortData data;
    CheckedObject values(object, checks, [&owner] { return owner; });
    const QJsonArray keys = checks.List(values.Value("keys"_L1), values.Named("ключи"));
    // Entries past kKeys are ignored. With fewer entries, the remaining keys stay as BomSortData
    // set them up.
    for (int key = 0; key < BomSortData::kKeys && key < keys.size(); ++key) {
        CheckedObject sortKey(checks.ObjectAt(keys, key, ElementNamed("ключ", owner)), checks,
                              [&] { return ElementNamed("ключа", owner)(key); });
        // A key without a column gets -1, and one without a direction sorts ascending.
        data.SetColumnIndex(key, sortKey.Integer("column"_L1, "столбец", -1));
        data.SetAscending(key, sortKey.Flag("ascending"_L1, "признак возрастания", true));
    }
    data.SetMethod(values.Integer("method"_L1, "способ", 1));
    // The groups are carried as a plain variant and not interpreted here; SortToJson turns the
    // same variant back into JSON.
    data.SetItemGroups(checks.Kept(values.Value("itemGroups"_L1)).toVariant());
    data.SetKeepItemNumbers(values.Flag("keepItemNumbers"_L1, "сохранение номеров позиций"));
    data.SetSaveSettings(values.Flag("saveSettings"_L1, "сохранение настроек"));
    return data;
}

// Leaves nothing out, unlike most writers here: all kKeys keys are written, so a sort read from a
// shorter list comes out with the full number of entries.
QJsonObject SortToJson(const BomSortData& data)
{
    QJsonArray keys;
    for (int key = 0; key < BomSortData::kKeys; ++key)
        keys.append(QJsonObject{{"column", data.GetColumnIndex(key)}, {"ascending", data.GetAscending(key)}});
    return {{"keys", keys},
            {"method", data.Method()},
            {"itemGroups", QJsonValue::fromVariant(data.ItemGroups())},
            {"keepItemNumbers", data.KeepItemNumbers()},
            {"saveSettings", data.SaveSettings()}};
}

} // namespace

// Fills a note that already exists. Its name must be set beforehand, since the reasons quote it.
void ReadNoteAnnotation(const QJsonObject& object, Note& note, ReadChecks& checks)
{
    Annotation& annotation = note.NoteAnnotation();
    const QString owner = QStringLiteral("заметки \"%1\"").arg(note.Name());
    CheckedObject values(object, checks, [&owner] { return owner; });
    ReadVisibility(object, annotation, checks, [&owner] { return owner; });
    const QJsonArray list = checks.Items(values.Value("attached"_L1), ListNamed("привязки", owner));
    for (qsizetype at = 0; at < list.size(); ++at) {
        CheckedObject attached(checks.ObjectAt(list, at, ElementNamed("привязка", owner)), checks,
                               [&] { return ElementNamed("привязки", owner)(at); });
        // An attachment without a type counts as an edge. The component is read before the kind is
        // tested, so its text is checked even for an entry that is then dropped for being neither
        // an edge nor a face.
        const int kind = attached.Integer("type"_L1, "тип", SelEdges);
        const QString component = attached.Text("component"_L1, "компонент");
        if (kind == SelEdges || kind == SelFaces)
            annotation.Attach({kind, component});
    }
    note.SetLeader(values.Flag("leader"_L1, "признак выноски"));
    note.SetAttached(values.Flag("isAttached"_L1, "признак привязки"));
    note.SetRefusesText(values.Flag("refusesText"_L1, "запрет текста"));
    // The presence of the key is what makes the note a balloon: an empty "balloon" object still
    // does, with the item number above and custom text below, while without the key MakeBomBalloon
    // is not called.
    if (values.Has("balloon"_L1)) {
        CheckedObject balloon(values.Object("balloon"_L1, "выноска"), checks,
                              [&owner] { return QStringLiteral("выноски ") + owner; });
        const int upper = balloon.Integer("upper"_L1, "верх", BalloonItemNumber);
        const int lower = balloon.Integer("lower"_L1, "низ", BalloonCustom);
        note.MakeBomBalloon(upper, lower, balloon.Text("lowerText"_L1, "текст низа"));
    }
}

void NoteAnnotationToJson(const Note& note, QJsonObject& object)
{
    const Annotation& annotation = note.NoteAnnotation();
    VisibilityToJson(annotation, object);
    if (!annotation.Attachments().isEmpty()) {
        QJsonArray attached;
        for (const Annotation::Attachment& attachment : annotation.Attachments())
            attached.append(QJsonObject{{"type", attachment.kind}, {"component", attachment.component}});
        object.insert("attached", attached);
    }
    if (note.Leader())
        object.insert("leader", true);
    if (note.AttachedFlag())
        object.insert("isAttached", true);
    if (note.RefusesText())
        object.insert("refusesText", true);
    // BalloonKinds fills these three and returns whether there is a balloon to write. Testing the
    // result keeps an ordinary note from gaining a "balloon" key, which would turn it into a
    // balloon when read back.
    int upper = 0, lower = 0;
    QString lowerText;
    if (note.BalloonKinds(upper, lower, lowerText))
        object.insert("balloon", QJsonObject{{"upper", upper}, {"lower", lower}, {"lowerText", lowerText}});
}

// Takes only the options of the feature. Its table is attached separately by ReadTables.
void ReadBomFeature(const QJsonObject& object, BomFeature& bom, const QString& owner, ReadChecks& checks)
{
    CheckedObject values(object, checks, [&owner] { return owner; });
    bom.SetConfiguration(values.Text("configuration"_L1, "конфигурация"));
    bom.SetNumericOption(values.Integer("numericOption"_L1, "нумерация", 1));
    bom.SetFollowAssemblyOrder(values.Flag("followAssemblyOrder"_L1, "порядок сборки"));
}

void BomFeatureToJson(const BomFeature& bom, QJsonObject& object)
{
    object.insert("configuration", bom.Configuration());
    object.insert("numericOption", bom.NumericOption());
    object.insert("followAssemblyOrder", bom.FollowAssemblyOrder());
}

void ReadTables(const QJsonValue& list, Sheet& sheet, const QString& folder, const QString& owner, ReadChecks& checks)
{
    const QJsonArray array = checks.List(list, [&] { return QStringLiteral("таблицы ") + owner; });
    // Stops at the first refusal, so later tables are not looked at. Reasons count from one: the
    // entry at index 0 is named as table 1.
    for (qsizetype at = 0; at < array.size() && !checks.Refused(); ++at) {
        const QJsonObject object =
            checks.Object(array.at(at), [&] { return QStringLiteral("таблица %1 ").arg(at + 1) + owner; });
        const Feature* feature =
            sheet.Drawing()->Features().Items().Find(checks.Text(object.value("feature"), QString(), [&] {
                return QStringLiteral("элемент дерева таблицы %1 ").arg(at + 1) + owner;
            }));
        BomFeature* bom = feature ? feature->Bom() : nullptr;
        // Passes over an entry whose feature is missing or is no BOM, and one whose feature
        // already has a table, so of two entries naming the same feature the first wins. TakeItems
        // is asked last, so entries passed over for these reasons take nothing from the count.
        if (!bom || bom->Table() || !checks.TakeItems(1))
            continue;
        const QString table = QStringLiteral("таблицы \"%1\" ").arg(feature->Name()) + owner;
        const QJsonArray columnList =
            checks.Items(object.value("columns"), [&] { return QStringLiteral("столбцы ") + table; });
        checks.InRange(double(columnList.size()), 0, kMaxTableColumns,
                       [&] { return QStringLiteral("число столбцов ") + table; });
        const QJsonArray rowList =
            checks.Items(object.value("rows"), [&] { return QStringLiteral("строки ") + table; });
        // The cells are asked for before any column or row is built. A table without rows still
        // takes one row's worth: 0 rows and 5 columns ask for 1 by 5. A refusal here leaves the
        // feature without a table and ends the whole list, not just this entry.
        if (checks.Refused() || !checks.TakeCells(std::max<qsizetype>(rowList.size(), 1), columnList.size()))
            return;
        QList<TableColumn> columns;
        for (qsizetype column = 0; column < columnList.size(); ++column) {
            CheckedObject columnValues(checks.ObjectAt(columnList, column, ElementNamed("столбец", table)), checks,
                                       [&] { return ElementNamed("столбца", table)(column); });
            // A column without a type is a custom property column. The property is read whatever
            // the type, and TablesToJson writes it only when it is not empty.
            const int type = columnValues.Integer("type"_L1, "тип", ColumnCustomProperty);
            columns.append({type, columnValues.Text("property"_L1, "свойство")});
        }
        QList<TableRow> rows;
        for (qsizetype row = 0; row < rowList.size(); ++row) {
            const QString name = ElementNamed("строки", table)(row);
            const QJsonObject rowObject = checks.ObjectAt(rowList, row, ElementNamed("строка", table));
            // Each column entry gave exactly one column, so columns.size() is the number of texts
            // a row may keep.
            rows.append(ReadRow(rowObject, columns.size(), name, folder, checks));
        }
        // Sort settings and visibility go in while `made` still owns the table; after the move
        // into SetTable it is null and must not be used.
        auto made = std::make_unique<BomTableAnnotation>(bom, &sheet, columns, rows);
        const QString ofSort = QStringLiteral("сортировки ") + table;
        made->SetSortSettings(
            ReadSort(checks.OptionalObject(object.value("sort"), [&] { return QStringLiteral("сортировка ") + table; }),
                     ofSort, checks));
        ReadVisibility(object, made->TableAnnotationData(), checks, [&table] { return table; });
        bom->SetTable(std::move(made));
    }
}

QJsonArray TablesToJson(const Sheet& sheet, const QString& folder)
{
    QJsonArray tables;
    for (const BomTableAnnotation* table : TablesOnSheet(sheet)) {
        QJsonArray columns;
        for (const TableColumn& column : table->Columns()) {
            QJsonObject object{{"type", column.type}};
            if (!column.property.isEmpty())
                object.insert("property", column.property);
            columns.append(object);
        }
        QJsonArray rows;
        for (const TableRow& row : table->Rows())
            rows.append(RowToJson(row, folder));
        // The feature's name is the only link back to the BOM feature, and ReadTables looks the
        // feature up by it. The table must therefore have a BOM feature with a tree feature, as
        // neither pointer is tested.
        QJsonObject object{{"feature", table->BomFeatureOf()->TreeFeature()->Name()},
                           {"columns", columns},
                           {"rows", rows},
                           {"sort", SortToJson(table->SortSettings())}};
        VisibilityToJson(table->TableAnnotationData(), object);
        tables.append(object);
    }
    return tables;
}

void ReadBlocks(const QJsonValue& list, DrawingDoc& drawing, ReadChecks& checks)
{
    const QJsonArray blocks = checks.Items(list, [] { return QStringLiteral("блоки чертежа"); });
    for (qsizetype at = 0; at < blocks.size(); ++at) {
        const QJsonObject object = checks.ObjectAt(blocks, at, ElementNamed("блок", QStringLiteral("чертежа")));
        const QString name = checks.Text(object.value("name"), QString(),
                                         [at] { return QStringLiteral("имя блока %1 чертежа").arg(at + 1); });
        // Blocks are found by name, so one without a name is skipped, and so is a repeated name
        // together with its instances. If two entries are both called "A", only the first one's
        // instances are placed.
        if (name.isEmpty() || drawing.Blocks().Find(name))
            continue;
        // The drawing owns the definition from here on, and the returned pointer is used to fill
        // it. The instances below are handed over to the definition in the same way.
        BlockDefinition* definition = drawing.Blocks().Add(std::make_unique<BlockDefinition>(name));
        const QString owner = QStringLiteral("блока \"%1\"").arg(name);
        const QJsonArray instances = checks.Items(object.value("instances"), ListNamed("вставки", owner));
        for (qsizetype placed = 0; placed < instances.size(); ++placed) {
            const QString ofInstance = QStringLiteral("вставки %1 ").arg(placed + 1) + owner;
            CheckedObject values(checks.ObjectAt(instances, placed, ElementNamed("вставка", owner)), checks,
                                 [&ofInstance] { return ofInstance; });
            BlockInstance* instance =
                definition->Instances().Add(std::make_unique<BlockInstance>(values.Text("name"_L1, "имя"), &drawing));
            // Visibility is a number, not a flag, and is 1 when left out, matching the value
            // BlocksToJson omits.
            instance->SetVisible(values.Integer("visible"_L1, "видимость", 1));
            instance->SetTextDisplay(values.Integer("textDisplay"_L1, "показ текста"));
            const QJsonArray attributes =
                checks.Items(values.Value("attributes"_L1), ListNamed("атрибуты", ofInstance));
            for (qsizetype n = 0; n < attributes.size(); ++n) {
                CheckedObject attribute(checks.ObjectAt(attributes, n, ElementNamed("атрибут", ofInstance)), checks,
                                        [&] { return ElementNamed("атрибута", ofInstance)(n); });
                // Read in its own statement so that the tag is checked before the value: C++ does
                // not fix the order in which the arguments of one call are evaluated.
                const QString tag = attribute.Text("tag"_L1, "метка");
                instance->AddAttribute(tag, attribute.Text("value"_L1, "значение"));
            }
        }
    }
}

// Writes definitions even when they have no instances, and each instance with its attributes even
// when that list is empty.
QJsonArray BlocksToJson(const DrawingDoc& drawing)
{
    QJsonArray blocks;
    for (const BlockDefinition* definition : drawing.Blocks()) {
        QJsonArray instances;
        for (const BlockInstance* instance : definition->Instances()) {
            QJsonArray attributes;
            for (const BlockInstance::Attribute& attribute : instance->Attributes())
                attributes.append(QJsonObject{{"tag", attribute.tag}, {"value", attribute.value}});
            QJsonObject object{{"name", instance->Name()}, {"attributes", attributes}};
            // Only departures from the usual state are written: a visibility of 0 appears in the
            // file, 1 does not, and for the text display it is 0 that is left out.
            if (instance->Visible() != 1)
                object.insert("visible", instance->Visible());
            if (instance->TextDisplay() != 0)
                object.insert("textDisplay", instance->TextDisplay());
            instances.append(object);
        }
        blocks.append(QJsonObject{{"name", definition->Name()}, {"instances", instances}});
    }
    return blocks;
}

} // namespace cadhost
