/*
 * Reads a view's mark, dimensions, symbols and general tables from JSON and writes them back.
 * Reading passes values through ReadChecks, together with a Russian description of their place for
 * a reason, and builds the annotations through the view's own Set and Add methods. Writing walks
 * the finished view and leaves out many values that equal a default. The readers supply those
 * defaults again, so a default changed in one half must be changed in the other. The two text
 * format functions near the end also serve the mark's format.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <array>

#include "platform/cadhost/AnnotationJson.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ReadChecks.h"
#include "platform/cadhost/View.h"
#include "platform/cadhost/ViewAnnotations.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// Dimension texts by kind, empty ones left out, and their names in a reason.
const std::array<QLatin1String, 4> kDimensionTextKeys{QLatin1String("prefix"), QLatin1String("suffix"),
                                                      QLatin1String("above"), QLatin1String("below")};
// These names, the keys above and DisplayDimension::Texts are matched by index alone: index 2 is
// "above" in the JSON and "текст над размером" in a reason. Reordering one means reordering the
// others. The names are plain char arrays because Cyrillic does not fit a Latin-1 string.
const std::array<const char*, 4> kDimensionTextNames{"префикс", "суффикс", "текст над размером", "текст под размером"};

// --- what every annotation has: visibility and position

// An annotation of a kind on a view as a reason names it: "размера \"D1\"
// вида \"Вид1\" листа \"Лист1\"".
QString OwnerOf(const char* kind, const QString& name, const QString& view)
{
    // Both places are filled in one arg call, so a name that itself contains "%1" or "%2" is not
    // substituted again. The view's part is appended afterwards and so takes no part in the
    // substitution.
    return QStringLiteral("%1 \"%2\" ").arg(QString::fromUtf8(kind), name) + view;
}

// The annotation is named by its kind and name, on the view `owner` names.
void ReadAnnotationPlace(const QJsonObject& object, Annotation& annotation, const char* kind, const QString& name,
                         const QString& owner, ReadChecks& checks)
{
    // The description is passed as a callable, so its text need not be put together for each
    // value. It captures by reference, which is enough because `values` does not outlive this
    // function.
    CheckedObject values(object, checks, [&] { return OwnerOf(kind, name, owner); });
    annotation.SetVisible(values.Integer("visibility"_L1, "видимость", kAnnotationShown));
    // A missing coordinate is read as 0, which is what AnnotationPlaceToJson relies on when it
    // writes no position. The range is the same on both sides of zero.
    const auto position = [&](QLatin1StringView key) {
        return checks.Number(object.value(key), 0, -kMaxPosition, kMaxPosition,
                             [&] { return QString(key) + u' ' + OwnerOf(kind, name, owner); });
    };
    // x is read in a statement of its own because C++ does not fix the order in which arguments
    // are evaluated. This way x is checked before y whatever the compiler does.
    const double x = position("x"_L1);
    annotation.Place(x, position("y"_L1));
}

// Adds to an object the caller has already begun, so the keys "visibility", "x" and "y" must stay
// free of other uses there. A shown annotation at 0, 0 adds nothing.
void AnnotationPlaceToJson(const Annotation& annotation, QJsonObject& object)
{
    if (annotation.Visibility() != kAnnotationShown)
        object.insert("visibility", annotation.Visibility());
    // The coordinates are written as a pair: with x 0.1 and y 0 both keys appear, and neither
    // appears only when both are zero.
    if (annotation.X() != 0 || annotation.Y() != 0) {
        object.insert("x", annotation.X());
        object.insert("y", annotation.Y());
    }
}

QJsonArray NumbersToJson(const QList<double>& numbers)
{
    QJsonArray array;
    for (const double number : numbers)
        array.append(number);
    return array;
}

// --- marks

void ReadMark(const QJsonObject& viewObject, View& view, const QString& owner, ReadChecks& checks)
{
    // Leaving here keeps the view without a mark. An empty "mark" object is different: it gets
    // past this test and a mark is made for it.
    if (!viewObject.contains("mark"))
        return;
    // The descriptions nest in the genitive, the label position's being built on the mark's. Both
    // strings are declared before `values`, whose callable refers to `ofMark`, so they outlive it.
    const QString ofMark = QStringLiteral("обозначения ") + owner;
    const QString ofLabel = QStringLiteral("положения надписи ") + ofMark;
    CheckedObject values(
        checks.Object(viewObject.value("mark"), [&owner] { return QStringLiteral("обозначение ") + owner; }), checks,
        [&ofMark] { return ofMark; });
    const QString label = values.Text("label"_L1, "надпись");
    // This has to come before the setters below, since view.Mark() gives nullptr for a view that
    // has no mark yet.
    view.SetMark(label, checks.Numbers(values.Value("coordinates"_L1), ListNamed("координаты", ofMark),
                                       ElementNamed("координата", ofMark)));
    ViewMark* mark = view.Mark();
    // A mark without a name takes the name the view has at this moment, so the view must already
    // bear its final name. MarkToJson leaves the name out in exactly that case.
    mark->SetName(values.Text("name"_L1, "имя", view.Name()));
    mark->SetLabelPosition(checks.Numbers(values.Value("labelPosition"_L1), ListNamed("координаты", ofLabel),
                                          ElementNamed("координата", ofLabel)));
    mark->SetFormat(
        TextFormatFromJson(values.Object("format"_L1, "формат"), QStringLiteral("формата ") + ofMark, checks));
    mark->SetVisible(values.Flag("shown"_L1, "видимость", true));
    mark->SetRefusesLabel(values.Flag("refusesLabel"_L1, "запрет надписи"));
}

void MarkToJson(const View& view, QJsonObject& viewObject)
{
    const ViewMark* mark = view.Mark();
    if (!mark)
        return;
    // Label and coordinates are written even when empty; the keys added below appear only when
    // they differ from what ReadMark assumes without them.
    QJsonObject object{{"label", mark->Label()}, {"coordinates", NumbersToJson(mark->GetCoordinates())}};
    if (mark->Name() != view.Name())
        object.insert("name", mark->Name());
    if (!mark->LabelPosition().isEmpty())
        object.insert("labelPosition", NumbersToJson(mark->LabelPosition()));
    // TextFormatToJson returns an empty object for a format that is standard throughout, and then
    // no "format" key is written.
    if (const QJsonObject format = TextFormatToJson(mark->Format()); !format.isEmpty())
        object.insert("format", format);
    if (!mark->Shown())
        object.insert("shown", false);
    if (mark->RefusesLabel())
        object.insert("refusesLabel", true);
    viewObject.insert("mark", object);
}

// --- dimensions

// `owner` names the tolerance in a reason.
void ReadTolerance(const QJsonObject& object, DimensionTolerance& tolerance, const QString& owner, ReadChecks& checks)
{
    CheckedObject values(object, checks, [&owner] { return owner; });
    tolerance.SetType(values.Integer("type"_L1, "тип", TolNone));
    // The first of each pair of values goes into a local, here and for the deviations and font
    // below, so that the checks see the values in a fixed order and not in the compiler's order of
    // arguments.
    const QString hole = values.Text("hole"_L1, "поле отверстия");
    tolerance.SetFit(hole, values.Text("shaft"_L1, "поле вала"));
    const double lower = values.Number("lower"_L1, "нижнее отклонение");
    tolerance.SetValues(lower, values.Number("upper"_L1, "верхнее отклонение"));
    CheckedObject font(values.Object("font"_L1, "шрифт"), checks,
                       [&owner] { return QStringLiteral("шрифта ") + owner; });
    // With no font settings in the file the tolerance uses the dimension's font, no scale, and the
    // value 1.
    const bool dimensionFont = font.Flag("dimensionFont"_L1, "признак шрифта размера", true);
    const bool useScale = font.Flag("useScale"_L1, "признак масштаба");
    tolerance.SetFont(dimensionFont, useScale, font.Number("value"_L1, "значение", 1));
}

// Type, deviations and font are written in every case, the fits only when they are not empty.
// Whether a tolerance is worth writing at all is decided by the caller, DimensionsToJson.
QJsonObject ToleranceToJson(const DimensionTolerance& tolerance)
{
    QJsonObject object{{"type", tolerance.GetType()},
                       {"lower", tolerance.GetMinValue()},
                       {"upper", tolerance.GetMaxValue()},
                       {"font", QJsonObject{{"dimensionFont", tolerance.GetUseDimensionFont()},
                                            {"useScale", tolerance.GetUseScale()},
                                            {"value", tolerance.GetFontScaleOrHeight()}}}};
    if (!tolerance.GetHoleFitValue().isEmpty())
        object.insert("hole", tolerance.GetHoleFitValue());
    if (!tolerance.GetShaftFitValue().isEmpty())
        object.insert("shaft", tolerance.GetShaftFitValue());
    return object;
}

// Adds the dimensions in file order, and that order matters: one without a name is named by
// AddDisplayDimension, and DimensionsToJson expects that name to follow from its place in the
// list.
void ReadDimensions(const QJsonObject& viewObject, View& view, const QString& owner, ReadChecks& checks)
{
    const QJsonArray dimensions = checks.Items(viewObject.value("dimensions"), ListNamed("размеры", owner));
    for (qsizetype at = 0; at < dimensions.size(); ++at) {
        const QJsonObject object = checks.ObjectAt(dimensions, at, ElementNamed("размер", owner));
        // ElementNamed returns a callable that takes the index, hence the second pair of brackets.
        // The genitive "размера" is used for values inside the dimension, the nominative "размер"
        // for the dimension itself.
        CheckedObject values(object, checks, [&] { return ElementNamed("размера", owner)(at); });
        DisplayDimension::Texts texts;
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = values.Text(kDimensionTextKeys[i], kDimensionTextNames[i]);
        DisplayDimension* dimension = view.AddDisplayDimension(texts, values.Text("name"_L1, "имя"));
        dimension->SetType(values.Integer("type"_L1, "тип", DimLinear));
        dimension->SetNoLetter(values.Flag("noLetter"_L1, "запрет буквы"));
        dimension->Value().SetValue(values.Number("value"_L1, "значение"));
        if (values.Has("precision"_L1)) {
            // `digits` has four places and the loop fills one for each element, so it depends on
            // Sized to hold the list to that length.
            const QJsonArray precision = values.Sized("precision"_L1, "точность", {4});
            std::array<int, 4> digits{};
            for (qsizetype i = 0; i < precision.size(); ++i)
                digits[size_t(i)] = checks.Integer(precision.at(i), 0, values.Named("точность"));
            // The four digits are set together or not at all. For a list of another length the
            // dimension keeps the precisions it was made with.
            if (precision.size() == 4)
                dimension->SetPrecision(0, digits[0], digits[1], digits[2], digits[3]);
        }
        // The tolerance is filled in place inside the dimension's value. Without the key it stays
        // as the new dimension has it.
        if (values.Has("tolerance"_L1))
            ReadTolerance(values.Object("tolerance"_L1, "допуск"), dimension->Value().Tolerance(),
                          QStringLiteral("допуска ") + ElementNamed("размера", owner)(at), checks);
        // Uses the name the dimension ended up with and not the one in the file, so a dimension
        // that was given its name on adding can still be told apart in a reason.
        ReadAnnotationPlace(object, dimension->DimensionData(), "размера", dimension->Name(), owner, checks);
    }
}

void DimensionsToJson(const View& view, QJsonObject& viewObject)
{
    QJsonArray dimensions;
    for (size_t at = 0; at < view.DisplayDimensions().size(); ++at) {
        const DisplayDimension& dimension = *view.DisplayDimensions()[at];
        QJsonObject object;
        // A name that matches the dimension's place is left out: the third has `at` 2 and is
        // skipped if it is called "D3". The same name on the second dimension is written, because
        // reading would give that one "D2".
        if (dimension.Name() != QStringLiteral("D%1").arg(at + 1))
            object.insert("name", dimension.Name());
        for (size_t i = 0; i < kDimensionTextKeys.size(); ++i)
            if (!dimension.AllTexts()[i].isEmpty())
                object.insert(kDimensionTextKeys[i], dimension.AllTexts()[i]);
        if (dimension.Type() != DimLinear)
            object.insert("type", dimension.Type());
        if (dimension.NoLetter())
            object.insert("noLetter", true);
        if (dimension.Value().Value() != 0)
            object.insert("value", dimension.Value().Value());
        if (dimension.Precisions() != DisplayDimension::kDefaultPrecisions) {
            const auto& p = dimension.Precisions();
            object.insert("precision", QJsonArray{p[0], p[1], p[2], p[3]});
        }
        // A type other than TolNone, or a fit for hole or shaft, makes the tolerance count as
        // present. The deviations and font go along with it and do not bring it in by themselves.
        if (dimension.Value().Tolerance().GetType() != TolNone
            || !dimension.Value().Tolerance().GetHoleFitValue().isEmpty()
            || !dimension.Value().Tolerance().GetShaftFitValue().isEmpty())
            object.insert("tolerance", ToleranceToJson(dimension.Value().Tolerance()));
        AnnotationPlaceToJson(dimension.DimensionData(), object);
        dimensions.append(object);
    }
    if (!dimensions.isEmpty())
        viewObject.insert("dimensions", dimensions);
}

// --- symbols

void ReadSymbols(const QJsonObject& viewObject, View& view, const QString& owner, ReadChecks& checks)
{
    // Each object of a list of symbols, with the name its elements have.
    const auto each = [&](const char* key, const char* list, const char* element, const auto& read) {
        // `read` receives the element and its index from 0. A return inside it ends only that
        // element, and the loop goes on with the next.
        const QJsonArray symbols = checks.Items(viewObject.value(QLatin1StringView(key)), ListNamed(list, owner));
        for (qsizetype at = 0; at < symbols.size(); ++at)
            read(checks.ObjectAt(symbols, at, ElementNamed(element, owner)), at);
    };
    // The texts of a symbol of a kind.
    const auto texts = [&](const QJsonValue& value, const char* kind, const QString& name) {
        const QString symbol = OwnerOf(kind, name, owner);
        return checks.Texts(value, ListNamed("тексты", symbol), ElementNamed("текст", symbol));
    };
    // The name of the symbol of a kind at a place, before the symbol is made.
    const auto name = [&](const QJsonObject& object, const char* kind, qsizetype at) {
        // No symbol exists yet to be named in a reason, so the place in the list stands in,
        // counted from 1: `at` 1 of the tolerance frames gives "имя допуска 2" and then the owner.
        return checks.Text(object.value("name"), QString(), [&] {
            return QStringLiteral("имя %1 %2 ").arg(QString::fromUtf8(kind)).arg(at + 1) + owner;
        });
    };
    each("sfSymbols", "обозначения шероховатости", "обозначение шероховатости",
         [&](const QJsonObject& object, qsizetype at) {
             SFSymbol* symbol = view.AddSFSymbol(name(object, "обозначения шероховатости", at));
             // The view may decline to make the symbol; the rest of its object is then passed
             // over. The other kinds below make the same test.
             if (!symbol)
                 return;
             ReadAnnotationPlace(object, symbol->SymbolData(), "обозначения шероховатости", symbol->Name(), owner,
                                 checks);
             CheckedObject values(object, checks,
                                  [&] { return OwnerOf("обозначения шероховатости", symbol->Name(), owner); });
             symbol->SetSymbol(values.Integer("kind"_L1, "вид"));
             const QStringList given = texts(object.value("texts"), "обозначения шероховатости", symbol->Name());
             // SetText counts from 1, so the first text of the list goes to number 1. Texts beyond
             // kTexts are ignored.
             for (int i = 0; i < given.size() && i < SFSymbol::kTexts; ++i)
                 symbol->SetText(i + 1, given.at(i));
             symbol->SetGeneralSymbol(values.Flag("general"_L1, "признак общего"));
             symbol->SetDefaultSymbol(values.Flag("default"_L1, "признак по умолчанию"));
         });
    each("datumTags", "обозначения баз", "обозначение базы", [&](const QJsonObject& object, qsizetype at) {
        if (DatumTag* tag = view.AddDatumTag(name(object, "обозначения базы", at))) {
            ReadAnnotationPlace(object, tag->SymbolData(), "обозначения базы", tag->Name(), owner, checks);
            CheckedObject values(object, checks, [&] { return OwnerOf("обозначения базы", tag->Name(), owner); });
            tag->SetLabel(values.Text("label"_L1, "надпись"));
            tag->SetRefusesLabel(values.Flag("refusesLabel"_L1, "запрет надписи"));
        }
    });
    each("gtols", "допуски формы и расположения", "допуск", [&](const QJsonObject& object, qsizetype at) {
        if (GTol* gtol = view.AddGTol(name(object, "допуска", at))) {
            ReadAnnotationPlace(object, gtol->SymbolData(), "допуска", gtol->Name(), owner, checks);
            const QString ofGtol = OwnerOf("допуска", gtol->Name(), owner);
            const QJsonArray frames = checks.Items(object.value("frames"), ListNamed("рамки", ofGtol));
            // This `at` counts frames and hides the index of the symbol outside, so a reason gives
            // the frame's place within its own symbol.
            for (qsizetype at = 0; at < frames.size(); ++at) {
                const QString frame = ElementNamed("рамки", ofGtol)(at);
                gtol->AddFrame(checks.Texts(
                    frames.at(at), [&] { return ElementNamed("рамка", ofGtol)(at); }, ElementNamed("текст", frame)));
            }
        }
    });
    each("weldSymbols", "обозначения сварных швов", "обозначение шва", [&](const QJsonObject& object, qsizetype at) {
        // AddWeldSymbol wants the texts at once, so the name is read first and describes them in a
        // reason. Only the position is read after the symbol exists, under the symbol's own name.
        const QString weldName = name(object, "обозначения шва", at);
        if (WeldSymbol* weld = view.AddWeldSymbol(weldName, texts(object.value("texts"), "обозначения шва", weldName)))
            ReadAnnotationPlace(object, weld->SymbolData(), "обозначения шва", weld->Name(), owner, checks);
    });
}

// T needs Name() and SymbolData(). The name is written for each symbol, then the position, then
// whatever `fill` adds for the kind. A view without symbols of the kind gets no key.
template <class T, class F>
void AppendSymbols(const QList<T*>& symbols, const char* key, QJsonObject& viewObject, F fill)
{
    QJsonArray array;
    for (const T* symbol : symbols) {
        QJsonObject object{{"name", symbol->Name()}};
        AnnotationPlaceToJson(symbol->SymbolData(), object);
        fill(*symbol, object);
        array.append(object);
    }
    if (!array.isEmpty())
        viewObject.insert(QLatin1String(key), array);
}

void SymbolsToJson(const View& view, QJsonObject& viewObject)
{
    // Lives to the end of the function, so all four getters and the callbacks that fill the
    // objects run under it.
    const SuspendFailures suspended;
    AppendSymbols(view.GetSFSymbols(), "sfSymbols", viewObject, [](const SFSymbol& symbol, QJsonObject& object) {
        if (symbol.GetSymbol() != 0)
            object.insert("kind", symbol.GetSymbol());
        QStringList texts(symbol.Texts().cbegin(), symbol.Texts().cend());
        // Only empty texts at the end are dropped. One in the middle must stay, because reading
        // assigns texts by place: "a", "", "b", "" becomes "a", "", "b", and "b" is still number
        // 3.
        while (!texts.isEmpty() && texts.last().isEmpty())
            texts.removeLast();
        if (!texts.isEmpty())
            object.insert("texts", QJsonArray::fromStringList(texts));
        if (symbol.General())
            object.insert("general", true);
        if (symbol.Default())
            object.insert("default", true);
    });
    AppendSymbols(view.GetDatumTags(), "datumTags", viewObject, [](const DatumTag& tag, QJsonObject& object) {
        object.insert("label", tag.Label());
        if (tag.RefusesLabel())
            object.insert("refusesLabel", true);
    });
    AppendSymbols(view.GetGTols(), "gtols", viewObject, [](const GTol& gtol, QJsonObject& object) {
        QJsonArray frames;
        for (const QStringList& frame : gtol.Frames())
            frames.append(QJsonArray::fromStringList(frame));
        object.insert("frames", frames);
    });
    AppendSymbols(view.GetWeldSymbols(), "weldSymbols", viewObject, [](const WeldSymbol& weld, QJsonObject& object) {
        object.insert("texts", QJsonArray::fromStringList(weld.Texts()));
    });
}

// --- general tables

void ReadGeneralTables(const QJsonObject& viewObject, View& view, const QString& owner, ReadChecks& checks)
{
    const QJsonArray tables =
        checks.List(viewObject.value("tables"), [&] { return QStringLiteral("таблицы ") + owner; });
    // The loop ends as soon as the checks have refused, so no further table is built from a file
    // that is already turned down.
    for (qsizetype at = 0; at < tables.size() && !checks.Refused(); ++at) {
        const QJsonObject object =
            checks.Object(tables.at(at), [&] { return QStringLiteral("таблица %1 ").arg(at + 1) + owner; });
        // An entry with "feature" is not a general table and is skipped before TakeItems is asked,
        // so it is not counted here. It still takes up a number in the descriptions, as `at` runs
        // over the whole list.
        if (object.contains("feature") || !checks.TakeItems(1))
            continue;
        const QString name = checks.Text(object.value("name"), QString(),
                                         [&] { return QStringLiteral("имя таблицы %1 ").arg(at + 1) + owner; });
        const QString table = OwnerOf("таблицы", name, owner);
        const int columns = checks.Whole(object.value("columns"), 0, 0, kMaxTableColumns,
                                         [&] { return QStringLiteral("число столбцов ") + table; });
        const QJsonArray rowList =
            checks.Items(object.value("rows"), [&] { return QStringLiteral("строки ") + table; });
        // The cells are counted before any row is read, so an oversized table is turned down
        // before its texts are stored. A table without rows counts as one row: 5 columns and no
        // rows ask for 1 by 5 cells.
        if (checks.Refused() || !checks.TakeCells(std::max<qsizetype>(rowList.size(), 1), columns))
            return;
        QList<QStringList> rows;
        rows.reserve(rowList.size());
        for (qsizetype row = 0; row < rowList.size(); ++row) {
            const QString ofRow = ElementNamed("строки", table)(row);
            rows.append(checks.TextsOf(checks.List(rowList.at(row), [&] { return ElementNamed("строка", table)(row); }),
                                       columns, ElementNamed("текст", ofRow)));
        }
        TableAnnotation* made = view.AddGeneralTable(name, columns, rows);
        ReadAnnotationPlace(object, made->TableAnnotationData(), "таблицы", name, owner, checks);
    }
}

void GeneralTablesToJson(const View& view, QJsonObject& viewObject)
{
    // Looks at the holder without making it; MoreAnnotations would create one on first use, and
    // writing must leave the view as it is.
    const ViewAnnotations* more = view.MoreAnnotationsIfAny();
    if (!more || more->tables.empty())
        return;
    // Starts from the "tables" already in the object, so entries put there earlier stay and the
    // general ones follow: two present and one general make three. Whoever writes the other
    // entries must do so before this call.
    QJsonArray tables = viewObject.value("tables").toArray();
    for (const auto& table : more->tables) {
        QJsonArray rows;
        for (const TableRow& row : table->Rows())
            rows.append(QJsonArray::fromStringList(row.texts));
        // The number of columns is written separately because a table without rows could not tell
        // its width otherwise.
        QJsonObject object{
            {"name", table->Name()}, {"columns", static_cast<int>(table->Columns().size())}, {"rows", rows}};
        AnnotationPlaceToJson(table->TableAnnotationData(), object);
        tables.append(object);
    }
    viewObject.insert("tables", tables);
}

} // namespace

// The view should already have its name and no dimensions yet, since the mark's default name and
// the numbering of unnamed dimensions depend on that. Each part reads its own keys from the same
// object and does nothing when they are absent.
void ReadViewAnnotations(const QJsonObject& object, View& view, const QString& owner, ReadChecks& checks)
{
    ReadMark(object, view, owner, checks);
    ReadDimensions(object, view, owner, checks);
    ReadSymbols(object, view, owner, checks);
    ReadGeneralTables(object, view, owner, checks);
}

// Adds to the view's object and does not replace it. Of the keys it writes, only "tables" is
// merged with what is there; "mark", "dimensions" and the symbol lists overwrite an earlier value.
void ViewAnnotationsToJson(const View& view, QJsonObject& object)
{
    MarkToJson(view, object);
    DimensionsToJson(view, object);
    SymbolsToJson(view, object);
    GeneralTablesToJson(view, object);
}

// Starts from a default TextFormat and replaces what the file gives. Some fallbacks come from that
// object, others are literals such as 1 for the width factor; the literals must equal the defaults
// of TextFormat, because TextFormatToJson leaves out whatever matches those.
TextFormat TextFormatFromJson(const QJsonObject& object, const QString& owner, ReadChecks& checks)
{
    CheckedObject values(object, checks, [&owner] { return owner; });
    TextFormat format;
    format.typeFaceName = values.Text("font"_L1, "шрифт", format.typeFaceName);
    // Height alone goes through Positive; the spacing and factors below use the plain Number
    // check.
    format.charHeight = values.Positive("height"_L1, "высота", format.charHeight);
    format.lineSpacing = values.Number("lineSpacing"_L1, "межстрочный интервал", format.lineSpacing);
    format.bold = values.Flag("bold"_L1, "полужирное начертание");
    format.italic = values.Flag("italic"_L1, "курсив");
    format.strikeout = values.Flag("strikeout"_L1, "зачеркивание");
    format.underline = values.Flag("underline"_L1, "подчеркивание");
    format.widthFactor = values.Number("widthFactor"_L1, "коэффициент ширины", 1);
    format.charSpacingFactor = values.Number("charSpacingFactor"_L1, "коэффициент интервала", 1);
    format.escapement = values.Number("escapement"_L1, "угол");
    format.backWards = values.Flag("mirrored"_L1, "зеркальное отражение");
    format.upsideDown = values.Flag("upsideDown"_L1, "переворот");
    format.vertical = values.Flag("vertical"_L1, "вертикальное расположение");
    return format;
}

// Compares each member with a default TextFormat and writes only the differences: a format changed
// to bold alone gives an object with the single key "bold". The keys must match those in
// TextFormatFromJson, including "mirrored" for backWards.
QJsonObject TextFormatToJson(const TextFormat& format)
{
    const TextFormat standard;
    QJsonObject object;
    // The comparison is exact, also for floating-point members, so even a tiny departure from the
    // standard value is written.
    const auto put = [&object](const char* key, auto value, auto standardValue) {
        if (value != standardValue)
            object.insert(QLatin1String(key), value);
    };
    put("font", format.typeFaceName, standard.typeFaceName);
    put("height", format.charHeight, standard.charHeight);
    put("lineSpacing", format.lineSpacing, standard.lineSpacing);
    put("bold", format.bold, standard.bold);
    put("italic", format.italic, standard.italic);
    put("strikeout", format.strikeout, standard.strikeout);
    put("underline", format.underline, standard.underline);
    put("widthFactor", format.widthFactor, standard.widthFactor);
    put("charSpacingFactor", format.charSpacingFactor, standard.charSpacingFactor);
    put("escapement", format.escapement, standard.escapement);
    put("mirrored", format.backWards, standard.backWards);
    put("upsideDown", format.upsideDown, standard.upsideDown);
    put("vertical", format.vertical, standard.vertical);
    return object;
}

} // namespace cadhost
