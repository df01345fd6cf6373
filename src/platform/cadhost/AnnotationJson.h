#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// JSON of annotations (FORMAT.md, "BOM tables and balloons"): what a note has
// as an annotation and as a balloon, the options of a BOM feature, and the
// tables of a sheet.
namespace cadhost {

class BomFeature;
class DrawingDoc;
class Note;
class ReadChecks;
class Sheet;
class View;
struct TextFormat;

void ReadNoteAnnotation(const QJsonObject& object, Note& note, ReadChecks& checks);
void NoteAnnotationToJson(const Note& note, QJsonObject& object);
// `owner` names the feature in a reason.
void ReadBomFeature(const QJsonObject& object, BomFeature& bom, const QString& owner, ReadChecks& checks);
void BomFeatureToJson(const BomFeature& bom, QJsonObject& object);
// Read after the drawing's features: each table names its BOM feature, and
// a table whose feature is not there is not read. Relative model files are
// taken from `folder`, and written from it where they were given so.
// `owner` names the sheet in a reason.
void ReadTables(const QJsonValue& list, Sheet& sheet, const QString& folder, const QString& owner, ReadChecks& checks);
QJsonArray TablesToJson(const Sheet& sheet, const QString& folder);

// A drawing's block definitions and their instances.
void ReadBlocks(const QJsonValue& list, DrawingDoc& drawing, ReadChecks& checks);
QJsonArray BlocksToJson(const DrawingDoc& drawing);

// What a view (or a sheet, for its own view) holds beyond its notes
// (ViewAnnotationJson.cpp): its mark, dimensions, surface-finish symbols,
// datum tags, tolerance frames, weld symbols and general tables (the
// entries of "tables" without a "feature"). `owner` names the view in a
// reason.
void ReadViewAnnotations(const QJsonObject& object, View& view, const QString& owner, ReadChecks& checks);
// Appends the general tables to a "tables" already written.
void ViewAnnotationsToJson(const View& view, QJsonObject& object);
// A text format; what is left out keeps the default. `owner` names it in a
// reason.
TextFormat TextFormatFromJson(const QJsonObject& object, const QString& owner, ReadChecks& checks);
// Only what differs from the default.
QJsonObject TextFormatToJson(const TextFormat& format);

} // namespace cadhost
