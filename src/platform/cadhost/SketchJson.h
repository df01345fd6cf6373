#pragma once
#include <QJsonObject>

// JSON of a part's sketching (FORMAT.md, "Sketches"): faces, sketches,
// sketch texts and the document's text format.
namespace cadhost {

class PartDoc;

void ReadSketching(const QJsonObject& json, PartDoc& part);
// Writes only what the part has.
void SketchingToJson(const PartDoc& part, QJsonObject& json);

} // namespace cadhost
