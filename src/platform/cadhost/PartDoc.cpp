/*
 * Implements what a part adds to a document: bodies, a material for each configuration, and a flat
 * pattern that can be written as DXF. Material calls find their configuration through
 * ConfigurationOrActive. SetMaterialPropertyName2 lets MaterialAssignment do all the checks and
 * changes the part only when they pass.
 */
#include "platform/cadhost/PartDoc.h"

#include <QFileInfo>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DxfFile.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/MaterialDatabase.h"

namespace cadhost {

PartDoc::PartDoc(const QString& title) : ModelDoc(DocPart, title)
{
    CreateRootComponent();
    // A new part starts with one solid body; the collection takes ownership of it.
    m_bodies.Add(std::make_unique<Body>(this, kDefaultBody, BodySolid, false));
}

void PartDoc::SetFlatPatternSize(double width, double height)
{
    // Both sizes are kept or neither: 0.2 by 0 is stored as 0 by 0. That is why ExportFlatPattern
    // needs to test only the width.
    m_flatWidth = width > 0 && height > 0 ? width : 0;
    m_flatHeight = width > 0 && height > 0 ? height : 0;
    NoteChange();
}

bool PartDoc::ExportFlatPattern(const QString& path, QString* error)
{
    if (Failing("PartDoc.ExportFlatPattern") || m_flatWidth <= 0)
        return false;
    // The refusals up to here leave the error text alone; only the writing below can give a
    // reason.
    if (QFileInfo(path).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) != 0)
        return false;
    // Metres become millimetres: 0.2 by 0.1 is drawn as 200 by 100.
    const QRectF outline(0, 0, m_flatWidth * 1000, m_flatHeight * 1000);
    return FileBytes::WriteAtomically(path, DxfOf(outline, RectangleLines(outline), {}), error);
}

CadObject* PartDoc::FindSelectable(const QString& name, const QString& container, const QString& typeWord)
{
    // A body feature is looked up by name among all the part's features, and the container is not
    // considered.
    if (typeWord == QLatin1String("BODYFEATURE"))
        return Features().Items().Find(name, Qt::CaseInsensitive);
    return ModelDoc::FindSelectable(name, container, typeWord);
}

QString PartDoc::GetMaterialPropertyName(const QString& configuration, QString& database) const
{
    // Emptied first, so that no early return leaves the caller's old database name standing.
    database.clear();
    if (Failing("PartDoc.GetMaterialPropertyName"))
        return {};
    const Configuration* found = ConfigurationOrActive(configuration);
    if (!found)
        return {};
    database = found->GetMaterial().database;
    return found->GetMaterial().name;
}

Configuration* PartDoc::ConfigurationOrActive(const QString& name) const
{
    return name.isEmpty() ? Configurations().Active() : Configurations().Items().Find(name, Qt::CaseInsensitive);
}

int PartDoc::MaterialAssignment(const QString& configuration, const QString& database, const QString& material,
                                Material& found, Configuration*& target) const
{
    const SuspendFailures suspended;
    // The first check that fails decides the answer: read-only file, then configuration, then
    // material. The target may therefore be set already when the material turns out unknown.
    if (FileBytes::FileReadOnly(GetPathName()))
        return MaterialReadOnly;
    target = ConfigurationOrActive(configuration);
    if (!target)
        return MaterialUnknownConfiguration;
    const auto application = OwningApplication();
    // A part that belongs to no application has no databases to search and answers as for an
    // unknown name.
    if (!application || !MaterialFromDatabases(application->MaterialDatabases(), database, material, found))
        return MaterialUnknownName;
    return MaterialDone;
}

int PartDoc::SetMaterialPropertyName2(const QString& configuration, const QString& database, const QString& material)
{
    if (Failing("PartDoc.SetMaterialPropertyName2"))
        return -1;
    Material found;
    Configuration* target = nullptr;
    const int result = MaterialAssignment(configuration, database, material, found, target);
    // Only with this result are both the material and the target filled in, so the pointer may be
    // used.
    if (result == MaterialDone) {
        target->SetMaterial(found);
        MarkModified();
    }
    return result;
}

QList<Body*> PartDoc::GetBodies2(int type, bool visibleOnly) const
{
    if (Failing("PartDoc.GetBodies2"))
        return {};
    QList<Body*> bodies;
    // The pointers returned still belong to m_bodies.
    for (Body* body : m_bodies)
        if ((type == BodyAll || body->Type() == type) && !(visibleOnly && body->Hidden()))
            bodies.append(body);
    return bodies;
}

} // namespace cadhost
