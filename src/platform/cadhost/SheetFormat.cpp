/*
 * Holds the drawn part of a sheet format and moves it between a template's JSON and a sheet.
 * Reading runs from the file through ReadTemplateFile, which clears the sheet's format before the
 * notes and the geometry go in; writing gathers the same parts and replaces the file in one step.
 * Fixed lines carry plain coordinates, while a sketch's points shift by its driving dimensions
 * each time its lines are asked for, so a changed dimension needs no stored line updated. One
 * ReadChecks is passed through the whole reading and gives the verdict at its end.
 */
#include "platform/cadhost/SheetFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ReadChecks.h"
#include "platform/cadhost/Sheet.h"

using namespace Qt::StringLiterals;

namespace cadhost {
namespace {

// Written under "format" and demanded again on reading: with another value here, templates already
// written would be refused.
const QLatin1String kTemplateFormat("tovrin-cad-sheet-format");

QJsonArray PointToJson(const SketchPoint& p)
{
    // The two flags are written as a pair or not at all, which gives the two lengths PointFromJson
    // accepts. A point at 0.1, 0 that follows just the horizontal dimension becomes [0.1, 0, 1,
    // 0].
    QJsonArray array{p.x, p.y};
    if (p.right || p.top) {
        array.append(p.right ? 1 : 0);
        array.append(p.top ? 1 : 0);
    }
    return array;
}

// A length or position of a format: a number within kMaxPosition.
template <class What>
double Length(const QJsonValue& value, ReadChecks& checks, const What& what)
{
    return checks.Number(value, 0, -kMaxPosition, kMaxPosition, what);
}

// A sketch's point: [x, y], or [x, y, r, t] with r and t 0 or 1.
template <class What>
SketchPoint PointFromJson(const QJsonValue& value, ReadChecks& checks, const What& what)
{
    // With the two-number form, at(2) and at(3) lie past the end; QJsonArray then gives an
    // undefined value rather than failing, and 0 is passed as the value to fall back on.
    const QJsonArray array = checks.Sized(value, {2, 4}, what);
    // Braces read the values in their order, so the first refused is told.
    return {Length(array.at(0), checks, what), Length(array.at(1), checks, what),
            checks.Whole(array.at(2), 0, 0, 1, what) != 0, checks.Whole(array.at(3), 0, 0, 1, what) != 0};
}

} // namespace

double FormatSketch::Drive(bool horizontal) const
{
    // The first dimension of the wanted direction decides; a later one of the same direction has
    // no effect on the lines.
    for (const SketchDimension& dimension : dimensions)
        if (dimension.horizontal == horizontal)
            return dimension.value;
    return 0;
}

// Letter case is ignored. The pointer leads into the sketch's own list, so it must not be kept
// across a change to that list.
SketchDimension* FormatSketch::Dimension(const QString& dimensionName)
{
    for (SketchDimension& dimension : dimensions)
        if (dimension.name.compare(dimensionName, Qt::CaseInsensitive) == 0)
            return &dimension;
    return nullptr;
}

QList<FormatLine> FormatSketch::Lines() const
{
    const double dh = Drive(true);
    const double dv = Drive(false);
    const auto place = [&](const SketchPoint& p) {
        // The dimension is added to the point's own offset, not put in its place. With the origin
        // at x 0.02, a point at x 0.005 with `right` set and a horizontal dimension of 0.18 lands
        // at 0.205; without `right` it stays at 0.025.
        return QPointF(origin.x() + p.x + (p.right ? dh : 0), origin.y() + p.y + (p.top ? dv : 0));
    };
    QList<FormatLine> result;
    for (const SketchLine& line : lines)
        result.append({QLineF(place(line.from), place(line.to)), line.width});
    return result;
}

QList<FormatLine> FormatGeometry::AllLines() const
{
    // Fixed lines come first, then each sketch's lines in list order, worked out from the present
    // dimensions.
    QList<FormatLine> result = lines;
    for (const FormatSketch& sketch : sketches)
        result.append(sketch.Lines());
    return result;
}

FormatGeometry FormatGeometryFromJson(const QJsonObject& object, const QString& owner, ReadChecks& checks)
{
    FormatGeometry geometry;
    // The inner lambda keeps a reference to the caller's string, not a copy, so the string must
    // outlive it. `owner` and `of` do; a temporary passed here would dangle.
    const auto lines = [](const QString& of) { return [&of] { return QStringLiteral("линии ") + of; }; };
    const auto line = [](const QString& of) { return [&of] { return QStringLiteral("линия ") + of; }; };
    for (const QJsonValue& value : checks.Items(object.value("lines"), lines(owner))) {
        const auto what = line(owner);
        // Four coordinates and, for a line with a width of its own, a fifth number.
        // FormatGeometryToJson leaves the fifth out when the width is not above 0.
        const QJsonArray ends = checks.Sized(value, {4, 5}, what);
        // Braces read the numbers in their order, so the first out of bounds is told.
        geometry.lines.append({QLineF{Length(ends.at(0), checks, what), Length(ends.at(1), checks, what),
                                      Length(ends.at(2), checks, what), Length(ends.at(3), checks, what)},
                               Length(ends.at(4), checks, what)});
    }
    const QJsonArray sketches = checks.Items(object.value("sketches"), ListNamed("эскизы", owner));
    for (qsizetype at = 0; at < sketches.size(); ++at) {
        const QJsonObject json = checks.ObjectAt(sketches, at, ElementNamed("эскиз", owner));
        FormatSketch sketch;
        sketch.name = checks.Text(json.value("name"), QString(), [&] { return ElementNamed("имя эскиза", owner)(at); });
        // Ends with the owner, so a reason about a dimension, line or note inside the sketch names
        // both the sketch and the format it belongs to.
        const QString of = QStringLiteral("эскиза \"%1\" ").arg(sketch.name) + owner;
        const auto what = [&of] { return of; };
        const QJsonArray origin =
            checks.Sized(json.value("origin"), {2}, [&of] { return QStringLiteral("начало координат ") + of; });
        const double x = Length(origin.at(0), checks, what);
        sketch.origin = QPointF{x, Length(origin.at(1), checks, what)};
        const QJsonArray dimensions = checks.Items(json.value("dimensions"), ListNamed("размеры", of));
        for (qsizetype n = 0; n < dimensions.size(); ++n) {
            const QString ofDimension = ElementNamed("размера", of)(n);
            CheckedObject d(checks.ObjectAt(dimensions, n, ElementNamed("размер", of)), checks,
                            [&ofDimension] { return ofDimension; });
            // Braces read the values in their order, so the first refused is told.
            sketch.dimensions.append({d.Text("name"_L1, "имя"), Length(d.Value("value"_L1), checks, what),
                                      d.Flag("horizontal"_L1, "признак горизонтальности", true)});
        }
        const auto point = [&of] { return QStringLiteral("точка линии ") + of; };
        for (const QJsonValue& value : checks.Items(json.value("lines"), lines(of))) {
            // Here the ends are points, themselves arrays, so a sketch line has two elements, or
            // three with a width.
            const QJsonArray ends = checks.Sized(value, {2, 3}, line(of));
            sketch.lines.append({PointFromJson(ends.at(0), checks, point), PointFromJson(ends.at(1), checks, point),
                                 Length(ends.at(2), checks, what)});
        }
        // `key` is the JSON member and `edge` the Russian words for it in a reason; the words are
        // not ASCII, hence fromUtf8.
        const auto notes = [&](const char* key, const char* edge) {
            const QString at = QString::fromUtf8(edge) + u' ' + of;
            return checks.Texts(json.value(QLatin1StringView(key)), ListNamed("заметки", at),
                                ElementNamed("заметка", at));
        };
        sketch.notesRight = notes("notesRight", "у правого края");
        sketch.notesTop = notes("notesTop", "у верхнего края");
        geometry.sketches.append(sketch);
    }
    return geometry;
}

void FormatGeometryToJson(const FormatGeometry& geometry, QJsonObject& object)
{
    // An empty list adds no member at all, so a format without lines leaves "lines" out of the
    // object.
    if (!geometry.lines.isEmpty()) {
        QJsonArray lines;
        for (const FormatLine& each : geometry.lines) {
            QJsonArray line{each.line.x1(), each.line.y1(), each.line.x2(), each.line.y2()};
            if (each.width > 0)
                line.append(each.width);
            lines.append(line);
        }
        object.insert("lines", lines);
    }
    if (geometry.sketches.isEmpty())
        return;
    QJsonArray sketches;
    for (const FormatSketch& sketch : geometry.sketches) {
        QJsonArray dimensions, lines;
        for (const SketchDimension& d : sketch.dimensions)
            dimensions.append(QJsonObject{{"name", d.name}, {"value", d.value}, {"horizontal", d.horizontal}});
        for (const SketchLine& each : sketch.lines) {
            QJsonArray line{PointToJson(each.from), PointToJson(each.to)};
            if (each.width > 0)
                line.append(each.width);
            lines.append(line);
        }
        sketches.append(QJsonObject{{"name", sketch.name},
                                    {"origin", QJsonArray{sketch.origin.x(), sketch.origin.y()}},
                                    {"dimensions", dimensions},
                                    {"lines", lines},
                                    {"notesRight", QJsonArray::fromStringList(sketch.notesRight)},
                                    {"notesTop", QJsonArray::fromStringList(sketch.notesTop)}});
    }
    object.insert("sketches", sketches);
}

double FormatParameter::GetSystemValue() const
{
    // Looked up by name at each call, so the parameter holds no pointer into the format's lists
    // and goes on working after they are replaced, as long as the sheet itself lives. A name that
    // is no longer there gives 0.
    for (FormatSketch& sketch : m_sheet->Format().sketches)
        if (sketch.name.compare(m_sketch, Qt::CaseInsensitive) == 0)
            if (const SketchDimension* dimension = sketch.Dimension(m_dimension))
                return dimension->value;
    return 0;
}

bool FormatParameter::SetSystemValue(double value)
{
    if (Failing("Dimension.SetSystemValue"))
        return false;
    // The change goes through the sheet, not straight into the dimension that GetSystemValue
    // finds, and the sheet's answer is the result.
    return m_sheet->SetFormatDimension(m_sketch, m_dimension, value);
}

QString TemplateFileFound(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // An exact match wins before the folder is searched, so of two names that differ in case the
    // one asked for is taken.
    if (info.isFile())
        return info.absoluteFilePath();
    const QDir folder = info.absoluteDir();
    // Letter case is ignored in the file name alone; the folder must be spelled as the file system
    // wants it. "a3.slddrt" finds "A3.SLDDRT" there, and hidden files count too.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.absoluteFilePath(name);
    return {};
}

bool ReadTemplateFile(const QString& path, Sheet& sheet, QString* error)
{
    const QString found = TemplateFileFound(path);
    if (found.isEmpty()) {
        SetError(error, QStringLiteral("нет файла шаблона %1").arg(path));
        return false;
    }
    QByteArray bytes;
    if (!ReadWholeFile(found, bytes, error))
        return false;
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    // Bytes that are not JSON give an empty object, which has no "format" and is refused here as
    // well. The test stands before RemoveFormat, so a file of another kind leaves the sheet's
    // format as it was.
    if (json.value("format").toString() != kTemplateFormat) {
        SetError(error, QStringLiteral("не шаблон формата листа: %1").arg(found));
        return false;
    }
    ReadChecks checks;
    const QString owner = QStringLiteral("шаблона %1").arg(found);
    // Has to come before the notes are read: they are added one by one to the format, and would
    // otherwise join the old ones.
    sheet.RemoveFormat();
    ReadNotes(
        json.value("notes"), owner,
        [&sheet](const QString& name, const QString& text) { return sheet.AddFormatNote(name, text); }, checks);
    sheet.Format() = FormatGeometryFromJson(json, owner, checks);
    // The path as found on disk is kept, absolute and in the file's own letter case, not the path
    // that was asked for.
    sheet.SetTemplateName(found);
    return checks.Passed(error);
}

bool WriteTemplateFile(const QString& path, const Sheet& sheet, QString* error)
{
    double width = 0, height = 0;
    sheet.GetSize(width, height);
    QJsonObject json{{"format", kTemplateFormat},
                     {"name", QFileInfo(path).completeBaseName()},
                     {"width", width},
                     {"height", height},
                     {"notes", NotesToJson(sheet.FormatNotes())}};
    FormatGeometryToJson(sheet.Format(), json);
    QByteArray text;
    // The text is complete before the file is touched; when DocumentText fails, && keeps
    // WriteAtomically from running.
    return DocumentText(json, text, error) && FileBytes::WriteAtomically(path, text, error);
}

} // namespace cadhost
