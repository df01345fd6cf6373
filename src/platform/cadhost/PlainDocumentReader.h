#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace cadhost {

class ModelDoc;

// A part or an assembly built straight from its file's bytes, without a
// JSON tree of the whole file, as DocumentAtPath builds it from their JSON
// (features, materials and other model data are parsed alone and read by
// the same functions). Only the forms such files mostly have are taken: the
// keys of the document, its properties, configurations and components each
// given once, texts of valid UTF-8, whole numbers within int; for anything
// else, and for a file the full reading refuses, nullptr (the file is then
// read in full).
std::shared_ptr<ModelDoc> PlainDocumentAtPath(const QByteArray& bytes, int extensionType, const QString& path);

} // namespace cadhost
