#pragma once
#include <QByteArray>
#include <QJsonObject>

namespace cadhost {

// The text QJsonDocument(object).toJson(QJsonDocument::Compact) gives, byte
// for byte, written straight into one buffer: Qt's writer copies every string
// on the way, which dominates writing a large instance file.
QByteArray CompactJson(const QJsonObject& object);

} // namespace cadhost
