#include "platform/cadhost/BomTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/cadhost/FileBytes.h"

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
    for (const QJsonValue& value : json.value("columns").toArray()) {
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
