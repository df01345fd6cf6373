#pragma once
#include <QByteArray>
#include <QMetaObject>
#include <QObject>

// Runs a window's member without arguments by its name, late bound: a
// member the window lacks (not built, or another window) is skipped. True
// when it ran.
inline bool CallByName(QObject* object, const char* sMember)
{
    if (!object || object->metaObject()->indexOfMethod(QByteArray(sMember) + "()") < 0)
        return false;
    return QMetaObject::invokeMethod(object, sMember);
}
