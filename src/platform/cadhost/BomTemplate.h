#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/cadhost/TableAnnotation.h"

namespace cadhost {

// A BOM table template file (FORMAT.md, "BOM tables and balloons"): the
// columns of the tables made from it and their titles. False, with the
// reason, for a file that cannot be read, is no template, or has a column
// of neither a known type nor a custom property.
bool ReadBomTemplate(const QString& path, QList<TableColumn>& columns, QStringList& titles, QString* error);

} // namespace cadhost
