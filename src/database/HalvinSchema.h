#pragma once
#include <QString>
#include <QStringList>

// The fixed list of the database's tables and their columns. Statements take
// table and column names from here only; a name is matched ignoring letter
// case and comes back in the catalogue's spelling.
namespace HalvinSchema {

// All table names, in the catalogue's order.
QStringList Tables();
// Columns of a table, in the catalogue's order; empty for an unknown table.
QStringList Columns(const QString& table);
// Catalogue spelling of a table; empty when the name is not a table.
QString Table(const QString& name);
// Catalogue spelling of a column of the table; empty when unknown.
QString Column(const QString& table, const QString& name);
// A catalogue name ready for a statement.
QString Quoted(const QString& name);
// The reason told when a name is no table, or no column, of the database.
QString NoTable(const QString& name);
QString NoColumn(const QString& name);

} // namespace HalvinSchema
