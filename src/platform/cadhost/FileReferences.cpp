/*
 * Lists the files a document file refers to and points such references at another file. Both work
 * on a document read from disk for the call and share one walk over its features, components and
 * drawing views. The walk hands each path to a visitor together with a function that changes it.
 */
#include "platform/cadhost/FileReferences.h"

#include <functional>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/FileBytes.h"

namespace cadhost {
namespace {

// Points one reference at another file; none for a virtual part's path,
// which follows its component's name.
using Repoint = std::function<void(const QString&)>;

// The visitor may change a reference while it is visited: a change sets a path and leaves the
// walked lists as they are.
void ForEachReference(ModelDoc& doc, const std::function<void(const QString&, const Repoint&)>& visit)
{
    for (Feature* feature : doc.Features().Items())
        if (!feature->ReferencedFile().isEmpty())
            visit(feature->ReferencedFile(), [feature](const QString& path) { feature->SetReferencedFile(path); });
    if (const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc))
        for (const Component* component : assembly->Components()) {
            Placement* placement = component->Data();
            visit(
                placement->path,
                placement->isVirtual ? Repoint() : [placement](const QString& path) { placement->path = path; });
        }
    if (const auto* drawing = dynamic_cast<const DrawingDoc*>(&doc))
        for (const Sheet* sheet : drawing->Sheets())
            for (View* view : sheet->Views())
                visit(view->GetReferencedModelName(), [view](const QString& path) {
                    // The view's configuration is passed back in, so that only the model's file
                    // changes.
                    view->SetReferencedModel(path, view->GetReferencedConfiguration());
                });
}

} // namespace

QStringList ReadDocumentDependencies(const QString& path, QString* error)
{
    const SuspendFailures suspended;
    const auto doc = ReadDocumentFile(path, error);
    if (!doc)
        return {};
    QStringList files;
    ForEachReference(*doc, [&](const QString& file, const Repoint&) { files.append(file); });
    // Components and views are visited even when their path is empty; the features' empty paths
    // were left out by the walk.
    files.removeAll(QString());
    files.removeDuplicates();
    return files;
}

bool ReplaceDocumentReference(const QString& container, const QString& present, const QString& replacement,
                              QString* error)
{
    const SuspendFailures suspended;
    const auto doc = ReadDocumentFile(container, error);
    if (!doc)
        return false;
    bool replaced = false;
    ForEachReference(*doc, [&](const QString& file, const Repoint& repoint) {
        // A virtual part has no repoint function, so a file named by virtual parts alone counts as
        // not found and nothing is written.
        if (repoint && !present.isEmpty() && file == present) {
            repoint(replacement);
            replaced = true;
        }
    });
    if (!replaced) {
        SetError(error, QStringLiteral("файл не ссылается на ") + present);
        return false;
    }
    return WriteDocumentFile(*doc, doc->GetPathName(), error);
}

} // namespace cadhost
