#include "platform/cadhost/BomTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ReadChecks.h"

namespace cadhost {

bool ReadBomTemplate(const QString& path, QList<TableColumn>& columns, QStringList& titles, QString* error)
{
    columns.clear();
    titles.clear();
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    if (json.value("format").toString() != QLatin1String("tovrin-cad-bom-template")) {
        SetError(error, QStringLiteral("не шаблон таблицы спецификации"));
        return false;
    }
    const QJsonArray list = json.value("columns").toArray();
    // A table made from it is read again with the drawing.
    if (list.size() > kMaxTableColumns) {
        SetError(error, QStringLiteral("в шаблоне таблицы спецификации больше %1 столбцов").arg(kMaxTableColumns));
        return false;
    }
    for (const QJsonValue& value : list) {
        const QJsonObject object = value.toObject();
        TableColumn column{object.value("type").toInt(ColumnCustomProperty), object.value("property").toString()};
        const bool typed =
            column.type == ColumnPartNumber || column.type == ColumnItemNumber || column.type == ColumnQuantity;
        if (typed == !column.property.isEmpty() || (!typed && column.type != ColumnCustomProperty)) {
            SetError(error, QStringLiteral("у столбца шаблона нет ни известного типа, ни свойства"));
            columns.clear();
            titles.clear();
            return false;
        }
        columns.append(column);
        titles.append(object.value("title").toString());
    }
    return true;
}

} // namespace cadhost
