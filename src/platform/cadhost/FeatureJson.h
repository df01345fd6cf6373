#pragma once
#include <QJsonArray>
#include <QString>

// JSON of a document's feature tree (FORMAT.md, "Feature trees"): features
// in order, folders with what they hold, and in an assembly the places of
// its components.
namespace cadhost {

class ModelDoc;
class ReadChecks;

// Read after the components: each is placed where the tree names it, those
// not named follow the features.
void ReadFeatures(const QJsonValue& list, ModelDoc& doc, const QString& folder, ReadChecks& checks);
// Relative file names are written from `folder` (see FileNameInFolder).
QJsonArray FeaturesToJson(const ModelDoc& doc, const QString& folder);

} // namespace cadhost
