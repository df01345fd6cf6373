#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>

#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Note.h"

namespace cadhost {

// Document files: JSON as FORMAT.md describes. Readers give nullptr and an
// error text for a file that cannot be read or is not a document.

std::shared_ptr<ModelDoc> ReadDocumentFile(const QString& path, QString* error);
// A document from its JSON; relative file names in it are taken from `folder`.
std::shared_ptr<ModelDoc> DocumentFromJson(const QJsonObject& json, int type, const QString& title,
                                           const QString& folder, QString* error);
QJsonObject DocumentToJson(const ModelDoc& doc);
// A note's place, height, angle and annotation from its JSON (nothing for nullptr).
void ReadNote(const QJsonObject& object, Note* note);
QJsonArray NotesToJson(const Collection<Note>& notes);
// Written to a temporary file and renamed into place.
bool WriteDocumentFile(const ModelDoc& doc, const QString& path, QString* error);

} // namespace cadhost
