#pragma once
#include <QByteArray>
#include <QJsonObject>

namespace cadhost {

// The text QJsonDocument(object).toJson(QJsonDocument::Indented) gives, byte
// for byte, written straight into one buffer: Qt's writer copies every string
// and every indent on the way, which dominates writing a large instance file.
QByteArray IndentedJson(const QJsonObject& object);

} // namespace cadhost
