#pragma once
#include <QJsonObject>

// JSON of a part's or an assembly's sketching (FORMAT.md, "Sketches"):
// faces, sketches, sketch texts and the document's text format.
namespace cadhost {

class ModelDoc;
class ReadChecks;

void ReadSketching(const QJsonObject& json, ModelDoc& document, ReadChecks& checks);
// Writes only what the document has.
void SketchingToJson(const ModelDoc& document, QJsonObject& json);

} // namespace cadhost
