#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <memory>

namespace cadhost {

class ModelDoc;

// A part, an assembly or a drawing built straight from its file's bytes,
// without a JSON tree of the whole file, as DocumentAtPath builds it from
// their JSON (features, materials, model data, and a drawing's sheets and
// views without their notes are parsed alone and read by the same
// functions; notes are read one at a time). Only the forms such files mostly
// have are taken: the keys of the document, its properties, configurations,
// components, sheets, views and notes each given once, texts of valid UTF-8,
// whole numbers within int; for anything else, and for a file the full
// reading refuses, nullptr (the file is then read in full).
std::shared_ptr<ModelDoc> PlainDocumentAtPath(const QByteArray& bytes, int extensionType, const QString& path);

// Whether the bytes of a file hold exactly `object`, the JSON of the
// document as DocumentToJson(doc, folder, NoteLists::Empty) gives it,
// whatever the order of their keys and their white space (an empty list
// left out, or given where the document's JSON leaves it out), told
// without a JSON tree of either: a drawing's notes are made into JSON one at a time. False too for a form it
// does not compare (a key given twice, texts it leaves to Qt's reading),
// which only the full comparison can tell.
bool BytesHoldDocument(const QByteArray& bytes, const ModelDoc& doc, const QJsonObject& object);

} // namespace cadhost
