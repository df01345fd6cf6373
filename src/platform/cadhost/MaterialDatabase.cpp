/*
 * Finds a material by reading one XML database file as a stream. The name given for the database
 * is first resolved to a listed path, then the file is read whole and scanned once for the
 * material. The caller's material is assigned only after each of these steps has succeeded, so a
 * failed lookup leaves it untouched.
 */
#include "platform/cadhost/MaterialDatabase.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include "platform/cadhost/FileBytes.h"

namespace cadhost {
namespace {

QString DatabaseMeant(const QStringList& databases, const QString& database)
{
    // The first match in list order wins: of two files "steel.sldmat" in different folders,
    // "steel" means the earlier.
    for (const QString& path : databases) {
        const QFileInfo file(path);
        if (path == database || file.fileName().compare(database, Qt::CaseInsensitive) == 0
            || file.completeBaseName().compare(database, Qt::CaseInsensitive) == 0)
            return path;
    }
    return {};
}

// The density of the named material in the file's XML; false for none.
bool DensityInFile(const QByteArray& bytes, const QString& name, double& density)
{
    QXmlStreamReader xml(bytes);
    bool inMaterial = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // The closing tag ends the search, so a matching material without DENS is still found, its
        // density left at the caller's 0.
        if (xml.isEndElement() && xml.name() == QLatin1String("material") && inMaterial)
            return true;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("material"))
            inMaterial = xml.attributes().value(QLatin1String("name")).toString().trimmed() == name;
        else if (inMaterial && xml.name() == QLatin1String("DENS"))
            density = xml.attributes().value(QLatin1String("value")).toDouble();
    }
    return false;
}

} // namespace

bool MaterialFromDatabases(const QStringList& databases, const QString& database, const QString& name,
                           Material& material)
{
    const QString path = DatabaseMeant(databases, database);
    QByteArray bytes;
    if (path.isEmpty() || name.trimmed().isEmpty() || !ReadWholeFile(path, bytes, nullptr))
        return false;
    double density = 0;
    if (!DensityInFile(bytes, name.trimmed(), density))
        return false;
    material = {name.trimmed(), QFileInfo(path).completeBaseName(), density > 0 ? density : Material().density};
    return true;
}

} // namespace cadhost
