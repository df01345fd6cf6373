#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/cadhost/TableAnnotation.h"

namespace cadhost {

// A BOM table template file (FORMAT.md, "BOM tables and balloons"): the
// columns of the tables made from it and their titles. False, with the
// reason, for a file that cannot be read or is no template, and for any
// damage of a template: no columns or more than a table may have, a value
// of the wrong type, a column of neither a known type nor a custom
// property.
bool ReadBomTemplate(const QString& path, QList<TableColumn>& columns, QStringList& titles, QString* error);

} // namespace cadhost
