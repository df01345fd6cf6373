#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

namespace cadhost {

// The texts of a JSON array; an element that is not a text gives an empty one.
inline QStringList StringsFromJson(const QJsonValue& value)
{
    QStringList texts;
    for (const QJsonValue& text : value.toArray())
        texts.append(text.toString());
    return texts;
}

// Values addressed by number, as JSON objects keyed by the number's text.

template <class T, class F>
QJsonObject MapToJson(const QMap<int, T>& map, F convert)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(QString::number(it.key()), convert(it.value()));
    return object;
}

// Keys that are not whole numbers are passed over.
template <class T, class F>
QMap<int, T> MapFromJson(const QJsonObject& object, F convert)
{
    QMap<int, T> map;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int key = it.key().toInt(&ok);
        if (ok)
            map.insert(key, convert(it.value()));
    }
    return map;
}

} // namespace cadhost
