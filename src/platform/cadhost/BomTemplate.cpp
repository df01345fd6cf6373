/*
 * Reads a BOM table template from JSON into two parallel lists, one of columns and one of their
 * titles. The file must parse and carry the right format mark before its columns are looked at;
 * from there on, problems are gathered in one ReadChecks, whose verdict decides the result. On any
 * failure both lists come back empty.
 */
#include "platform/cadhost/BomTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ReadChecks.h"

namespace cadhost {

bool ReadBomTemplate(const QString& path, QList<TableColumn>& columns, QStringList& titles, QString* error)
{
    using namespace Qt::Literals::StringLiterals;
    columns.clear();
    titles.clear();
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    QJsonParseError parseError;
    const QJsonObject json = QJsonDocument::fromJson(bytes, &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        SetError(error, DamagedAt(parseError.offset));
        return false;
    }
    // A file whose top level is no JSON object ends here too: object() then gives an empty one,
    // which has no format.
    if (json.value("format"_L1) != "tovrin-cad-bom-template"_L1) {
        SetError(error, QStringLiteral("не шаблон таблицы спецификации"));
        return false;
    }
    ReadChecks checks;
    const QJsonArray list = checks.List(json.value("columns"_L1), [] { return QStringLiteral("столбцы шаблона"); });
    // A table made from it is read again with the drawing, and a table
    // needs a column.
    if (list.size() > kMaxTableColumns)
        checks.Refuse(QStringLiteral("в шаблоне таблицы спецификации больше %1 столбцов").arg(kMaxTableColumns));
    else if (list.isEmpty())
        checks.Refuse(QStringLiteral("в шаблоне таблицы спецификации нет столбцов"));
    // Stops at the first refusal, including one for the number of columns, so an oversized list is
    // not read at all.
    for (qsizetype at = 0; at < list.size() && !checks.Refused(); ++at) {
        CheckedObject values(
            checks.Object(list.at(at), [at] { return QStringLiteral("столбец %1 шаблона").arg(at + 1); }), checks,
            [at] { return QStringLiteral("столбца %1 шаблона").arg(at + 1); });
        const TableColumn column{values.Integer("type"_L1, "тип", ColumnCustomProperty),
                                 values.Text("property"_L1, "свойство")};
        const QString title = values.Text("title"_L1, "заголовок");
        const bool typed =
            column.type == ColumnPartNumber || column.type == ColumnItemNumber || column.type == ColumnQuantity;
        // A part number, item number or quantity column must have no property, and any other must
        // be a custom property column that names one. A quantity column with a property is
        // refused, as is a custom one without.
        if (!checks.Refused()
            && (typed == !column.property.isEmpty() || (!typed && column.type != ColumnCustomProperty)))
            checks.Refuse(QStringLiteral("у столбца %1 шаблона нет ни известного типа, ни свойства").arg(at + 1));
        columns.append(column);
        titles.append(title);
    }
    if (checks.Passed(error))
        return true;
    // The column that was refused, and those before it, were already appended.
    columns.clear();
    titles.clear();
    return false;
}

} // namespace cadhost
