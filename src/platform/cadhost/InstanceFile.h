#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace cadhost {

// What the instance file of a running CAD application holds (FORMAT.md).
struct InstanceState {
    struct Entry {
        QString path;          // a saved document
        QString title;         // a document never saved ...
        int type = 0;
        QJsonObject document;  // ... and its content
    };

    QString id;
    QString revision;
    QStringList builds;  // base, current, hot fixes
    QMap<int, int> integers;
    QMap<int, bool> toggles;
    QMap<int, QString> strings;
    QList<Entry> documents;
    QString active;  // path, or title of a document never saved
    QStringList materialDatabases;
};

// $TOVRIN_CAD_INSTANCE, else tovrin-cad/instance.json in the runtime folder.
QString DefaultInstancePath();

bool ReadInstanceFile(const QString& path, InstanceState& state, QString* error);
// The state from the file's bytes; false when they are not an instance file.
bool InstanceFromJson(const QByteArray& bytes, InstanceState& state, QString* error);
QByteArray InstanceToJson(const InstanceState& state);
// Written to a temporary file and renamed into place; its folder is made.
bool WriteInstanceFile(const QString& path, const QByteArray& bytes, QString* error);

// A new instance's state: a fresh id, the revision text and build texts made
// from it ("31.2.0" gives "SOLIDWORKS 2023 SP2.0").
InstanceState NewInstanceState(const QString& revision);

} // namespace cadhost
