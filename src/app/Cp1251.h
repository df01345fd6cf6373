#pragma once
#include <QByteArray>
#include <QString>

// Windows-1251, the ANSI code page of the original platform: checksums of
// strings and old text files use it. Characters it lacks become '?'.
namespace Cp1251 {
QByteArray Encode(const QString& s);
QString Decode(const QByteArray& bytes);
} // namespace Cp1251
