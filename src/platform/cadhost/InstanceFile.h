#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/InstanceLock.h"

namespace cadhost {

// What the instance file of a running CAD application holds (FORMAT.md).
struct InstanceState {
    struct Entry {
        QString path;  // a saved document
        QString title; // a document never saved ...
        int type = 0;
        QJsonObject document;  // ... and its content; a saved one's when modified
        bool modified = false; // changed and not saved
        QList<SelectionKey> selection;
        // Counts the writings of the document's content or saved state by
        // any process, so that a process tells a change made by another
        // since it read the document.
        qint64 version = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    QString id;
    QString revision;
    QStringList builds; // base, current, hot fixes
    QMap<int, int> integers;
    QMap<int, bool> toggles;
    QMap<int, QString> strings;
    QList<Entry> documents;
    QString active; // path, or title of a document never saved
    QStringList materialDatabases;
};

// $TOVRIN_CAD_INSTANCE, else tovrin-cad/instance.json in the runtime folder.
QString DefaultInstancePath();
// The instance file a path names, as the system finds it: absolute, its
// folder by its real path (links and ".." resolved by the system, not by
// the text), a link at its name followed: every path through links and
// ".." to one file gives the same (a second name of the file, a hard link,
// stays a path of its own). Made absolute alone where its folder is not
// there yet.
QString InstancePathOf(const QString& path);

bool ReadInstanceFile(const QString& path, InstanceState& state, QString* error);
// Why an instance file that is there cannot be taken for a running
// application, with its path; empty when it is none or can be.
QString InstanceFileProblem(const QString& path);
// The state from the file's bytes; false when they are not an instance file.
bool InstanceFromJson(const QByteArray& bytes, InstanceState& state, QString* error);
QByteArray InstanceToJson(const InstanceState& state);
// Written to a temporary file and renamed into place; its folder is made.
bool WriteInstanceFile(const QString& path, const QByteArray& bytes, QString* error);

enum class InstanceUpdate {
    Written,
    Declined,   // the change left the file as it was
    NoInstance, // missing, or not an instance file
    Failed,     // the turn was not had, or the file could not be written or would pass the reading's limit
};

// A read-modify-write of the instance file in this process's turn: `change` edits the
// state as the file holds it now and returns false to leave it alone. On
// Written, `state` and `bytes` are what the file holds afterwards.
InstanceUpdate UpdateInstanceFile(const QString& path, const std::function<bool(InstanceState&)>& change,
                                  InstanceState& state, QByteArray& bytes, QString* error);

// A new instance's state: a fresh id, the revision text and build texts made
// from it ("31.2.0" gives "SOLIDWORKS 2023 SP2.0").
InstanceState NewInstanceState(const QString& revision);

} // namespace cadhost
