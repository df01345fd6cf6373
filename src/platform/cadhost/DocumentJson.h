#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/ReadChecks.h"

namespace cadhost {

// Document files: JSON as FORMAT.md describes. Readers give nullptr and an
// error text for a file that cannot be read or is not a document.

// The "format" every document file gives.
inline constexpr QLatin1StringView kDocumentFormat("tovrin-cad-document");

std::shared_ptr<ModelDoc> ReadDocumentFile(const QString& path, QString* error);
// The same from the file's bytes read already; the document holds the
// bytes, not their JSON, until first compared.
std::shared_ptr<ModelDoc> ReadDocumentBytes(const QString& path, const QByteArray& bytes, QString* error);
// The same keeping nothing of the bytes: a document only compared with.
std::shared_ptr<ModelDoc> DocumentFromBytes(const QString& path, const QByteArray& bytes, QString* error);
// A document built from its JSON as the file at path names and places it.
std::shared_ptr<ModelDoc> DocumentAtPath(const QJsonObject& json, int type, const QString& path, QString* error);
// A document from its JSON; relative file names in it are taken from `folder`.
std::shared_ptr<ModelDoc> DocumentFromJson(const QJsonObject& json, int type, const QString& title,
                                           const QString& folder, QString* error);
// The same, what its lists make counted with `checks`, which keeps the
// reason it is refused for.
std::shared_ptr<ModelDoc> DocumentFromJson(const QJsonObject& json, int type, const QString& title,
                                           const QString& folder, ReadChecks& checks, QString* error);
// A file name the document was given relative to its folder is written
// relative to `folder` (none: whole); the first form writes from the
// document's own (ModelDoc::FileFolder).
QJsonObject DocumentToJson(const ModelDoc& doc);
// A drawing's notes left out are written as empty lists: what a comparison
// that takes them one at a time needs (BytesHoldDocument).
enum class NoteLists { Written, Empty };
QJsonObject DocumentToJson(const ModelDoc& doc, const QString& folder, NoteLists notes = NoteLists::Written);
// Puts a drawing's notes into its JSON made with NoteLists::Empty, which is
// then the JSON written with them: a comparison that found the document
// changed hands its JSON on without making the rest again.
void WriteNoteLists(const ModelDoc& doc, QJsonObject& json);
// A property a file gives, added unless the name is refused or taken and
// then linked when the file says so.
void AddReadProperty(CustomPropertyManager& properties, const QString& name, int type, const QString& value,
                     bool linked);
// Makes a note from its name and text; nullptr when refused.
using AddNote = std::function<Note*(const QString&, const QString&)>;
// Notes with their place, height, angle and annotation: each made by `add`
// from its name and text (one it refuses, nullptr, is passed over).
// `owner` names their place in a reason ("листа \"Лист1\"").
void ReadNotes(const QJsonValue& list, const QString& owner, const AddNote& add, ReadChecks& checks);
// What a file gives of a note made: its place, height and angle (checked
// against their bounds), and what `annotation` holds of it as an annotation
// and a balloon.
void SetReadNote(Note& note, double x, double y, double height, double angle, const QJsonObject& annotation,
                 const QString& owner, ReadChecks& checks);

// --- a drawing's sheets, read one at a time
// Reads the notes of one place of a sheet: its format (kFormatNotes), the
// sheet itself (kSheetNotes) or a view, by its place among the sheet's views;
// `owner` names the place in a reason.
using PlaceNotes = std::function<void(int place, const QString& owner, const AddNote& add)>;
inline constexpr int kFormatNotes = -2;
inline constexpr int kSheetNotes = -1;
// Adds the sheet the object gives, its views and their notes, the notes
// read by `notes`; false for a sheet or view refused (the reason in
// `checks`, which the notes are read with too).
bool ReadSheet(const QJsonObject& object, const PlaceNotes& notes, DrawingDoc& drawing, const QString& folder,
               ReadChecks& checks);
// What a drawing's file gives besides its sheets: the active sheet, the
// layers, the line colour and the blocks.
void ReadDrawingData(const QJsonObject& json, DrawingDoc& drawing, ReadChecks& checks);
QJsonArray NotesToJson(const Collection<Note>& notes);
QJsonObject NoteToJson(const Note& note);
// The views a sheet's JSON lists, in their order: all but the sheet's own,
// whose notes are the sheet's.
QList<const View*> WrittenViews(const Sheet& sheet);
// The text of a document or template file: compact, the fewest bytes to
// read; false (with the reason) when it would be larger than a file the
// reading takes (kMaxFileSize), which could not be opened again.
bool DocumentText(const QJsonObject& json, QByteArray& text, QString* error);
// Written to a temporary file and renamed into place, relative file names
// from the file's folder; a text DocumentText refuses is not written.
bool WriteDocumentFile(const ModelDoc& doc, const QString& path, QString* error);

} // namespace cadhost
