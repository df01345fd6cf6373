#pragma once
#include <QString>

// Writes bytes to a file, creating its folder; returns false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);
