#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// JSON of annotations (FORMAT.md, "BOM tables and balloons"): what a note has
// as an annotation and as a balloon, the options of a BOM feature, and the
// tables of a sheet.
namespace cadhost {

class BomFeature;
class Note;
class Sheet;

void ReadNoteAnnotation(const QJsonObject& object, Note& note);
void NoteAnnotationToJson(const Note& note, QJsonObject& object);
void ReadBomFeature(const QJsonObject& object, BomFeature& bom);
void BomFeatureToJson(const BomFeature& bom, QJsonObject& object);
// Read after the drawing's features: each table names its BOM feature, and
// a table whose feature is not there is not read. Relative model files are
// taken from `folder`.
void ReadTables(const QJsonArray& array, Sheet& sheet, const QString& folder);
QJsonArray TablesToJson(const Sheet& sheet);

} // namespace cadhost
