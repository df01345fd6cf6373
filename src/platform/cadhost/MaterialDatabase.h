#pragma once
#include <QString>
#include <QStringList>

#include "platform/cadhost/Configuration.h"

namespace cadhost {

// Material database files (".sldmat") as the CAD application reads them:
// XML, UTF-16 or UTF-8 by its byte-order mark, of <classification name=...>
// elements holding <material name=...> elements, whose <DENS value=.../>
// gives the density in kg/m³.
//
// The material of that name in one of the databases: `database` names the
// file by full path, file name or file name without extension, letter case
// ignored. `material` gets the name, the database's file name without
// extension and the density (1000 when the file gives none). False when no
// listed file is meant, it cannot be read or holds no such material.
bool MaterialFromDatabases(const QStringList& databases, const QString& database, const QString& name,
                           Material& material);

} // namespace cadhost
