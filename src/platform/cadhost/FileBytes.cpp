/*
 * Reads a file whole into memory and writes one through QSaveFile, with the reason of a failure
 * going to an optional text.
 */
#include "platform/cadhost/FileBytes.h"

#include <QFile>
#include <QSaveFile>

namespace cadhost {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    file.write(bytes);
    // The commit also fails when the write before it did, and the file at the path then keeps its
    // earlier content.
    if (!file.commit()) {
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

} // namespace cadhost
