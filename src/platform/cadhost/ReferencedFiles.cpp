/*
 * Reads an assembly file into a document of its own and lists the files its direct components
 * point to, as name and path pairs.
 */
#include "platform/cadhost/ReferencedFiles.h"

#include <QFileInfo>
#include <QSet>

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DocumentJson.h"

namespace cadhost {

QStringList ReferencedFiles(const QString& path)
{
    if (Failing("Application.ReferencedFiles"))
        return {};
    const SuspendFailures suspended;
    const std::shared_ptr<ModelDoc> doc = ReadDocumentFile(path, nullptr);
    // A null pointer casts to null, so one test covers both no document and another kind.
    const auto* assembly = dynamic_cast<const AssemblyDoc*>(doc.get());
    if (!assembly)
        return {};
    QStringList pairs;
    QSet<QString> seen;
    for (const Component* component : assembly->Components()) {
        const QString& file = component->Data()->path;
        if (file.isEmpty() || seen.contains(file))
            continue;
        // Paths are compared exactly, case included.
        seen.insert(file);
        pairs << QFileInfo(file).fileName() << file;
    }
    return pairs;
}

} // namespace cadhost
